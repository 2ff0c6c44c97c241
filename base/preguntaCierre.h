#pragma once

#include <QWidget>

#include <functional>

// The closing question of a window with unsaved changes: when hayCambios (the record differs from
// the record as loaded or last stored) it asks "¿Desea guardar los cambios antes de salir?" (Yes,
// No and Cancel). Yes runs guardar, which returns true when the data are stored; a refused or
// failed save keeps the window open. No lets the window close without saving, Cancel keeps it
// open. True when the window may close.
bool permitirCierre(QWidget* ventana, bool hayCambios, const std::function<bool()>& guardar);
