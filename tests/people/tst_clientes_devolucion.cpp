/*
 * Checks what saving a client does outside its own window: the hand-back to a window that asked
 * for a new client, the copies of its data in projects and certificates, and the undoing of
 * everything when one step fails. The propagation and failure tests dump the database before the
 * save and compare it afterwards, so an unexpected change anywhere in the dump fails as well as a
 * missing one. Failures are forced with a trigger on one table, created before the window is used.
 */
#include "base/sesion.h"
#include "tests/people/tst_clientes.h"

using namespace pruebasClientes;

// The same text is expected in the three cases, whatever becomes of the representative. It shows
// code 4, the name and surname joined, and the separate values already trimmed: "Obras " and " B7"
// arrive as Obras and B7.
void TestClientes::devolucion_data()
{
    QTest::addColumn<bool>("sociedad");
    QTest::addColumn<bool>("alCerrar");
    QTest::addColumn<QStringList>("recibidas");

    // The asking window reads the stored representative of the client itself.
    const QStringList cliente = {QStringLiteral("CL 4 'Obras Sur' [Obras|Sur|B7|||]")};
    QTest::newRow("a company") << true << false << cliente;
    QTest::newRow("a person with representative leftovers") << false << false << cliente;
    QTest::newRow("saved by the closing question") << true << true << cliente;
}

// A new client asked for by another window is handed to that window's receiver.
void TestClientes::devolucion()
{
    QFETCH(bool, sociedad);
    QFETCH(bool, alCerrar);
    QFETCH(QStringList, recibidas);
    // Codes 3 and 2 were given out before.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli) VALUES (3, 'Otro')"));
    // This row stays in the table, so the count at the end is 2 when the new representative is
    // stored beside it and 1 when it is not.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli) VALUES (2, 'Otro')"));

    prueba::Pide pide;
    ScopedDialogs dialogos;
    QWidget* cliente = abrir(Alta, 0, OrigenSeleccion::ProyectoCliente, pide.receptor());
    teclear(cliente, QStringLiteral("txt_Nombre"), QStringLiteral("Obras "));
    teclear(cliente, QStringLiteral("txt_Apellidos"), QStringLiteral("Sur"));
    teclear(cliente, QStringLiteral("txt_NIF"), QStringLiteral(" B7"));
    pulsar(cliente, QStringLiteral("opt_Tipo_1"));
    verRepresentante(cliente);
    teclear(cliente, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Eva"));
    teclear(cliente, QStringLiteral("txt_Apellidos_Representante"), QStringLiteral("Ruiz "));
    teclear(cliente, QStringLiteral("txt_NIF_Representante"), QStringLiteral("5X"));
    teclear(cliente, QStringLiteral("txt_Representacion"), QStringLiteral("Administradora"));
    // Going back to a person after filling the tab leaves its text in place, and the save must
    // ignore it.
    if (!sociedad)
        pulsar(cliente, QStringLiteral("opt_Tipo_0"));
    // On closing, the question comes first and the confirmation after it, so they are queued in
    // that order. Answering Yes must go through the same save as the button.
    if (alCerrar)
        dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Cliente dado de alta correctamente"));
    pulsar(cliente, alCerrar ? QStringLiteral("cmd_Cerrar") : QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!m_entorno->ventana(Cliente));
    // The client is stored and no list is reopened for a window that asked for it.
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM CLIENTES WHERE Codigo_Cli = 4")).size(), 1);
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES")).size(), sociedad ? 2 : 1);
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista>());
    // Comparing the whole list also proves that the client was handed over exactly once.
    QCOMPARE(pide.recibidas, recibidas);
}

// Client 2 appears with both types: as a company its representative's changes are stored and
// copied, while as a person the same typed text must reach no table.
void TestClientes::propagacion_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("tipo");
    QTest::newRow("a person") << 1 << 0;
    QTest::newRow("a company and its representative") << 2 << 1;
    QTest::newRow("a company turned into a person") << 2 << 0;
}

