#pragma once

namespace consultaListas {
class Definiciones;
}
namespace consultasListados {
class Listados;
}

// What the list and the listing of reference costs read: table Costes's search fields, columns and
// row layout, and the statement of its printed listing, registered where the lists and the
// listings ask for them.
namespace listaCostes {

// Registers the reference costs' list and listing in those of one session; the settings' wiring does
// it at start-up.
void registrar(consultaListas::Definiciones& listas, consultasListados::Listados& listados);

} // namespace listaCostes
