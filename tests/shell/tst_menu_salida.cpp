/*
 * Closes the main window by its different routes and checks what follows. The child windows are
 * asked first and a refusal there stops the exit; then comes the question whether to leave, and
 * after Yes the copia value of the ini decides between ending the program, offering the backup and
 * merely closing the window. Further tests check how GestorVentanas centres, reuses and forgets
 * child windows. Dialogs are scripted, so the expected messages are queued before the closing
 * starts, and an ending of the program is counted in m_terminaciones while the test runs on.
 */
#include "base/sesion.h"
#include "tests/shell/tst_menu.h"

using namespace pruebasMenu;

void TestMenu::exitPath_data()
{
    // Either "close", for closing the window directly, or the name of the action to trigger.
    QTest::addColumn<QString>("via");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Button>("respuesta");
    // Whether a backup opener is installed in the menu. With copia=1 it decides between offering
    // the backup and ending the program at once.
    QTest::addColumn<bool>("conCopia");
    QTest::addColumn<bool>("sigueAbierta");
    QTest::addColumn<bool>("termina");
    QTest::addColumn<bool>("ofreceCopia");
    QTest::addColumn<bool>("error");

    const QByteArray copia1 = "[Opciones]\r\ncopia=1\r\n";
    QTest::newRow("No keeps the window") << "close" << IniCopia0 << Button::No << true << true << false << false
                                         << false;
    QTest::newRow("No from the Salir entry")
        << "mnu_Salir" << IniCopia0 << Button::No << true << true << false << false << false;
    QTest::newRow("No from tool button 12")
        << "tlb_Menu_12" << IniCopia0 << Button::No << true << true << false << false << false;
    QTest::newRow("Yes, copia 0 ends the program")
        << "close" << IniCopia0 << Button::Yes << true << false << true << false << false;
    QTest::newRow("Yes, copia 0 from tool button 12")
        << "tlb_Menu_12" << IniCopia0 << Button::Yes << true << false << true << false << false;
    // Offering the backup leaves the main window open and does not end the program.
    QTest::newRow("Yes, copia 1 offers the backup")
        << "mnu_Salir" << copia1 << Button::Yes << true << true << false << true << false;
    QTest::newRow("Yes, copia 1 with no backup window yet ends the program")
        << "close" << copia1 << Button::Yes << false << false << true << false << false;
    // A number other than 0 and 1 counts as valid: no error is shown, but neither the ending nor
    // the backup follows.
    QTest::newRow("Yes, another number only closes the window")
        << "close" << QByteArray("[Opciones]\r\ncopia=5\r\n") << Button::Yes << true << false << false << false
        << false;
    QTest::newRow("Yes, copia missing") << "close" << QByteArray("[Opciones]\r\ninicio=1\r\n") << Button::Yes << true
                                        << false << false << false << true;
    // An unreadable value is reported and logged under MDIForm_Unload, yet the window still
    // closes, without ending the program.
    QTest::newRow("Yes, copia not a number") << "close" << QByteArray("[Opciones]\r\ncopia=sí\r\n") << Button::Yes
                                             << true << false << false << false << true;
}

