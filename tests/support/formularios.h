#pragma once

#include "platform/db/row.h"
#include "shell/frmMenu.h"
#include "tests/support/freshdatabase.h"
#include "tests/support/programfolder.h"

#include <QString>

#include <functional>

class QWidget;
class VentanaImpreso;
class frmBuscar;

namespace testsupport {

// The world of an impreso form's GUI tests: a fresh database with the fixture's rows, a program
// folder, the shared connection pointed at them, and the main window with the lists, the project
// window and the forms that integrar wires in. A form is named by its code ("A1"): its menu entry
// is "mnu_<code>" and its window "frmDatosImpreso_<code>".
class EntornoFormularios
{
public:
    EntornoFormularios(const char* semilla, const std::function<void(frmMenu&)>& integrar);
    ~EntornoFormularios();

    // The maintenance list of the form's menu entry, opened afresh; the list on screen.
    frmBuscar* abrirLista(const QString& formulario);
    frmBuscar* lista() const;
    // Opens the form's window through its list: "Nuevo", or "Modificar" on the row clave.
    VentanaImpreso* abrir(const QString& formulario, qint32 clave = 0);
    VentanaImpreso* abierta(const QString& formulario) const;

    FreshDatabase baseDatos;
    TemporaryProgramFolder programa;
    frmMenu menu;
};

// Presses the window's print button.
void imprimir(QWidget* ventana);

// Compares a page model dump with the reviewed reference carpeta/nombre; the dump is first written
// to salidas/nombre for review. Fails the test at the first line that differs.
void compararConReferencia(const QString& carpeta, const QString& salidas, const QString& nombre,
                           const QString& obtenido);

} // namespace testsupport
