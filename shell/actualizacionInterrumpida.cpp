/*
 * Turns the outcome of recoverInterruptedUpdate into at most one dialog and a yes or no for the
 * start.
 */
#include "shell/actualizacionInterrumpida.h"

#include "platform/ui/dialogservice.h"
#include "platform/update/interruptedupdate.h"

namespace actualizacionInterrumpida {

namespace {

// The updater's name, under which it keeps its journal in the program folder.
const QString actualizador = QStringLiteral("Planora_2");

const QString cerrar = QStringLiteral("\n\nA continuación el programa se cerrará.");

} // namespace

bool terminar(const QString& carpetaPrograma, QWidget* padre)
{
    const auto recuperacion = platform::update::recoverInterruptedUpdate(carpetaPrograma, actualizador);
    auto mensaje = platform::update::recoveryMessage(recuperacion, actualizador);
    // No message means there is nothing to tell, so the start goes on without a dialog.
    if (!mensaje)
        return true;
    const bool sigue = platform::update::programMayGoOn(recuperacion);
    // The closing notice is added before the dialog opens, so the user learns of the exit before
    // the caller carries it out.
    if (!sigue)
        mensaje->text += cerrar;
    platform::ui::dialogs().message(padre, *mensaje);
    return sigue;
}

} // namespace actualizacionInterrumpida
