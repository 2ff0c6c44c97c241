#pragma once

#include <QString>

class QWidget;

// An update of the program folder that ended early (the updater killed, a power cut) is finished or
// undone at the program's start, before the database is read, so that the program never runs with
// half an update: its files and its database are all of the old version or all of the new one.
namespace actualizacionInterrumpida {

// Finishes or undoes the update, and removes what earlier updates left in carpetaPrograma. True
// when the program may go on (nothing was interrupted); otherwise the user has been told what was
// done, or why nothing could be, and the program must end (its own file may have changed).
bool terminar(const QString& carpetaPrograma, QWidget* padre);

} // namespace actualizacionInterrumpida
