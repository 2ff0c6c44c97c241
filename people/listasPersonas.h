#pragma once

class Sesion;

// What the lists and the listings of people read: for each kind of list of people, its search
// (table OTROS or CLIENTES, search fields, columns, row layout) and the statement of its printed
// listing and spreadsheet export, registered where the lists and the listings ask for them.
namespace listasPersonas {

// Registers the people's lists and listings; the program does it for its session at start-up.
void registrar(Sesion& sesion);

} // namespace listasPersonas
