#pragma once

#include <functional>

// The way out of the program.
namespace modFunciones {

// Ends the program at once. Tests replace the handler to observe the request.
void terminarPrograma();
// How many times the end of the program has been requested: a window that closes others can tell
// whether one of them ended the program on its way out.
int peticionesDeFin();
using ManejadorTerminar = std::function<void()>;
ManejadorTerminar establecerManejadorTerminar(ManejadorTerminar manejador);

} // namespace modFunciones
