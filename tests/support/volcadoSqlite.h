#pragma once

#include <QString>

namespace testsupport {

// Rebuilds the database origen as the file destino (which must not exist) from the SQL text that the
// stock sqlite3 tool's ".dump" writes, as an administrator mending or moving a database does: every
// table, row and key sequence comes back, the schema version (PRAGMA user_version) does not. Empty
// text when it worked, otherwise what went wrong.
QString rehacerConVolcado(const QString& origen, const QString& destino);

} // namespace testsupport
