#pragma once

#include "base/tipoLista.h"
#include "lists/modeloLista.h"

#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}

// The deletion of a record or stored impreso from the maintenance list. The table and key column
// come from the list type's fixed definition, the code is a bound value, and the rows that exist
// only for the deleted record go with it in the same transaction: a project's architect, author,
// technical-architect and contractor links, a fee invoice's fee lines, the three person lists of a
// site-direction notice, and the representative of a client that no other client names. Records
// that merely mention the deleted one keep their copies of its data; codes are never given out
// again.
namespace borradoRegistros {

// The question asked before deleting the row, from the names the row shows, read by the database
// columns of its values (columnas, left to right).
QString pregunta(TipoLista tipoLista, const QStringList& columnas, const FilaLista& fila);

// Deletes record codigo of the list type (and impreso sub-type). False, with nothing changed,
// when the record no longer exists. Throws platform::Error for a list type without a table or a
// statement the database refuses; the transaction is then rolled back.
bool eliminar(platform::db::Connection& conexion, TipoLista tipoLista, const QString& tipoImpreso, qint32 codigo);

} // namespace borradoRegistros
