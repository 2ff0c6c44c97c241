#pragma once

#include "platform/db/error.h"

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

// How the impreso windows run their procedures and speak to the user: a procedure's failure is
// logged and shown under the window's and the procedure's names, messages carry the program's
// titles, and the windows leave the main window's client area through their frame.
namespace impresos {

// Runs one procedure of a window: a platform::Error is logged and shown under formulario and
// procedimiento, and the procedure ends. False when it failed.
bool ejecutar(const QString& formulario, const QString& procedimiento, const std::function<void()>& trabajo);
void registrar(const platform::Error& error, const QString& formulario, const QString& procedimiento);

// Exclamation icon, OK, "Aviso".
void aviso(const QString& texto, QWidget* ventana);

// "La operación no se ha podido realizar correctamente." and, on a new line, "Por favor, inténtelo
// de nuevo": a print or blank impreso whose transaction was rolled back.
void avisoOperacionFallida(QWidget* ventana);

// The hourglass for as long as it lives.
class CursorEspera
{
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// Closes a window through its frame in the client area; false when its closing check refused.
bool cerrarVentana(QWidget* ventana);

// Sets the refresh flag Actualizar of the open maintenance list (the child window "frmBuscar" of
// the main window holding desde), which searches again when it is next activated. The flag is the
// list window's property "Actualizar"; with no list open there is nothing to refresh.
void marcarListaParaActualizar(const QWidget* desde);

// Today as a new impreso proposes it: "5 de marzo de 2026".
QString fechaLarga(const QDate& fecha);

} // namespace impresos
