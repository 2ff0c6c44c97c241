/*
 * Connects the settings to the rest of the program at start-up and opens their window on request.
 * integrarConfiguracion registers how the two windows are made, the reference costs' list and
 * listing, and the two ways in: the menu entry and the window manager's opener. Both ways end in
 * mostrarConfiguracion, which creates the window through that same registration.
 */
#include "settings/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "informes/consultasListados.h"
#include "lists/consultaListas.h"
#include "settings/datosConfiguracion.h"
#include "settings/frmAddModCosteReferencia.h"
#include "settings/frmConfiguracion.h"
#include "settings/listaCostes.h"

void integrarConfiguracion(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    // The session's lists and listings, which the lists' wiring provided before: the reference
    // costs register theirs, and the settings window prints their listing.
    consultasListados::Listados& listados = consultasListados::listados(sesion.partes());
    // The factory keeps a reference to the listings, so they must live as long as the
    // registration; the session is passed in at each creation.
    ventanas.registrar(QStringLiteral("frmConfiguracion"),
                       [&listados](Sesion& sesion) { return std::make_unique<frmConfiguracion>(sesion, listados); });
    ventanas.registrar(QStringLiteral("frmAddModCosteReferencia"),
                       [] { return std::make_unique<frmAddModCosteReferencia>(); });
    datosConfiguracion::registrarUsos(sesion);
    listaCostes::registrar(consultaListas::definiciones(sesion.partes()), listados);
    menu.conectarAccion(QStringLiteral("mnu_Configuracion"), [&menu] { mostrarConfiguracion(menu); });
    menu.gestorVentanas().establecerAbridorConfiguracion(
        [&menu](PestanaConfiguracion pestana) { mostrarConfiguracion(menu, pestana); });
}

QWidget* mostrarConfiguracion(MenuPrincipal& menu, std::optional<PestanaConfiguracion> pestana)
{
    // Made as registered above, with the session's listings.
    GestorVentanas& gestor = menu.gestorVentanas();
    auto* ventana = qobject_cast<frmConfiguracion*>(gestor.abrirOActivar(QStringLiteral("frmConfiguracion"), [&gestor] {
        return gestor.sesion().registros().ventanas.crear(QStringLiteral("frmConfiguracion"), gestor.sesion());
    }));
    // Without a tab, as from the menu, the window stays on the tab it has. The cast gives null if
    // no settings window came back, and the caller then receives null too.
    if (ventana && pestana)
        ventana->mostrarPestana(*pestana);
    return ventana;
}
