#pragma once

class MenuPrincipal;

// Wires form A2 into the main window: the window "frmDatosImpreso_A2", which the maintenance list
// opens by name, and the formatting of its report layout crImpresoA2.
void integrarImpresoA2(MenuPrincipal& menu);
