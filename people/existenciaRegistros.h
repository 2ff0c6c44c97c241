#pragma once

#include "base/propietariosRegistros.h"

#include <QList>

namespace platform::db {
class Connection;
}

// Whether a record that others name by its code is still there, for every kind of such record: the
// people (asked of the professionals' and the clients' data) and the projects (asked of the
// projects' data). The one question every window and every save asks, whatever kind it names.
namespace existenciaRegistros {

// What became of the record, read on the connection given inside the caller's transaction: a
// professional under the category of its kind (OtroTipo when its row is there under another
// category), a client, a representative, a project.
EstadoRegistro estado(platform::db::Connection& conexion, const RegistroNombrado& registro);

// The check every save that names records runs inside its write transaction: each record the save
// names (citados) that the record as stored names nowhere (guardados, read in that same
// transaction) must still be there and of its kind. A reference the stored record holds already is
// written back as it is, whatever became of its record: the save brings in nothing new there.
// Throws RegistroDesaparecido, saying whether the record is gone or no longer of its kind, for the
// first new one that is not there.
void comprobarNuevos(platform::db::Connection& conexion, const QList<RegistroCitado>& citados,
                     const QList<RegistroNombrado>& guardados);

} // namespace existenciaRegistros
