/*
 * Drives the client window with typed text and button presses, then checks the stored rows, the
 * state of the window and the messages it raised. A test opens the window through abrir, queues
 * the dialogs it expects before the action that raises them, presses Save or Close, and reads the
 * tables back through m_entorno. Stored records come from cargarFixture or from rows that the test
 * inserts itself. The expected codes and row counts are fixed numbers, so a data row must not
 * start with records left behind by the one before it.
 */
#include "tests/people/tst_clientes.h"

#include "base/sesion.h"

using namespace pruebasClientes;

// The callers depend on the codes in these data: client 1 is a person, client 2 a company whose
// representative is 1, client 3 has a Null esR, and two representatives are stored. Changing a row
// there shifts the expected codes and counts of several tests.
void TestClientes::cargarFixture()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(QStringLiteral("clientes.sql")));
}

// The result is handed on unchecked, and it can be null: cargaIncompleta expects exactly that when
// the client cannot be loaded. A new client is opened with the default code 0.
QWidget* TestClientes::abrir(ModoVentana modo, int codigo, std::optional<OrigenSeleccion> origen,
                             const seleccion::Receptor& receptor)
{
    return m_entorno->abrirVentana(Cliente, modo, codigo, origen, receptor);
}

// The two flags are never both true. Either one makes the test fill the representative's tab, but
// only sociedad leaves the company option chosen when the client is saved.
void TestClientes::alta_data()
{
    QTest::addColumn<bool>("sociedad");
    // Representative boxes typed while "Sociedad" was chosen, before going back to a person.
    QTest::addColumn<bool>("restosDeRepresentante");
    QTest::newRow("a person") << false << false;
    QTest::newRow("a company with its representative") << true << false;
    QTest::newRow("a person with leftovers on the closed representative tab") << false << true;
}

