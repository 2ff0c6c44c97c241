#pragma once

class frmMenu;
class QWidget;

// Wires the practice settings into the main window: the menu entry "&Configuración" opens the
// settings window, and the windows other parts of the program open by name are registered:
// "frmConfiguracion" (the exports select its tab "Parámetros", child "mst_1") and
// "frmAddModCosteReferencia" (the pick list of reference costs opens it for a new cost, with its
// Origen).
void integrarConfiguracion(frmMenu& menu);

// Shows the settings window in the main window, loading it when it is not open and otherwise
// bringing it forward with its edits; with pestana 0 to 2 it then selects that tab (the start-up
// selects 1, "Parámetros", after the user asked to change the default tax rates).
QWidget* mostrarConfiguracion(frmMenu& menu, int pestana = -1);
