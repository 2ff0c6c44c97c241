/*
 * Drives the reference-cost list of the settings window, and the dialog that adds or modifies a
 * cost, with simulated clicks and keys, then compares the widgets, the message boxes and the
 * Costes table. Rows that a test wants in the list go into Costes by SQL before abrirLista, which
 * opens the window and fills m_ventana and m_lista for the other helpers. Message boxes are
 * answered through ScopedDialogs, so an answer is queued before the click or action that raises
 * its message. The dialog is looked up by name in the window manager, and a null result is how the
 * tests see that it has closed.
 */
#include "base/receptorSeleccion.h"
#include "base/registros.h"
#include "base/ventanaEditor.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modInformes.h"
#include "platform/ui/textlimit.h"
#include "shell/frmMenu.h"
#include "tests/settings/ayudasConfiguracion.h"
#include "tests/support/fallosBaseDatos.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/suiteConPrograma.h"
#include "tests/support/volcado.h"

#include <QAction>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <optional>

using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;

namespace {

// One name with three uses: the window manager's search, the registry that creates the dialog, and
// the object name compared when counting open frames.
const QString Dialogo = QStringLiteral("frmAddModCosteReferencia");
const QString PreguntaCambios = QStringLiteral("¿Desea guardar los cambios antes de salir?");
const QString Alta = QStringLiteral("Coste de referencia dado de alta correctamente");
// Also a marker in cierre: the rows that carry this text are the ones where the new type must have
// reached the table.
const QString Modificado = QStringLiteral("Datos del coste de referencia modificados correctamente");
const QString ListaVacia = QStringLiteral("No hay costes de referencia en la lista");

// Joins the display texts of one row, so the tests compare what the user reads: a stored 1.2 comes
// back as "1,2" and a NULL as an empty string.
QStringList fila(const QAbstractItemModel* modelo, int numero)
{
    QStringList textos;
    for (int columna = 0; columna < modelo->columnCount(); ++columna)
        textos.append(modelo->index(numero, columna).data().toString());
    return textos;
}

// Reads one column from top to bottom in the model's current order, which makes it fit for
// checking a sort as well as the rows left after a deletion.
QStringList columnaDe(const QAbstractItemModel* modelo, int columna)
{
    QStringList textos;
    for (int numero = 0; numero < modelo->rowCount(); ++numero)
        textos.append(modelo->index(numero, columna).data().toString());
    return textos;
}

// Gives null if no line edit below the window has that object name. The callers use the result
// directly, so renaming a box in the form means renaming it here too.
QLineEdit* caja(const QWidget* ventana, const char* nombre)
{
    return ventana->findChild<QLineEdit*>(QString::fromLatin1(nombre));
}

// Types key by key, so whatever the box does with single keystrokes takes part: "0.9" ends as
// "0,9" in a coefficient box. validacion uses setText instead, just to get round this.
void escribir(const QWidget* ventana, const char* nombre, const QString& texto)
{
    QLineEdit* linea = caja(ventana, nombre);
    // Selecting everything and deleting it first makes the new text replace the old one. An empty
    // texto would leave the box empty.
    linea->selectAll();
    QTest::keyClick(linea, Qt::Key_Backspace);
    QTest::keyClicks(linea, texto);
}

// Hands the widget a focus-out event directly, so the tidying done on leaving a box runs without
// depending on which window is active. sendEvent returns after the event is handled, so the text
// can be read at once.
void salirDe(QWidget* widget)
{
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &salida);
}

// Expects five texts in the order code, type, description, Ct, Cc; a shorter list would run past
// its end in at(). The order follows the names below, not the order in which the dialog validates.
void rellenar(const QWidget* dialogo, const QStringList& textos)
{
    const char* nombres[] = {"txt_Codigo", "txt_Tipo", "txt_Descripcion", "txt_Ct", "txt_Cc"};
    for (int i = 0; i < 5; ++i)
        escribir(dialogo, nombres[i], textos.at(i));
}

// Clicks the middle of the button as a user would. Any message its handler shows must therefore
// have been queued before this call.
void pulsar(const QWidget* ventana, const char* boton)
{
    QTest::mouseClick(ventana->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
}

} // namespace

// Holds the settings window and its list for one case at a time. prepararCaso clears both
// pointers, abrirLista sets them, and seleccionar and the toolbar actions depend on them, so
// abrirLista comes first in a test body.
class TestCostes : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestCostes()
        : SuiteConPrograma(opcionesConfiguracion)
    { }

private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data is not a test: it
    // fills the table from which the slot of the same name is run once per row.
    void carga();
    void ordenar();
    void listaVacia_data();
    void listaVacia();
    void sinSeleccion_data();
    void sinSeleccion();
    void eliminar_data();
    void eliminar();
    void eliminarSinPoder_data();
    void eliminarSinPoder();

    void anadir();
    void anadirExistente();
    void validacion_data();
    void validacion();
    void teclasCoeficientes_data();
    void teclasCoeficientes();
    void modificar_data();
    void modificar();
    void modificarDesaparecido();
    void cierre_data();
    void cierre();
    void anadirConDialogoAbierto();
    void entregaAImpresoA3_data();
    void entregaAImpresoA3();
    void imprimir();

