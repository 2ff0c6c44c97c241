/*
 * Gives access to the report and connection kept in the session's impresion(), creating the
 * connection on demand and tearing both down together.
 */
#include "informes/informeActual.h"

#include "base/procedimiento.h"
#include "base/sesion.h"

namespace modInformes {

std::unique_ptr<platform::report::Report>& informeActual(Sesion& sesion)
{
    return sesion.impresion().informe;
}

platform::db::Connection& conexionInformes(Sesion& sesion)
{
    std::unique_ptr<platform::db::Connection>& conexion = sesion.impresion().conexion;
    // A new connection starts closed; conectar in this namespace opens it.
    if (!conexion)
        conexion = std::make_unique<platform::db::Connection>();
    return *conexion;
}

void cerrar(Sesion& sesion)
{
    try {
        ImpresionEnCurso& actual = sesion.impresion();
        // The report goes first, because a listing's report is bound to this connection through
        // setDataQuery.
        actual.informe.reset();
        if (actual.conexion) {
            // Released even when closing fails, so that the next touch starts afresh.
            const std::unique_ptr<platform::db::Connection> liberada = std::move(actual.conexion);
            liberada->close();
        }
    } catch (const platform::Error& error) {
        procedimiento::registrar(error, QStringLiteral("modInformes"), QStringLiteral("cerrar"));
    }
}

} // namespace modInformes
