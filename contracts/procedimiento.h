#pragma once

#include "platform/db/error.h"
#include "shell/modFunciones.h"

#include <QString>

#include <memory>

class QWidget;

namespace contratos {

// A new control of padre whose objectName is nombre.
template<typename Control> Control* nuevo(QWidget* padre, const QString& nombre)
{
    auto* control = new Control(padre);
    control->setObjectName(nombre);
    return control;
}

// Runs one procedure of a window under the error convention: a failure is logged and shown under
// the window's and the procedure's names, and the procedure ends. False when it failed.
template<typename Trabajo> bool ejecutar(const QString& formulario, const QString& procedimiento, Trabajo&& trabajo)
{
    try {
        trabajo();
        return true;
    } catch (const platform::Error& error) {
        modFunciones::registrarError(error, modFunciones::nombrePrograma, formulario, procedimiento,
                                     static_cast<int>(error.where().line()), true);
        return false;
    }
}

// A warning (title "Aviso", exclamation), a confirmation (title "Información") and a question with
// Yes and No (title "Pregunta"): true for Yes.
void avisar(QWidget* ventana, const QString& texto);
void informar(QWidget* ventana, const QString& texto);
bool preguntar(QWidget* ventana, const QString& texto);

// True for an ordinary file that exists: a folder or a hidden file counts as missing.
bool existeFichero(const QString& ruta);

// Opens an existing document with the desktop's program for it. When the desktop refuses, explains
// the two usual failures (no program for .doc files, document not found) and logs them silently,
// or logs and shows any other refusal, under formulario and procedimiento; then returns false.
bool abrirDocumento(QWidget* ventana, const QString& ruta, const QString& formulario, const QString& procedimiento);

// Shows ventana as a child window of the main window that holds desde, centred in its client
// area, or as a window of its own when desde is in none. Deleted when it closes.
QWidget* mostrarVentanaHija(const QWidget* desde, std::unique_ptr<QWidget> ventana);

// The open child window called nombre in the main window that holds desde, or nullptr.
QWidget* buscarVentana(const QWidget* desde, const QString& nombre);

// Closes a child window (its frame in the client area, when it has one).
void cerrarVentana(QWidget* ventana);

} // namespace contratos
