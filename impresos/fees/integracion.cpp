#include "impresos/fees/integracion.h"

#include "base/ventanaEditor.h"
#include "impresos/fees/copiasPersonas.h"
#include "impresos/fees/frmDatosImpreso_B1_B3_B4.h"
#include "impresos/fees/frmDatosImpreso_B4.h"
#include "impresos/fees/frmDatosImpreso_B4_Propio.h"
#include "impresos/fees/informeB3.h"
#include "platform/report/formatters.h"

void integrarImpresosHonorarios(MenuPrincipal&)
{
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_B1_B3_B4"),
                                [] { return std::make_unique<frmDatosImpreso_B1_B3_B4>(); });
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_B4"),
                                [] { return std::make_unique<frmDatosImpreso_B4>(); });
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_B4_Propio"),
                                [] { return std::make_unique<frmDatosImpreso_B4_Propio>(); });
    informeB3::registrarFormatos(platform::report::formatters());
    copiasPersonas::registrar();
}
