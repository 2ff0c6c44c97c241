#pragma once

#include "platform/db/error.h"
#include "shell/modFunciones.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// How the windows of the person subsystem live in the main window and report to the user: their
// procedures run under the error convention, their messages carry the program's titles, and they
// enter and leave the client area through the main window's manager.
namespace personas {

// Runs one procedure of a window: a platform::Error is logged and shown under the window's and
// the procedure's names, and the procedure ends. False when it failed.
bool ejecutar(const QString& formulario, const QString& procedimiento, const std::function<void()>& trabajo);
void registrar(const platform::Error& error, const QString& formulario, const QString& procedimiento);

// Exclamation icon, OK, "Aviso".
void aviso(const QString& texto, QWidget* ventana);
// Information icon, OK, "Información".
void informacion(const QString& texto, QWidget* ventana);

// A control of the window's builder, created inside padre under its documented name.
template<typename Control> Control* nuevo(QWidget* padre, const QString& nombre)
{
    auto* control = new Control(padre);
    control->setObjectName(nombre);
    return control;
}

// The hourglass for as long as it lives.
class CursorEspera
{
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// Gives the window, once it sits in the client area, a frame of fixed size whose buttons are
// those given (close always).
enum class Marco { SinMaximizar, Herramienta };
void fijarMarco(QWidget& ventana, Marco marco);

// The open child window named nombre in the main window holding desde, or nullptr.
QWidget* buscarVentana(const QWidget* desde, const QString& nombre);
// Shows ventana as a child window of the main window holding desde, centred in its client area,
// or as a window of its own outside one; deleted when it closes.
QWidget* mostrarVentanaHija(const QWidget* desde, std::unique_ptr<QWidget> ventana);
// Closes a window through its frame in the client area; false when its closing check refused.
bool cerrarVentana(QWidget* ventana);

} // namespace personas
