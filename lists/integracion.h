#pragma once

class MenuPrincipal;

// Wires the lists into the program: the pick list can be opened by name ("frmBuscarSeleccionar"),
// and the list windows' export tool bars end in the program's report and spreadsheet routines.
void integrarListas(MenuPrincipal& menu);
