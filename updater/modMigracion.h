#pragma once

#include "updater/modEscalera.h"
#include "versionEsquema.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Error;
namespace db {
class ExclusiveAccess;
struct PresentProgram;
} // namespace db
} // namespace platform

// Brings a database up the ladder of schema versions (modEscalera.h) to the last one, the 2005
// database among them.
namespace modMigracion {

// A migrated database records the last version (versionEsquema, "versionEsquema.h", the one the
// program writes too). A database that records version N climbs the steps of N+1 … the last and no
// others, so that a later run never sets module M or the reference costs back over what the practice
// has edited since; one that records none (0) is placed by its shape (Escalera::situar). Each change
// of the schema applies only where the old form is there, so migrating a database twice changes nothing.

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
// The workstations of the marks abiertos, in words for the user ("equipo-3 (proceso 4711), …").
QString nombrarEquipos(const QList<platform::db::PresentProgram>& abiertos);

// The version the database records (0 for a database of the 2005 version). Reading it is the first
// read of the file, so a file that is not a database fails here.
int versionDe(platform::db::ExclusiveAccess& bd);
// The version the database climbs from: the one it records or, where it records none, the one its
// shape places it at on escalera.
int versionDePartida(platform::db::ExclusiveAccess& bd, const modEscalera::Escalera& escalera);

// True for a failure that comes from where the database lives rather than from its content: a full
// disk, a file or folder that refuses writes, another workstation holding it, a file gone or damaged.
// No later statement could succeed either, and SQLite may have undone the whole migration already.
bool esDelEntorno(const platform::Error& error);

// Sends the steps of every version above the one the database climbs from (versionDePartida), version
// by version in the order of each, each in a savepoint of its own, whatever became of the earlier
// ones: a change of the schema that is there already passes silently, and a failure of a statement on
// the database's content is collected. A failure of the environment (esDelEntorno) undoes the whole
// migration and is thrown. What succeeded reaches the file when the caller's transaction ends (in one
// commit at the end when the caller has none). progreso receives the text of each group of statements.
QList<Fallo> migrar(platform::db::ExclusiveAccess& bd, const MostrarProgreso& progreso,
                    const modEscalera::Escalera& escalera);
// The same on the program's own ladder (Escalera::delPrograma()).
QList<Fallo> migrar(platform::db::ExclusiveAccess& bd, const MostrarProgreso& progreso);

// Marks the database as being of version (the ladder's last); the run does it only when nothing
// failed, so that a later run tries the failed statements again.
void registrarVersion(platform::db::ExclusiveAccess& bd, int version = versionEsquema);

} // namespace modMigracion