// Fills a new client's window, saves it and compares both tables with the box lists. The same
// lists drive the typing and the checks, so a box added to them is covered at both ends.
void TestClientes::alta()
{
    QFETCH(bool, sociedad);
    QFETCH(bool, restosDeRepresentante);
    // Each table numbers on its own and never gives a code out again: the last client was 7 and
    // the last representative 4, both deleted.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli) VALUES (7, 'Borrado')"));
    // With the table emptied, a numbering based on the highest code still stored would start
    // again. The 8 and the 5 expected below can only come from a count that outlives the deleted
    // rows.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM CLIENTES"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli) VALUES (4, 'Borrado')"));
    m_entorno->ejecutar(QStringLiteral("DELETE FROM REPRESENTANTES"));

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Alta);
    QVERIFY(ventana);
    auto* pestanas = control<QTabWidget>(ventana, "mst_1");
    QVERIFY(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked());
    QCOMPARE(pestanas->isTabEnabled(1), false);
    QCOMPARE(pestanas->tabText(0), QStringLiteral("Cliente"));
    QCOMPARE(pestanas->tabText(1), QStringLiteral("Representante"));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_1")->text(), QStringLiteral("Nombre"));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_5")->text(), QStringLiteral("N.I.F."));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_13")->text(), QStringLiteral("Nombre"));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_0")->text(), QStringLiteral("Apellidos"));
    // The count must equal the table's, so the list holds one entry per province and no extra
    // blank one.
    QCOMPARE(control<QComboBox>(ventana, "cbo_Provincia_Representante")->count(),
             m_entorno->consultar(QStringLiteral("SELECT * FROM PROVINCIAS")).size());
    QCOMPARE(ventana->windowIcon().isNull(), false);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(ventana->minimumSize(), ventana->maximumSize());

    // The client's boxes are filled while the person option is still chosen, because choosing a
    // company disables txt_Apellidos. What was typed there is stored even so: the column check
    // below expects the surname for a company too.
    teclearCajas(ventana, CajasCliente);
    if (sociedad || restosDeRepresentante) {
        pulsar(ventana, QStringLiteral("opt_Tipo_1"));
        QCOMPARE(pestanas->isTabEnabled(1), true);
        QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_1")->text(), QStringLiteral("Empresa"));
        QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_5")->text(), QStringLiteral("C.I.F."));
        QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), false);
        verRepresentante(ventana);
        teclearCajas(ventana, CajasRepresentante);
        // The spaces around the word are typed on purpose: the last check of this test expects it
        // stored without them.
        teclear(ventana, QStringLiteral("txt_Representacion"), QStringLiteral(" Administradora "));
    }
    if (restosDeRepresentante) {
        pulsar(ventana, QStringLiteral("opt_Tipo_0"));
        QCOMPARE(pestanas->isTabEnabled(1), false);
        // Switching clears nothing.
        QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QStringLiteral("Eva "));
        QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), true);
    }

    // The answer has to be queued before the press, since the message is raised and answered while
    // the save runs.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Cliente dado de alta correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    // The window may disappear only after control returns to the event loop, so its absence is
    // polled for instead of being checked once.
    QTRY_VERIFY(!m_entorno->ventana(Cliente));
    // Nobody asked for this client, so the save ends by opening the client list. When another
    // window asks for it, as in devolucion, no list is opened.
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista> {TipoLista::Clientes});

    const auto clientes = m_entorno->consultar(QStringLiteral("SELECT * FROM CLIENTES"));
    QCOMPARE(clientes.size(), 1);
    QCOMPARE(clientes.first().value(QStringLiteral("Codigo_Cli")).toInt(), 8);
    // Compares with the stored form and not with the typed one: "  Ana  " in txt_Nombre must be
    // read back as "Ana".
    for (const Caja& c : CajasCliente)
        QCOMPARE(clientes.first().text(c.columna), c.guardado);
    // The second telephone was left blank, and a blank box is stored as an empty string, not as
    // Null.
    QCOMPARE(clientes.first().isNull(QStringLiteral("tf")), false);
    const auto representantes = m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES"));
    QCOMPARE(representantes.size(), sociedad ? 1 : 0);
    // esR holds the code of the representative's row, here 5 because 4 was the last one given out,
    // or -1 for a person.
    QCOMPARE(clientes.first().value(QStringLiteral("esR")).toInt(), sociedad ? 5 : -1);
    // A person has no representative row, so first() below would be called on an empty list.
    if (!sociedad)
        return;
    const auto& representante = representantes.first();
    QCOMPARE(representante.value(QStringLiteral("Codigo_Cli")).toInt(), 5);
    for (const Caja& c : CajasRepresentante)
        QCOMPARE(representante.text(c.columna), c.guardado);
    QCOMPARE(representante.text(QStringLiteral("Representacion")), QStringLiteral("Administradora"));
}

// The codes refer to the rows loaded by cargarFixture, which already hold two representatives. A
// final count of 2 therefore means that none was added or deleted.
void TestClientes::modificacion_data()
{
    QTest::addColumn<int>("codigo");
    // The option chosen before saving.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("sociedadAlCargar");
    // esR after the save, and the representatives stored after a second save of the same window.
    QTest::addColumn<int>("esR");
    QTest::addColumn<int>("representantes");

    QTest::newRow("a person") << 1 << 0 << false << -1 << 2;
    // The save must replace the Null with -1. A Null left in place would be read by toInt() as 0
    // and fail the comparison.
    QTest::newRow("a client whose esR is Null loads as a person") << 3 << 0 << false << -1 << 2;
    QTest::newRow("a company keeps its representative's code") << 2 << 1 << true << 1 << 2;
    // The new representative is expected under code 3, next to the two of the fixture. The second
    // save must leave both the code and the count of three as they are.
    QTest::newRow("a person becomes a company with a new representative") << 1 << 1 << false << 3 << 3;
    // Only the link is cut: esR becomes -1 while the representative's row remains, so the count is
    // still 2.
    QTest::newRow("a company becomes a person and its representative stays") << 2 << 0 << true << -1 << 2;
}

