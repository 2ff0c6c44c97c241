/*
 * Adds the A3 window and its report formatting to the session's registries, where each is found by
 * name.
 */
#include "impresos/a3/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/a3/frmDatosImpreso_A3.h"
#include "impresos/a3/informeA3.h"
#include "informes/registroImpresos.h"
#include "platform/report/formatters.h"

void integrarImpresoA3(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    // What the report of each impreso code reads, which the impresos' wiring provides.
    const auto informes = RegistroImpresos::requerido(sesion.partes());
    // The lambda keeps its own copy of informes, because the window is built after this function
    // has returned.
    ventanas.registrar(QStringLiteral("frmDatosImpreso_A3"),
                       [informes] { return std::make_unique<frmDatosImpreso_A3>(*informes); });
    informeA3::registrarFormatos(sesion.registros().formatos);
}
