#include "informes/informeActual.h"

#include "base/procedimiento.h"
#include "base/sesion.h"

namespace modInformes {

namespace {

// What one session's print order holds between a print and the closing of its preview.
struct EstadoInformes
{
    std::unique_ptr<platform::report::Report> informe;
    std::unique_ptr<platform::db::Connection> conexion;
};

EstadoInformes& estado(Sesion& sesion)
{
    return sesion.parte<EstadoInformes>();
}

} // namespace

std::unique_ptr<platform::report::Report>& informeActual(Sesion& sesion)
{
    return estado(sesion).informe;
}

platform::db::Connection& conexionInformes(Sesion& sesion)
{
    std::unique_ptr<platform::db::Connection>& conexion = estado(sesion).conexion;
    if (!conexion)
        conexion = std::make_unique<platform::db::Connection>();
    return *conexion;
}

void cerrar(Sesion& sesion)
{
    try {
        EstadoInformes& actual = estado(sesion);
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
