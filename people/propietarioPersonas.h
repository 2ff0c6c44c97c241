#pragma once

#include "base/propietariosRegistros.h"

class Sesion;

// The people's answer to the lists: for each kind of list of people, whether a person is in use
// (asked of every subsystem that names people) and its deletion from OTROS or CLIENTES. Whether a
// person is still there is asked of existenciaRegistros.
namespace propietarioPersonas {

// Registers the people's kinds of list; the program does it for its session at start-up.
void registrar(Sesion& sesion);

} // namespace propietarioPersonas
