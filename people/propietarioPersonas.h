#pragma once

// The people's answer to the lists: for each kind of list of people, whether a person is in use
// (asked of every subsystem that names people) and its deletion from OTROS or CLIENTES; and to the
// saves that name a person, whether it still exists.
namespace propietarioPersonas {

// Registers the people's kinds of list and whether a person exists; the program does it once at start-up.
void registrar();

} // namespace propietarioPersonas
