/*
 * Builds the whole print row in memory and inserts it last, so a project that cannot be found
 * leaves the table untouched.
 */
#include "impresos/common/filaProyecto.h"

#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/filaImpresion.h"

namespace filaProyecto {

Resultado escribir(platform::db::Connection& conexion, const QString& tabla, Bloque bloque,
                   const std::optional<qint32>& codProyecto, const datosImpreso::Columnas& columnas)
{
    FilaImpresion fila;
    const std::optional<bloqueProyecto::Resultado> proyecto
        = bloqueProyecto::escribir(conexion, datosImpreso::codigoRequerido(codProyecto), fila);
    if (!proyecto)
        return {false, true};
    if (bloque == Bloque::ProyectoYExpediente)
        bloqueProyecto::escribirExpediente(proyecto->proyecto, fila);
    // The form's columns go after the shared blocks because the last write of a column wins.
    for (const auto& [columna, valor] : columnas)
        fila.escribir(columna, valor);
    datosImpreso::insertar(conexion, tabla, fila.columnas());
    return {true, proyecto->sociedadHallada};
}

} // namespace filaProyecto
