#pragma once

#include "base/comprobaciones.h"
#include "platform/core/error.h"

#include <QSize>
#include <QString>

#include <memory>
#include <utility>

class GestorVentanas;
class QWidget;
struct EntradaLista;

// How a window's procedures run and speak to the user: a procedure's failure is logged and shown
// under the window's and the procedure's names, messages carry the program's titles, and child
// windows enter, are found in and leave the main window's client area through its manager.
namespace procedimiento {

// Logs a procedure's failure under formulario and procedimiento, and shows it unless mostrar is false.
void registrar(const platform::Error& error, const QString& formulario, const QString& procedimiento,
               bool mostrar = true);

// Runs one procedure of a window under the error convention: a failure is logged and shown, and
// the procedure ends. False when it failed.
template<typename Trabajo> bool ejecutar(const QString& formulario, const QString& procedimiento, Trabajo&& trabajo)
{
    try {
        std::forward<Trabajo>(trabajo)();
        return true;
    } catch (const platform::Error& error) {
        registrar(error, formulario, procedimiento);
        return false;
    }
}

// Exclamation icon, OK, "Aviso" (the one the checks of modFunciones show).
using modFunciones::aviso;
// Information icon, OK, "Información".
void informacion(const QString& texto, QWidget* ventana = nullptr);
// Question icon, Yes and No, "Pregunta": true for Yes.
bool pregunta(const QString& texto, QWidget* ventana = nullptr);

// The hourglass for as long as it lives: the work runs on the user interface thread, and the
// pointer comes back however it ends.
class CursorEspera
{
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// A new control of padre whose objectName is nombre; argumentos go before the parent to the
// control's constructor (a caption, for instance).
template<typename Control, typename... Argumentos>
Control* nuevo(QWidget* padre, const QString& nombre, Argumentos&&... argumentos)
{
    auto* control = new Control(std::forward<Argumentos>(argumentos)..., padre);
    control->setObjectName(nombre);
    return control;
}

// The buttons of a fixed window's frame in the client area: the system menu and close always;
// SinMaximizar adds minimise.
enum class Marco { SinMaximizar, Herramienta };
// Fixes the window's size (tamano, or its size hint when tamano is empty, never below its minimum
// size hint) and gives its frame the buttons of marco once it enters the client area.
void fijarMarco(QWidget& ventana, Marco marco = Marco::SinMaximizar, const QSize& tamano = {});

// The open child window named nombre in the main window holding desde, or nullptr.
QWidget* buscarVentana(const QWidget* desde, const QString& nombre);
// Shows ventana as a child window of the main window holding desde, centred in its client area,
// or as a window of its own outside one; deleted when it closes. A window whose load did not finish
// (cargaVentana) is deleted unseen: nullptr.
QWidget* mostrarVentanaHija(const QWidget* desde, std::unique_ptr<QWidget> ventana);
// Closes a window through its frame in the client area, when it has one; false when its closing
// check refused. Nothing to close (nullptr) counts as closed.
bool cerrarVentana(QWidget* ventana);

// Opens a maintenance list as the main window's menu entry does, under that entry's procedure.
void abrirLista(GestorVentanas& gestor, const EntradaLista& lista);

} // namespace procedimiento
