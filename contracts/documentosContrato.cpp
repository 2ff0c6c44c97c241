/*
 * Tests whether a contract's file is there and hands a document to the desktop, turning a refusal
 * into a message and a log entry. The two functions are independent: abrirDocumento() makes no
 * test of its own and learns of a missing file from the desktop's answer.
 */
#include "contracts/documentosContrato.h"

#include "base/procedimiento.h"
#include "base/registroErrores.h"
#include "platform/ui/dialogservice.h"

#include <QFileInfo>

namespace contratos {

bool existeFichero(const QString& ruta)
{
    const QFileInfo fichero(ruta);
    // isFile() is also false when nothing exists at the path, so existence needs no separate test.
    return !ruta.isEmpty() && fichero.isFile() && !fichero.isHidden();
}

bool abrirDocumento(QWidget* ventana, const QString& ruta, const QString& formulario, const QString& procedimiento)
{
    const int resultado = platform::ui::dialogs().openDocument(ventana, ruta);
    // Success is a number above 32, as with ShellExecute on Windows: 33 returns here, 32 is still
    // a refusal.
    if (resultado > 32)
        return true;
    // The desktop's refusal is no error of the program: the log records no number for it.
    if (resultado == platform::ui::DocumentNoProgram) {
        // The parameter of the same name does not get in the way: before "::" only namespaces and
        // types are looked up.
        procedimiento::aviso(QStringLiteral("No se ha podido mostrar el documento. Por favor, asegúrese de que tiene "
                                            "instalado un visor de documentos .DOC (por ejemplo, 'Microsoft Word'"),
                             ventana);
        modFunciones::registrarError(
            0, QString(),
            QStringLiteral("[Error 31]: No se tiene instalado un visor de documentos .DOC (Microsoft Word)"),
            formulario, procedimiento, 0, false);
    } else if (resultado == platform::ui::DocumentNotFound) {
        procedimiento::aviso(
            QStringLiteral("Documento no encontrado. Ha podido existir un error durante su generación\n"
                           "Por favor, genere otra vez el documento e inténtelo de nuevo"),
            ventana);
        modFunciones::registrarError(0, QString(),
                                     QStringLiteral("[Error 2]: Documento no encontrado. Ha podido existir un error "
                                                    "durante su generación o bien haberlo borrado"),
                                     formulario, procedimiento, 0, false);
    } else {
        // No message has been shown on this branch, so the last argument is true here and false in
        // the two above, where aviso() has already told the user.
        modFunciones::registrarError(resultado, QStringLiteral("No se ha podido abrir el documento ") + ruta,
                                     modFunciones::nombrePrograma, formulario, procedimiento, 0, true);
    }
    return false;
}

} // namespace contratos
