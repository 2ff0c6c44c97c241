#pragma once

#include <QString>

#include <optional>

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

// Whether the SQLite database at path records a user version (PRAGMA user_version) of at least
// version, as a connection sees it (a transaction a program left unfinished is undone first, as
// SQLite does at every open); nothing when that cannot be told now: the file missing or of another
// format, held by another connection past the wait, unreadable. Never creates the file.
std::optional<bool> userVersionAtLeast(const QString& path, qint64 version);

} // namespace platform::db
