/*
 * Tests the helpers in procedimiento that windows use to run work, ask questions, close and fix
 * their frame. Each test starts from a temporary program folder with its own ini and session, and
 * with a termination handler that does nothing. Messages go through scripted dialogs, so a test
 * states beforehand what may appear and checks afterwards that it did. Failures are also looked up
 * in the log of the temporary folder.
 */
#include "tests/shell/tst_servicios.h"

#include "base/carpetas.h"
#include "base/finPrograma.h"

using namespace pruebasServicios;

void TestServicios::init()
{
    m_carpeta = std::make_unique<testsupport::TemporaryProgramFolder>("[Opciones]\r\ninicio=1\r\ncopia=0\r\n");
    QVERIFY(m_carpeta->isValid());
    // The folder is set before the session is made on the same path, so both refer to the
    // temporary folder.
    modFunciones::establecerCarpetaPrograma(m_carpeta->path());
    m_sesion = std::make_unique<Sesion>(m_carpeta->path());
    // Ending the program becomes a no-op, so a test that reaches it does not stop the run. The
    // former handler is kept for cleanup().
    m_manejadorAnterior = modFunciones::establecerManejadorTerminar([] {});
}

void TestServicios::cleanup()
{
    // The windows go first, while the harmless handler is still installed and the folder exists,
    // so nothing they do on destruction reaches the real handler.
    m_ventana.reset();
    m_menu.reset();
    modFunciones::establecerManejadorTerminar(m_manejadorAnterior);
    m_carpeta.reset();
}

// Returns the first of two line edits in a window that is shown and active, or null when
// activation does not come in time, so callers must check it. The boxes belong to m_ventana:
// another call or cleanup() destroys them.
QLineEdit* TestServicios::cajaVisible()
{
    m_ventana = std::make_unique<QWidget>();
    auto* caja = new QLineEdit(m_ventana.get());
    auto* otra = new QLineEdit(m_ventana.get());
    otra->setObjectName(QStringLiteral("otra"));
    auto* distribucion = new QVBoxLayout(m_ventana.get());
    distribucion->addWidget(caja);
    distribucion->addWidget(otra);
    m_ventana->resize(300, 80);
    m_ventana->show();
    m_ventana->activateWindow();
    return QTest::qWaitForWindowActive(m_ventana.get()) ? caja : nullptr;
}

// The icon guide.

void TestServicios::ejecutarProcedimiento_data()
{
    QTest::addColumn<bool>("falla");
    QTest::newRow("the work ends normally") << false;
    QTest::newRow("the work throws") << true;
}

void TestServicios::ejecutarProcedimiento()
{
    QFETCH(bool, falla);

    // In the normal case no message is queued, so one that appeared unexpectedly would fail the
    // test.
    ScopedDialogs dialogos;
    if (falla)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Fallo de prueba"));
    bool terminado = false;
    const bool resultado
        = procedimiento::ejecutar(QStringLiteral("frmPrueba"), QStringLiteral("cmd_Probar_Click"), [&] {
              if (falla)
                  throw platform::Error(5, QStringLiteral("Fallo de prueba"));
              terminado = true;
          });
    // ejecutar() does not let the error out: it shows and logs it and returns false, and the
    // caller learns of the failure only from that result.
    QCOMPARE(resultado, !falla);
    QCOMPARE(terminado, !falla);
    QVERIFY(dialogos->verifyAllConsumed());
    const QString log = leerLog(*m_carpeta);
    // The log names the window and the procedure after a failure, and neither of them when the
    // work ends normally.
    QCOMPARE(log.contains(QStringLiteral("frmPrueba")), falla);
    QCOMPARE(log.contains(QStringLiteral("cmd_Probar_Click")), falla);
}

void TestServicios::pregunta_data()
{
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("si");
    QTest::newRow("Yes") << Button::Yes << true;
    QTest::newRow("No") << Button::No << false;
}

