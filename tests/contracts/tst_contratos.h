/*
 * Declares a Qt Test class that drives the contracts window through its widgets, together with the
 * message texts, button patterns and small helpers its slots share. A typical slot scripts the
 * dialogs it expects, opens the window, clicks a type and a row, presses a button, and then
 * compares widgets, messages and stored records. A slot ending in _data fills the table whose rows
 * Qt Test feeds one at a time to the slot of the same name without that suffix, so both must agree
 * on column names and types.
 */
#pragma once

#include "base/busquedas.h"
#include "contracts/frmContratos.h"
#include "platform/ui/textlimit.h"
#include "shell/frmMenu.h"
#include "tests/contracts/ayudasContratos.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/suiteConPrograma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

using platform::ui::Button;
using testsupport::control;
using testsupport::pulsarTeclas;
using testsupport::ScopedDialogs;

namespace pruebasContratos {

const QString NoHayDocumentos = QStringLiteral("No hay documentos en la lista");
const QString SeleccioneDocumento = QStringLiteral("Por favor, seleccione un documento en la lista");
const QString NoEnBaseDatos = QStringLiteral("No se ha podido encontrar el documento seleccionado en la base de datos");
const QString SinRuta = QStringLiteral("No se tiene definida la ruta al documento seleccionado");
const QString PreguntaAbrir = QStringLiteral("¿Desea abrir el documento creado?");
const QString PreguntaBorrar = QStringLiteral("¿Realmente desea borrar del programa la referencia al documento "
                                              "seleccionado?\n\nNOTA: El fichero físico NO será eliminado de su "
                                              "ordenador");
const QString PlantillaNO = QStringLiteral("[Plantilla] Nota de encargo");
// Buttons Nuevo, Abrir, Editar, Borrar.
const QList<bool> Ninguno = {false, false, false, false};
// Expected from botones() when a type is selected but no row is, which is also the state after the
// list reloads.
const QList<bool> SoloNuevo = {true, false, false, false};
// Expected while a row is selected. Nuevo is off here, so a new document can only be started with
// no row selected.
const QList<bool> Documento = {false, true, true, true};

// Goes through a mouse event instead of calling a slot, so a disabled button stays inert just as
// it would for a user.
inline void pulsar(const QWidget* ventana, const char* boton)
{
    QTest::mouseClick(control<QPushButton>(ventana, boton), Qt::LeftButton);
}

// A double click as the desktop delivers it: press, release, press, double click, release.
inline void dobleClic(QWidget* destino, const QPoint& punto)
{
    QTest::mousePress(destino, Qt::LeftButton, {}, punto);
    QTest::mouseRelease(destino, Qt::LeftButton, {}, punto);
    QTest::mousePress(destino, Qt::LeftButton, {}, punto);
    QTest::mouseDClick(destino, Qt::LeftButton, {}, punto);
    QTest::mouseRelease(destino, Qt::LeftButton, {}, punto);
}

inline QStringList entradas(const QComboBox* combo)
{
    QStringList textos;
    for (int i = 0; i < combo->count(); ++i)
        textos.append(combo->itemText(i));
    return textos;
}

// Reads the top-level rows in model order, so comparing the result checks the order as well as the
// contents. An empty model gives an empty list.
inline QStringList columna(const QTreeView* lista, int numero)
{
    QStringList textos;
    for (int fila = 0; fila < lista->model()->rowCount(); ++fila)
        textos.append(lista->model()->index(fila, numero).data().toString());
    return textos;
}

} // namespace pruebasContratos

// TestContratos's slots are defined by theme in tst_contratos.cpp and tst_contratos_editar.cpp.
class TestContratos : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestContratos()
        : SuiteConPrograma(opcionesContratos)
    { }

private slots:
    // Qt Test runs private slots in the order they are declared here, and listing a slot is all it
    // takes to make it a test.
    void ventanaNueva();
    void clicEnTipo();
    void clicEnFila();
    void dobleClicEnFila();
    void crearDocumento();
    void abrirDocumentoCreado_data();
    void abrirDocumentoCreado();
    void rechazosAlCrear_data();
    void rechazosAlCrear();
    void rutaDe255Caracteres();
    void copiaFallida();
    void plantillasPersonales();
    void teclasNombre_data();
    void teclasNombre();
    void abrir_data();
    void abrir();
    void editar();
    void editarPlantilla_data();
    void editarPlantilla();
    void editarMarcaPlantilla_data();
    void editarMarcaPlantilla();
    void editarFicheroAusente();
    void editarFilaBorrada();
    void refrescoMuestraTipoResaltado();
    void refrescoReabreVentana();
    void borrar_data();
    void borrar();
    void dialogoConLaBaseOcupada();
    void fallosBaseDatos_data();
    void fallosBaseDatos();

private:
    QWidget* abrirContratos();
    // Null once the window has been closed, which refrescoReabreVentana() relies on.
    QWidget* contratos() const;
    // Null while no document dialog is open, so a test can prove that a press opened nothing.
    QWidget* dialogo() const;
    // Types count from 0: index 0 is "Nota de encargo", whose records carry TipoDocumento "1".
    void clicTipo(int indice, bool doble = false);
    void clicFila(int fila, bool doble = false);
    void clicFueraDeFilas();
    QList<bool> botones() const;
    // Opens the dialog for a new document of type "NO" with the name and folder given.
    QWidget* nuevoDocumento(ScopedDialogs& dialogos, const QString& nombre, const QString& carpeta);
    // Opens the dialog on the first document of type "NO".
    QWidget* editarPrimero(ScopedDialogs& dialogos);
};
