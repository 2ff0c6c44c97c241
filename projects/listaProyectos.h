#pragma once

class Sesion;

// What the lists of projects read: table Proyectos_A's search fields, columns and row layout,
// registered where the lists ask for them. The listings and exports of projects ask the projects'
// data (datos/proyectos) directly.
namespace listaProyectos {

// Registers the projects' list; the program does it for its session at start-up.
void registrar(Sesion& sesion);

} // namespace listaProyectos
