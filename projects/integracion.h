#pragma once

class MenuPrincipal;

// Wires the project window into the program: the lists open frmProyecto by name through
// registroVentanas.
void integrarProyectos(MenuPrincipal& menu);
