/*
 * Produces a list window's listing in the preview window or as a PDF file, with progress shown in
 * that window's status bar and failures logged under its form name. A list type is first reduced
 * to a listing kind, which selects the title and file names; the output then calls the matching
 * routine from the table the window carries, if there is one. The PDF path also needs a configured
 * folder, runs its export under the database retry and ends by offering to open the file. No state
 * is kept between calls: what an output needs travels in the VentanaLista value, whose sesion must
 * be set.
 */
#include "lists/salidasListados.h"

#include "base/carpetas.h"
#include "base/fallosBaseDatosLectura.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/registroErrores.h"
#include "base/sesion.h"
#include "informes/modExcel.h"
#include "lists/barraEstadoLista.h"
#include "lists/modeloLista.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"

#include <QDir>
#include <QFileInfo>

namespace salidasListados {

namespace {

void registrar(const platform::Error& error, const VentanaLista& lista, const char* nombre)
{
    procedimiento::registrar(error, lista.formulario, QString::fromLatin1(nombre));
}

} // namespace

std::optional<TipoListado> tipoListado(TipoLista tipoLista)
{
    // Projects are answered before the lookup because they are no kind of person. The other types
    // are decided by the person kind in their data, so several architect list types can share one
    // listing kind.
    if (tipoLista == TipoLista::Proyectos)
        return TipoListado::Proyectos;
    const std::optional<TipoPersona> persona = tipoLista::datos(tipoLista).persona;
    if (!persona)
        return std::nullopt;
    switch (*persona) {
    case TipoPersona::Arquitecto:
        return TipoListado::Arquitectos;
    case TipoPersona::Aparejador:
        return TipoListado::Aparejadores;
    case TipoPersona::Contratista:
        return TipoListado::Contratistas;
    case TipoPersona::Cliente:
        return TipoListado::Clientes;
    }
    // Reached only if persona held a value outside the four cases; it is treated like a list
    // without outputs.
    return std::nullopt;
}

DatosListado datosListado(TipoListado tipo)
{
    switch (tipo) {
    case TipoListado::Arquitectos:
        return {QStringLiteral("Listado de arquitectos"), QStringLiteral("ListadoDeArquitectos.xlsx"),
                QStringLiteral("ListadoDeArquitectos.pdf")};
    case TipoListado::Aparejadores:
        return {QStringLiteral("Listado de arquitectos técnicos"), QStringLiteral("ListadoDeArquitectosTecnicos.xlsx"),
                QStringLiteral("ListadoDeArquitectosTecnicos.pdf")};
    case TipoListado::Contratistas:
        return {QStringLiteral("Listado de contratistas"), QStringLiteral("ListadoDeContratistas.xlsx"),
                QStringLiteral("ListadoDeContratistas.pdf")};
    case TipoListado::Clientes:
        return {QStringLiteral("Listado de clientes"), QStringLiteral("ListadoDeClientes.xlsx"),
                QStringLiteral("ListadoDeClientes.pdf")};
    // Proyectos leaves the switch to share the final return, so the function has a result even for
    // a value outside the enum.
    case TipoListado::Proyectos:
        break;
    }
    return {QStringLiteral("Listado de proyectos"), QStringLiteral("ListadoDeProyectos.xlsx"),
            QStringLiteral("ListadoDeProyectos.pdf")};
}

FiltroListado filtroArquitectos(TipoLista tipoLista)
{
    // Only the architects' kind is set; the project part keeps its default.
    FiltroListado filtro;
    filtro.arquitectos = tipoLista::datos(tipoLista).arquitectos;
    return filtro;
}

namespace {

// Storing and looking up must use the same key, so both functions below take it from here.
const QString NombreRutinas = QStringLiteral("salidasListados::Rutinas");

} // namespace

void proveerRutinas(PartesSesion& partes, std::shared_ptr<Rutinas> rutinas)
{
    partes.proveer(NombreRutinas, std::move(rutinas));
}

Rutinas& rutinas(PartesSesion& partes)
{
    // The part was stored as a shared_ptr and is requested as that same type; the first
    // dereference reaches the stored pointer, the second the Rutinas it owns. The reference shares
    // no ownership, so it must not outlive the stored pointer.
    return **partes.requerir<std::shared_ptr<Rutinas>>(NombreRutinas);
}

bool rutinaInstalada(const Rutinas& instaladas, BotonExportar boton)
{
    // A std::function converts to true only when it holds something to call, so a partly filled
    // table is answered button by button.
    switch (boton) {
    case BotonExportar::VerListado:
        return bool(instaladas.verListado);
    case BotonExportar::ExportarExcel:
        return bool(instaladas.escribirExcel);
    case BotonExportar::ExportarPdf:
        return bool(instaladas.exportarPdf);
    // Rutinas has no entry for this button, so the answer does not depend on the table.
    case BotonExportar::ImpresoEnBlanco:
        return false;
    }
    return false;
}

void escribirEstado(const VentanaLista& lista, const QString& texto)
{
    if (lista.estado)
        lista.estado->establecerTexto(texto);
}

void escribirCuenta(const VentanaLista& lista)
{
    // A window without a model counts as 0 rows. The wording comes from the status bar, so the
    // progress text gives way to the same kind of text that a search leaves.
    if (lista.estado)
        lista.estado->establecerTexto(lista.estado->textoFilas(lista.filas ? lista.filas->numeroFilas() : 0));
}

void abrirConfiguracionParametros(QWidget* desde)
{
    if (GestorVentanas* gestor = GestorVentanas::de(desde))
        gestor->abrirConfiguracion(PestanaConfiguracion::Parametros);
}

void rechazarCarpetaVacia(QWidget* desde, const QString& documento)
{
    procedimiento::aviso(
        QStringLiteral("No se ha establecido el directorio en el que se exportará el documento %1.\n"
                       "Por favor, selecciónelo en la pantalla de configuración e intente de nuevo la operación")
            .arg(documento));
    abrirConfiguracionParametros(desde);
}

QString rutaExportacion(const QString& carpeta, const QString& fichero)
{
    // filePath adds a separator only where one is lacking: "C:/Pdf" and "C:/Pdf/" both give
    // "C:/Pdf/ListadoDeClientes.pdf". An empty folder would mean the working directory, which is
    // why the PDF export tests for it beforehand.
    return QDir(carpeta).filePath(fichero);
}

void generarListado(const VentanaLista& lista, TipoListado tipo, const FiltroListado& filtro)
{
    procedimiento::CursorEspera espera;
    try {
        escribirEstado(lista, QStringLiteral("Generando la vista preliminar..."));
        if (lista.rutinas && lista.rutinas->verListado)
            lista.rutinas->verListado(*lista.sesion, tipo, filtro, datosListado(tipo).titulo);
    } catch (const platform::Error& error) {
        registrar(error, lista, "generarListado");
    }
    // Outside the try, so the count replaces the progress text after a logged error as well as
    // after a preview.
    escribirCuenta(lista);
}

void exportarListadoPDF(const VentanaLista& lista, TipoListado tipo, const FiltroListado& filtro)
{
    const QString carpeta = lista.sesion->ini().leer(modFunciones::claveIni::rutaPdf);
    // Tested before the status bar is touched, so a refusal has no progress text to undo.
    if (carpeta.isEmpty()) {
        rechazarCarpetaVacia(lista.ventana, QStringLiteral("PDF"));
        return;
    }
    escribirEstado(lista, QStringLiteral("Generando el fichero PDF..."));
    const DatosListado datos = datosListado(tipo);
    const QString ruta = rutaExportacion(carpeta, datos.ficheroPdf);
    try {
        // Held in an optional so that it can be ended halfway with reset(); on the early return or
        // an exception its destructor ends it.
        std::optional<procedimiento::CursorEspera> espera(std::in_place);
        if (lista.rutinas && lista.rutinas->exportarPdf
            && !exportarSinOcultarFallos(lista.ventana, lista.formulario, QStringLiteral("exportarListadoPDF"), [&] {
                   lista.rutinas->exportarPdf(*lista.sesion, tipo, filtro, datos.titulo, ruta);
               })) {
            // The user gave up on the read, so there is no new file to offer: the count goes back
            // and the question is skipped.
            escribirCuenta(lista);
            return;
        }
        // The question is a dialog of its own: the user answers it with the normal pointer.
        espera.reset();
        // On false the count has already been written by preguntarAbrirPdf; on true, which
        // includes the answer No, the progress text is still there and is replaced here.
        if (preguntarAbrirPdf(lista, lista.ventana, ruta, lista.formulario, QStringLiteral("exportarListadoPDF")))
            escribirCuenta(lista);
    } catch (const platform::Error& error) {
        escribirCuenta(lista);
        registrar(error, lista, "exportarListadoPDF");
    }
}

bool exportarSinOcultarFallos(QWidget* ventana, const QString& formulario, const QString& procedimiento,
                              const std::function<void()>& exportar)
{
    // exportar may run several times, so it must be able to start again from the beginning. The
    // PDF listing's lambda meets this: each attempt uses the same filter, title and path.
    return fallosBaseDatos::leerConReintento(ventana, formulario, procedimiento, exportar);
}

bool comprobarPlantillaExcel(const VentanaLista& lista, TipoLista tipoLista)
{
    return modExcel::comprobarPlantilla(tipoLista, lista.ventana, lista.formulario,
                                        QStringLiteral("comprobarPlantillaExcel"));
}

bool preguntarAbrirPdf(const VentanaLista& lista, QWidget* propietario, const QString& ruta, const QString& formulario,
                       const QString& procedimiento)
{
    // The parameter procedimiento does not hide the namespace here, because a name before :: is
    // looked up only among namespaces, types and templates. Answering No is no failure, hence
    // true.
    if (!procedimiento::pregunta(QStringLiteral("¿Desea abrir el documento creado?")))
        return true;
    const int resultado = platform::ui::dialogs().openDocument(propietario, ruta);
    // As with the Windows ShellExecute function, only values above 32 mean that the document was
    // opened: 33 returns here, while 32 goes on to the failure branches.
    if (resultado > 32)
        return true;
    escribirCuenta(lista);
    if (resultado == platform::ui::DocumentNoProgram) {
        procedimiento::aviso(QStringLiteral("No se ha podido mostrar el documento. Por favor, asegúrese de que tiene "
                                            "instalado un visor de documentos PDF (por ejemplo, 'Adobe Reader')"));
        modFunciones::registrarError(0, QString(),
                                     QStringLiteral("[Error 31]: No se tiene instalado un visor de documentos PDF"),
                                     formulario, procedimiento, __LINE__, false);
    } else if (resultado == platform::ui::DocumentNotFound) {
        procedimiento::aviso(
            QStringLiteral("Documento PDF no encontrado. Ha podido existir un error durante su "
                           "generación\nPor favor, genere otra vez el documento e inténtelo de nuevo"));
        modFunciones::registrarError(
            0, QString(),
            QStringLiteral("[Error 2]: Documento PDF no encontrado. Ha podido existir un error "
                           "durante su generación o bien haberlo borrado"),
            formulario, procedimiento, __LINE__, false);
    } else {
        // The two branches above explain the failure themselves and pass false as the last
        // argument; this one shows no message of its own, passes true and logs the result code
        // with the path.
        modFunciones::registrarError(
            resultado, QStringLiteral("No se ha podido abrir el documento '%1'.").arg(QDir::toNativeSeparators(ruta)),
            modFunciones::nombrePrograma, formulario, procedimiento, __LINE__, true);
    }
    return false;
}

} // namespace salidasListados
