#pragma once

#include "versionEsquema.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Error;
namespace db {
class ExclusiveAccess;
}
} // namespace platform

// Brings a database of the 2005 version to the schema and reference data of the 2008 version.
namespace modMigracion {

// A migrated database records versionEsquema ("versionEsquema.h", the one the program writes too). A
// database that records it is left as it is, so that a later run never sets module M or the reference
// costs back over what the practice has edited since; one that records none (0) is migrated only
// where its schema still has the 2005 form, so migrating a database twice changes nothing.

// One statement that could not be applied: the step of the run that sent it and why.
struct Fallo
{
    int linea = 0;
    QString descripcion;
};

using MostrarProgreso = std::function<void(const QString&)>;

// The program has the database open on other workstations: mensaje names them, for the user.
struct BaseAbierta
{
    QString mensaje;
};

// Throws BaseAbierta while a program other than this one has baseDatos open, as the marks that every
// running program keeps beside the database say (platform/db/presence.h); marks left by a program
// that ended without removing them are removed.
void exigirBaseCerrada(const QString& baseDatos);

// The version the database records (0 for a database of the 2005 version). Reading it is the first
// read of the file, so a file that is not a database fails here.
int versionDe(platform::db::ExclusiveAccess& bd);

// True for a failure that comes from where the database lives rather than from its content: a full
// disk, a file or folder that refuses writes, another workstation holding it, a file gone or damaged.
// No later statement could succeed either, and SQLite may have undone the whole migration already.
bool esDelEntorno(const platform::Error& error);

// Sends every statement in the order of the run, each in a savepoint of its own, whatever became of
// the earlier ones: a change of the schema that is there already passes silently, the changes to the
// data (module M, the reference costs) are sent only to a database whose schema still had the 2005
// form when the migration began, and a failure of a statement on the database's content is collected. A failure of the
// environment (esDelEntorno) undoes the whole migration and is thrown. What succeeded reaches the file when the
// caller's transaction ends (in one commit at the end when the caller has none). progreso receives the text of each
// group of statements.
QList<Fallo> migrar(platform::db::ExclusiveAccess& bd, const MostrarProgreso& progreso);

// Marks the database as being of versionEsquema; the run does it only when nothing failed, so that a
// later run tries the failed statements again.
void registrarVersion(platform::db::ExclusiveAccess& bd);

} // namespace modMigracion
