#pragma once

#include "impresos/a4_a5/datosA4A5.h"

namespace platform::db {
class Connection;
}

// The one print row of form A5 in its print table A5: the project block (the project as stored,
// its municipality and province, the client's name, the architects line) and the window's
// values, texts trimmed, untouched dates Null, the footer as LUGAR and FECHA.
namespace impresionA5 {

struct Resultado
{
    // False: the project is gone and no row was written.
    bool proyectoHallado = true;
    // False: the practice's own company of the project has no record; the row was written with an
    // empty architects line.
    bool sociedadHallada = true;
};

// Writes the row into the emptied print table A5. Throws platform::Error.
Resultado escribir(platform::db::Connection& conexion, const ImpresoA5& impreso);

} // namespace impresionA5
