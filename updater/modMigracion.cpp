/*
 * Runs the ladder's steps against an exclusively held database. The starting version is read once,
 * then each step above it goes through aplicar in a savepoint nested in one outer savepoint. An
 * exception decides how far the undoing reaches: caught in the loop it costs one step and becomes
 * a Fallo, rethrown it leaves the outer savepoint too. migrar does not record the new version;
 * that is a separate call, to be made after looking at the returned list.
 */
#include "updater/modMigracion.h"

#include "platform/core/error.h"
#include "platform/db/exclusive.h"
#include "platform/db/presence.h"
#include "updater/modEsquema.h"

#include <QStringList>

using modEscalera::Clase;
using modEscalera::Paso;
using platform::db::ExclusiveAccess;

namespace modMigracion {

namespace {

bool existeCoste(ExclusiveAccess& bd, const QVariant& codigo)
{
    return !bd.query(QStringLiteral("SELECT CODIGO FROM Costes WHERE CODIGO = :CODIGO"),
                     {{QStringLiteral(":CODIGO"), codigo}})
                .isEmpty();
}

// Schema steps return from their own case, since modEsquema does their work; only the two classes
// that carry SQL reach the execute at the end.
void aplicar(ExclusiveAccess& bd, const Paso& paso)
{
    switch (paso.clase) {
    case Clase::AmpliarColumna:
        modEsquema::ampliarColumna(bd, paso.tabla, paso.columna, paso.ancho);
        return;
    case Clase::CrearTabla:
        modEsquema::crearTabla(bd, paso.tabla, paso.definicion);
        return;
    case Clase::AnadirColumna:
        modEsquema::anadirColumna(bd, paso.tabla, paso.columna, paso.definicion, paso.despuesDe);
        return;
    // The code is taken from the first parameter by position, not by name, so a step of this class
    // must list :CODIGO first and never have an empty list.
    case Clase::InsertarCoste:
        // A code the practice holds already keeps the practice's values.
        if (existeCoste(bd, paso.parametros.first().second))
            return;
        break;
    case Clase::Sentencia:
        break;
    }
    bd.execute(paso.sql, paso.parametros);
}

} // namespace

bool esDelEntorno(const platform::Error& error)
{
    switch (error.number()) {
    case platform::errors::DatabaseFull:
    case platform::errors::DatabaseReadOnly:
    case platform::errors::DatabaseFolderReadOnly:
    case platform::errors::DatabaseBusy:
    case platform::errors::DatabaseMissing:
    case platform::errors::DatabaseDamaged:
    case platform::errors::PermissionDenied:
        return true;
    // Any error not listed counts as one of content, so migrar collects it and goes on with the
    // next step.
    default:
        return false;
    }
}

QString nombrarEquipos(const QList<platform::db::PresentProgram>& abiertos)
{
    QStringList equipos;
    for (const platform::db::PresentProgram& abierto : abiertos)
        equipos.append(platform::db::describedForUser(abierto));
    return equipos.join(QStringLiteral(", "));
}

void exigirBaseCerrada(const QString& baseDatos)
{
    const QList<platform::db::PresentProgram> abiertos = platform::db::programsPresent(baseDatos);
    if (abiertos.isEmpty())
        return;
    // A mark that names no workstation may be one left behind: the box says which file to remove.
    const QString marcas
        = platform::db::adviceForUnjudged(abiertos, QStringLiteral("vuelva a ejecutar la actualización"));
    // The advice is joined on after arg() has run, so a %1 inside it would stay as written.
    throw BaseAbierta {QStringLiteral("El programa está abierto en otros equipos que usan esta base de datos: %1. "
                                      "No se ha modificado nada.\nCierre el programa en esos equipos y vuelva a "
                                      "ejecutar la actualización.")
                           .arg(nombrarEquipos(abiertos))
                       + (marcas.isEmpty() ? QString() : u'\n' + marcas)};
}

int versionDe(ExclusiveAccess& bd)
{
    const auto filas = bd.query(QStringLiteral("PRAGMA user_version"));
    return filas.isEmpty() ? 0 : filas.first().value(0).toInt();
}

int versionDePartida(ExclusiveAccess& bd, const modEscalera::Escalera& escalera)
{
    const int version = versionDe(bd);
    return version == 0 ? escalera.situar(bd) : version;
}

QList<Fallo> migrar(ExclusiveAccess& bd, const MostrarProgreso& progreso, const modEscalera::Escalera& escalera)
{
    QList<Fallo> fallos;
    // The steps that succeed are kept whatever becomes of the others, but on disk the whole
    // migration is written at once: a power cut half-way leaves the database as it was.
    bd.inSavepoint([&] {
        // Read before any step runs, because the steps change the very shape that situar judges.
        // With 1 recorded, version 1 is skipped and version 2 would be the first to run.
        const int desde = versionDePartida(bd, escalera);
        for (const modEscalera::Version& version : escalera.versiones()) {
            if (version.numero <= desde)
                continue;
            for (const modEscalera::Grupo& grupo : version.grupos) {
                if (!grupo.progreso.isEmpty())
                    progreso(grupo.progreso);
                for (const Paso& paso : grupo.pasos) {
                    try {
                        // The inner savepoint takes back whatever a failing step had half done, so
                        // the next one starts from a consistent state.
                        bd.inSavepoint([&] { aplicar(bd, paso); });
                    } catch (const platform::Error& error) {
                        // Rethrowing from here passes through the outer savepoint as well, and the
                        // failures collected so far are lost with the exception.
                        if (esDelEntorno(error))
                            throw;
                        fallos.append({paso.linea, error.description()});
                    }
                }
            }
        }
    });
    return fallos;
}

QList<Fallo> migrar(ExclusiveAccess& bd, const MostrarProgreso& progreso)
{
    return migrar(bd, progreso, modEscalera::Escalera::delPrograma());
}

void registrarVersion(ExclusiveAccess& bd, int version)
{
    // Written only when it changes, so that a database migrated already keeps every byte.
    if (versionDe(bd) == version)
        return;
    bd.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

} // namespace modMigracion
