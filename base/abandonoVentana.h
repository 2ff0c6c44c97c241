#pragma once

class QWidget;

// A window whose load did not finish, given up once it has said why: never shown (its opener
// discards it), and one shown anyway has every control disabled and closes at once. Its closing
// asks nothing.
namespace abandonoVentana {

void abandonar(QWidget& ventana);
// True for a window given up (false for nullptr).
bool abandonada(const QWidget* ventana);

} // namespace abandonoVentana
