#pragma once

#include "platform/db/schema.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace platform::db {
class Connection;
class ExclusiveAccess;
} // namespace platform::db

// What makes a file a database of this program, one definition for Planora's start-up, its backup
// and restore and the updater alike: every table of the schema with every column it needs. Whatever
// else a practice or SQLite has added (tables, columns, indexes, views, triggers, the statistics of
// ANALYZE) is allowed, and kept by every copy, restore and migration.
namespace modDefinicion {

// A table the schema needs and the columns it needs in it.
struct TablaNecesaria
{
    QString nombre;
    QStringList columnas;
};

// Every table of the schema, in the order in which the scripts create them, with its columns in
// theirs: constant data that the build writes from the schema's scripts (database/tool/tablas.cpp), as
// SQLite reads them.
std::span<const platform::db::RequiredTable> tablasDelEsquema();
// The same as the ladder's shape of the last version.
QList<TablaNecesaria> formaDelEsquema();

// The first table of forma, in its order, that the database lacks, or the first of its columns that
// the table lacks; nothing when it has them all. Anything else it holds (tables, columns, indexes,
// views, triggers, statistics) does no harm. Names compare as SQLite compares them, without regard to
// case; a view is no table. The schema is read in one statement.
std::optional<platform::db::MissingFromSchema> faltaEn(platform::db::ExclusiveAccess& bd,
                                                       const QList<TablaNecesaria>& forma);

// What is missing, in words for the user: "le falta la tabla 'CLIENTES'", "a la tabla 'CLIENTES' le
// falta la columna 'Nombre_Cli'".
QString enPalabras(const platform::db::MissingFromSchema& falta);

// The first table or column of the schema that the open database lacks, in words (enPalabras), or
// nothing when it has them all. The database is only read. The connection's form looks each name up
// in the schema SQLite holds already (platform::db::firstMissing): no statement is parsed again.
std::optional<QString> faltaEnEsquema(platform::db::Connection& conexion);
std::optional<QString> faltaEnEsquema(platform::db::ExclusiveAccess& bd);

} // namespace modDefinicion
