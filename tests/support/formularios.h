#pragma once

#include "base/ventanaEditor.h"
#include "platform/db/row.h"
#include "shell/frmMenu.h"
#include "tests/support/gui.h"
#include "tests/support/programa.h"
#include "tests/support/referencia.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class VentanaImpreso;
class VentanaLista;
class frmBuscar;
class frmBuscarSeleccionar;

namespace platform::report {
class PageModel;
}

namespace testsupport {

// What the frame of every impreso window says, as the user reads it.
namespace mensajesImpreso {
inline const QString Pregunta = QStringLiteral("¿Desea guardar los cambios antes de salir?");
inline const QString MensajeFallo
    = QStringLiteral("La operación no se ha podido realizar correctamente.\nPor favor, inténtelo de nuevo");
inline const QString NoHallado = QStringLiteral("No se ha podido hallar el impreso seleccionado para su modificación");
} // namespace mensajesImpreso

// The world of an impreso window's GUI tests: the test program with the fixture's rows (semilla) in
// its database, and the main window, shown and active,
// with the lists and the project window wired in and then whatever integrar adds (the forms, the
// settings, the person windows). A form is named by its code ("A1"): its menu entry is
// "mnu_<code>" and its window "frmDatosImpreso_<code>".
class EntornoFormularios : public ProgramaDePrueba
{
public:
    EntornoFormularios(const char* semilla, const std::function<void(frmMenu&)>& integrar);
    virtual ~EntornoFormularios();
    EntornoFormularios(const EntornoFormularios&) = delete;
    EntornoFormularios& operator=(const EntornoFormularios&) = delete;

    // Statements on a connection of their own: a script, a query, the rows of a table.
    void ejecutar(const QString& sql) const;
    platform::db::Rows consultar(const QString& sql, const platform::db::Params& parametros = {}) const;
    int contar(const QString& tabla) const;

    // From now on the main window's list requests are recorded in listas instead of opening a list.
    void registrarPeticionesLista();
    QList<PeticionLista> listas;

    // The maintenance list of the form's menu entry, opened afresh; the list on screen.
    frmBuscar* abrirLista(const QString& formulario);
    frmBuscar* lista() const;
    // Opens the form's window through its list: "Nuevo", or "Modificar" on the row clave.
    VentanaImpreso* abrir(const QString& formulario, qint32 clave = 0);
    VentanaImpreso* abierta(const QString& formulario) const;
    // The open child window called nombre, or nullptr.
    QWidget* ventana(const QString& nombre) const;

    // Opens the registered window nombre the way the maintenance list does: the open one is closed
    // first (its closing check runs; nullptr when it stays), then a new one gets the contract
    // (mode, key) and is shown in the client area.
    QWidget* abrirComoLista(const QString& nombre, ModoVentana modo, qint32 clave = 0);
    // Gives a window made by the test the contract, then TipoImpreso when given, and shows it.
    QWidget* mostrar(std::unique_ptr<QWidget> ventana, ModoVentana modo, qint32 clave = 0,
                     const QString& tipoImpreso = {});

    // The open pick list, and choosing its row clave ("K" + code) with its Select button.
    frmBuscarSeleccionar* seleccion() const;
    bool elegir(const QString& clave);
    // Makes the row clave ("K" + code) of a list the current one; false when it is not listed.
    static bool seleccionarFila(VentanaLista& lista, const QString& clave);

    frmMenu menu;
};

class ScopedDialogs;

// Presses the window's print button.
void imprimir(QWidget* ventana);
// Closes a window that has unsaved changes, answering No to "¿Desea guardar los cambios antes de
// salir?"; fails the test when it stays open or another box is shown. Nothing without a window.
void cerrarSinGuardar(ScopedDialogs& dialogos, QWidget* ventana);

// Compares the page model's dump with the reviewed reference carpeta/nombre; the dump and a PDF of
// the pages are first written to salidas for review. Fails the test on a difference.
void compararConReferencia(const QString& carpeta, const QString& salidas, const QString& nombre,
                           const platform::report::PageModel& paginas);

// Writes a picture of the window holding ventana to salidas/nombre.png, for review.
void guardarCaptura(QWidget* ventana, const QString& salidas, const QString& nombre);

} // namespace testsupport
