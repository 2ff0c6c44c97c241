#pragma once

#include "platform/db/connection.h"
#include "platform/report/report.h"

#include <memory>

// The state the print order and the preview share: the report being prepared or previewed and the
// separate connection that feeds it.
namespace modInformes {

// The report being prepared or previewed; empty after cerrar().
std::unique_ptr<platform::report::Report>& informeActual();
// The connection used only to feed reports: a connection of its own to the program's database,
// created closed when first touched and released by cerrar().
platform::db::Connection& conexionInformes();
// Empties informeActual() and closes and releases conexionInformes(); logs its own failure.
void cerrar();

} // namespace modInformes