void TestServicios::pregunta()
{
    QFETCH(Button, respuesta);
    QFETCH(bool, si);

    ScopedDialogs dialogos;
    dialogos->expectMessage(respuesta);
    // Yes gives true and No gives false.
    QCOMPARE(procedimiento::pregunta(QStringLiteral("¿Seguro?")), si);
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::ui::Message& mostrado = dialogos->shown().first();
    QCOMPARE(mostrado.title, QStringLiteral("Pregunta"));
    QCOMPARE(mostrado.icon, platform::ui::Icon::Question);
    QCOMPARE(mostrado.buttons, platform::ui::Buttons::YesNo);
}

void TestServicios::cerrarVentana_data()
{
    QTest::addColumn<bool>("enArea");
    QTest::addColumn<bool>("aceptar");
    QTest::newRow("child window that closes") << true << true;
    QTest::newRow("child window whose check refuses") << true << false;
    QTest::newRow("window of its own that closes") << false << true;
    QTest::newRow("window of its own whose check refuses") << false << false;
}

void TestServicios::cerrarVentana()
{
    QFETCH(bool, enArea);
    QFETCH(bool, aceptar);

    QMdiArea area;
    auto ventana = std::make_unique<VentanaConCierre>(aceptar);
    QPointer<QWidget> cerrada = ventana.get();
    QPointer<QMdiSubWindow> marco;
    if (enArea) {
        // The area takes ownership together with the new frame, hence release(). A window of its
        // own stays with the unique_ptr.
        marco = area.addSubWindow(ventana.release());
        marco->show();
    } else {
        ventana->show();
    }
    QCOMPARE(procedimiento::cerrarVentana(cerrada), aceptar);
    // A child window leaves the client area with its frame.
    const bool abierta = enArea ? marco && !marco->isHidden() : !cerrada->isHidden();
    QCOMPARE(abierta, !aceptar);
    // A null window counts as closed, so callers need no check of their own.
    QVERIFY(procedimiento::cerrarVentana(nullptr));
}

void TestServicios::fijarMarco_data()
{
    QTest::addColumn<procedimiento::Marco>("marco");
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<bool>("minimizar");
    QTest::newRow("without maximise, size given") << procedimiento::Marco::SinMaximizar << QSize(400, 300) << true;
    // An empty QSize asks for the window's own size hint.
    QTest::newRow("tool frame, size hint") << procedimiento::Marco::Herramienta << QSize() << false;
}

void TestServicios::fijarMarco()
{
    QFETCH(procedimiento::Marco, marco);
    QFETCH(QSize, tamano);
    QFETCH(bool, minimizar);

    QMdiArea area;
    auto ventana = std::make_unique<QWidget>();
    auto* disposicion = new QVBoxLayout(ventana.get());
    disposicion->addWidget(new QPushButton(QStringLiteral("Botón"), ventana.get()));
    // Comes before the window enters the area, because the subwindow takes over the flags the
    // widget has at that moment.
    procedimiento::fijarMarco(*ventana, marco, tamano);
    // Each dimension is raised to the minimum hint where needed, so a given size too small for the
    // contents is not used as it is. Equal minimum and maximum then make the size fixed.
    const QSize esperado = (tamano.isEmpty() ? ventana->sizeHint() : tamano).expandedTo(ventana->minimumSizeHint());
    QCOMPARE(ventana->minimumSize(), esperado);
    QCOMPARE(ventana->maximumSize(), esperado);

    QMdiSubWindow* sub = area.addSubWindow(ventana.release());
    const Qt::WindowFlags botones = sub->windowFlags();
    QVERIFY(botones.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!botones.testFlag(Qt::WindowMaximizeButtonHint));
    // Only the frame without maximise keeps its minimise button; the tool frame has neither.
    QCOMPARE(botones.testFlag(Qt::WindowMinimizeButtonHint), minimizar);
    // Without its system menu the style would draw the frame with no close button.
    QVERIFY(botones.testFlag(Qt::WindowSystemMenuHint));
}

// Supplies main() with a QApplication, which the widgets need before they can be created.
QTEST_MAIN(TestServicios)