private:
    QTreeView* abrirLista();
    QWidget* dialogo() const;
    void seleccionar(int numero);
    void prepararCaso() override;

    // Plain pointers into the widget tree, valid while that window lives; nothing here deletes
    // through them.
    QWidget* m_ventana = nullptr;
    QTreeView* m_lista = nullptr;
};

// Puts the Config row in place before a test opens any window, and drops the pointers of the
// previous case so that a stale window cannot be taken for the current one.
void TestCostes::prepararCaso()
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Config (Modulo, IVA, IRPF) VALUES (485, 16, 15)"));
    m_ventana = nullptr;
    m_lista = nullptr;
}

// Opens the settings window and brings the costs tab to the front. Returns null, with m_lista
// still null from prepararCaso, when the window could not be opened. The list shows what Costes
// held at this moment; rows inserted later by SQL do not appear in it, as imprimir checks.
QTreeView* TestCostes::abrirLista()
{
    m_ventana = abrirConfiguracion(*m_entorno);
    if (!m_ventana)
        return nullptr;
    // Index 2 is the third tab. It has to be the current one, because seleccionar and the header
    // clicks work from the positions of a list that is laid out and visible.
    m_ventana->findChild<QTabWidget*>(QStringLiteral("mst_1"))->setCurrentIndex(2);
    m_lista = m_ventana->findChild<QTreeView*>(QStringLiteral("lvw_CostesDeReferencia"));
    return m_lista;
}

// Searches anew on each call, so a test can tell three outcomes apart: null when the dialog has
// closed, the same pointer when it stayed open, another pointer when a new one replaced it.
QWidget* TestCostes::dialogo() const
{
    return m_entorno->menu().gestorVentanas().buscar(Dialogo);
}

// Selects with a real click on the Tipo cell instead of setting the current index. The number is
// the row's position in the list as shown, counted from 0.
void TestCostes::seleccionar(int numero)
{
    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the view itself.
    const QRect rectangulo = m_lista->visualRect(m_lista->model()->index(numero, 1));
    QTest::mouseClick(m_lista->viewport(), Qt::LeftButton, {}, rectangulo.center());
}

// ---- the list ----

void TestCostes::carga()
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    // The values follow the table's column order: code, type, description, Ct, Cc. Type and Ct are
    // NULL here, one text column and one numeric one.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('2.4', NULL, 'Sin tipo', NULL, 0.85)"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('10.1', 'NAVES', 'Naves', 0.8, 1.85)"));
    ScopedDialogs dialogos;
    QTreeView* lista = abrirLista();
    QVERIFY(lista);
    const QAbstractItemModel* modelo = lista->model();
    QCOMPARE(modelo->rowCount(), 3);
    QStringList encabezados;
    for (int i = 0; i < modelo->columnCount(); ++i)
        encabezados.append(modelo->headerData(i, Qt::Horizontal).toString());
    QCOMPARE(encabezados, QStringList({"Código", "Tipo", "Descripción", "Ct", "Cc"}));
    // Coefficients are shown with a decimal comma although SQL stored 1.2 and 0.9.
    QCOMPARE(fila(modelo, 0), QStringList({"1.1", "VIVIENDA", "Unifamiliar", "1,2", "0,9"}));
    // Null columns show as empty cells, and the rows after them load all the same.
    QCOMPARE(fila(modelo, 1), QStringList({"2.4", "", "Sin tipo", "", "0,85"}));
    // 10.1 stands last, as inserted. A text sort would put it between 1.1 and 2.4, so this also
    // shows that the list opens without the sort that a header click applies.
    QCOMPARE(fila(modelo, 2), QStringList({"10.1", "NAVES", "Naves", "0,8", "1,85"}));
}

void TestCostes::ordenar()
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('2.4', 'vivienda', 'B', 1, 1)"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('10.1', 'NAVES', 'A', 1, 1)"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'OFICINAS', 'C', 1, 1)"));
    ScopedDialogs dialogos;
    QTreeView* lista = abrirLista();
    QHeaderView* cabecera = lista->header();
    // Clicks 5 pixels inside the left edge of the section, at half its height.
    // sectionViewportPosition takes account of scrolling, so the point fits the viewport that
    // receives the click.
    const auto pulsarCabecera = [cabecera](int seccion) {
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                          QPoint(cabecera->sectionViewportPosition(seccion) + 5, cabecera->height() / 2));
    };

    // Codes sort as text: 10.1 before 2.4.
    pulsarCabecera(0);
    QCOMPARE(columnaDe(lista->model(), 0), QStringList({"1.1", "10.1", "2.4"}));
    // Every click reverses the direction, also on another column; case does not count.
    pulsarCabecera(1);
    QCOMPARE(columnaDe(lista->model(), 1), QStringList({"vivienda", "OFICINAS", "NAVES"}));
    // Third click, so the direction turns back to ascending.
    pulsarCabecera(1);
    QCOMPARE(columnaDe(lista->model(), 1), QStringList({"NAVES", "OFICINAS", "vivienda"}));
}

