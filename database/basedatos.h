#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::db {
class Connection;
}

namespace database {

// Version of the schema that new databases carry; the updater migrates older files up to it.
inline constexpr int versionEsquema = 1;

// Creates the database file of a new installation: every table of the current schema and the
// reference data a new database ships with, written in one transaction. The file appears under its
// name only once it is complete. Throws platform::Error when the file exists already or cannot be
// written; nothing is left behind then.
void crearBaseDeDatos(const QString& fichero);

// The text of an SQL script compiled into the program as a resource (":/database/reference.sql").
// Throws platform::Error when there is no such resource.
QString leerGuion(const QString& recurso);

// The name of every table of the schema, in the order in which they are created.
QStringList tablas();

// True when the open database holds the program's settings table but records an older schema
// version than versionEsquema: a database of an earlier version that the updater has not brought
// up to date. A file that holds no settings table (empty, damaged, someone else's) is no older
// database: false.
bool esVersionAnterior(platform::db::Connection& conexion);

// True when the open database holds the program's settings table and records a schema version
// beyond versionEsquema: a database a later version of the program has brought up to date, which
// this one must not change.
bool esVersionPosterior(platform::db::Connection& conexion);

// The first table or column of the current schema that the open database lacks, in words for the
// user ("le falta la tabla 'CLIENTES'", "a la tabla 'CLIENTES' le falta la columna 'Nombre_Cli'"),
// or nothing when it has them all (columns of its own beside them do no harm). The database is
// only read; the schema it is compared with is built in a temporary folder and removed.
std::optional<QString> faltaEnEsquema(platform::db::Connection& conexion);

} // namespace database
