#pragma once

#include <QString>

#include <stdexcept>

// A fault in how the program's parts are wired together at start-up: a menu entry that does not
// exist or that a subsystem may not take, a part a subsystem needs that no subsystem provided. It is
// a programming error, thrown while the main window is wired, so that it stops the start at once
// instead of leaving an entry or a copy that silently does nothing.
class ErrorCableado : public std::logic_error
{
public:
    explicit ErrorCableado(const QString& motivo)
        : std::logic_error(motivo.toStdString())
    { }
};