// The two toolbar actions are named by their object name. The empty text stands for a double
// click, which has no action to trigger.
void TestCostes::listaVacia_data()
{
    QTest::addColumn<QString>("accion");

    QTest::newRow("modificar") << "tlb_BotoneraCostes_2";
    QTest::newRow("eliminar") << "tlb_BotoneraCostes_3";
    QTest::newRow("doble clic") << "";
}

void TestCostes::listaVacia()
{
    QFETCH(QString, accion);
    ScopedDialogs dialogos;
    QTreeView* lista = abrirLista();
    dialogos->expectMessage(Button::Ok, ListaVacia);
    // A double click with the mouse on an empty list hits no item, and the view does not emit the
    // signal without one. Emitting it with an invalid index reaches the handler in that state.
    if (accion.isEmpty())
        emit lista->doubleClicked(QModelIndex());
    else
        QVERIFY(triggerAction(m_ventana, accion));
    // The title tells this case from the next one: an empty list is reported as "Información", a
    // missing selection in a filled list as "Aviso".
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QVERIFY(!dialogo());
}

void TestCostes::sinSeleccion_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("modificar") << "tlb_BotoneraCostes_2"
                               << "Por favor, seleccione un coste de referencia para modificar";
    QTest::newRow("eliminar") << "tlb_BotoneraCostes_3"
                              << "Por favor, seleccione un coste de referencia para eliminar";
}

// The list has one row but seleccionar is not called, so the action must find nothing selected.
// Opening the list must not preselect the row, or the question about deleting would come instead
// of this message.
void TestCostes::sinSeleccion()
{
    QFETCH(QString, accion);
    QFETCH(QString, mensaje);
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    ScopedDialogs dialogos;
    abrirLista();
    dialogos->expectMessage(Button::Ok, mensaje);
    QVERIFY(triggerAction(m_ventana, accion));
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QVERIFY(!dialogo());
    // Deleting without a selection must not fall back on the one row there is.
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM Costes")).size(), 1);
}

// The answer travels as an int and is turned back into a Button in the test. The quoted code 3'1
// would end an SQL literal too early if it were pasted into a statement, so that row covers the
// deletion with such a code.
void TestCostes::eliminar_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("respuesta");

    QTest::newRow("no") << "3.1" << int(Button::No);
    QTest::newRow("sí") << "3.1" << int(Button::Yes);
    QTest::newRow("código con comilla") << "3'1" << int(Button::Yes);
}

void TestCostes::eliminar()
{
    QFETCH(QString, codigo);
    QFETCH(int, respuesta);
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    // The code is bound as a parameter, so 3'1 goes in as it is; modificar writes its literal with
    // the quote doubled instead.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES (:Codigo, 'NAVES', 'Naves', 0.8, 1.85)"),
                        {{QStringLiteral(":Codigo"), codigo}});
    ScopedDialogs dialogos;
    QTreeView* lista = abrirLista();
    // Position 1 is the second row inserted, the one whose code varies.
    seleccionar(1);
    dialogos->expectMessage(Button(respuesta),
                            QStringLiteral("¿Realmente desea eliminar de la lista el coste de referencia con código ")
                                + codigo + QStringLiteral("?"));
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_3")));

    const bool eliminado = Button(respuesta) == Button::Yes;
    // Yes removes just the selected row; No leaves both. The same expectation serves the list and
    // the table, so the two cannot drift apart unnoticed.
    const QStringList esperados = eliminado ? QStringList {"1.1"} : QStringList {"1.1", codigo};
    QCOMPARE(columnaDe(lista->model(), 0), esperados);
    QStringList guardados;
    for (const platform::db::Row& guardada : m_entorno->consultar(QStringLiteral("SELECT CODIGO FROM Costes")))
        guardados.append(guardada.text(QStringLiteral("CODIGO")));
    // The SELECT gives no order, so the codes are sorted before the comparison; esperados is
    // already in that order.
    guardados.sort();
    QCOMPARE(guardados, esperados);
}

// One row per entry of FallosBaseDatos, named after it, plus one with an empty optional, where the
// database works but the cost is gone.
void TestCostes::eliminarSinPoder_data()
{
    QTest::addColumn<std::optional<testsupport::FalloBaseDatos>>("fallo");
    for (const auto& [fallo, nombre] : testsupport::FallosBaseDatos)
        QTest::newRow(nombre) << std::optional(fallo);
    // Another workstation deleted the cost after the list showed it.
    QTest::newRow("deleted meanwhile") << std::optional<testsupport::FalloBaseDatos>();
}

