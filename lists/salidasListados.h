#pragma once

#include "base/partesSesion.h"
#include "informes/consultasListados.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BarraEstadoLista;
class ModeloLista;
class QWidget;
class Sesion;

// The outputs of the list windows' export tool bar: the printed listing, the spreadsheet and the
// PDF file of the projects, architects, technical architects, contractors and clients. Both list
// windows share these procedures; the report and spreadsheet routines they end in are those the
// lists' wiring provides for the session (Rutinas), which each list window receives in its
// constructor; an output whose routine is missing does nothing.
namespace salidasListados {

// The listing kinds, each with its report, spreadsheet template and file names.
enum class TipoListado { Arquitectos = 1, Aparejadores = 2, Contratistas = 3, Clientes = 4, Proyectos = 5 };

// The kind of a list type (every architect list lists architects); nullopt for the lists without
// outputs (reference costs, stored impresos).
std::optional<TipoListado> tipoListado(TipoLista tipoLista);

// The names that go with a listing kind.
struct DatosListado
{
    // Title of the preview window.
    QString titulo;
    // The files written into the export folders (the spreadsheet's template is modExcel's).
    QString ficheroExcel;
    QString ficheroPdf;
};
DatosListado datosListado(TipoListado tipo);

// Which rows a listing shows: the architects' kind (architect listings) or the project dates
// (project listings); every row of the kind otherwise.
struct FiltroListado
{
    consultasListados::TipoArquitecto arquitectos = consultasListados::TipoArquitecto::Todos;
    consultasListados::FiltroProyectos proyectos;
};

// The architect listings of a pick list: the architects its list type takes (persons only,
// companies only, or every architect).
FiltroListado filtroArquitectos(TipoLista tipoLista);

// The routines the outputs end in, one per output (integrarListas provides the program's report and
// spreadsheet routines for the session of its main window).
struct Rutinas
{
    // The printed listing: closes an open preview, binds the listing report of the kind to its
    // rows and shows it in the preview window titled titulo; false when no preview opened (the
    // user gave up on a database that could not be read, or a logged failure).
    // Each reads the rows from the database of the session it is given.
    std::function<bool(Sesion& sesion, TipoListado tipo, const FiltroListado& filtro, const QString& titulo)>
        verListado;
    // The PDF listing: binds the listing report of the kind to its rows and writes it into the
    // file ruta without any dialog; an open preview stays as it is. Throws platform::Error.
    std::function<void(Sesion& sesion, TipoListado tipo, const FiltroListado& filtro, const QString& titulo,
                       const QString& ruta)>
        exportarPdf;
    // The spreadsheet listing (escribirExcel): writes the workbook at ruta from the list type's
    // template with its rows, replacing an earlier one only once complete, and opens it; reports
    // its own failures.
    std::function<void(Sesion& sesion, const QString& ruta, TipoLista tipoLista,
                       const consultasListados::FiltroProyectos& filtro, QWidget* propietario)>
        escribirExcel;
};
// The wiring of one session's routines: the lists' wiring provides them once; rutinas() gives what
// was provided, and throws ErrorCableado, naming them, when nobody provided them.
void proveerRutinas(PartesSesion& partes, std::shared_ptr<Rutinas> rutinas);
Rutinas& rutinas(PartesSesion& partes);

// The buttons of the export tool bar, numbered by their position ("tlb_BotoneraExportar_1" to "_4").
enum class BotonExportar { VerListado = 1, ExportarExcel = 2, ExportarPdf = 3, ImpresoEnBlanco = 4 };
inline constexpr BotonExportar BotonesExportar[] = {BotonExportar::VerListado, BotonExportar::ExportarExcel,
                                                    BotonExportar::ExportarPdf, BotonExportar::ImpresoEnBlanco};

// True when the routine behind that button is among rutinas.
bool rutinaInstalada(const Rutinas& rutinas, BotonExportar boton);

// The list window an output works for: its status bar sta_1 receives the progress and the count
// of its rows; formulario ("frmBuscar", "frmBuscarSeleccionar") names it in the error log; the
// outputs read the export folders and the rows through its session, and end in the routines the
// window was made with (none: no output).
struct VentanaLista
{
    QWidget* ventana = nullptr;
    QString formulario;
    BarraEstadoLista* estado = nullptr;
    const ModeloLista* filas = nullptr;
    Sesion* sesion = nullptr;
    const Rutinas* rutinas = nullptr;
};

void generarListado(const VentanaLista& lista, TipoListado tipo, const FiltroListado& filtro);
void exportarListadoPDF(const VentanaLista& lista, TipoListado tipo, const FiltroListado& filtro);
// Runs exportar, an output that reads the database (the PDF listing). When the database cannot be
// read (another workstation holds it, the file is damaged), the log gets the details under
// formulario and procedimiento and the user one plain message with "Reintentar", which runs it
// again; false when the user gives up, with no file written. Other errors go on to the caller.
bool exportarSinOcultarFallos(QWidget* ventana, const QString& formulario, const QString& procedimiento,
                              const std::function<void()>& exportar);
// Checks the list type's spreadsheet template before an export starts (before the project filter
// opens, too); false after a plain message when it cannot be used. Nothing is written: the export
// itself replaces an earlier workbook only once the new one is complete.
bool comprobarPlantillaExcel(const VentanaLista& lista, TipoLista tipoLista);

// Writes into the first panel of the list window's status bar; the count of its list.
void escribirEstado(const VentanaLista& lista, const QString& texto);
void escribirCuenta(const VentanaLista& lista);

// Asks "¿Desea abrir el documento creado?" and on Yes opens the PDF file; the count is written
// before a failure of the desktop is explained. False when the desktop could not open it.
bool preguntarAbrirPdf(const VentanaLista& lista, QWidget* propietario, const QString& ruta, const QString& formulario,
                       const QString& procedimiento);

// Shows the settings window on its "Parámetros" tab, where the export folders are chosen.
void abrirConfiguracionParametros(QWidget* desde);

// The empty-folder refusal of a spreadsheet ("Excel") or PDF ("PDF") export, then the settings window.
void rechazarCarpetaVacia(QWidget* desde, const QString& documento);

// The file fichero inside the export folder carpeta, whether or not the stored folder ends in a
// separator.
QString rutaExportacion(const QString& carpeta, const QString& fichero);

} // namespace salidasListados
