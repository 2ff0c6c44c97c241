#pragma once

class MenuPrincipal;
class PartesSesion;
struct PartesListas;

namespace consultaListas {
class Definiciones;
}
namespace consultasListados {
class Listados;
}

namespace testsupport {

// Registers what the lists and the listings of every owner read (people, projects, reference costs,
// stored impresos), as the program's start-up does, for tests that do not wire the subsystems into
// a main window, in listas and listados.
void registrarListas(consultaListas::Definiciones& listas, consultasListados::Listados& listados);

// Provides empty lists and listings in partes, as the lists' wiring does, for tests that wire owners
// of records (which register theirs there) without the list windows.
void proveerListas(PartesSesion& partes);

// The parts the lists' wiring provided in partes, for the list windows a test opens by itself
// (ErrorCableado when it did not).
PartesListas partesListas(PartesSesion& partes);

// Wires the lists into menu (integrarListas) and registers in the session's lists and listings what
// every owner registers, so that a test that wires only some owners still finds every list.
void integrarListasCompletas(MenuPrincipal& menu);

} // namespace testsupport
