#pragma once

#include <QString>

// What the run needs of the disk before it changes anything: a database whose file and folder take
// writes, and room for the copies and the migration. Each test throws platform::Error with the
// number of the cause (errors::DatabaseReadOnly, errors::DatabaseFull), and changes nothing.
namespace modRequisitos {

// The file can be opened for writing and its folder takes a new file (SQLite writes its journal
// beside the database).
void exigirEscritura(const QString& fichero);

// The folder has room for bytes more: the room is reserved in a file of its own, which is removed.
void exigirEspacio(const QString& carpeta, qint64 bytes);

} // namespace modRequisitos
