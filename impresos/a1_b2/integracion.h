#pragma once

class MenuPrincipal;

// Wires forms A1 and B2 into the main window: the windows "frmDatosImpreso_A1" and
// "frmDatosImpreso_B2", which the maintenance list opens by name.
void integrarImpresosA1B2(MenuPrincipal& menu);
