#pragma once

#include "impresos/a4_a5/datosA4A5.h"
#include "impresos/common/filaProyecto.h"

namespace platform::db {
class Connection;
}

// The one print row of form A5 in its print table A5: the project block (the project as stored,
// its municipality and province, the client's name, the architects line) and the window's
// values, texts trimmed, untouched dates Null, the footer as LUGAR and FECHA.
namespace impresionA5 {

using Resultado = filaProyecto::Resultado;

// Writes the row into the emptied print table A5. Throws platform::Error.
Resultado escribir(platform::db::Connection& conexion, const ImpresoA5& impreso);

} // namespace impresionA5
