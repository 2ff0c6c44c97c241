#pragma once

#include "platform/db/connection.h"
#include "platform/report/report.h"

#include <memory>

class Sesion;

// The state the print order and the preview share, held by the session (Sesion::impresion, made with
// the session) and never by the process: the report being prepared or previewed and the separate
// connection that feeds it.
namespace modInformes {

// The report of sesion being prepared or previewed; empty after cerrar().
std::unique_ptr<platform::report::Report>& informeActual(Sesion& sesion);
// The connection of sesion used only to feed reports: a connection of its own to the program's
// database, created closed when first touched and released by cerrar().
platform::db::Connection& conexionInformes(Sesion& sesion);
// Empties informeActual(sesion) and closes and releases conexionInformes(sesion); logs its own
// failure.
void cerrar(Sesion& sesion);

} // namespace modInformes
