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

// The program on the sample practice with every form wired in.
inline std::unique_ptr<EntornoFormularios> practicaConTodosLosFormularios()
{
    const QByteArray practica = muestra::guion().toUtf8();
    return std::make_unique<EntornoFormularios>(practica.constData(), integrarFormularios);
}

} // namespace testsupport
