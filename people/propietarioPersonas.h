#pragma once

#include "base/propietariosRegistros.h"

class Sesion;

namespace platform::db {
class Connection;
}

// The people's answer to the lists: for each kind of list of people, whether a person is in use
// (asked of every subsystem that names people) and its deletion from OTROS or CLIENTES; and to the
// saves that name a person, whether it still exists.
namespace propietarioPersonas {

// Whether the person still exists, read on the connection given inside the caller's transaction: a
// professional under the category of its kind, a client, a representative; false for a record of
// no person's kind.
bool existe(platform::db::Connection& conexion, const RegistroNombrado& registro);

// Registers the people's kinds of list and whether a person exists; the program does it for its session at start-up.
void registrar(Sesion& sesion);

} // namespace propietarioPersonas
