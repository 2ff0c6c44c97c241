#pragma once

// The people's answer to the lists: for each kind of list of people, whether a person is in use
// (asked of every subsystem that names people) and its deletion from OTROS or CLIENTES.
namespace propietarioPersonas {

// Registers the people's kinds of list; the program does it once at start-up.
void registrar();

} // namespace propietarioPersonas
