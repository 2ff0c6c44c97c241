#pragma once

namespace consultaListas {
class Definiciones;
}
namespace consultasListados {
class Listados;
}

// What the lists and the listings of people read: for each kind of list of people, its search
// (table OTROS or CLIENTES, search fields, columns, row layout) and the statement of its printed
// listing and spreadsheet export, registered where the lists and the listings ask for them.
namespace listasPersonas {

// Registers the people's lists and listings in those of one session; the people's wiring does it at
// start-up.
void registrar(consultaListas::Definiciones& listas, consultasListados::Listados& listados);

} // namespace listasPersonas
