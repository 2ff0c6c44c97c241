/*
 * Gathers the steps windows share: reporting errors, asking the user, fixing a window's size and
 * frame, and showing, finding or closing child windows. The window functions look for a
 * GestorVentanas from a given widget and, where there is none, treat the window as an ordinary
 * top-level one. Frame buttons cannot be set at once, so fijarMarco() leaves an event filter on
 * the window that sets them when it enters a QMdiSubWindow.
 */
#include "base/procedimiento.h"

#include "base/abandonoVentana.h"
#include "base/gestorVentanas.h"
#include "base/registroErrores.h"
#include "platform/ui/dialogservice.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace procedimiento {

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

    // Takes effect at the next change of parent; a frame the window is already in keeps its
    // buttons.
    void cambiar(Marco marco) { m_marco = marco; }

protected:
    bool eventFilter(QObject* vigilado, QEvent* evento) override
    {
        if (evento->type() != QEvent::ParentChange)
            return false;
        // ParentChange arrives after the move, so parentWidget() is already the new parent.
        // Parents other than a client-area frame are ignored.
        auto* marco = qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(vigilado)->parentWidget());
        if (!marco)
            return false;
        // The style draws the close button of a frame with a system menu only.
        Qt::WindowFlags botones = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m_marco == Marco::SinMaximizar)
            botones |= Qt::WindowMinimizeButtonHint;
        marco->setWindowFlags(botones);
        // The event is only observed: returning true would keep it from the window.
        return false;
    }

private:
    Marco m_marco;
};

} // namespace

void registrar(const platform::Error& error, const QString& formulario, const QString& procedimiento, bool mostrar)
{
    modFunciones::registrarError(error, modFunciones::nombrePrograma, formulario, procedimiento,
                                 static_cast<int>(error.where().line()), mostrar);
}

void informacion(const QString& texto, QWidget* ventana)
{
    platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                          QStringLiteral("Información"), platform::ui::Button::None, ventana);
}

bool pregunta(const QString& texto, QWidget* ventana)
{
    // Only Yes counts as consent; any other result gives false.
    return platform::ui::message(texto, platform::ui::Buttons::YesNo, platform::ui::Icon::Question,
                                 QStringLiteral("Pregunta"), platform::ui::Button::None, ventana)
        == platform::ui::Button::Yes;
}

CursorEspera::CursorEspera()
{
    // Qt stacks override cursors, so nested objects each undo just their own.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    QGuiApplication::restoreOverrideCursor();
}

void fijarMarco(QWidget& ventana, Marco marco, const QSize& tamano)
{
    const QSize propio = tamano.isEmpty() ? ventana.sizeHint() : tamano;
    // The minimum hint wins in each dimension: 300 x 200 with a minimum of 320 x 180 gives 320 x
    // 200.
    ventana.setFixedSize(propio.expandedTo(ventana.minimumSizeHint()));
    for (QObject* hijo : ventana.children()) {
        // A window keeps a single filter, so a repeated call changes the existing one. The class
        // has no Q_OBJECT, hence dynamic_cast.
        if (auto* filtro = dynamic_cast<FiltroMarco*>(hijo)) {
            filtro->cambiar(marco);
            return;
        }
    }
    new FiltroMarco(&ventana, marco);
}

QWidget* buscarVentana(const QWidget* desde, const QString& nombre)
{
    const GestorVentanas* gestor = GestorVentanas::de(desde);
    return gestor ? gestor->buscar(nombre) : nullptr;
}

QWidget* mostrarVentanaHija(const QWidget* desde, std::unique_ptr<QWidget> ventana)
{
    QWidget* mostrada = ventana.get();
    // Tested while this function still owns the window: returning here destroys it, and the caller
    // gets null.
    if (abandonoVentana::abandonada(mostrada))
        return nullptr;
    if (GestorVentanas* gestor = GestorVentanas::de(desde)) {
        gestor->mostrar(std::move(ventana));
    } else {
        // Without a manager, nobody else owns the window after release(), so it must delete itself
        // on closing.
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana.release()->show();
    }
    return mostrada;
}

bool cerrarVentana(QWidget* ventana)
{
    if (!ventana)
        return true;
    // Inside the client area the frame is closed, not just its content. The result is false when
    // the closing is refused.
    if (QMdiSubWindow* marco = GestorVentanas::marcoDe(ventana))
        return marco->close();
    return ventana->close();
}

void abrirLista(GestorVentanas& gestor, const EntradaLista& lista)
{
    // The lambda holds references to both arguments, so it must not outlive this call.
    ejecutar(QStringLiteral("frmMenu"), lista.procedimiento, [&gestor, &lista] { gestor.abrirLista(lista.peticion); });
}

} // namespace procedimiento
