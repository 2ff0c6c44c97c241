#pragma once

#include <QString>

namespace platform::ini {

// Windows profile-file semantics for a small settings file: sections and keys match without
// regard to case, the first match wins, a missing file, section or key reads as empty text, and a
// value comes back cut to its first 254 characters. Read as UTF-8, falling back to Windows-1252
// when the file is not valid UTF-8.
QString readProfileString(const QString& file, const QString& section, const QString& key);

// Creates the file, the section or the key when missing and replaces the value otherwise,
// keeping every other line as it was. The file is written whole and atomically, in UTF-8.
// Returns false when the file could not be written (the old file is then unchanged).
bool writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace platform::ini