// Saves the same window twice. The first save checks what is written when the type is kept or
// changed; the second checks that the window remembers which rows it wrote, so that it updates
// them and inserts nothing.
void TestClientes::modificacion()
{
    QFETCH(int, codigo);
    QFETCH(int, tipo);
    QFETCH(bool, sociedadAlCargar);
    QFETCH(int, esR);
    QFETCH(int, representantes);
    cargarFixture();
    // The notice that the maintenance list hears, to search again when it is next activated.
    QSignalSpy guardados(&m_entorno->menu().gestorVentanas(), &GestorVentanas::registroGuardado);

    // No message is queued for opening the window, since these clients load completely.
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, codigo);
    auto* pestanas = control<QTabWidget>(ventana, "mst_1");
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_1")->isChecked(), sociedadAlCargar);
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked(), !sociedadAlCargar);
    QCOMPARE(pestanas->isTabEnabled(1), sociedadAlCargar);
    QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), !sociedadAlCargar);
    QCOMPARE(texto(ventana, "txt_Telefono2"), sociedadAlCargar ? QStringLiteral("556") : QStringLiteral("222"));
    QCOMPARE(texto(ventana, "cbo_Provincia_Cliente"), QStringLiteral("Soria"));
    if (sociedadAlCargar) {
        QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Obras SA"));
        QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_1")->text(), QStringLiteral("Empresa"));
        QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QStringLiteral("Eva"));
        QCOMPARE(texto(ventana, "txt_Telefono2_Representante"), QStringLiteral("778"));
        QCOMPARE(texto(ventana, "txt_Representacion"), QStringLiteral("Administradora"));
        QCOMPARE(codigoRepresentante(ventana), QStringLiteral("1"));
    } else {
        // The person cases, clients 1 and 3, carry the same name, telephone and province in the
        // fixture, so one set of values serves for both.
        QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Luis"));
        QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QString());
        QCOMPARE(codigoRepresentante(ventana), QString());
    }

    // The option is pressed even when it is already chosen, so the cases that keep their type also
    // check that pressing it again changes nothing.
    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    teclear(ventana, QStringLiteral("txt_Notas"), QStringLiteral("editado"));
    if (tipo == 1) {
        verRepresentante(ventana);
        teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa"));
        teclear(ventana, QStringLiteral("txt_Apellidos_Representante"), QStringLiteral("Gil"));
        teclear(ventana, QStringLiteral("txt_Representacion"), QStringLiteral("Gerente"));
    }
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    // Unlike a new client, a modified one leaves its window open, and it must be the same window
    // and not a reopened one.
    QCOMPARE(m_entorno->ventana(Cliente), ventana);
    QCOMPARE(guardados.count(), 1);
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista>());

    // Queries the table on each call, so the checks after the second save read the row as it is
    // then and not a copy taken after the first.
    const auto leerCliente = [&] {
        return m_entorno
            ->consultar(QStringLiteral("SELECT * FROM CLIENTES WHERE Codigo_Cli = :c"),
                        {{QStringLiteral(":c"), codigo}})
            .first();
    };
    QCOMPARE(leerCliente().text(QStringLiteral("Otros")), QStringLiteral("editado"));
    QCOMPARE(leerCliente().value(QStringLiteral("esR")).toInt(), esR);
    // The window and the row can differ here. When company 2 becomes a person, its row gets -1 but
    // the window still keeps code 1; client 1 saved as a person never had a code, so the text is
    // empty.
    QCOMPARE(codigoRepresentante(ventana),
             esR > 0 ? QString::number(esR) : (sociedadAlCargar ? QStringLiteral("1") : QString()));
    if (esR > 0) {
        const auto representante = m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES WHERE "
                                                                       "Codigo_Cli = :c"),
                                                        {{QStringLiteral(":c"), esR}});
        QCOMPARE(representante.first().text(QStringLiteral("Nombre_Cli")), QStringLiteral("Rosa"));
        QCOMPARE(representante.first().text(QStringLiteral("Representacion")), QStringLiteral("Gerente"));
    }

    // A second save of the same window rewrites the rows it stored.
    teclear(ventana, QStringLiteral("txt_Notas"), QStringLiteral("otra vez"));
    // The name is changed again so that an update can be told from a save that wrote nothing. In
    // the data rows, type 1 always goes with a positive esR, which is the condition of the check
    // further down.
    if (tipo == 1)
        teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa María"));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    // If the window forgot the code it received in the first save, the person turned company would
    // get another representative here and the count would be 4 instead of 3.
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES")).size(), representantes);
    QCOMPARE(leerCliente().value(QStringLiteral("esR")).toInt(), esR);
    if (esR > 0)
        QCOMPARE(m_entorno
                     ->consultar(QStringLiteral("SELECT Nombre_Cli FROM REPRESENTANTES WHERE Codigo_Cli = :c"),
                                 {{QStringLiteral(":c"), esR}})
                     .first()
                     .text(QStringLiteral("Nombre_Cli")),
                 QStringLiteral("Rosa María"));

    // The saved data are the new snapshot: closing asks nothing.
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QTRY_VERIFY(!m_entorno->ventana(Cliente));
    QVERIFY(dialogos->verifyAllConsumed());
}

