#pragma once

#include <QString>

// The updater's start: it refuses to run while Planora runs on this workstation, and otherwise holds
// Planora's single-instance lock for as long as its window is open, so that Planora cannot start
// while its files are being replaced. An update of the proposed installation that ended early is
// finished or undone before the window opens.
namespace modArranque {

// Shows frmPrincipal for the update set in carpetaActualizador and returns, once it has closed, the
// program's exit code; when Planora is running, says so and returns at once with a failure code.
int ejecutar(const QString& carpetaActualizador);

} // namespace modArranque
