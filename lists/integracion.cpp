#include "lists/integracion.h"

#include "base/menuPrincipal.h"
#include "base/sesion.h"
#include "informes/modExcel.h"
#include "informes/modInformes.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/salidasListados.h"
#include "lists/ventanaLista.h"

#include <memory>

namespace {

using salidasListados::FiltroListado;
using salidasListados::TipoListado;

QString informe(TipoListado tipo)
{
    switch (tipo) {
    case TipoListado::Arquitectos:
        return QStringLiteral("crListadoArquitectos");
    case TipoListado::Aparejadores:
        return QStringLiteral("crListadoAparejadores");
    case TipoListado::Contratistas:
        return QStringLiteral("crListadoContratistas");
    case TipoListado::Clientes:
        return QStringLiteral("crListadoClientes");
    case TipoListado::Proyectos:
        break;
    }
    return QStringLiteral("crListadoProyectos");
}

// The data routine that binds a listing's rows to the current report, reading the listings the
// owners registered in listados.
std::function<void(Sesion&)> datos(const consultasListados::Listados& listados, TipoListado tipo,
                                   const FiltroListado& filtro)
{
    const consultasListados::Listados* registrados = &listados;
    switch (tipo) {
    case TipoListado::Arquitectos:
        return [registrados, filtro](Sesion& sesion) {
            modInformes::iniciarInforme_ListadoArquitectos(sesion, *registrados, filtro.arquitectos);
        };
    case TipoListado::Aparejadores:
        return [registrados](Sesion& sesion) {
            modInformes::iniciarInforme_ListadoAparejadores(sesion, *registrados);
        };
    case TipoListado::Contratistas:
        return [registrados](Sesion& sesion) {
            modInformes::iniciarInforme_ListadoContratistas(sesion, *registrados);
        };
    case TipoListado::Clientes:
        return [registrados](Sesion& sesion) {
            modInformes::iniciarInforme_ListadoClientes(sesion, *registrados);
        };
    case TipoListado::Proyectos:
        break;
    }
    return [filtro](Sesion& sesion) {
        modInformes::iniciarInforme_ListadoProyectos(sesion, filtro.proyectos);
    };
}

// The program's report and spreadsheet routines of the export tool bars; each keeps the listings
// alive as long as it may run.
std::shared_ptr<salidasListados::Rutinas> rutinasDeSalida(const std::shared_ptr<consultasListados::Listados>& listados)
{
    auto rutinas = std::make_shared<salidasListados::Rutinas>();
    rutinas->verListado
        = [listados](Sesion& sesion, TipoListado tipo, const FiltroListado& filtro, const QString& titulo) {
              return modInformes::mostrarInforme(sesion, informe(tipo), titulo, datos(*listados, tipo, filtro));
          };
    rutinas->exportarPdf = [listados](Sesion& sesion, TipoListado tipo, const FiltroListado& filtro,
                                      const QString& titulo, const QString& ruta) {
        modInformes::exportarInformePdf(sesion, informe(tipo), titulo, datos(*listados, tipo, filtro), ruta);
    };
    rutinas->escribirExcel = [listados](Sesion& sesion, const QString& ruta, TipoLista tipoLista,
                                        const consultasListados::FiltroProyectos& filtro, QWidget* propietario) {
        modExcel::escribirExcel(sesion, *listados, ruta, tipoLista, filtro, propietario);
    };
    return rutinas;
}

} // namespace

void integrarListas(MenuPrincipal& menu)
{
    PartesSesion& partes = menu.gestorVentanas().sesion().partes();
    // Made once for the session: the owners of records, wired after this, register their lists and
    // listings in them.
    auto definiciones = std::make_shared<consultaListas::Definiciones>();
    auto listados = std::make_shared<consultasListados::Listados>();
    consultaListas::proveerDefiniciones(partes, definiciones);
    consultasListados::proveerListados(partes, listados);
    auto rutinas = rutinasDeSalida(listados);
    salidasListados::proveerRutinas(partes, rutinas);

    // The maintenance list as the main window's list opener, which enables the list entries of its
    // menu and tool bar, and the pick list as the window manager's; both made with the parts above.
    GestorVentanas* gestor = &menu.gestorVentanas();
    menu.establecerAbridorListas([gestor, definiciones, rutinas](const PeticionLista& peticion) {
        frmBuscar::abrir(*gestor, peticion, {*definiciones, *rutinas});
    });
    menu.gestorVentanas().establecerAbridorSeleccion(
        [definiciones, rutinas](QWidget* solicitante, const PeticionSeleccion& peticion) {
            frmBuscarSeleccionar::abrir(solicitante, peticion, {*definiciones, *rutinas});
        });
}
