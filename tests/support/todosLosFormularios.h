#pragma once

#include "database/muestra/muestra.h"
#include "impresos/a1_b2/integracion.h"
#include "impresos/a2/integracion.h"
#include "impresos/a3/integracion.h"
#include "impresos/a4_a5/integracion.h"
#include "impresos/certificates/integracion.h"
#include "impresos/fees/integracion.h"
#include "people/integracion.h"
#include "settings/integracion.h"
#include "tests/support/formularios.h"

#include <memory>

namespace testsupport {

// Wires every impreso window into menu, with the settings and person windows they open: what a
// suite that walks every form passes to EntornoFormularios. Only a suite that links every form
// folder and the sample practice includes this header.
inline void integrarFormularios(frmMenu& menu)
{
    integrarConfiguracion(menu);
    integrarProfesionales(menu);
    integrarImpresosA1B2(menu);
    integrarImpresoA2(menu);
    integrarImpresoA3(menu);
    integrarImpresosA4A5(menu);
    integrarImpresosHonorarios(menu);
    integrarCertificados(menu);
}

// A stored impreso of the sample practice: its menu entry, window and key.
struct ImpresoGuardado
{
    const char* menu;
    const char* ventana;
    qint32 clave;
};

// The stored impresos of the sample practice, one of each kind.
namespace impresosMuestra {
inline constexpr ImpresoGuardado A1 {"A1", "frmDatosImpreso_A1", 1};
inline constexpr ImpresoGuardado A2 {"A2", "frmDatosImpreso_A2", 1};
inline constexpr ImpresoGuardado A3 {"A3", "frmDatosImpreso_A3", 1};
inline constexpr ImpresoGuardado A4 {"A4", "frmDatosImpreso_A4", 1};
inline constexpr ImpresoGuardado B1 {"B1", "frmDatosImpreso_B1_B3_B4", 1};
inline constexpr ImpresoGuardado B4Ajeno {"B4_Ajeno", "frmDatosImpreso_B4", 1};
inline constexpr ImpresoGuardado B4Propio {"B4_Propio", "frmDatosImpreso_B4_Propio", 2};
inline constexpr ImpresoGuardado Css {"CSS", "frmDatosImpreso_CSS", 1};
inline constexpr ImpresoGuardado FinObra {"CertificadoFinObra", "frmDatosImpreso_CertificadoFinObra", 1};
inline constexpr ImpresoGuardado Certificado {"Certificado", "frmDatosImpreso_Certificado", 1};
inline constexpr ImpresoGuardado Comunicado {"ComunicadoDireccionCoordinador",
                                             "frmDatosImpreso_ComunicadoDireccionCoordinador", 1};
} // namespace impresosMuestra

// The program on the sample practice with every form wired in.
inline std::unique_ptr<EntornoFormularios> practicaConTodosLosFormularios()
{
    const QByteArray practica = muestra::guion().toUtf8();
    return std::make_unique<EntornoFormularios>(practica.constData(), integrarFormularios);
}

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::ImpresoGuardado)
