#pragma once

#include "base/sesion.h"

#include <utility>

namespace modFunciones {

// Runs trabajo on the session's shared connection, open for that unit of work (closed at its end
// when this opened it), and returns what trabajo returns. Windows hand the data functions the
// connection this way; nothing is held open while a window then asks or tells the user anything.
template<typename Trabajo> decltype(auto) conConexion(Trabajo&& trabajo)
{
    return Sesion::actual().conConexion(std::forward<Trabajo>(trabajo));
}

} // namespace modFunciones
