/*
 * Registers a factory for the A2 window under its name and adds the A2 formatters to the session's
 * registry; the window itself is built when the factory is called.
 */
#include "impresos/a2/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/a2/frmDatosImpreso_A2.h"
#include "impresos/a2/informeA2.h"
#include "informes/registroImpresos.h"
#include "platform/report/formatters.h"

void integrarImpresoA2(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    // What the report of each impreso code reads, which the impresos' wiring provides.
    const auto informes = RegistroImpresos::requerido(sesion.partes());
    // The lambda keeps its own copy of informes, since the local one is gone once this function
    // returns.
    ventanas.registrar(QStringLiteral("frmDatosImpreso_A2"),
                       [informes] { return std::make_unique<frmDatosImpreso_A2>(*informes); });
    informeA2::registrarFormatos(sesion.registros().formatos);
}
