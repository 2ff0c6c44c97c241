#include "base/abandonoVentana.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QObjectList>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace abandonoVentana {
namespace {

// The mark of a window given up, a child of it: it closes the window as soon as anything shows it.
class Abandono : public QObject
{
public:
    explicit Abandono(QWidget& ventana)
        : QObject(&ventana)
        , m_ventana(&ventana)
    {
        ventana.installEventFilter(this);
    }

    bool eventFilter(QObject* vigilado, QEvent* evento) override
    {
        if (vigilado == m_ventana && evento->type() == QEvent::Show && !m_cierrePedido) {
            m_cierrePedido = true;
            // Closed once the opener has put it in its frame, so that the frame goes with it.
            QMetaObject::invokeMethod(
                m_ventana,
                [ventana = m_ventana] {
                    if (!ventana)
                        return;
                    // Through the frame that holds it in the client area, when it has one.
                    for (QWidget* marco = ventana->parentWidget(); marco; marco = marco->parentWidget()) {
                        if (auto* sub = qobject_cast<QMdiSubWindow*>(marco)) {
                            sub->close();
                            return;
                        }
                    }
                    ventana->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> m_ventana;
    bool m_cierrePedido = false;
};

} // namespace

void abandonar(QWidget& ventana)
{
    if (abandonada(&ventana))
        return;
    new Abandono(ventana);
    ventana.setEnabled(false);
}

bool abandonada(const QWidget* ventana)
{
    if (!ventana)
        return false;
    const QObjectList& hijos = ventana->children();
    return std::any_of(hijos.cbegin(), hijos.cend(),
                       [](const QObject* hijo) { return dynamic_cast<const Abandono*>(hijo) != nullptr; });
}

} // namespace abandonoVentana
