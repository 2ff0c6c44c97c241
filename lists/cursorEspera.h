#pragma once

#include <QApplication>
#include <QCursor>

// Shows the hourglass while it lives: searches and exports run synchronously on the user
// interface thread, and the pointer comes back however they end.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};
