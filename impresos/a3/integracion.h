#pragma once

class MenuPrincipal;

// Wires form A3 into the main window: the window "frmDatosImpreso_A3", which the maintenance list
// opens by name, and the formatting of its report layout crImpresoA3.
void integrarImpresoA3(MenuPrincipal& menu);
