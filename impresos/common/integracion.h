#pragma once

class MenuPrincipal;

// Wires the impreso catalogue into the program: each impreso entry of the main window's menu opens
// the maintenance list the
// catalogue names for it, the print order reads each report code's tables as the catalogue states
// them, and the lists and the other owners learn what the stored impresos hold and name.
void integrarImpresos(MenuPrincipal& menu);
