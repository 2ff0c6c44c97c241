#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace platform {
class Error;
}

// A read of the database (a list's search, a listing, a spreadsheet or PDF export) that meets a
// fault the user can put right, or a damaged file: one plain message with a retry, never an empty
// result standing for the answer. SQLite's own text goes to the error log only.
namespace fallosBaseDatos {

// The whole message of a read that met error: what happened, that nothing was changed and what to
// do; nothing for a failure that is not a fault of the database (fallosBaseDatos::falloDe) or a
// damaged file.
std::optional<QString> avisoLectura(const platform::Error& error);

// Runs leer until it succeeds or the user gives up. A fault (avisoLectura) is logged under
// formulario and nombreProcedimiento, and the user is shown its message with "Reintentar", which runs leer
// again, and "Cancelar". True when leer succeeded, false when the user gave up. Any other error goes
// on to the caller.
bool leerConReintento(QWidget* ventana, const QString& formulario, const QString& nombreProcedimiento,
                      const std::function<void()>& leer);

} // namespace fallosBaseDatos