// Code 99 belongs to no client, while 4 is inserted by the test with an esR of 50 that matches no
// representative.
void TestClientes::cargaIncompleta_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("the client is gone") << 99 << "No se han podido cargar los datos del cliente seleccionado";
    QTest::newRow("its representative is gone")
        << 4 << "No se han podido cargar los datos del representante seleccionado";
}

// Opens a client that cannot be loaded in full. A missing client leaves no window at all; a
// missing representative leaves one that can be used, and saving it with a new name replaces the
// broken link.
void TestClientes::cargaIncompleta()
{
    QFETCH(int, codigo);
    QFETCH(QString, mensaje);
    // The row is inserted in both cases, so the search for 99 fails in a table that is not empty.
    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, NIF, esR) VALUES (4, 'Obras', 'B4', 50)"));
    // True when the client's own row exists and only its representative is missing.
    const bool cliente = codigo == 4;

    ScopedDialogs dialogos;
    // Queued before the window is opened, because the message appears during loading.
    dialogos->expectMessage(Button::Ok, mensaje);
    QWidget* ventana = abrir(Modificar, codigo);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    if (!cliente) {
        // No empty window is left for a save to write over the record.
        QVERIFY(!ventana);
        QVERIFY(!m_entorno->ventana(Cliente));
        return;
    }
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked(), false);
    // The client still loads as a company: its stored esR of 50 decides that, even though no
    // representative has that code.
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_1")->isChecked(), cliente);
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Obras"));
    QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QString());
    // The window keeps no code for a representative it could not load. That is what makes the save
    // below insert a row instead of looking for number 50.
    QCOMPARE(codigoRepresentante(ventana), QString());

    // The next save stores a new representative for the client.
    verRepresentante(ventana);
    teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa"));
    teclear(ventana, QStringLiteral("txt_Apellidos_Representante"), QStringLiteral("Gil"));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    const auto representantes = m_entorno->consultar(QStringLiteral("SELECT Codigo_Cli FROM REPRESENTANTES"));
    QCOMPARE(representantes.size(), 1);
    // The new code is read from the table, not assumed. The client's esR and the window must then
    // both agree with it, and the old 50 must be gone.
    const int nuevo = representantes.first().value(0).toInt();
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT esR FROM CLIENTES")).first().value(0).toInt(), nuevo);
    QCOMPARE(codigoRepresentante(ventana), QString::number(nuevo));
}

// Both rows start from the same client, whose esR is 50. The second column tells whether that
// number survives the save.
void TestClientes::representanteAusente_data()
{
    // What the user changes: the notes alone, or the choice of a person.
    QTest::addColumn<bool>("aPersona");
    QTest::addColumn<int>("esR");
    QTest::newRow("an unrelated change keeps the stored representative") << false << 50;
    QTest::newRow("choosing a person lets it go") << true << -1;
}

