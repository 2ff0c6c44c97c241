#pragma once

#include <functional>

class QEvent;
class QWidget;

// When a dialog that may live inside the main window's client area becomes the active window.
namespace activacionVentana {

// Call from the window's event() with every event it receives: alActivar runs each time the
// window is activated, as a window of its own when it is one, or inside the client area when its
// frame becomes the active child window.
void alActivarse(QWidget& ventana, const QEvent& evento, std::function<void()> alActivar);

} // namespace activacionVentana
