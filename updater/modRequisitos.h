#pragma once

#include <QString>

// What the run needs of the disk before it changes anything, besides a database that takes writes
// (platform::db::requireWritable): room for the copies and the migration. The test throws
// platform::Error (errors::DatabaseFull, or errors::DatabaseReadOnly for a folder that takes no new
// file), and changes nothing.
namespace modRequisitos {

// The folder has room for bytes more: the room is reserved in a file of its own, which is removed.
void exigirEspacio(const QString& carpeta, qint64 bytes);

} // namespace modRequisitos
