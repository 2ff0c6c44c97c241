#pragma once

#include <QString>

#include <functional>

class QWidget;

// The load of a window that shows what the database holds. A load that did not finish leaves
// nothing to save: the user is told once, plainly, and the window is given up (abandonoVentana).
namespace cargaVentana {

// Runs carga, the window's reading of the database (the opening of the connection included), under
// formulario and nombreProcedimiento ("Form_Load" unless a step of the load logs under its own
// name): true when it finished. A fault of the database (busy, full, read-only,
// gone or damaged) goes to the error log with SQLite's own text and to the user as one plain message
// (fallosBaseDatos::avisoCarga); any other failure is logged and shown as a procedure's is. Either
// way the window is given up (abandonoVentana).
bool cargar(QWidget& ventana, const QString& formulario, const std::function<void()>& carga,
            const QString& nombreProcedimiento = QStringLiteral("Form_Load"));

} // namespace cargaVentana
