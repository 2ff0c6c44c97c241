/*
 * Routes a press of an export button to the code that makes the output. A list type without a
 * listing, or a button whose routine is not installed, is dropped first; the project listings then
 * go through the date filter, and the other listings straight to the report, Excel or PDF output.
 * The Excel path can also be called directly, so it checks its folder and template itself, and it
 * registers a platform::Error instead of passing it on.
 */
#include "lists/botoneraExportar.h"

#include "base/procedimiento.h"
#include "base/sesion.h"
#include "lists/frmFiltrarProyectos.h"
#include "platform/core/error.h"

namespace salidasListados {

void tlb_BotoneraExportar_ButtonClick(const VentanaLista& lista, OrigenFiltro origen, BotonExportar boton,
                                      TipoLista tipoLista, const FiltroListado& filtro)
{
    const std::optional<TipoListado> tipo = tipoListado(tipoLista);
    if (!tipo || !lista.rutinas || !rutinaInstalada(*lista.rutinas, boton))
        return;
    if (*tipo == TipoListado::Proyectos) {
        // The project listings go through the date filter, which makes them itself.
        if (boton == BotonExportar::ExportarExcel)
            exportarListadoExcel(lista, origen, *tipo, tipoLista);
        else
            frmFiltrarProyectos::abrir(
                lista, boton == BotonExportar::VerListado ? AccionFiltro::VerListado : AccionFiltro::ExportarPdf,
                origen);
        return;
    }
    switch (boton) {
    case BotonExportar::VerListado:
        generarListado(lista, *tipo, filtro);
        return;
    case BotonExportar::ExportarExcel:
        exportarListadoExcel(lista, origen, *tipo, tipoLista);
        return;
    case BotonExportar::ExportarPdf:
        exportarListadoPDF(lista, *tipo, filtro);
        return;
    case BotonExportar::ImpresoEnBlanco:
        return;
    }
}

void exportarListadoExcel(const VentanaLista& lista, OrigenFiltro origen, TipoListado tipo, TipoLista tipoLista)
{
    try {
        const QString carpeta = lista.sesion->ini().leer(modFunciones::claveIni::rutaExcel);
        if (carpeta.isEmpty()) {
            rechazarCarpetaVacia(lista.ventana, QStringLiteral("Excel"));
            return;
        }
        // A template that cannot be used is refused before the filter opens, and before anything is written.
        if (!comprobarPlantillaExcel(lista, tipoLista))
            return;
        if (tipo == TipoListado::Proyectos) {
            // The filter writes the workbook once it is confirmed: cancelling it keeps the earlier export.
            frmFiltrarProyectos::abrir(lista, AccionFiltro::ExportarExcel, origen);
            return;
        }
        const DatosListado datos = datosListado(tipo);
        const QString ruta = rutaExportacion(carpeta, datos.ficheroExcel);
        escribirEstado(lista, QStringLiteral("Generando el fichero Excel..."));
        // Tested here as well because a direct call has not passed the button's check; without an
        // installed escribirExcel no workbook is written.
        if (lista.rutinas && lista.rutinas->escribirExcel)
            lista.rutinas->escribirExcel(*lista.sesion, ruta, tipoLista, {}, lista.ventana);
    } catch (const platform::Error& error) {
        procedimiento::registrar(error, lista.formulario, QStringLiteral("exportarListadoExcel"));
    }
    // Reached after an export and after a registered error alike; the early returns above leave
    // before escribirEstado is called and skip this too.
    escribirCuenta(lista);
}

} // namespace salidasListados
