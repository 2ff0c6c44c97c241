#include "impresos/a4_a5/impresionA5.h"

#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/filaImpresion.h"

using namespace Qt::StringLiterals;

namespace impresionA5 {

Resultado escribir(platform::db::Connection& conexion, const ImpresoA5& impreso)
{
    FilaImpresion fila;
    const std::optional<bloqueProyecto::Resultado> proyecto
        = bloqueProyecto::escribir(conexion, datosImpreso::codigoRequerido(impreso.codProyecto), fila);
    if (!proyecto)
        return {false, true};
    for (const auto& [columna, valor] : datosA4A5::columnasImpresion(impreso))
        fila.escribir(columna, valor);
    datosImpreso::insertar(conexion, u"A5"_s, fila.columnas());
    return {true, proyecto->sociedadHallada};
}

} // namespace impresionA5
