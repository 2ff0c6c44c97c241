#pragma once

class MenuPrincipal;

// Wires the project window into the program: the lists open frmProyecto by name through the
// session's RegistroVentanas.
void integrarProyectos(MenuPrincipal& menu);
