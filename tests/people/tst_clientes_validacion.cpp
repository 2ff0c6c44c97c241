/*
 * Exercises the two ways out of the client window: saving, where the data are accepted or refused,
 * and closing, where unsaved changes lead to a question. Each test takes its rows from the
 * function with the _data suffix, loads the fixture, opens the window and fills its boxes by name.
 * Answers to the dialogs are queued before the button is pressed, because they are used up during
 * the click. The outcome is then compared in the dialogs shown, in the window's state and in the
 * database.
 */
#include "tests/people/tst_clientes.h"

using namespace pruebasClientes;

// Each refused row breaks a single rule and fills the rest acceptably, so the message points to
// the rule under test.
void TestClientes::validacion_data()
{
    QTest::addColumn<ModoVentana>("modo");
    // 0 is a person and 1 a company; the number also completes the option button's name, as in
    // opt_Tipo_1.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("correo");
    QTest::addColumn<QString>("nombreRepresentante");
    QTest::addColumn<QString>("apellidosRepresentante");
    // Empty when the data are stored.
    QTest::addColumn<QString>("mensaje");
    // Box that must hold the focus after a refusal; empty in the rows that are stored.
    QTest::addColumn<QString>("foco");
    // Tab that must be in front after a refusal: 0 for the client's own boxes, 1 for the
    // representative's.
    QTest::addColumn<int>("pestana");

    const QString escriba = CRLF + QStringLiteral("Por favor, escriba un valor");
    const auto fila
        = [](const char* caso, ModoVentana modo, int tipo, const char* nombre, const char* nif, const char* correo,
             const char* nombreRep, const char* apellidosRep, const QString& mensaje, const char* foco, int pestana) {
              // Values are streamed by position, so their order has to match the addColumn calls
              // above.
              QTest::newRow(caso) << modo << tipo << QString::fromUtf8(nombre) << QString::fromUtf8(nif)
                                  << QString::fromUtf8(correo) << QString::fromUtf8(nombreRep)
                                  << QString::fromUtf8(apellidosRep) << mensaje << QString::fromLatin1(foco) << pestana;
          };

    fila("no name, a person", Alta, 0, "", "1A", "", "", "", "El nombre del cliente es obligatorio." + escriba,
         "txt_Nombre", 0);
    fila("a name of blanks, a company", Modificar, 1, "   ", "B2", "", "Eva", "Ruiz",
         "El nombre de la sociedad es obligatorio." + escriba, "txt_Nombre", 0);
    fila("no NIF, a person", Alta, 0, "Ana", "", "", "", "", "El NIF del cliente es obligatorio." + escriba, "txt_NIF",
         0);
    fila("a NIF of blanks, a company", Alta, 1, "Obras", "  ", "", "Eva", "Ruiz",
         "El NIF del cliente es obligatorio." + escriba, "txt_NIF", 0);
    fila("an address without at sign", Alta, 0, "Ana", "1A", "ana.a.es", "", "",
         "Dirección de correo incorrecta: No contiene la @", "txt_Correo", 0);
    // The only dot, at index 1, lies before the at sign at index 3, so it does not count as the
    // domain's.
    fila("a dot only before the at sign", Modificar, 1, "Obras", "B2", "o.b@obras", "Eva", "Ruiz",
         "Dirección de correo incorrecta: No se ha proporcionado el '.' del dominio", "txt_Correo", 0);
    // The dot at index 5 is the last of six characters: it does follow the at sign, but nothing
    // comes after it.
    fila("the domain's dot last", Alta, 0, "Ana", "1A", "ana@a.", "", "",
         "Dirección de correo incorrecta: No se ha proporcionado el dominio de la dirección (p.ej: '.com')",
         "txt_Correo", 0);
    // Marks how far the check goes: nothing before the at sign and a blank in the domain are
    // accepted, since a dot follows the at sign and a character follows the dot.
    fila("an at sign first, then a dot and more", Alta, 0, "Ana", "1A", "@a .e", "", "", "", "", 0);
    // The address is optional and blanks alone count as none, whereas a name or NIF of blanks is
    // refused as missing.
    fila("an address of blanks", Alta, 0, "Ana", "1A", "   ", "", "", "", "", 0);
    fila("a company without its representative's name", Alta, 1, "Obras", "B2", "", " ", "Ruiz",
         "El nombre del representante es obligatorio." + escriba, "txt_Nombre_Representante", 1);
    fila("a company without its representative's surnames", Modificar, 1, "Obras", "B2", "", "Eva", "",
         "Los apellidos del representante son obligatorios." + escriba, "txt_Apellidos_Representante", 1);
    fila("a person's empty representative is not looked at", Modificar, 0, "Ana", "1A", "", "", "", "", "", 0);
    fila("a complete company", Alta, 1, "Obras", "B2", "o@o.es", "Eva", "Ruiz", "", "", 0);
}