void TestMenu::exitPath()
{
    QFETCH(QString, via);
    QFETCH(QByteArray, ini);
    QFETCH(Button, respuesta);
    QFETCH(bool, conCopia);
    QFETCH(bool, sigueAbierta);
    QFETCH(bool, termina);
    QFETCH(bool, ofreceCopia);
    QFETCH(bool, error);

    QVERIFY(m_carpeta->writeIni(ini));
    QFile baseDatos(m_carpeta->filePath(QStringLiteral("Usuarios.qst")));
    // Opening for writing creates the file, empty, so that the connection below has a database in
    // this test's own folder. An open connection is needed to see afterwards whether the exit
    // closed it.
    QVERIFY(baseDatos.open(QIODevice::WriteOnly));
    baseDatos.close();
    m_sesion->conexion().open(platform::db::connectionStringFor(baseDatos.fileName()));
    QList<bool> copias;
    // Records the argument of each call, so the list shows both how often the backup was offered
    // and with which value.
    if (conCopia)
        m_menu->establecerAbridorCopia([&copias](bool salir) { copias.append(salir); });
    // The manager takes ownership of the window. The QPointer turns null when the window is
    // destroyed, so it can be checked later without touching a deleted object.
    QPointer<QWidget> hijo = new QWidget;
    m_menu->gestorVentanas().mostrar(std::unique_ptr<QWidget>(hijo.data()));

    ScopedDialogs dialogos;
    // The script is consumed in order: the question comes first and the error message, if there is
    // one, after the answer.
    dialogos->expectMessage(respuesta, QStringLiteral("¿Desea salir del programa?"));
    if (error)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: MDIForm_Unload"));
    if (via == QLatin1String("close"))
        m_menu->close();
    else
        QVERIFY(triggerAction(m_menu.get(), via));

    QVERIFY(dialogos->verifyAllConsumed());
    const platform::ui::Message& pregunta = dialogos->shown().at(0);
    QCOMPARE(pregunta.title, QStringLiteral("Pregunta"));
    QCOMPARE(pregunta.buttons, platform::ui::Buttons::YesNo);
    QCOMPARE(pregunta.icon, platform::ui::Icon::Question);
    // No is the default, so pressing Enter by mistake keeps the program running.
    QCOMPARE(pregunta.defaultButton, Button::No);
    // The child windows closed before the question, whatever the answer.
    QTRY_VERIFY(hijo.isNull());
    QCOMPARE(m_menu->isVisible(), sigueAbierta);
    // Exactly one ending: a route that ended the program twice would fail here too.
    QCOMPARE(m_terminaciones, termina ? 1 : 0);
    // Only the end of the program closes the shared connection explicitly.
    QCOMPARE(m_sesion->conexion().isOpen(), !termina);
    // The opener must be called once with true when the backup is offered, and not at all
    // otherwise.
    QCOMPARE(copias, ofreceCopia ? QList<bool> {true} : QList<bool> {});
    if (error) {
        QFile log(m_carpeta->filePath(QStringLiteral("Logs/Log.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Procedimiento: MDIForm_Unload")));
    }
}

void TestMenu::childRefusingToCloseStopsTheExit()
{
    // The plain pointer stays valid after the closing attempt only because this window refuses and
    // so is not destroyed.
    auto* seNiega = new VentanaQueSeNiega;
    QPointer<QWidget> despues = new QWidget;
    // The order matters: the refusing window is shown first, so the one after it can prove that
    // the closing stopped there.
    m_menu->gestorVentanas().mostrar(std::unique_ptr<QWidget>(seNiega));
    m_menu->gestorVentanas().mostrar(std::unique_ptr<QWidget>(despues.data()));

    // No question: the scripted service fails the test on any message.
    ScopedDialogs dialogos;
    QVERIFY(!m_menu->close());

    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(m_menu->isVisible());
    QCOMPARE(seNiega->intentos, 1);
    // The parent is the subwindow frame, which must stay visible along with its content.
    QVERIFY(!seNiega->parentWidget()->isHidden());
    // The exit stopped at the refusal: the windows after it were not asked.
    QVERIFY(!despues.isNull());
    QVERIFY(!despues->isHidden());
    QCOMPARE(m_terminaciones, 0);
}

void TestMenu::childEndingTheProgramSkipsTheQuestion()
{
    m_menu->gestorVentanas().mostrar(std::make_unique<VentanaQueTermina>());

    // No question: the scripted service fails the test on any message.
    ScopedDialogs dialogos;
    // Closing succeeds without an answer from the user, because the child has already ended the
    // program by the time the question would come.
    QVERIFY(m_menu->close());

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(!m_menu->isVisible());
}

