#pragma once

class MenuPrincipal;

// Wires forms A4 and A5 into the main window: the windows "frmDatosImpreso_A4" and
// "frmDatosImpreso_A5", which the maintenance list opens by name, and the formatting of the
// layout crImpresoA5.
void integrarImpresosA4A5(MenuPrincipal& menu);