void TestClientes::validacion()
{
    QFETCH(ModoVentana, modo);
    QFETCH(int, tipo);
    QFETCH(QString, nombre);
    QFETCH(QString, nif);
    QFETCH(QString, correo);
    QFETCH(QString, nombreRepresentante);
    QFETCH(QString, apellidosRepresentante);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QFETCH(int, pestana);
    cargarFixture();
    // Taken before the window opens, so a refused save can be shown to have changed no row.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(modo, modo == Alta ? 0 : 2);
    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    control<QLineEdit>(ventana, "txt_Nombre")->setText(nombre);
    control<QLineEdit>(ventana, "txt_NIF")->setText(nif);
    control<QLineEdit>(ventana, "txt_Correo")->setText(correo);
    control<QLineEdit>(ventana, "txt_Nombre_Representante")->setText(nombreRepresentante);
    control<QLineEdit>(ventana, "txt_Apellidos_Representante")->setText(apellidosRepresentante);
    // For a company, a refusal expected on tab 1 starts from tab 0 and the reverse, so the index
    // compared later proves a switch; a person starts on tab 0.
    auto* pestanas = control<QTabWidget>(ventana, "mst_1");
    // The user stands on the other tab of the one the check brings forward.
    pestanas->setCurrentIndex(tipo == 1 ? 1 - pestana : 0);
    auto* cliente = qobject_cast<frmCliente*>(ventana);

    const bool aceptado = mensaje.isEmpty();
    // A fragment is enough here: "correctamente" serves both adding and modifying, and a refusal's
    // full text is compared further down.
    dialogos->expectMessage(Button::Ok, aceptado ? QStringLiteral("correctamente") : mensaje);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    if (aceptado) {
        QCOMPARE(cliente->cancelarCierre(), 0);
        QVERIFY(testsupport::Volcado::de(*m_entorno).lineas() != antes);
        return;
    }
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Exclamation);
    QCOMPARE(pestanas->currentIndex(), pestana);
    // The focus may settle only after pending events have run, so this comparison is retried.
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(ventana, foco));
    QCOMPARE(cliente->cancelarCierre(), 1);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(m_entorno->ventana(Cliente), ventana);
    QCOMPARE(texto(ventana, "txt_Nombre"), nombre);
}