// A deletion the database refuses: one plain message (SQLite's words in the log only), nothing
// deleted, the row kept in the list. One another workstation made already: the row goes, nothing else.
void TestCostes::eliminarSinPoder()
{
    QFETCH(std::optional<testsupport::FalloBaseDatos>, fallo);
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('3.1', 'NAVES', 'Naves', 0.8, 1.85)"));
    ScopedDialogs dialogos;
    QTreeView* lista = abrirLista();
    QVERIFY(lista);
    seleccionar(1);
    // Done after the list was loaded and the row selected, so the list still shows 3.1 while the
    // table no longer has it.
    if (!fallo)
        m_entorno->ejecutar(QStringLiteral("DELETE FROM Costes WHERE CODIGO = '3.1'"));
    // Taken after that outside deletion and before the action. Comparing with it later demands
    // that the action changes nothing in the dump, whether it was refused or came too late.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    {
        // Keeps the failure in force for this block alone. Its destructor runs before the second
        // dump and before the retry, and with an empty fallo it is not created at all.
        std::optional<testsupport::FalloProvocado> provocado;
        if (fallo)
            provocado.emplace(*fallo, m_entorno->sesion.ficheroBaseDatos());
        // Queued in the order of appearance: the question first, then the refusal, which exists
        // only when a failure is provoked. Just the beginning of the question is given here.
        dialogos->expectMessage(Button::Yes, QStringLiteral("¿Realmente desea eliminar de la lista"));
        if (fallo)
            dialogos->expectMessage(Button::Ok,
                                    QStringLiteral("No se ha eliminado nada: ") + testsupport::causa(*fallo));
        QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_3")));
        // Checked inside the block, so an answer left over from the failed attempt cannot be used
        // up by the retry below.
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    // A refused deletion keeps 3.1 in the list, since it is still in the table; a row that had
    // already gone leaves the list.
    QCOMPARE(columnaDe(lista->model(), 0), fallo ? QStringList({"1.1", "3.1"}) : QStringList({"1.1"}));
    // Looks at all messages shown, the question included, for traces of internal text: a line
    // mark, the word "database" or the form's name.
    for (const platform::ui::Message& mensaje : dialogos->shown()) {
        QVERIFY2(!mensaje.text.contains(QStringLiteral("Linea")) && !mensaje.text.contains(QStringLiteral("database"))
                     && !mensaje.text.contains(QStringLiteral("frmConfiguracion")),
                 qPrintable(mensaje.text));
    }
    if (fallo) {
        QVERIFY(m_entorno->log().contains(testsupport::textoDeSqlite(*fallo)));
        // The database free again, the same row goes.
        dialogos->expectMessage(Button::Yes, QStringLiteral("¿Realmente desea eliminar de la lista"));
        QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_3")));
        QCOMPARE(columnaDe(lista->model(), 0), QStringList {"1.1"});
        QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM Costes")).size(), 1);
    }
    QVERIFY(dialogos->verifyAllConsumed());
}

// ---- the dialog ----

void TestCostes::anadir()
{
    // With one cost already there, the new one must appear as the second row without reopening the
    // window.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    ScopedDialogs dialogos;
    QTreeView* lista = abrirLista();
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_1")));
    QWidget* nuevo = dialogo();
    QVERIFY(nuevo);
    QCOMPARE(nuevo->windowTitle(), QStringLiteral("Nuevo coste"));
    QVERIFY(caja(nuevo, "txt_Codigo")->isEnabled());
    QCOMPARE(platform::ui::lengthLimit(caja(nuevo, "txt_Descripcion")), 100);

    // Typed untidily on purpose: blanks around the code, type and description, a point in Ct and a
    // trailing comma in Cc. What is saved must be "4.2", "OFICINAS", "Oficinas", 0.75 and 1.
    rellenar(nuevo, {" 4.2 ", "OFICINAS ", " Oficinas", "0.75", "1,"});
    // Typing alone leaves "1," in the box; the focus-out event is what cuts it to "1".
    salirDe(caja(nuevo, "txt_Cc"));
    QCOMPARE(caja(nuevo, "txt_Cc")->text(), QStringLiteral("1"));
    dialogos->expectMessage(Button::Ok, Alta);
    pulsar(nuevo, "cmd_Guardar");

    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QVERIFY(!dialogo());
    QCOMPARE(lista->model()->rowCount(), 2);
    QCOMPARE(fila(lista->model(), 1), QStringList({"4.2", "OFICINAS", "Oficinas", "0,75", "1"}));
    const platform::db::Rows guardadas
        = m_entorno->consultar(QStringLiteral("SELECT * FROM Costes WHERE CODIGO = '4.2'"));
    QCOMPARE(guardadas.size(), 1);
    QCOMPARE(guardadas.first().text(QStringLiteral("TIPO")), QStringLiteral("OFICINAS"));
    QCOMPARE(guardadas.first().text(QStringLiteral("DESCRIPCION")), QStringLiteral("Oficinas"));
    // Reads the coefficients as numbers: the "0,75" of the box has to be stored as 0.75 and not as
    // text with a comma.
    QCOMPARE(guardadas.first().value(QStringLiteral("CT")).toDouble(), 0.75);
    QCOMPARE(guardadas.first().value(QStringLiteral("CC")).toDouble(), 1.0);
}

