#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform::db {
class ExclusiveAccess;
}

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

// Sends every statement in the order of the run, each in a savepoint of its own, whatever became of
// the earlier ones: a statement whose change is there already passes silently, any other failure is
// collected. What succeeded reaches the file in one commit at the end. progreso receives the text
// of each group of statements.
QList<Fallo> migrar(platform::db::ExclusiveAccess& bd, const MostrarProgreso& progreso);

// Marks the database as being of versionActual; the run does it only when nothing failed, so that a
// later run tries the failed statements again.
void registrarVersion(platform::db::ExclusiveAccess& bd);

} // namespace modMigracion
