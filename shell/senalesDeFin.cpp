/*
 * Turns the system's request to end into the program's own ending.
 */
#include "shell/senalesDeFin.h"

#include "base/finPrograma.h"

std::unique_ptr<platform::ui::TerminationSignals> atenderSenalesDeFin()
{
    auto senales = std::make_unique<platform::ui::TerminationSignals>();
    // As its own context object, the watcher takes the connection with it when destroyed.
    QObject::connect(senales.get(), &platform::ui::TerminationSignals::endRequested, senales.get(), [](int senal) {
        qInfo("El sistema ha pedido el fin del programa (señal %d).", senal);
        modFunciones::terminarPrograma();
    });
    return senales;
}
