#pragma once

class MenuPrincipal;

// Wires the certificates and site-management notices into the main window: their windows, by
// name, for the maintenance lists, and the formatting of their layouts.
void integrarCertificados(MenuPrincipal& menu);
