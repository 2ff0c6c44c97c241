#pragma once

class frmMenu;

// Wires the project window into the program: the lists open frmProyecto by name through
// registroVentanas.
void integrarProyectos(frmMenu& menu);
