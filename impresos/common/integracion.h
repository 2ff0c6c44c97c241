#pragma once

class MenuPrincipal;

// Adds to the catalogue the tables and impresos each form folder declares (its tablas* file), in
// one list. Adding them again changes nothing.
void declararImpresos();

// Wires the impreso catalogue into the program, once its rows are declared (declararImpresos, which
// it calls first): each impreso entry of the main window's menu opens the maintenance list the
// catalogue names for it, the print order reads each report code's tables as the catalogue states
// them, and the lists and the other owners learn what the stored impresos hold and name.
void integrarImpresos(MenuPrincipal& menu);