void TestMenu::childWindowFollowsTheClientAreaUntilMoved()
{
    GestorVentanas& gestor = m_menu->gestorVentanas();
    const auto crear = [] {
        auto ventana = std::make_unique<QWidget>();
        ventana->resize(300, 200);
        return ventana;
    };
    // abrirOActivar() returns the content widget; its parent is the QMdiSubWindow that has the
    // position.
    auto* centrada
        = qobject_cast<QMdiSubWindow*>(gestor.abrirOActivar(QStringLiteral("frmCentrada"), crear)->parentWidget());
    auto* movida
        = qobject_cast<QMdiSubWindow*>(gestor.abrirOActivar(QStringLiteral("frmMovida"), crear)->parentWidget());
    QVERIFY(centrada && movida);
    // Moving the window takes it out of the automatic centring, so it must keep (10, 20) after the
    // resize.
    movida->move(10, 20);

    // A window opened before the main window reached its size (a settings window shown at
    // start-up, before the desktop maximises the main window) ends up centred in the final area.
    m_menu->resize(1400, 1000);
    // Reads the viewport again on each call, so the repeated check follows the size as it changes.
    const auto enCentro = [&gestor, centrada] {
        const QSize cliente = gestor.area().viewport()->size();
        return centrada->pos()
            == QPoint((cliente.width() - centrada->width()) / 2, (cliente.height() - centrada->height()) / 2);
    };
    // Waits for the new size first. Before the resize arrives the window is still centred in the
    // old area, and the next check could pass too early.
    QTRY_VERIFY(gestor.area().viewport()->width() > 1200);
    QTRY_VERIFY(enCentro());
    QCOMPARE(movida->pos(), QPoint(10, 20));
}

void TestMenu::childWindowIsCentredAndReused()
{
    GestorVentanas& gestor = m_menu->gestorVentanas();
    // Counts the calls of the factory, which must run only when no window of that name is open.
    int creadas = 0;
    const auto crear = [&creadas] {
        ++creadas;
        auto ventana = std::make_unique<QWidget>();
        ventana->resize(300, 200);
        return ventana;
    };
    QWidget* primera = gestor.abrirOActivar(QStringLiteral("frmPrueba"), crear);
    QCOMPARE(primera->objectName(), QStringLiteral("frmPrueba"));
    auto* sub = qobject_cast<QMdiSubWindow*>(primera->parentWidget());
    QVERIFY(sub);
    QCOMPARE(primera->size(), QSize(300, 200));
    const QSize cliente = gestor.area().viewport()->size();
    QCOMPARE(sub->pos(), QPoint((cliente.width() - sub->width()) / 2, (cliente.height() - sub->height()) / 2));

    // A second opening brings the same window forward.
    primera->setProperty("estado", 7);
    QWidget* segunda = gestor.abrirOActivar(QStringLiteral("frmPrueba"), crear);
    QCOMPARE(segunda, primera);
    QCOMPARE(creadas, 1);
    QCOMPARE(segunda->property("estado").toInt(), 7);

    // Once closed it is no longer open, and the next opening creates a new one.
    QVERIFY(sub->close());
    // The name must be free as soon as close() returns, without a turn of the event loop, or an
    // immediate reopening would get the closing window back.
    QCOMPARE(gestor.buscar(QStringLiteral("frmPrueba")), nullptr);
    gestor.abrirOActivar(QStringLiteral("frmPrueba"), crear);
    QCOMPARE(creadas, 2);

    // Halves are cut: (1000 - 301) / 2 = 349 and (700 - 201) / 2 = 249.
    QCOMPARE(GestorVentanas::posicionCentrada(QSize(1000, 700), QSize(301, 201)), QPoint(349, 249));
    // A window larger than the client area never has its title bar above or left of it.
    QCOMPARE(GestorVentanas::posicionCentrada(QSize(200, 100), QSize(301, 201)), QPoint(0, 0));
}
