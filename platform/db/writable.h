#pragma once

#include <QString>

namespace platform::db {

// Throws Error(errors::DatabaseReadOnly, …) unless the database file can be opened for writing and
// its folder takes a new file, as SQLite needs for the journal it writes beside the database. It
// writes nothing to the file and leaves nothing in the folder. A read-only disk injected by a test
// (faultsinforce.h) is met here too.
void requireWritable(const QString& databaseFile);

} // namespace platform::db
