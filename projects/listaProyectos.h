#pragma once

namespace consultaListas {
class Definiciones;
}

// What the lists of projects read: table Proyectos_A's search fields, columns and row layout,
// registered where the lists ask for them. The listings and exports of projects ask the projects'
// data (datos/proyectos) directly.
namespace listaProyectos {

// Registers the projects' list in the lists of one session; the projects' wiring does it at start-up.
void registrar(consultaListas::Definiciones& listas);

} // namespace listaProyectos
