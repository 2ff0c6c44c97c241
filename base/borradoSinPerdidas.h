#pragma once

#include <QString>

#include <functional>

class QWidget;

// A deletion, or a step of one (the check that a record is in use, the reading of the record it
// deletes), that meets a fault of the database or a damaged file: rolled back and closed as it
// unwound, it is said plainly once and nothing is deleted.
namespace fallosBaseDatos {

// Runs borrar: true when it finished. A fault of the database (fallosBaseDatos::falloDe) or a
// damaged file goes to the error log with SQLite's own text, under formulario and
// nombreProcedimiento, and to the user (before ventana) as one plain message
// (fallosBaseDatos::avisoBorrado): what happened, that nothing was deleted and what to do; the
// result is false. Any other error goes on to the caller.
bool sinBorrarNada(QWidget* ventana, const QString& formulario, const QString& nombreProcedimiento,
                   const std::function<void()>& borrar);

} // namespace fallosBaseDatos
