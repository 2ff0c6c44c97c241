/*
 * Registers the three windows by name with the session, each with a factory that builds a new
 * window on request, and then adds the formatters of the withholding notice and the registration
 * done by copiasPersonas.
 */
#include "impresos/fees/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/fees/copiasPersonas.h"
#include "impresos/fees/frmDatosImpreso_B1_B3_B4.h"
#include "impresos/fees/frmDatosImpreso_B4.h"
#include "impresos/fees/frmDatosImpreso_B4_Propio.h"
#include "impresos/fees/informeB3.h"
#include "informes/registroImpresos.h"
#include "platform/report/formatters.h"

void integrarImpresosHonorarios(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    // What the report of each impreso code reads, which the impresos' wiring provides.
    const auto informes = RegistroImpresos::requerido(sesion.partes());
    // Each factory captures its own copy of informes, because it runs after this function has
    // returned. The name is the key the window is opened by, so renaming it here means renaming it
    // wherever it is opened.
    ventanas.registrar(QStringLiteral("frmDatosImpreso_B1_B3_B4"),
                       [informes] { return std::make_unique<frmDatosImpreso_B1_B3_B4>(*informes); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_B4"),
                       [informes] { return std::make_unique<frmDatosImpreso_B4>(*informes); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_B4_Propio"),
                       [informes] { return std::make_unique<frmDatosImpreso_B4_Propio>(*informes); });
    informeB3::registrarFormatos(sesion.registros().formatos);
    copiasPersonas::registrar(sesion);
}
