/*
 * Helpers shared by the contract windows: message boxes with fixed titles, the opening of a
 * document on the desktop, and the handling of child windows. The window functions first look for
 * the main window that holds the calling widget, and cope with there being none. Nothing is kept
 * between calls.
 */
#include "contracts/procedimiento.h"

#include "platform/ui/dialogservice.h"
#include "shell/frmMenu.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QWidget>

namespace contratos {

void avisar(QWidget* ventana, const QString& texto)
{
    platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, QStringLiteral("Aviso"),
                          platform::ui::Button::None, ventana);
}

void informar(QWidget* ventana, const QString& texto)
{
    platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                          QStringLiteral("Información"), platform::ui::Button::None, ventana);
}

// Any answer other than Yes gives false.
bool preguntar(QWidget* ventana, const QString& texto)
{
    return platform::ui::message(texto, platform::ui::Buttons::YesNo, platform::ui::Icon::Question,
                                 QStringLiteral("Pregunta"), platform::ui::Button::None, ventana)
        == platform::ui::Button::Yes;
}

// QFileInfo follows symbolic links, so a link to an ordinary file counts as a file.
bool existeFichero(const QString& ruta)
{
    const QFileInfo fichero(ruta);
    return !ruta.isEmpty() && fichero.isFile() && !fichero.isHidden();
}

bool abrirDocumento(QWidget* ventana, const QString& ruta, const QString& formulario, const QString& procedimiento)
{
    const int resultado = platform::ui::dialogs().openDocument(ventana, ruta);
    // Only results above 32 mean success; 32 itself still goes through the failures below.
    if (resultado > 32)
        return true;
    // The desktop's refusal is no error of the program: the log records no number for it.
    if (resultado == platform::ui::DocumentNoProgram) {
        avisar(ventana,
               QStringLiteral("No se ha podido mostrar el documento. Por favor, asegúrese de que tiene "
                              "instalado un visor de documentos .DOC (por ejemplo, 'Microsoft Word'"));
        modFunciones::registrarError(
            0, QString(),
            QStringLiteral("[Error 31]: No se tiene instalado un visor de documentos .DOC (Microsoft Word)"),
            formulario, procedimiento, 0, false);
    } else if (resultado == platform::ui::DocumentNotFound) {
        avisar(ventana,
               QStringLiteral("Documento no encontrado. Ha podido existir un error durante su generación\n"
                              "Por favor, genere otra vez el documento e inténtelo de nuevo"));
        modFunciones::registrarError(0, QString(),
                                     QStringLiteral("[Error 2]: Documento no encontrado. Ha podido existir un error "
                                                    "durante su generación o bien haberlo borrado"),
                                     formulario, procedimiento, 0, false);
    } else {
        // Unlike the two cases above, this one passes the result on as the error number and has
        // the log show it, so no separate avisar is needed.
        modFunciones::registrarError(resultado, QStringLiteral("No se ha podido abrir el documento ") + ruta,
                                     modFunciones::nombrePrograma, formulario, procedimiento, 0, true);
    }
    return false;
}

QWidget* mostrarVentanaHija(const QWidget* desde, std::unique_ptr<QWidget> ventana)
{
    // Taken before the move or the release below, after which the unique_ptr no longer holds the
    // window. The caller gets a pointer it does not own, good only until the window closes.
    QWidget* mostrada = ventana.get();
    if (frmMenu* menu = frmMenu::de(desde)) {
        menu->gestorVentanas().mostrar(std::move(ventana));
    } else {
        // Without a main window nobody else would own it, so Qt is told to delete it on closing
        // before the unique_ptr lets go.
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana.release()->show();
    }
    return mostrada;
}

QWidget* buscarVentana(const QWidget* desde, const QString& nombre)
{
    const frmMenu* menu = frmMenu::de(desde);
    return menu ? menu->gestorVentanas().buscar(nombre) : nullptr;
}

void cerrarVentana(QWidget* ventana)
{
    if (!ventana)
        return;
    // In a client area the widget's parent is its frame, and closing that asks the widget in turn.
    // A window without a parent gives a null cast and is closed directly.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()))
        marco->close();
    else
        ventana->close();
}

} // namespace contratos
