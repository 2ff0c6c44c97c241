#pragma once

class Sesion;

// What the list and the listing of reference costs read: table Costes's search fields, columns and
// row layout, and the statement of its printed listing, registered where the lists and the
// listings ask for them.
namespace listaCostes {

// Registers the reference costs' list and listing; the program does it for its session at start-up.
void registrar(Sesion& sesion);

} // namespace listaCostes
