#pragma once

#include "platform/db/row.h"

namespace platform::report {
class FormatterRegistry;
}

// The per-record formatting of the layout crImpresoA3: the project's location line, and the
// module cell of each use row, which is not printed in a row whose use holds empty text.
namespace informeA3 {

// True when the module prints in use row fila (1 to 6): its USO column is Null or holds any text
// but the empty one (a single blank included).
bool moduloVisible(const platform::db::Row& fila, int uso);

// Registers the formatter "A3.ubicacion" (the shared location line) and the conditions "A3.modulo1" to "A3.modulo6".
void registrarFormatos(platform::report::FormatterRegistry& registro);

} // namespace informeA3