// A company whose representative was gone before the window opened: the tab says so, and a save
// writes esR back as stored and no representative row unless the user changes that.
void TestClientes::representanteAusente()
{
    QFETCH(bool, aPersona);
    QFETCH(int, esR);
    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, NIF, esR) VALUES (4, 'Obras', 'B4', 50)"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se han podido cargar los datos del representante seleccionado"));
    QWidget* ventana = abrir(Modificar, 4);
    QVERIFY(dialogos->verifyAllConsumed());
    // The tab shows the stored code, so the user can still see which representative the client
    // pointed to.
    QCOMPARE(texto(ventana, "lbl_RepresentanteAusente"), QStringLiteral("(eliminado) código 50"));

    if (aPersona)
        pulsar(ventana, QStringLiteral("opt_Tipo_0"));
    // The notes are edited in both cases, so there is always a change to save that does not touch
    // the representative's boxes.
    teclear(ventana, QStringLiteral("txt_Notas"), QStringLiteral("editado"));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    const auto cliente = m_entorno->consultar(QStringLiteral("SELECT Otros, esR FROM CLIENTES")).first();
    QCOMPARE(cliente.text(QStringLiteral("Otros")), QStringLiteral("editado"));
    // With the type untouched the missing code 50 is written back as it was; choosing a person
    // turns it into -1. Typing a representative's name instead would store a new one, as
    // cargaIncompleta checks.
    QCOMPARE(cliente.value(QStringLiteral("esR")).toInt(), esR);
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES")).size(), 0);
}

// Each statement removes a row that the open window has already loaded: client 2 itself, or
// representative 1, to which it is linked.
void TestClientes::borradoAntesDeGuardar_data()
{
    QTest::addColumn<QString>("borrado");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("the client") << "DELETE FROM CLIENTES WHERE Codigo_Cli = 2"
                                << "No se ha podido hallar el cliente seleccionado para su modificación";
    QTest::newRow("its representative")
        << "DELETE FROM REPRESENTANTES WHERE Codigo_Cli = 1"
        << "No se ha podido hallar el reprentante del cliente seleccionado para su modificación";
}