// Builds the expected database by applying to the first dump the changes the save should make, and
// compares it whole with the real one. Rows and columns not mentioned below must therefore stay as
// they were.
void TestClientes::propagacion()
{
    QFETCH(int, codigo);
    QFETCH(int, tipo);
    cargarFixture();
    // Must be taken before the save, since it is the base on which the expected changes are made.
    testsupport::Volcado esperado = testsupport::Volcado::de(*m_entorno);

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, codigo);
    teclearEdicion(ventana, QString(), QStringLiteral("cbo_Provincia_Cliente"), EdicionCliente);
    // Typed on the representative's tab in every case: a person's leftovers are copied nowhere.
    if (codigo == 2) {
        verRepresentante(ventana);
        teclearEdicion(ventana, QStringLiteral("_Representante"), QStringLiteral("cbo_Provincia_Representante"),
                       EdicionRepresentante);
        teclear(ventana, QStringLiteral("txt_Representacion"), QStringLiteral("Apoderada"));
    }
    // The type is chosen after the typing, so in the third case the representative's boxes are
    // already full when the client becomes a person.
    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    const bool persona = codigo == 1;
    // The copies hold a single name. A person's is the typed name plus the surname already stored,
    // which the edit does not touch; a company's is the name alone.
    const QString nombreCliente = persona ? QStringLiteral("María Sanz") : EdicionCliente.nombre;
    QVariantMap cliente = filaEditada(EdicionCliente);
    // The link stays at representative 1 for a company and becomes -1 for a person, including the
    // company that changes type.
    cliente.insert(QStringLiteral("esR"), tipo == 1 ? 1 : -1);
    // Rows of the dump are counted from 0, so client 1 is row 0 and client 2 is row 1. The second
    // telephone changes here, but it is not among the copied columns.
    esperado.cambiar(QStringLiteral("CLIENTES"), codigo - 1, cliente);
    // Found by the client's code: never the namesake with the same NIF, nor the practice's own
    // certificate whose payer code is an architect's, nor a perceptor copy.
    esperado.cambiar(QStringLiteral("Proyectos_A"), codigo - 1,
                     copia(QStringLiteral("CLI"), nombreCliente, EdicionCliente));
    // The certificate paid by client 1 is the first row of the table, and that of client 2 the
    // fourth.
    esperado.cambiar(QStringLiteral("datosB4"), persona ? 0 : 3,
                     copia(QStringLiteral("PAG"), nombreCliente, EdicionCliente));
    if (tipo == 1) {
        QVariantMap representante = filaEditada(EdicionRepresentante);
        representante.insert(QStringLiteral("Representacion"), QStringLiteral("Apoderada"));
        esperado.cambiar(QStringLiteral("REPRESENTANTES"), 0, representante);
        // Every project of the representative, whichever client it names.
        const QVariantMap rep = copia(QStringLiteral("REP"), QStringLiteral("Eva María Ruiz"), EdicionRepresentante);
        // This project is also the one of client 2, so it receives both sets of copies: the CLI
        // columns above and the REP columns here.
        esperado.cambiar(QStringLiteral("Proyectos_A"), 1, rep);
        esperado.cambiar(QStringLiteral("Proyectos_A"), 2, rep);
    }
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), esperado.lineas());
}

// Each row names the table whose update fails and the procedure that the log must blame. The
// representative and the client are written by the save itself, the copies by procedures of their
// own.
void TestClientes::falloDeUnPaso_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("procedimiento");
    QTest::addColumn<bool>("alCerrar");

    QTest::newRow("the representative") << "REPRESENTANTES"
                                        << "cmd_Guardar_Click" << false;
    QTest::newRow("the client") << "CLIENTES"
                                << "cmd_Guardar_Click" << false;
    QTest::newRow("the certificates") << "datosB4"
                                      << "ActualizarDatosCliente_DatosB4" << false;
    QTest::newRow("the projects, the last step") << "Proyectos_A"
                                                 << "ActualizarDatosCliente_Proyecto" << false;
    QTest::newRow("the projects, on closing") << "Proyectos_A"
                                              << "ActualizarDatosCliente_Proyecto" << true;
}

