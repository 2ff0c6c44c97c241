#pragma once

class Sesion;

namespace testsupport {

// Registers what the lists and the listings of every owner read (people, projects, reference costs,
// stored impresos), as the program's start-up does, for tests that do not wire the subsystems into
// a main window, in the registries of sesion.
void registrarListas(Sesion& sesion);

} // namespace testsupport
