#pragma once

#include <memory>

class frmMenu;
class Sesion;

// Wires every subsystem into the main window, as the program runs it.
void integrarSubsistemas(frmMenu& menu);

// The main window with every subsystem wired into it, as the program runs it (and as the user
// guide's pictures show it).
std::unique_ptr<frmMenu> crearVentanaPrincipal(Sesion& sesion);
