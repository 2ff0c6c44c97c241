#pragma once

class frmMenu;

// Wires the shell's own services into the main window: the document entries (the
// incompatibilities sheet and the six check lists), the help file (also F1 and tool button 11),
// the icon guide, and the backup and restore windows.
void integrarServicios(frmMenu& menu);
