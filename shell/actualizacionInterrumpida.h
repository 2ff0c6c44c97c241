#pragma once

#include <QString>

class QWidget;

// An update of the program folder that ended early (the updater killed, a power cut) is finished or
// undone at the program's start, before the database is read, so that the program never runs with
// half an update: its files and its database are all of the old version or all of the new one. An
// update whose journal cannot be used is set aside into "Logs" and the start goes on: the
// database's version checks keep the data safe.
namespace actualizacionInterrumpida {

// Finishes, undoes or sets aside the update, and removes what earlier updates left in
// carpetaPrograma; the user is told what was done. True when the program may go on; false when
// its files were put in place or back (its own file may have changed) or another update is running:
// the program must end.
bool terminar(const QString& carpetaPrograma, QWidget* padre);

} // namespace actualizacionInterrumpida
