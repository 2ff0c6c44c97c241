#pragma once

class MenuPrincipal;

// Wires the fee invoices and the withholding certificates into the main window: the windows
// "frmDatosImpreso_B1_B3_B4", "frmDatosImpreso_B4" and "frmDatosImpreso_B4_Propio", which the
// maintenance list opens by name, and the formatting of the withholding notice crImpresoB3.
void integrarImpresosHonorarios(MenuPrincipal& menu);
