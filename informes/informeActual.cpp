#include "informes/informeActual.h"

#include "base/procedimiento.h"

namespace modInformes {

namespace {

std::unique_ptr<platform::db::Connection> conexion;

} // namespace

std::unique_ptr<platform::report::Report>& informeActual()
{
    static std::unique_ptr<platform::report::Report> informe;
    return informe;
}

platform::db::Connection& conexionInformes()
{
    if (!conexion)
        conexion = std::make_unique<platform::db::Connection>();
    return *conexion;
}

void cerrar()
{
    try {
        informeActual().reset();
        if (conexion) {
            // Released even when closing fails, so that the next touch starts afresh.
            const std::unique_ptr<platform::db::Connection> liberada = std::move(conexion);
            liberada->close();
        }
    } catch (const platform::Error& error) {
        procedimiento::registrar(error, QStringLiteral("modInformes"), QStringLiteral("cerrar"));
    }
}

} // namespace modInformes
