#pragma once

class MenuPrincipal;

// Wires the person record windows into the program: the lists open frmArquitecto, frmContratista,
// frmAparejador and frmCliente by name through the
// session's RegistroVentanas.
void integrarProfesionales(MenuPrincipal& menu);
