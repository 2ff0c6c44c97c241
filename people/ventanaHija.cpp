/*
 * Gives windows their shared handling: procedures run with platform::Error caught and reported,
 * two kinds of message box, a wait cursor, and entry into and exit from the main window's client
 * area. Searching for a window and showing one both begin at frmMenu::de; without a main window
 * the search finds nothing and the window is shown on its own. Call fijarMarco before showing a
 * window, because its filter acts when the window is moved into its frame.
 */
#include "people/ventanaHija.h"

#include "platform/ui/dialogservice.h"
#include "shell/frmMenu.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace personas {

namespace {

// The client area creates a window's frame after the window, so the frame's buttons are set when
// the window moves into it.
class FiltroMarco : public QObject
{
public:
    FiltroMarco(QWidget* ventana, Marco marco)
        : QObject(ventana)
        , m_marco(marco)
    {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* vigilado, QEvent* evento) override
    {
        if (evento->type() != QEvent::ParentChange)
            return false;
        // Qt sends ParentChange after the move, so parentWidget() is already the new parent; one
        // that is no MDI frame, or none, is left alone.
        auto* marco = qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(vigilado)->parentWidget());
        if (!marco)
            return false;
        // CustomizeWindowHint drops the default buttons, so Herramienta keeps only the title and
        // close.
        Qt::WindowFlags botones
            = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (m_marco == Marco::SinMaximizar)
            botones |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
        marco->setWindowFlags(botones);
        return false;
    }

private:
    Marco m_marco;
};

} // namespace

void registrar(const platform::Error& error, const QString& formulario, const QString& procedimiento)
{
    modFunciones::registrarError(error, modFunciones::nombrePrograma, formulario, procedimiento,
                                 static_cast<int>(error.where().line()), true);
}

bool ejecutar(const QString& formulario, const QString& procedimiento, const std::function<void()>& trabajo)
{
    // Only platform::Error ends here; other exceptions pass on to the caller.
    try {
        trabajo();
        return true;
    } catch (const platform::Error& error) {
        registrar(error, formulario, procedimiento);
        return false;
    }
}

void aviso(const QString& texto, QWidget* ventana)
{
    platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, QStringLiteral("Aviso"),
                          platform::ui::Button::None, ventana);
}

void informacion(const QString& texto, QWidget* ventana)
{
    platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                          QStringLiteral("Información"), platform::ui::Button::None, ventana);
}

CursorEspera::CursorEspera()
{
    // Qt stacks override cursors, so nested instances each undo just their own.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    QGuiApplication::restoreOverrideCursor();
}

void fijarMarco(QWidget& ventana, Marco marco)
{
    // The larger of each dimension wins: hints of 300x200 and 320x180 give 320x200.
    ventana.setFixedSize(ventana.sizeHint().expandedTo(ventana.minimumSizeHint()));
    new FiltroMarco(&ventana, marco);
}

QWidget* buscarVentana(const QWidget* desde, const QString& nombre)
{
    const frmMenu* menu = frmMenu::de(desde);
    return menu ? menu->gestorVentanas().buscar(nombre) : nullptr;
}

QWidget* mostrarVentanaHija(const QWidget* desde, std::unique_ptr<QWidget> ventana)
{
    // Kept now because the unique_ptr is empty after either branch.
    QWidget* mostrada = ventana.get();
    if (frmMenu* menu = frmMenu::de(desde)) {
        menu->gestorVentanas().mostrar(std::move(ventana));
    } else {
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana.release()->show();
    }
    return mostrada;
}

bool cerrarVentana(QWidget* ventana)
{
    // No window counts as closed.
    if (!ventana)
        return true;
    if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()))
        return marco->close();
    return ventana->close();
}

} // namespace personas