void TestClientes::cierre_data()
{
    // Text for the name box, or a word starting with an asterisk that selects another edit in
    // cierre; empty leaves the window untouched.
    QTest::addColumn<QString>("cambio");
    // None: no question is asked.
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("nombreGuardado");

    QTest::newRow("untouched") << "" << Button::None << true << "Obras SA";
    QTest::newRow("only the letter case") << "OBRAS sa" << Button::None << true << "Obras SA";
    // Real keystrokes that end in the starting value: a change is judged by comparing contents,
    // not by whether a box was touched.
    QTest::newRow("typed and deleted again") << "*borrado" << Button::None << true << "Obras SA";
    // Unlike letter case, a trailing blank counts: nine characters against the stored eight.
    QTest::newRow("a blank added, No") << "Obras SA " << Button::No << true << "Obras SA";
    QTest::newRow("changed, Cancel") << "Obras Nuevas" << Button::Cancel << false << "Obras SA";
    QTest::newRow("changed, Yes") << "Obras Nuevas" << Button::Yes << true << "Obras Nuevas";
    QTest::newRow("only the kind, No") << "*tipo" << Button::No << true << "Obras SA";
    QTest::newRow("only the representation, Cancel") << "*representacion" << Button::Cancel << false << "Obras SA";
    QTest::newRow("only a representative's box, Yes") << "*representante" << Button::Yes << true << "Obras SA";
    QTest::newRow("emptied, Yes refused by the checks") << "*vacio" << Button::Yes << false << "Obras SA";
}

void TestClientes::cierre()
{
    QFETCH(QString, cambio);
    QFETCH(Button, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, nombreGuardado);
    cargarFixture();

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, 2);
    if (cambio == QLatin1String("*tipo")) {
        pulsar(ventana, QStringLiteral("opt_Tipo_0"));
    } else if (cambio == QLatin1String("*borrado")) {
        auto* caja = control<QLineEdit>(ventana, "txt_Fax");
        QTest::keyClicks(caja, QStringLiteral("9"));
        QTest::keyClick(caja, Qt::Key_Backspace);
    } else if (cambio == QLatin1String("*vacio")) {
        control<QLineEdit>(ventana, "txt_Nombre")->clear();
    } else if (cambio == QLatin1String("*representacion")) {
        control<QLineEdit>(ventana, "txt_Representacion")->setText(QStringLiteral("Consejera"));
    } else if (cambio == QLatin1String("*representante")) {
        control<QLineEdit>(ventana, "txt_Movil_Representante")->setText(QStringLiteral("699"));
    } else if (!cambio.isEmpty()) {
        control<QLineEdit>(ventana, "txt_Nombre")->setText(cambio);
    }
    auto* cliente = qobject_cast<frmCliente*>(ventana);
    // Asked before the close button is pressed, so a wrong answer shows up here and not as an
    // unexpected dialog.
    QCOMPARE(cliente->PreguntarGuardarCambios(), respuesta != Button::None);

    // Queued in the order they appear: the closing question first, then the outcome of the save
    // that a Yes starts.
    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta, Pregunta);
    if (cambio == QLatin1String("*vacio"))
        dialogos->expectMessage(Button::Ok, QStringLiteral("El nombre de la sociedad es obligatorio."));
    else if (respuesta == Button::Yes)
        dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(dialogos->verifyAllConsumed());
    if (respuesta != Button::None)
        testsupport::compararPreguntaAlCerrar(dialogos->shown().first());
    QTRY_COMPARE(m_entorno->ventana(Cliente) == nullptr, cerrada);
    const auto fila = m_entorno->consultar(QStringLiteral("SELECT * FROM CLIENTES WHERE Codigo_Cli = 2")).first();
    QCOMPARE(fila.text(QStringLiteral("Nombre_Cli")), nombreGuardado);
    // Stays 1 in every row: the only edit of the kind, "*tipo", is answered No.
    QCOMPARE(fila.value(QStringLiteral("esR")).toInt(), 1);
    // The representative's mobile becomes 699 only when its edit is saved; in the rows where the
    // window stays open it must still be 779.
    if (cambio == QLatin1String("*representante") || !cerrada) {
        const QString movil = m_entorno
                                  ->consultar(QStringLiteral("SELECT TelMovil FROM REPRESENTANTES WHERE "
                                                             "Codigo_Cli = 1"))
                                  .first()
                                  .text(QStringLiteral("TelMovil"));
        QCOMPARE(movil, cerrada ? QStringLiteral("699") : QStringLiteral("779"));
    }
    if (!cerrada)
        QCOMPARE(cliente->PreguntarGuardarCambios(), true);
}
