#pragma once

#include <QString>

#include <optional>

namespace platform::db {

// How the database file falls short of the schema of referenceFile, in a sentence for the error
// log, or nothing when it matches: every table of the reference must be there with every one of
// its columns, each declared with the same type name (its size aside, which an older file may have
// smaller); the file's schema version may not be newer than the reference's; and the file may hold
// no trigger or view that the reference does not hold word for word. A file that cannot be read
// falls short too.
std::optional<QString> schemaShortfall(const QString& file, const QString& referenceFile);

} // namespace platform::db
