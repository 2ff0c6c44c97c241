#include "impresos/fees/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/fees/copiasPersonas.h"
#include "impresos/fees/frmDatosImpreso_B1_B3_B4.h"
#include "impresos/fees/frmDatosImpreso_B4.h"
#include "impresos/fees/frmDatosImpreso_B4_Propio.h"
#include "impresos/fees/informeB3.h"
#include "platform/report/formatters.h"

void integrarImpresosHonorarios(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    ventanas.registrar(QStringLiteral("frmDatosImpreso_B1_B3_B4"),
                       [] { return std::make_unique<frmDatosImpreso_B1_B3_B4>(); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_B4"), [] { return std::make_unique<frmDatosImpreso_B4>(); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_B4_Propio"),
                       [] { return std::make_unique<frmDatosImpreso_B4_Propio>(); });
    informeB3::registrarFormatos(sesion.registros().formatos);
    copiasPersonas::registrar(sesion);
}