// Codes clash regardless of case and of blanks at the end: "1.1a " meets the stored 1.1A. The
// message quotes the code trimmed but in the case typed.
void TestCostes::anadirExistente()
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1A', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    ScopedDialogs dialogos;
    QTreeView* lista = abrirLista();
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_1")));
    QWidget* nuevo = dialogo();
    rellenar(nuevo, {"1.1a ", "NAVES", "Naves", "1", "1"});
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("Ya existe un coste de referencia con código 1.1a.\n"
                                           "Por favor, cambie el código e inténtelo de nuevo"));
    pulsar(nuevo, "cmd_Guardar");
    // The refusal leaves the same dialog open with its texts, so just the code needs changing
    // before another try.
    QCOMPARE(dialogo(), nuevo);
    QCOMPARE(caja(nuevo, "txt_Tipo")->text(), QStringLiteral("NAVES"));
    QCOMPARE(lista->model()->rowCount(), 1);
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM Costes")).size(), 1);
}

// The rows show the order of the checks: code, description, type, Ct, Cc. Later fields are left
// empty in several rows, so a changed order would bring another message. With "4.2" and nothing
// else, for instance, the description is asked for before the type.
void TestCostes::validacion_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");

    const QString escriba = QStringLiteral("\nPor favor, escriba un valor");
    const QString noNumerico = QStringLiteral("Formato numérico no válido.\nPor favor, revise el valor proporcionado");
    // A single blank counts as no value, here for the code and in the last row for Cc.
    QTest::newRow("sin código") << QStringList {" ", "", "", "", ""}
                                << "El código del coste de referencia es obligatorio." + escriba << "txt_Codigo";
    QTest::newRow("descripción antes que tipo")
        << QStringList {"4.2", "", "", "", ""} << "La descripción del coste de referencia es obligatoria." + escriba
        << "txt_Descripcion";
    QTest::newRow("sin tipo") << QStringList {"4.2", "", "Oficinas", "1", "1"}
                              << "El tipo del coste de referencia es obligatorio." + escriba << "txt_Tipo";
    QTest::newRow("sin Ct") << QStringList {"4.2", "OFICINAS", "Oficinas", "", ""}
                            << "El coeficiente Ct es obligatorio." + escriba << "txt_Ct";
    // A lone comma gets as far as this check only while the box has not been left; leaving it
    // would turn the comma into "0", as teclasCoeficientes shows.
    QTest::newRow("Ct no numérico") << QStringList {"4.2", "OFICINAS", "Oficinas", ",", "1"} << noNumerico << "txt_Ct";
    QTest::newRow("sin Cc") << QStringList {"4.2", "OFICINAS", "Oficinas", "1", " "}
                            << "El coeficiente Cc es obligatorio." + escriba << "txt_Cc";
}

void TestCostes::validacion()
{
    QFETCH(QStringList, textos);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    abrirLista();
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_1")));
    QWidget* nuevo = dialogo();
    // Typed without leaving the boxes, so nothing is tidied.
    const char* nombres[] = {"txt_Codigo", "txt_Tipo", "txt_Descripcion", "txt_Ct", "txt_Cc"};
    for (int i = 0; i < 5; ++i)
        caja(nuevo, nombres[i])->setText(textos.at(i));
    dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(nuevo, "cmd_Guardar");
    // expectMessage is given mere beginnings of messages in other tests, so the whole text is
    // compared here, including the request to write or check a value.
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    // Asks the window for its own focus widget, which Qt remembers even if the window is not the
    // active one. The box at fault must have received the focus.
    QCOMPARE(nuevo->window()->focusWidget()->objectName(), foco);
    QCOMPARE(dialogo(), nuevo);
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM Costes")).size(), 0);
}

// Pairs the keys typed with the text left once the box has lost the focus. A second comma is
// dropped but the digits after it stay, so "1,2,5" gives "1,25".
void TestCostes::teclasCoeficientes_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("punto como coma") << "txt_Ct"
                                     << "0.75"
                                     << "0,75";
    QTest::newRow("segunda coma fuera") << "txt_Cc"
                                        << "1,2,5"
                                        << "1,25";
    QTest::newRow("letras y signo fuera") << "txt_Ct"
                                          << "-a1b"
                                          << "1";
    QTest::newRow("coma inicial") << "txt_Cc"
                                  << ",5"
                                  << "0,5";
    QTest::newRow("coma final") << "txt_Ct"
                                << "3,"
                                << "3";
    QTest::newRow("coma sola") << "txt_Cc"
                               << ","
                               << "0";
    // Empty must not become "0", unlike the lone comma above: saving could then no longer tell a
    // missing coefficient from a zero.
    QTest::newRow("vacía sigue vacía") << "txt_Ct"
                                       << ""
                                       << "";
}

