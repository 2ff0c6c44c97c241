#pragma once

#include "platform/db/schema.h"
#include "versionEsquema.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace platform::db {
class Connection;
}

namespace database {

// Creates the database file of a new installation: every table of the current schema and the
// reference data a new database ships with, written in one transaction, marked with versionEsquema
// ("versionEsquema.h", which the updater migrates older files up to). The file appears under its
// name only once it is complete. Throws platform::Error when the file exists already or cannot be
// written; nothing is left behind then.
void crearBaseDeDatos(const QString& fichero);

// The text of an SQL script compiled into the program as a resource (":/database/reference.sql").
// Throws platform::Error when there is no such resource.
QString leerGuion(const QString& recurso);

// Every table of the schema, in the order in which they are created, with its columns in theirs:
// constant data that the build writes from the schema's scripts, as SQLite reads them (the one
// definition of a database of this program, updater/modDefinicion.h).
std::span<const platform::db::RequiredTable> tablasDelEsquema();

// The name of every table of the schema, in the order in which they are created.
QStringList tablas();

// What an open database is, told by the version it records and, where that says nothing, by its shape.
enum class VersionDeLaBase {
    // Records versionEsquema (or is not the program's at all: it holds no settings table). Whether it
    // has every table and column is faltaEnEsquema's to tell.
    Actual,
    // Records no version (0), yet has every table and column of this one: a copy rebuilt from an SQL
    // dump, which drops the number. It is current; registrarVersion writes the number back.
    SinNumero,
    // Holds the settings table and records an earlier version, or none and lacks part of this schema: a
    // database the updater has not brought up to date.
    Anterior,
    // Holds the settings table and records a later version: a later program has brought it up to date,
    // and this one must not change it.
    Posterior,
};
VersionDeLaBase versionDeLaBase(platform::db::Connection& conexion);

// Writes versionEsquema into the open database (for VersionDeLaBase::SinNumero), outside any
// transaction: the connection's check of the version every write makes would refuse it.
void registrarVersion(platform::db::Connection& conexion);
// The line the error log keeps when registrarVersion has given the database fichero its number back.
QString notaVersionRegistrada(const QString& fichero);

// The first table or column of the current schema that the open database lacks, in words for the
// user ("le falta la tabla 'CLIENTES'", "a la tabla 'CLIENTES' le falta la columna 'Nombre_Cli'"),
// or nothing when it has them all (columns of its own beside them do no harm). The database is
// only read, and compared with tablasDelEsquema() (modDefinicion::faltaEnEsquema): no script is read,
// nothing is built, nothing touches the disk.
std::optional<QString> faltaEnEsquema(platform::db::Connection& conexion);

} // namespace database
