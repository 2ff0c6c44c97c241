#include "base/cargaVentana.h"

#include "base/fallosBaseDatos.h"
#include "base/procedimiento.h"

#include <QEvent>
#include <QObjectList>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace cargaVentana {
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
                    if (ventana)
                        procedimiento::cerrarVentana(ventana);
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

bool cargar(QWidget& ventana, const QString& formulario, const std::function<void()>& carga,
            const QString& nombreProcedimiento)
{
    try {
        carga();
        return true;
    } catch (const platform::Error& error) {
        if (const std::optional<QString> aviso = fallosBaseDatos::avisoCarga(error)) {
            procedimiento::registrar(error, formulario, nombreProcedimiento, false);
            procedimiento::aviso(*aviso, &ventana);
        } else {
            procedimiento::registrar(error, formulario, nombreProcedimiento);
        }
    }
    abandonar(ventana);
    return false;
}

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

} // namespace cargaVentana