void TestCostes::teclasCoeficientes()
{
    QFETCH(QString, nombre);
    QFETCH(QString, teclas);
    QFETCH(QString, esperado);
    ScopedDialogs dialogos;
    abrirLista();
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_1")));
    QLineEdit* linea = dialogo()->findChild<QLineEdit*>(nombre);
    // The box of a new cost starts empty, so the keys need no clearing first.
    QTest::keyClicks(linea, teclas);
    salirDe(linea);
    QCOMPARE(linea->text(), esperado);
}

// Both ways of opening the dialog must lead to the same result, so the test body differs just in
// that step.
void TestCostes::modificar_data()
{
    QTest::addColumn<bool>("dobleClic");

    QTest::newRow("botón Modificar") << false;
    QTest::newRow("doble clic") << true;
}

void TestCostes::modificar()
{
    QFETCH(bool, dobleClic);
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    // The doubled quote is SQL's way of writing one, so the stored code is 3'1. Loading the dialog
    // and saving must both cope with it.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('3''1', 'NAVES', 'Naves', 0.8, 1.85)"));
    ScopedDialogs dialogos;
    QTreeView* lista = abrirLista();
    seleccionar(1);
    // The double click lands on the same Tipo cell that seleccionar clicked; the toolbar action
    // works on the selection made there.
    if (dobleClic)
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {},
                           lista->visualRect(lista->model()->index(1, 1)).center());
    else
        QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_2")));

    QWidget* edicion = dialogo();
    QVERIFY(edicion);
    QCOMPARE(edicion->windowTitle(), QStringLiteral("Modificar coste"));
    QCOMPARE(caja(edicion, "txt_Codigo")->text(), QStringLiteral("3'1"));
    QCOMPARE(caja(edicion, "txt_Tipo")->text(), QStringLiteral("NAVES"));
    QCOMPARE(caja(edicion, "txt_Descripcion")->text(), QStringLiteral("Naves"));
    // The description its box may cut is whole in its tooltip.
    QCOMPARE(caja(edicion, "txt_Descripcion")->toolTip(), QStringLiteral("Naves"));
    QCOMPARE(caja(edicion, "txt_Ct")->text(), QStringLiteral("0,8"));
    QCOMPARE(caja(edicion, "txt_Cc")->text(), QStringLiteral("1,85"));
    // Modifying leaves the code fixed, while the same box is enabled for a new cost.
    QVERIFY(!caja(edicion, "txt_Codigo")->isEnabled());

    escribir(edicion, "txt_Tipo", QStringLiteral("NAVES ALMACENES "));
    escribir(edicion, "txt_Ct", QStringLiteral("0.9"));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(edicion, "cmd_Guardar");
    // The dialog stays open for the next change.
    QCOMPARE(dialogo(), edicion);
    QCOMPARE(fila(lista->model(), 1), QStringList({"3'1", "NAVES ALMACENES", "Naves", "0,9", "1,85"}));
    // Finds the row by its new Ct, which proves the value was stored as a number. Cost 1.1 has 0.9
    // too, but in CC, so exactly one row can match.
    const platform::db::Rows guardadas = m_entorno->consultar(QStringLiteral("SELECT * FROM Costes WHERE CT = 0.9"));
    QCOMPARE(guardadas.size(), 1);
    QCOMPARE(guardadas.first().text(QStringLiteral("CODIGO")), QStringLiteral("3'1"));
    QCOMPARE(guardadas.first().text(QStringLiteral("TIPO")), QStringLiteral("NAVES ALMACENES"));
    // Its snapshot is fresh: closing asks nothing.
    pulsar(edicion, "cmd_Cerrar");
    QVERIFY(!dialogo());
}

void TestCostes::modificarDesaparecido()
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    ScopedDialogs dialogos;
    abrirLista();
    seleccionar(0);
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_2")));
    // The cost disappears while its dialog is open, so the save has no row left to update.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM Costes"));
    QWidget* edicion = dialogo();
    escribir(edicion, "txt_Tipo", QStringLiteral("OTRO"));
    dialogos->expectMessage(
        Button::Ok, QStringLiteral("No se ha podido hallar el coste de referencia seleccionado para su modificación"));
    pulsar(edicion, "cmd_Guardar");
    QCOMPARE(dialogo(), edicion);
    // Saving must not bring the deleted cost back as a new row.
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM Costes")).size(), 0);
}

