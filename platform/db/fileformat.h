#pragma once

#include <QString>

namespace platform::db {

// What a database file's first bytes say it is, read without opening it as a database, so that a
// file of another format is never written to.
enum class FileFormat {
    // Missing, unreadable, or too short to tell.
    Unknown,
    SQLite,
    // A Jet or ACE database (the ".mdb"/".accdb" format of the earlier Windows programs).
    Jet,
    // Readable, but neither of the above.
    Other,
};

FileFormat fileFormatOf(const QString& path);

} // namespace platform::db
