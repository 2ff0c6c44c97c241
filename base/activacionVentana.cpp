#include "base/activacionVentana.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace activacionVentana {

void alActivarse(QWidget& ventana, const QEvent& evento, std::function<void()> alActivar)
{
    if (evento.type() == QEvent::ParentChange) {
        // Inside the client area the window is active when its frame is the active child window.
        if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana.parentWidget())) {
            if (QMdiArea* area = marco->mdiArea())
                QObject::connect(area, &QMdiArea::subWindowActivated, &ventana,
                                 [marco, alActivar = std::move(alActivar)](QMdiSubWindow* activa) {
                                     if (activa == marco)
                                         alActivar();
                                 });
        }
    } else if (evento.type() == QEvent::WindowActivate && ventana.isWindow()) {
        alActivar();
    }
}

} // namespace activacionVentana
