/*
 * Hooks projects into the session behind the main menu: a factory that builds a new frmProyecto at
 * each call, whatever propietarioProyectos registers for the session, and the projects' entry
 * among the list definitions.
 */
#include "projects/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "lists/consultaListas.h"
#include "projects/frmProyecto.h"
#include "projects/listaProyectos.h"
#include "projects/propietarioProyectos.h"

#include <memory>

void integrarProyectos(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    ventanas.registrar(QStringLiteral("frmProyecto"), [] { return std::make_unique<frmProyecto>(); });
    propietarioProyectos::registrar(sesion);
    // Into the session's lists, which the lists' wiring provided before.
    listaProyectos::registrar(consultaListas::definiciones(sesion.partes()));
}
