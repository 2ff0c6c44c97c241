#pragma once

#include <QStringView>

struct sqlite3;

// Internal to platform/db: text comparisons that ignore case and accents (ñ stays a letter of its
// own), registered on SQLite.
namespace platform::db::detail {

// Registers UCASE(x), like(pattern, text[, escape]) (the engine of the LIKE operator) and the
// collation NOCASE_ES on a connection. Throws platform::Error when SQLite refuses one.
void registerTextFunctions(sqlite3* db);

// Order of Spanish lists: case and accents ignored, ñ after n and before o. Negative, 0 or positive.
int compareNoCaseEs(QStringView a, QStringView b);

} // namespace platform::db::detail