// The row disappears between loading and saving. The save must notice it, write nothing, and leave
// the window with its text and the connection at rest.
void TestClientes::borradoAntesDeGuardar()
{
    QFETCH(QString, borrado);
    QFETCH(QString, mensaje);
    cargarFixture();
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, 2);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Obras Nuevas"));
    // Deleted meanwhile from another workstation.
    m_entorno->ejecutar(borrado);
    // Taken after the deletion, so it shows the database as the save finds it. In the
    // representative's case the client's row still exists, and its new name must not be stored on
    // its own.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    // "No" keeps the window, to copy what it holds.
    dialogos->expectMessage(Button::No, mensaje + QStringLiteral(": otro equipo lo ha eliminado"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(m_entorno->ventana(Cliente), ventana);
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Obras Nuevas"));
    // A save that is given up must leave no transaction open, no open connection and, on the next
    // lines, no wait cursor over the application.
    QCOMPARE(m_entorno->sesion.conexion().transactionDepth(), 0);
    QCOMPARE(m_entorno->sesion.conexion().isOpen(), false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The representative's code lives in the window: a save rewrites the row it loaded, never another
// nor a new one.
void TestClientes::guardar_reescribeSuRepresentante()
{
    cargarFixture();
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, 2);
    QCOMPARE(codigoRepresentante(ventana), QStringLiteral("1"));
    verRepresentante(ventana);
    teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa"));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    // The order by code fixes which row is which: the first is representative 1, renamed by the
    // save, and the second must keep its own name.
    const auto nombres
        = m_entorno->consultar(QStringLiteral("SELECT Nombre_Cli FROM REPRESENTANTES ORDER BY Codigo_Cli"));
    QCOMPARE(nombres.size(), 2);
    QCOMPARE(nombres.at(0).text(QStringLiteral("Nombre_Cli")), QStringLiteral("Rosa"));
    QCOMPARE(nombres.at(1).text(QStringLiteral("Nombre_Cli")), QStringLiteral("Otro"));
    QCOMPARE(
        m_entorno->consultar(QStringLiteral("SELECT esR FROM CLIENTES WHERE Codigo_Cli = 2")).first().value(0).toInt(),
        1);
    QCOMPARE(codigoRepresentante(ventana), QStringLiteral("1"));
}

// In the last column 0 and 1 are the option expected in the validation dialog, for a person and
// for a company; -1 means that a message is shown and no dialog opens.
void TestClientes::filtrosYBotonesNIF_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("nif");
    // Empty when the dialog opens.
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("opcion");

    QTest::newRow("a person's NIF") << 0 << "img_Validar"
                                    << "12345678z"
                                    << "" << 0;
    QTest::newRow("a company's CIF") << 1 << "img_Validar"
                                     << "b-1234567"
                                     << "" << 1;
    QTest::newRow("a company's empty CIF") << 1 << "img_Validar"
                                           << ""
                                           << "Por favor, proporcione un valor para el CIF" << -1;
    // The client is a company here, yet option 0 is expected: the representative's button does not
    // look at the client's type.
    QTest::newRow("the representative's NIF, always a person's") << 1 << "img_Validar_Representante"
                                                                 << " 1234 "
                                                                 << "" << 0;
    // The box holds two spaces, which count as empty once trimmed. The message says NIF where the
    // company's one says CIF.
    QTest::newRow("the representative's blank NIF") << 1 << "img_Validar_Representante"
                                                    << "  "
                                                    << "Por favor, proporcione un valor para el NIF" << -1;
}

// Checks the key filters first and then one validation button. With a number in the box, the
// dialog must open already filled in and tied to that box; with none, the user gets a message and
// the focus returns to the box.
void TestClientes::filtrosYBotonesNIF()
{
    QFETCH(int, tipo);
    QFETCH(QString, boton);
    QFETCH(QString, nif);
    QFETCH(QString, mensaje);
    QFETCH(int, opcion);

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Alta);
    // The client's boxes filter their keys; the representative's take any.
    auto* nifCliente = control<QLineEdit>(ventana, "txt_NIF");
    // Of the keys pressed, the space, the ñ, the point and the second hyphen are dropped, which
    // leaves x-123.
    testsupport::pulsarTeclas(nifCliente, QStringLiteral("x-1 2ñ.-3"));
    QCOMPARE(nifCliente->text(), QStringLiteral("x-123"));
    auto* cp = control<QLineEdit>(ventana, "txt_CP");
    QTest::keyClicks(cp, QStringLiteral("4a2"));
    QCOMPARE(cp->text(), QStringLiteral("42"));
    QCOMPARE(platform::ui::lengthLimit(control<QLineEdit>(ventana, "txt_Representacion")), 30);

    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    // The end of the button's name tells which of the two NIF boxes it reads, and so which tab has
    // to be shown.
    const bool representante = boton.endsWith(QLatin1String("_Representante"));
    if (representante)
        verRepresentante(ventana);
    const QString caja = representante ? QStringLiteral("txt_NIF_Representante") : QStringLiteral("txt_NIF");
    // Replaces the x-123 left by the filter check. Without this the empty CIF case would find a
    // number in the box.
    control<QLineEdit>(ventana, caja)->setText(nif);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, boton);
    QVERIFY(dialogos->verifyAllConsumed());

    // The cast of a null pointer is null as well, so this one lookup serves both for the cases
    // that open the dialog and for those that must not.
    auto* dialogo = qobject_cast<frmValidarNIFCIF*>(m_entorno->ventana(QStringLiteral("frmValidarNIFCIF")));
    if (opcion < 0) {
        QCOMPARE(dialogo, nullptr);
        // Polled, because the focus may reach the box only after pending events are handled.
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(ventana, caja));
        return;
    }
    QVERIFY(dialogo);
    // The dialog receives the number trimmed and in capitals: " 1234 " becomes "1234" and
    // "b-1234567" becomes "B-1234567".
    QCOMPARE(dialogo->lbl_Identificador->text(), nif.trimmed().toUpper());
    QCOMPARE(dialogo->opt_Identificador_0->isChecked(), opcion == 0);
    QCOMPARE(dialogo->opt_Identificador_1->isChecked(), opcion == 1);
    // The dialog keeps a pointer to the very box the number came from, so the representative's
    // button must not lead to the client's box.
    QCOMPARE(dialogo->ControlDestino.data(), control<QLineEdit>(ventana, caja));
}

// This macro supplies main() for the test program, so another source file that defines slots of
// the same class must not repeat it.
QTEST_MAIN(TestClientes)