// cambio is the type to write, except for three words that cierre treats as instructions:
// "deshecho", "coeficiente" and "volver". Empty means no edit. mensajeGuardar is the message that
// follows a Yes, and cerrado tells whether the dialog is gone afterwards.
void TestCostes::cierre_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("mensajeGuardar");
    QTest::addColumn<bool>("cerrado");

    // None is no answer but a sign that closing must ask nothing; cierre then queues no question.
    const int sinPregunta = int(Button::None);
    QTest::newRow("sin cambios") << "" << sinPregunta << "" << true;
    // "naves" against the stored NAVES: a difference of case alone does not count as a change, so
    // closing asks nothing and the table keeps its capitals.
    QTest::newRow("sólo mayúsculas") << "naves" << sinPregunta << "" << true;
    QTest::newRow("cambio y no") << "NAVES X" << int(Button::No) << "" << true;
    QTest::newRow("cambio deshecho") << "deshecho" << sinPregunta << "" << true;
    QTest::newRow("coeficiente cambiado") << "coeficiente" << int(Button::No) << "" << true;
    QTest::newRow("cambio y cancelar") << "NAVES X" << int(Button::Cancel) << "" << false;
    QTest::newRow("cambio mientras estaba en otra ventana") << "volver" << sinPregunta << "" << true;
    // Yes starts a save, the save fails on the blank type, and the dialog must then stay open
    // instead of losing the edit.
    QTest::newRow("sí con el tipo vacío")
        << " " << int(Button::Yes) << "El tipo del coste de referencia es obligatorio" << false;
    QTest::newRow("sí guarda") << "NAVES X" << int(Button::Yes) << Modificado << true;
}

void TestCostes::cierre()
{
    QFETCH(QString, cambio);
    QFETCH(int, respuesta);
    QFETCH(QString, mensajeGuardar);
    QFETCH(bool, cerrado);
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('3.1', 'NAVES', 'Naves', 0.8, 1.85)"));
    ScopedDialogs dialogos;
    abrirLista();
    seleccionar(0);
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_2")));
    QWidget* edicion = dialogo();
    QMdiArea& area = m_entorno->menu().gestorVentanas().area();
    if (cambio == QLatin1String("volver")) {
        // Edits made before switching to another window and back count as the dialog's starting point.
        escribir(edicion, "txt_Tipo", QStringLiteral("NAVES X"));
        QMdiSubWindow* propio = area.activeSubWindow();
        // The settings widget sits directly inside its MDI frame, so its parent is the subwindow
        // to activate.
        area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_ventana->parentWidget()));
        area.setActiveSubWindow(propio);
    } else if (cambio == QLatin1String("deshecho")) {
        escribir(edicion, "txt_Tipo", QStringLiteral("NAVES X"));
        // Two backspaces take the " X" off again and leave NAVES, the text the dialog opened with.
        QTest::keyClick(caja(edicion, "txt_Tipo"), Qt::Key_Backspace);
        QTest::keyClick(caja(edicion, "txt_Tipo"), Qt::Key_Backspace);
    } else if (cambio == QLatin1String("coeficiente")) {
        escribir(edicion, "txt_Ct", QStringLiteral("0,9"));
    } else if (!cambio.isEmpty()) {
        escribir(edicion, "txt_Tipo", cambio);
    }
    // The question about the changes comes before any message from saving, so the answers are
    // queued in that order.
    if (Button(respuesta) != Button::None)
        dialogos->expectMessage(Button(respuesta), PreguntaCambios);
    if (!mensajeGuardar.isEmpty())
        dialogos->expectMessage(Button::Ok, mensajeGuardar);
    pulsar(edicion, "cmd_Cerrar");
    QCOMPARE(dialogo() == nullptr, cerrado);
    const QString tipo
        = m_entorno->consultar(QStringLiteral("SELECT TIPO FROM Costes")).first().text(QStringLiteral("TIPO"));
    // NAVES X is stored in the one case where the save succeeds. After No, Cancel, a failed save
    // or a close without a question the table still says NAVES.
    QCOMPARE(tipo, mensajeGuardar == Modificado ? QStringLiteral("NAVES X") : QStringLiteral("NAVES"));
}

// Asking for a new cost while an edited one is open has to settle the open dialog first, since one
// dialog at a time is allowed.
void TestCostes::anadirConDialogoAbierto()
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('3.1', 'NAVES', 'Naves', 0.8, 1.85)"));
    ScopedDialogs dialogos;
    abrirLista();
    seleccionar(0);
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_2")));
    QWidget* edicion = dialogo();
    // This unsaved edit is what makes the next action ask; it survives the Cancel, so the second
    // attempt asks again.
    escribir(edicion, "txt_Tipo", QStringLiteral("OTRO"));

    // Cancel keeps the open dialog and opens no other.
    dialogos->expectMessage(Button::Cancel, PreguntaCambios);
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_1")));
    QCOMPARE(dialogo(), edicion);
    QCOMPARE(edicion->windowTitle(), QStringLiteral("Modificar coste"));

    dialogos->expectMessage(Button::No, PreguntaCambios);
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraCostes_1")));
    QWidget* nuevo = dialogo();
    QVERIFY(nuevo);
    QVERIFY(nuevo != edicion);
    QCOMPARE(nuevo->windowTitle(), QStringLiteral("Nuevo coste"));
    QCOMPARE(caja(nuevo, "txt_Codigo")->text(), QString());
    QVERIFY(caja(nuevo, "txt_Codigo")->isEnabled());
    // Hidden frames are left out, so a frame that was closed but is still in the area's list does
    // not count as open.
    int abiertos = 0;
    for (const QMdiSubWindow* marco : m_entorno->menu().gestorVentanas().area().subWindowList())
        abiertos += !marco->isHidden() && marco->widget()->objectName() == Dialogo;
    QCOMPARE(abiertos, 1);
}

