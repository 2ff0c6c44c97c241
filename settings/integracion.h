#pragma once

#include "base/gestorVentanas.h"

#include <optional>

class MenuPrincipal;
class QWidget;

// Wires the practice settings into the main window: the menu entry "&Configuración" opens the
// settings window, the window manager's settings opener shows it on a tab (the exports ask for
// "Parámetros"), and the windows other parts of the program open by name are registered:
// "frmConfiguracion" and "frmAddModCosteReferencia" (the pick list of reference costs opens it for
// a new cost, with its Origen).
void integrarConfiguracion(MenuPrincipal& menu);

// Shows the settings window in the main window, loading it when it is not open and otherwise
// bringing it forward with its edits; with a tab it then selects that tab (the start-up selects
// "Parámetros" after the user asked to change the default tax rates).
QWidget* mostrarConfiguracion(MenuPrincipal& menu, std::optional<PestanaConfiguracion> pestana = std::nullopt);
