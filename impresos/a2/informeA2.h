#pragma once

#include "platform/db/row.h"

#include <QString>
#include <QVariant>

namespace platform::report {
class FormatterRegistry;
}

// The per-record formatting of the layout crImpresoA2: the project's location line (the shared
// bloqueProyecto::ubicacion) and the copy counts that are not printed when they are zero.
namespace informeA2 {

// A copy count that equals the number 0 ("0", "00" and "000" included); Null is not zero.
bool esCero(const QVariant& valor);

// Registers the formatter "A2.ubicacion" and the conditions "A2.ejemplaresNDOC01" to
// "A2.ejemplaresNDOC32" (true when the count prints).
void registrarFormatos(platform::report::FormatterRegistry& registro);

} // namespace informeA2
