/*
 * Fills the definitions and listings that the list windows read, either in containers the caller
 * passes or in those a session's parts hold. One function only puts empty containers in place,
 * another hands back what is already there, and the last wires a menu and then runs the full
 * registration on its session.
 */
#include "tests/support/listasRegistradas.h"

#include "base/menuPrincipal.h"
#include "base/partesSesion.h"
#include "base/sesion.h"
#include "impresos/common/listasImpresos.h"
#include "informes/consultasListados.h"
#include "lists/consultaListas.h"
#include "lists/integracion.h"
#include "lists/salidasListados.h"
#include "lists/ventanaLista.h"
#include "people/listasPersonas.h"
#include "projects/listaProyectos.h"
#include "settings/listaCostes.h"

#include <memory>

namespace testsupport {

void registrarListas(consultaListas::Definiciones& listas, consultasListados::Listados& listados)
{
    listasPersonas::registrar(listas, listados);
    listaProyectos::registrar(listas);
    listaCostes::registrar(listas, listados);
    listasImpresos::registrar(listas);
}

void proveerListas(PartesSesion& partes)
{
    consultaListas::proveerDefiniciones(partes, std::make_shared<consultaListas::Definiciones>());
    consultasListados::proveerListados(partes, std::make_shared<consultasListados::Listados>());
}

PartesListas partesListas(PartesSesion& partes)
{
    return {consultaListas::definiciones(partes), salidasListados::rutinas(partes)};
}

void integrarListasCompletas(MenuPrincipal& menu)
{
    // Goes first because the lists' wiring provides the containers in the session's parts, and the
    // registration below fetches them from there.
    integrarListas(menu);
    PartesSesion& partes = menu.gestorVentanas().sesion().partes();
    registrarListas(consultaListas::definiciones(partes), consultasListados::listados(partes));
}

} // namespace testsupport
