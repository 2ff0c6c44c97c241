#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace platform::db {

class Connection;

// A table that a program needs and the columns it needs in it, names in UTF-8 as its schema writes
// them. Made to be laid out as constant data, with no work at start.
struct RequiredTable
{
    const char* name;
    std::span<const char* const> columns;
};

// What firstMissing found: the table, and the column when the table is there without it.
struct MissingFromSchema
{
    QString table;
    QString column; // empty when the whole table is missing
};

// The first of tables, in their order, that the open database lacks, or the first of its columns
// that the table lacks; nothing when it has them all (tables and columns of its own beside them do
// no harm). Names are found as SQLite finds them in a statement (letters A to Z without regard to
// case); a view is no table. Only the schema is read, as it stands when the call is made: one
// statement and a lookup of each name in what SQLite already holds, nothing parsed again.
std::optional<MissingFromSchema> firstMissing(Connection& connection, std::span<const RequiredTable> tables);

// How the database file's schema differs from that of referenceFile, in a sentence for the error
// log, or nothing when they are the same: the same schema version, and every object of the schema
// (table, index, trigger, view) present in both with the same definition, compared without
// regard to blanks, comments, the case of words and names, or how names are quoted. A file that
// cannot be read differs too.
std::optional<QString> schemaDifference(const QString& file, const QString& referenceFile);

// The definition of a schema object as schemaDifference compares it: words and names in upper
// case, names without their quotes, literal text as written, one blank between any two tokens.
QString normalizedDefinition(const QString& sql);

} // namespace platform::db
