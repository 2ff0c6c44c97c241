#include "base/finPrograma.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

#include <cstdlib>

namespace modFunciones {

namespace {

// Ends the program at once: no window gets a chance to refuse or ask, and every event loop
// returns. A request made before the main loop has started (a start-up failure) is left waiting
// for that loop, so that the program still ends by leaving main() and the session takes the shared
// connection down with it; only without an application object does it end on the spot.
void terminarPorDefecto()
{
    if (!QCoreApplication::instance())
        std::exit(0);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QWidgetList ventanas = QApplication::topLevelWidgets();
        for (QWidget* ventana : ventanas)
            ventana->hide();
    }
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

ManejadorTerminar& manejadorTerminar()
{
    static ManejadorTerminar manejador = terminarPorDefecto;
    return manejador;
}

int finesSolicitados = 0;

} // namespace

void terminarPrograma()
{
    ++finesSolicitados;
    const ManejadorTerminar manejador = manejadorTerminar();
    if (manejador)
        manejador();
}

int peticionesDeFin()
{
    return finesSolicitados;
}

ManejadorTerminar establecerManejadorTerminar(ManejadorTerminar manejador)
{
    ManejadorTerminar anterior = std::move(manejadorTerminar());
    manejadorTerminar() = manejador ? std::move(manejador) : ManejadorTerminar(terminarPorDefecto);
    return anterior;
}

} // namespace modFunciones
