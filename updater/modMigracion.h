#pragma once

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

// The version a migrated database records (and a new database carries). A database that holds it
// already is left as it is, so that a later run never sets module M or the reference costs back
// over what the practice has edited since.
inline constexpr int versionActual = 1;

// One statement that could not be applied: the step of the run that sent it and why.
struct Fallo
{
    int linea = 0;
    QString descripcion;
};

using MostrarProgreso = std::function<void(const QString&)>;

// The version the database records (0 for a database of the 2005 version). Reading it is the first
// read of the file, so a file that is not a database fails here.
int versionDe(platform::db::ExclusiveAccess& bd);

// True for a failure that comes from where the database lives rather than from its content: a full
// disk, a file or folder that refuses writes, another workstation holding it, a file gone or damaged.
// No later statement could succeed either, and SQLite may have undone the whole migration already.
bool esDelEntorno(const platform::Error& error);

// Sends every statement in the order of the run, each in a savepoint of its own, whatever became of
// the earlier ones: a statement whose change is there already passes silently, a failure of a
// statement on the database's content is collected. A failure of the environment (esDelEntorno)
// undoes the whole migration and is thrown. What succeeded reaches the file when the caller's
// transaction ends (in one commit at the end when the caller has none). progreso receives the text
// of each group of statements.
QList<Fallo> migrar(platform::db::ExclusiveAccess& bd, const MostrarProgreso& progreso);

// Marks the database as being of versionActual; the run does it only when nothing failed, so that a
// later run tries the failed statements again.
void registrarVersion(platform::db::ExclusiveAccess& bd);

} // namespace modMigracion
