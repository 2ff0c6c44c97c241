#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

// A small architect's practice to show and to measure the program with: its settings, architects,
// technical architects, contractor, clients with a representative, five projects (one with every
// agent and a title longer than its boxes), a reference cost, and one stored impreso of every kind
// with every field filled.
namespace muestra {

// The practice as one script of statements, for a database made by database::crearBaseDeDatos.
// Throws platform::Error.
QString guion();

// Writes the practice into such a database, all of it or nothing. Throws platform::Error.
void cargar(platform::db::Connection& conexion);

} // namespace muestra