// Makes one step of the save fail and checks that the earlier ones are undone too, that the window
// keeps its text and that the error is logged.
void TestClientes::falloDeUnPaso()
{
    QFETCH(QString, tabla);
    QFETCH(QString, procedimiento);
    QFETCH(bool, alCerrar);
    cargarFixture();
    // RAISE(ABORT) cancels only the statement that fired the trigger and leaves the transaction
    // open, so undoing the earlier steps is up to the window. The table is put in with arg()
    // because SQL does not accept a bound value as a table name.
    m_entorno->ejecutar(QStringLiteral("CREATE TRIGGER fallo BEFORE UPDATE ON \"%1\" "
                                       "BEGIN SELECT RAISE(ABORT, 'fallo forzado'); END")
                            .arg(tabla));
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();

    ScopedDialogs dialogos;
    // The trigger fires only when a row is really updated. Client 2 has a representative, a
    // certificate and a project, so each of the chosen tables is reached.
    QWidget* ventana = abrir(Modificar, 2);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Nuevo nombre"));
    verRepresentante(ventana);
    teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa"));
    if (alCerrar)
        dialogos->expectMessage(Button::Yes, Pregunta);
    // The text of the trigger itself must reach the user, which shows that the database's error is
    // passed on and not replaced.
    dialogos->expectMessage(Button::Ok, QStringLiteral("fallo forzado"));
    pulsar(ventana, alCerrar ? QStringLiteral("cmd_Cerrar") : QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    // The window stays open with what was typed, and closing it still asks.
    QCOMPARE(m_entorno->ventana(Cliente), ventana);
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Nuevo nombre"));
    QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QStringLiteral("Rosa"));
    QCOMPARE(codigoRepresentante(ventana), QStringLiteral("1"));
    // The failed save must not count as saved: the window still sees its changes as pending.
    QCOMPARE(qobject_cast<frmCliente*>(ventana)->PreguntarGuardarCambios(), true);
    QCOMPARE(m_entorno->sesion.conexion().transactionDepth(), 0);
    QCOMPARE(m_entorno->sesion.conexion().isOpen(), false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QFile log(m_entorno->programa.filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString registro = QString::fromUtf8(log.readAll());
    // The second argument prints the whole log if the check fails, so the procedure that was
    // really recorded can be seen.
    QVERIFY2(registro.contains(QStringLiteral("Procedimiento: ") + procedimiento), qPrintable(registro));
    QVERIFY(registro.contains(QStringLiteral("Formulario: frmCliente")));
}

// The client's insert fails after a representative has been typed, and neither row may remain. The
// same window then saves again, which shows that nothing of the first attempt is left in it.
void TestClientes::altaFallidaNoGuardaElRepresentante()
{
    m_entorno->ejecutar(QStringLiteral("CREATE TRIGGER fallo BEFORE INSERT ON CLIENTES "
                                       "BEGIN SELECT RAISE(ABORT, 'fallo forzado'); END"));
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Alta);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Obras"));
    teclear(ventana, QStringLiteral("txt_NIF"), QStringLiteral("B1"));
    pulsar(ventana, QStringLiteral("opt_Tipo_1"));
    verRepresentante(ventana);
    teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Eva"));
    teclear(ventana, QStringLiteral("txt_Apellidos_Representante"), QStringLiteral("Ruiz"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("fallo forzado"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES")).size(), 0);
    // The undone representative leaves no code behind, so the next save stores it anew.
    QCOMPARE(codigoRepresentante(ventana), QString());

    // With the trigger gone the second press runs the same save on the same text, with nothing
    // typed again.
    m_entorno->ejecutar(QStringLiteral("DROP TRIGGER fallo"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Cliente dado de alta correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!m_entorno->ventana(Cliente));
    const auto representantes = m_entorno->consultar(QStringLiteral("SELECT Codigo_Cli FROM REPRESENTANTES"));
    // Exactly one row: the second attempt stores the representative once, and the first has left
    // none.
    QCOMPARE(representantes.size(), 1);
    // Compares the two stored values with each other and not with a fixed number, so it does not
    // matter whether the undone insert used up a code.
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT esR FROM CLIENTES")).first().value(0),
             representantes.first().value(0));
}
