#pragma once

class MenuPrincipal;

// Wires the lists into the program: the pick list can be opened by name ("frmBuscarSeleccionar"),
// and the list windows' export tool bars end in the program's report and spreadsheet routines. It
// provides the session's list definitions, listings and routines (consultaListas::Definiciones,
// consultasListados::Listados, salidasListados::Rutinas), so it is wired before the owners of records
// that register theirs.
void integrarListas(MenuPrincipal& menu);
