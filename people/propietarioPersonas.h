#pragma once

#include "base/propietariosRegistros.h"

#include <QList>

class Sesion;

namespace platform::db {
class Connection;
}

// The people's answer to the lists: for each kind of list of people, whether a person is in use
// (asked of every subsystem that names people) and its deletion from OTROS or CLIENTES; and to every
// window and save that names a person, what became of it. The one place that tells whether a person
// exists: the windows, the project and settings saves and the impresos' stores all ask here.
namespace propietarioPersonas {

// What became of the person, read on the connection given inside the caller's transaction: a
// professional under the category of its kind (OtroTipo when its row is there under another
// category), a client, a representative. A record of no person's kind is Eliminado.
EstadoRegistro estado(platform::db::Connection& conexion, const RegistroNombrado& registro);

// The check every save that names people runs inside its write transaction: each person the save
// names (citados) that the record as stored names nowhere (guardados, read in that same
// transaction) must still be there and of its kind. A reference the stored record holds already is
// written back as it is, whatever became of the person: the save brings in nothing new there.
// Throws RegistroDesaparecido, saying whether the person is gone or no longer of its kind, for the
// first new one that is not there.
void comprobarNuevos(platform::db::Connection& conexion, const QList<RegistroCitado>& citados,
                     const QList<RegistroNombrado>& guardados);

// Registers the people's kinds of list; the program does it for its session at start-up.
void registrar(Sesion& sesion);

} // namespace propietarioPersonas
