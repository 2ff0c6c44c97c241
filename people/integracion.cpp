/*
 * Connects the people windows, their deletion rules and their lists to one session. Windows are
 * registered as factories under their names, so none is built here; each request makes a new one.
 */
#include "people/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "informes/consultasListados.h"
#include "lists/consultaListas.h"
#include "people/copiasEnImpresos.h"
#include "people/copiasEnProyectos.h"
#include "people/frmAparejador.h"
#include "people/frmArquitecto.h"
#include "people/frmCliente.h"
#include "people/frmContratista.h"
#include "people/listasPersonas.h"
#include "people/propietarioPersonas.h"

#include <memory>

void integrarProfesionales(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    // The copies an edited person is carried into, provided by the projects and the fee impresos.
    const auto copiasProyectos = copiasEnProyectos::requeridas(sesion.partes());
    // Both sets are obtained once and shared by the factories that need them, so every window made
    // works on the same copies.
    const auto copiasImpresos = copiasEnImpresos::requeridas(sesion.partes());
    // The pointers are captured by value because the factory runs after this function has
    // returned. The window receives references to what they point at, which must stay alive as
    // long as the window does.
    ventanas.registrar(QStringLiteral("frmArquitecto"), [copiasProyectos, copiasImpresos] {
        return std::make_unique<frmArquitecto>(*copiasProyectos, *copiasImpresos);
    });
    ventanas.registrar(QStringLiteral("frmContratista"),
                       [copiasProyectos] { return std::make_unique<frmContratista>(*copiasProyectos); });
    // This window takes no copies, so its factory captures nothing.
    ventanas.registrar(QStringLiteral("frmAparejador"), [] { return std::make_unique<frmAparejador>(); });
    ventanas.registrar(QStringLiteral("frmCliente"), [copiasProyectos, copiasImpresos] {
        return std::make_unique<frmCliente>(*copiasProyectos, *copiasImpresos);
    });
    propietarioPersonas::registrar(sesion);
    // Into the session's lists and listings, which the lists' wiring provided before.
    listasPersonas::registrar(consultaListas::definiciones(sesion.partes()),
                              consultasListados::listados(sesion.partes()));
}
