#include "lists/integracion.h"

#include "base/menuPrincipal.h"
#include "informes/modExcel.h"
#include "informes/modInformes.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/salidasListados.h"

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

// The data routine that binds a listing's rows to the current report.
std::function<void(Sesion&)> datos(TipoListado tipo, const FiltroListado& filtro)
{
    switch (tipo) {
    case TipoListado::Arquitectos:
        return [filtro](Sesion& sesion) {
            modInformes::iniciarInforme_ListadoArquitectos(sesion, filtro.arquitectos);
        };
    case TipoListado::Aparejadores:
        return modInformes::iniciarInforme_ListadoAparejadores;
    case TipoListado::Contratistas:
        return modInformes::iniciarInforme_ListadoContratistas;
    case TipoListado::Clientes:
        return modInformes::iniciarInforme_ListadoClientes;
    case TipoListado::Proyectos:
        break;
    }
    return [filtro](Sesion& sesion) {
        modInformes::iniciarInforme_ListadoProyectos(sesion, filtro.proyectos);
    };
}

void instalarRutinasDeSalida(Sesion& sesion)
{
    salidasListados::Rutinas& rutinas = salidasListados::rutinas(sesion);
    rutinas.verListado = [](Sesion& sesion, TipoListado tipo, const FiltroListado& filtro, const QString& titulo) {
        return modInformes::mostrarInforme(sesion, informe(tipo), titulo, datos(tipo, filtro));
    };
    rutinas.exportarPdf = [](Sesion& sesion, TipoListado tipo, const FiltroListado& filtro, const QString& titulo,
                             const QString& ruta) {
        modInformes::exportarInformePdf(sesion, informe(tipo), titulo, datos(tipo, filtro), ruta);
    };
    rutinas.escribirExcel = [](Sesion& sesion, const QString& ruta, TipoLista tipoLista,
                               const consultasListados::FiltroProyectos& filtro, QWidget* propietario) {
        modExcel::escribirExcel(sesion, ruta, tipoLista, filtro, propietario);
    };
}

} // namespace

void integrarListas(MenuPrincipal& menu)
{
    instalarRutinasDeSalida(menu.gestorVentanas().sesion());
    // The maintenance list as the main window's list opener, which enables the list entries of its
    // menu and tool bar.
    GestorVentanas* gestor = &menu.gestorVentanas();
    menu.establecerAbridorListas([gestor](const PeticionLista& peticion) { frmBuscar::abrir(*gestor, peticion); });
    menu.gestorVentanas().establecerAbridorSeleccion([](QWidget* solicitante, const PeticionSeleccion& peticion) {
        frmBuscarSeleccionar::abrir(solicitante, peticion);
    });
}
