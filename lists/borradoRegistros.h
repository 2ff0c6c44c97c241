#pragma once

#include "base/tipoLista.h"
#include "lists/modeloLista.h"

#include <QString>
#include <QStringList>

class PropietariosListas;

namespace platform::db {
class Connection;
}

// The deletion of a record or stored impreso from the maintenance list. The list knows no table:
// the owner of each kind, as the session's registry of owners (PropietariosListas) holds it, says whether others name
// the record and deletes it with the rows that exist only for it. A record that others name is not deleted, so that no
// code is left pointing at nothing; codes are never given out again.
namespace borradoRegistros {

// The question asked before deleting the row, from the names the row shows, read by the database
// columns of its values (columnas, left to right).
QString pregunta(const PropietariosListas& propietarios, TipoLista tipoLista, const QStringList& columnas,
                 const FilaLista& fila);

// The places that name record codigo of the list type; empty when none does. Throws
// platform::Error for a list type whose owner registered no deletion.
QStringList usos(const PropietariosListas& propietarios, platform::db::Connection& conexion, TipoLista tipoLista,
                 qint32 codigo);

// The warning that a record in use is not deleted: the places that name it, at most ten lines, the
// rest counted.
QString avisoEnUso(TipoLista tipoLista, const QStringList& usos);

struct Resultado
{
    enum class Estado { Borrado, EnUso, NoExiste };

    Estado estado = Estado::NoExiste;
    // EnUso: the places that name the record.
    QStringList usos;
};

// Deletes record codigo of the list type when nothing names it. The check and the deletion run in
// one write transaction, so that another workstation cannot name the record in between; nothing
// changes unless the result is Borrado. Throws platform::Error for a list type whose owner
// registered no deletion or a statement the database refuses; the transaction is then rolled back.
Resultado eliminar(const PropietariosListas& propietarios, platform::db::Connection& conexion, TipoLista tipoLista,
                   qint32 codigo);

} // namespace borradoRegistros