// The second row destroys the requester between opening the dialog and saving: the cost must still
// be stored, with nobody to tell.
void TestCostes::entregaAImpresoA3_data()
{
    QTest::addColumn<bool>("solicitanteAbierto");
    QTest::newRow("the asking row is open") << true;
    QTest::newRow("the asking window has closed") << false;
}

void TestCostes::entregaAImpresoA3()
{
    QFETCH(bool, solicitanteAbierto);
    ScopedDialogs dialogos;
    // Opened although the request does not come from here, so that the end of the test can check
    // that this list receives nothing.
    QTreeView* lista = abrirLista();
    // A use row of form A3 as the pick list passes it on: a receiver of reference costs.
    auto solicitante = std::make_unique<QObject>();
    QList<seleccion::Coste> recibidos;
    // Ties the callback to solicitante, whose lifetime decides whether a saved cost is passed on.
    // recibidos is captured by reference and therefore has to outlive the dialog's save.
    const seleccion::Receptor receptor = seleccion::Receptor::con<seleccion::Coste>(
        solicitante.get(), [&recibidos](const seleccion::Coste& coste) { recibidos.append(coste); });

    // The pick list of reference costs opens the dialog by name for a new cost.
    std::unique_ptr<QWidget> creado = m_entorno->sesion.registros().ventanas.crear(Dialogo, m_entorno->sesion);
    QVERIFY(creado);
    auto* editor = dynamic_cast<VentanaEditor*>(creado.get());
    QVERIFY(editor);
    // The dialog is given its mode, origin and receiver before it is shown.
    editor->iniciar(m_entorno->sesion, {ModoVentana::Alta, {}, {}, OrigenSeleccion::ImpresoA3Uso, receptor});
    creado->setWindowTitle(QStringLiteral("Nuevo coste"));
    // mostrar takes over the ownership and leaves creado empty, so the plain pointer has to be
    // kept beforehand.
    QWidget* nuevo = creado.get();
    m_entorno->menu().gestorVentanas().mostrar(std::move(creado));
    if (!solicitanteAbierto)
        solicitante.reset();

    rellenar(nuevo, {"5.1", "COMERCIAL", " Locales comerciales ", "1,1", "1,2"});
    dialogos->expectMessage(Button::Ok, Alta);
    pulsar(nuevo, "cmd_Guardar");
    QVERIFY(!dialogo());
    // The description alone, trimmed: the row keeps its coefficients.
    QCOMPARE(recibidos.size(), solicitanteAbierto ? 1 : 0);
    if (solicitanteAbierto) {
        QCOMPARE(recibidos.first().descripcion, QStringLiteral("Locales comerciales"));
        // conImportes false marks a delivery without amounts, although Ct and Cc were filled in
        // and saved.
        QVERIFY(!recibidos.first().conImportes);
    }
    // The settings list gets only what the settings window asked for.
    QCOMPARE(lista->model()->rowCount(), 0);
    // The cost reaches the table whether or not the requester is still there.
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM Costes")).size(), 1);
}

void TestCostes::imprimir()
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('2.4', 'NAVES', 'Naves', 0.8, 1.85)"));
    ScopedDialogs dialogos;
    abrirLista();
    QAction* boton = m_ventana->findChild<QAction*>(QStringLiteral("tlb_BotoneraImprimir_1"));
    QVERIFY(boton);
    QCOMPARE(boton->toolTip(), QStringLiteral("Vista previa e impresión del listado de costes de referencia"));
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraImprimir_1")));
    // A QPointer becomes null when the viewer is destroyed, so it can be examined after the second
    // print. A plain pointer could dangle by then.
    QPointer<frmVisorCrystal> primera = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(primera);
    QCOMPARE(primera->windowTitle(), QStringLiteral("Listado de Costes de referencia"));
    // One entry in the report's data for each cost in the table.
    QCOMPARE(modInformes::informeActual(m_entorno->sesion)->dataSource().size(), 2);

    // The listing reads the table, not the list; printing again replaces the open preview.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('3.1', 'OFICINAS', 'Oficinas', 1, 1)"));
    QVERIFY(triggerAction(m_ventana, QStringLiteral("tlb_BotoneraImprimir_1")));
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    // Accepts either end for the first preview, destroyed or just hidden, as long as the user no
    // longer sees it.
    QVERIFY(!primera || !primera->isVisible());
    QCOMPARE(modInformes::informeActual(m_entorno->sesion)->dataSource().size(), 3);
    // The third cost is in the report but not in the list, which nothing has reloaded.
    QCOMPARE(m_lista->model()->rowCount(), 2);
}

// Supplies main with the application object that the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCostes)
#include "tst_costes.moc"
