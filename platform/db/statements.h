#pragma once

#include "platform/db/row.h"

#include <QString>

namespace platform::db {

// An INSERT or UPDATE generated from a list of columns, so that no table's statement is written
// out by hand: every column name quoted, every value a bound parameter (":c1", ":c2", ... in the
// order of the columns).
struct GeneratedStatement
{
    QString sql;
    Params params;
};

// "INSERT INTO table ("a", "b") VALUES (:c1, :c2)". Throws platform::Error for a table or column
// name that is not a plain identifier (letters, digits and "_", accented letters included).
GeneratedStatement insertStatement(const QString& table, const Params& columns);
// "UPDATE table SET "a" = :c1, "b" = :c2 WHERE <condition>", the condition's own parameters
// appended; the condition is the caller's fixed text, never built from values.
GeneratedStatement updateStatement(const QString& table, const Params& columns, const QString& condition,
                                   const Params& conditionParams = {});

} // namespace platform::db
