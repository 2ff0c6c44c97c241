#include "shell/documentos.h"

#include "base/carpetas.h"
#include "base/comprobaciones.h"
#include "base/registroErrores.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString documento(const char* nombre)
{
    return modFunciones::carpetaPrograma() + QStringLiteral("Documentos/") + QString::fromLatin1(nombre);
}

// Told wherever a PDF cannot be shown because the desktop has no program for the type.
void avisoSinVisorPdf(QWidget* propietario)
{
    modFunciones::aviso(QStringLiteral("No tiene ningún programa asociado con los ficheros de tipo '*.pdf'.\r\n"
                                       "Por favor, instale uno (por ejemplo, Acrobat Reader) e inténtelo de nuevo."),
                        propietario);
}

} // namespace

namespace modFunciones {

void cargarPDF(const QString& ruta, QWidget* propietario)
{
    try {
        const int resultado = platform::ui::dialogs().openDocument(propietario, ruta);
        // A refusal of the desktop is told to the user and is no error for the log.
        if (resultado == platform::ui::DocumentNoProgram) {
            avisoSinVisorPdf(propietario);
        } else if (resultado == platform::ui::DocumentProgramFailed) {
            // The desktop names a viewer that did not start: the user sees nothing more, the log keeps it.
            registrarError(0, QString(),
                           QStringLiteral("[Error 0]: No se ha podido iniciar el programa asociado para abrir ") + ruta,
                           QStringLiteral("modFunciones"), QStringLiteral("cargarPDF"), __LINE__, false);
        } else if (resultado == platform::ui::DocumentNotFound) {
            modFunciones::aviso(
                QStringLiteral("No se ha podido encontrar el documento en la ruta indicada.\r\n"
                               "Puede que haya sido borrado o cambiado de ubicación.\r\n"
                               "Por favor, compruébelo e inténtelo de nuevo\r\n\r\n"
                               "También puede copiar el documento a un ordenador que tenga instalado un visor de "
                               "documentos PDF y abrirlo allí."),
                propietario);
        }
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, QStringLiteral("modFunciones"), QStringLiteral("cargarPDF"),
                       int(error.where().line()), true);
    }
}

} // namespace modFunciones

namespace documentos {

QString rutaIncompatibilidades()
{
    return documento("Incompatibilidades.pdf");
}

QString rutaListaChequeo(int indice)
{
    static constexpr const char* listas[] = {
        "LC_Anteproyecto.pdf",  "LC_ProyectoBasico.pdf",         "LC_ProyectoBasicoEjecucion.pdf",
        "LC_DireccionObra.pdf", "LC_ExpedienteLegalizacion.pdf", "LC_ProyectoDemolicion.pdf",
    };
    if (indice < 0 || indice >= int(std::size(listas)))
        return {};
    return documento(listas[indice]);
}

QString rutaAyuda()
{
    return modFunciones::carpetaPrograma() + QStringLiteral("ayuda.pdf");
}

void mnu_Incompatibilidades_Click(QWidget* menu)
{
    modFunciones::cargarPDF(rutaIncompatibilidades(), menu);
}

void mnu_ListaChequeo_Click(int indice, QWidget* menu)
{
    const QString ruta = rutaListaChequeo(indice);
    if (!ruta.isEmpty())
        modFunciones::cargarPDF(ruta, menu);
}

void mnu_Indice_Click(QWidget* menu)
{
    // The desktop's answers above 32 are successes. The guide is a PDF: without a program for the
    // type, trying again cannot help, so the user is told what is missing, as the documents do.
    const int resultado = platform::ui::dialogs().openDocument(menu, rutaAyuda());
    if (resultado == platform::ui::DocumentNoProgram)
        avisoSinVisorPdf(menu);
    else if (resultado < platform::ui::DocumentOpened)
        modFunciones::aviso(QStringLiteral("No se ha podido mostrar la ayuda. Por favor, inténtelo de nuevo"), menu);
}

} // namespace documentos

namespace modShellBrowse {

QString obtenerCarpetaEspecial(int carpeta)
{
    // The program asks for no other folder.
    if (carpeta != CarpetaDocumentos)
        return {};
    const QString ruta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (ruta.isEmpty() || !QFileInfo(ruta).isDir())
        return {};
    QString sinSeparador = QDir::fromNativeSeparators(ruta);
    while (sinSeparador.size() > 1 && sinSeparador.endsWith(QLatin1Char('/')))
        sinSeparador.chop(1);
    return sinSeparador;
}

} // namespace modShellBrowse
