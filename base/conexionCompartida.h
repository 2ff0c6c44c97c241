#pragma once

#include "base/modFunciones.h"
#include "platform/db/connection.h"

#include <utility>

namespace modFunciones {

// Runs trabajo(conexion()) with the shared connection open for that unit of work (closed at its
// end when this opened it) and returns what trabajo returns. Windows hand the data functions the
// connection this way; nothing is held open while a window then asks or tells the user anything.
template<typename Trabajo> decltype(auto) conConexion(Trabajo&& trabajo)
{
    platform::db::Connection& abierta = conexion();
    const platform::db::ConnectionGuard guardia(abierta, cadenaConexion);
    return std::forward<Trabajo>(trabajo)(abierta);
}

} // namespace modFunciones
