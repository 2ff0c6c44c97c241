#pragma once

#include "shell/frmMenu.h"
#include "tests/support/entornoPrograma.h"
#include "tests/support/referencia.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform::report {
class PageModel;
}

class VentanaImpreso;

namespace testsupport {

// What the frame of every impreso window says, as the user reads it.
namespace mensajesImpreso {
inline const QString Pregunta = QStringLiteral("¿Desea guardar los cambios antes de salir?");
inline const QString MensajeFallo
    = QStringLiteral("La operación no se ha podido realizar correctamente.\nPor favor, inténtelo de nuevo");
inline const QString NoHallado = QStringLiteral("No se ha podido hallar el impreso seleccionado para su modificación");
} // namespace mensajesImpreso

// The program of an impreso window's GUI tests: the seed files datos (names in tests/support/datos)
// in its database, and the main window, made now, shown and active, with the lists and the project
// window wired in and then whatever integrar adds (the forms, the settings, the person windows).
OpcionesEntorno opcionesFormularios(const QStringList& datos, const std::function<void(frmMenu&)>& integrar);

// The same program over a seed given as text, for a suite that still keeps its rows in its code.
class EntornoFormularios : public EntornoPrograma
{
public:
    EntornoFormularios(const char* semilla, const std::function<void(frmMenu&)>& integrar);

    // Opens the stored impreso clave from the list of the menu entry menu with "Modificar": the
    // impreso window named ventana, shown on screen, or nullptr.
    VentanaImpreso* abrirImpreso(const QString& menu, const QString& ventana, qint32 clave);
};

class ScopedDialogs;

// Presses the window's print button.
void imprimir(QWidget* ventana);
// Sets the window's project to the code a hand-back gives, keeping its title: codigo as the
// code in text, read as an impreso reads a stored one; empty for none.
void elegirCodigoProyecto(VentanaImpreso& ventana, const QString& codigo);
// What a table of typed boxes names for a row that chooses another project instead (with
// elegirCodigoProyecto), as a hand-back does: the band keeps its code, no box shows it.
inline const QString ProyectoElegido = QStringLiteral("(proyecto elegido)");
// A new impreso of the form with a project as the pick list hands it back: its code, and its title
// as stored ("Borrado" for a project no longer stored). nullptr when the window did not open.
VentanaImpreso* nuevoConProyecto(EntornoPrograma& entorno, const QString& formulario, const QString& proyecto);
// A model print as the user makes one. With no project, the print of a blank form from the form's
// list (its export bar's fourth button); with one, a new impreso of the form on that project, its
// place and date set ("Toledo", "7 de mayo de 2025"), then rellenar(ventana), printed. The pages
// of the preview it opened, or nullptr (the test failed) when the list, the window or the preview
// did not open. The caller's ScopedDialogs answers what the print asks.
const platform::report::PageModel* imprimirModelo(EntornoPrograma& entorno, const QString& formulario,
                                                  const QString& proyecto,
                                                  const std::function<void(VentanaImpreso&)>& rellenar);
// Closes a window that has unsaved changes, answering No to "¿Desea guardar los cambios antes de
// salir?"; fails the test when it stays open or another box is shown. Nothing without a window.
void cerrarSinGuardar(ScopedDialogs& dialogos, QWidget* ventana);

// Opens a new impreso of the form, opens the pick list from its project band, closes the impreso
// window and then chooses the list's first row: the hand-back to the closed window does nothing and
// the form stays closed.
void devolverAVentanaCerrada(EntornoPrograma& entorno, const QString& formulario);

// Compares the page model's dump with the reviewed reference carpeta/nombre; the dump and a PDF of
// the pages are first written to salidas for review. Fails the test on a difference.
void compararConReferencia(const QString& carpeta, const QString& salidas, const QString& nombre,
                           const platform::report::PageModel& paginas);

// Writes a picture of the window holding ventana to salidas/nombre.png, for review.
void guardarCaptura(QWidget* ventana, const QString& salidas, const QString& nombre);

} // namespace testsupport
