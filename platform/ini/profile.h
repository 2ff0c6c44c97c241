#pragma once

#include <QString>

namespace platform::ini {

// Windows profile-file semantics for a small settings file: sections and keys match without
// regard to case, the first match wins, a missing file, section or key reads as empty text, and a
// value comes back cut to its first 254 characters. A file that starts with a byte-order mark is
// UTF-8, UTF-16 LE or UTF-16 BE throughout; without one, each line is read as UTF-8 when it is
// valid UTF-8 and as Windows-1252 otherwise.
QString readProfileString(const QString& file, const QString& section, const QString& key);

// Creates the file, the section or the key when missing and replaces the value otherwise,
// keeping every other line byte for byte. The file is written whole and atomically; the lines
// written are in the file's encoding (UTF-8 when it has no byte-order mark).
// Returns false when the file could not be written (the old file is then unchanged).
bool writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace platform::ini
