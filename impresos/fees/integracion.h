#pragma once

class frmMenu;

// Wires the fee invoices into the main window: the window "frmDatosImpreso_B1_B3_B4", which the
// maintenance list opens by name, and the formatting of the withholding notice crImpresoB3.
void integrarImpresosHonorarios(frmMenu& menu);
