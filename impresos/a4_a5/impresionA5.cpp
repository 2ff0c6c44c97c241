/*
 * Writes the A5 print row through the shared project-row writer, from the project's code and the
 * form's own columns.
 */
#include "impresos/a4_a5/impresionA5.h"

using namespace Qt::StringLiterals;

namespace impresionA5 {

Resultado escribir(platform::db::Connection& conexion, const ImpresoA5& impreso)
{
    return filaProyecto::escribir(conexion, u"A5"_s, filaProyecto::Bloque::Proyecto, impreso.codProyecto,
                                  datosA4A5::columnasImpresion(impreso));
}

} // namespace impresionA5
