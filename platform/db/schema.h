#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::db {

class Connection;

// The columns of each table of a schema, in their order and as they were written, by the table's
// case-folded name (SQLite matches names without regard to case).
using TableColumns = QHash<QString, QStringList>;

// The tables and columns of the open database, read from the CREATE TABLE statements it keeps (as
// ALTER TABLE has left them), in one statement.
TableColumns tableColumns(Connection& connection);
// The tables and columns that the CREATE TABLE statements of script define, read from its text:
// nothing is run, no database is made.
TableColumns tableColumnsOfScript(const QString& script);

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
