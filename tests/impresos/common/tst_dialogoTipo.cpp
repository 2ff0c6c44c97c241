/*
 * Drives DialogoTipo as a user would, inside a real frmMenu window: it marks options, clicks the
 * buttons, presses keys and looks at what reaches the owner. Before each test, init builds a
 * program folder, a session, the menu and an owner window, in that order, and cleanup takes the
 * menu down again. The owner opens the chooser with a callback that stores the index accepted, so
 * a test can tell an accepted choice from a cancelled one. Whether the chooser is still open is
 * asked of the menu's window manager by the window's name.
 */
#include "base/carpetas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "impresos/common/dialogoTipo.h"
#include "shell/frmMenu.h"
#include "tests/support/gui.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::marcar;
using testsupport::ScopedDialogs;

namespace {

// The third text is the stem of the option names: the buttons are found as opt_Color_0,
// opt_Color_1 and opt_Color_2, in the order of the list.
const DialogoTipo::Definicion Colores {
    u"frmSeleccionarColor"_s, u"Seleccione el color"_s, u"opt_Color"_s, {u"Rojo"_s, u"Verde"_s, u"Azul"_s}};

// A window in the client area that opens the chooser and remembers what it was handed.
class Propietario : public QWidget
{
public:
    // Stays empty until the callback runs, so an accepted first option, 0, differs from no choice
    // at all.
    std::optional<int> elegido;
    bool fallar = false;

    DialogoTipo* abrirDialogo()
    {
        // The callback holds a bare pointer to this window, so it may run only while the window
        // exists; the chooser closing with its owner keeps to that.
        return DialogoTipo::mostrar(this, Colores, [this](int indice) {
            // Throwing before the assignment leaves elegido empty, which is how the failure test
            // sees that nothing was handed over.
            if (fallar)
                throw platform::Error(platform::errors::DatabaseCommand, u"sin lista"_s);
            elegido = indice;
        });
    }
};

} // namespace

// Each test works through m_propietario, which opens the chooser, and abierto(), which finds it
// again.
class tst_DialogoTipo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlesYTeclado();
    void aceptarEntregaLaOpcion_data();
    void aceptarEntregaLaOpcion();
    void cadaAperturaEmpiezaEnLaPrimera();
    void mostrarDeNuevoLoTraeAlFrente();
    void introYEscapeNoResponden_data();
    void introYEscapeNoResponden();
    void seCierraConSuPropietario();
    void unFalloAlAceptarLoDejaAbierto();

private:
    // Gives null when no window of that name is open, so it serves both as a lookup and as the
    // test for closed.
    DialogoTipo* abierto() const { return qobject_cast<DialogoTipo*>(m_menu->gestorVentanas().buscar(Colores.nombre)); }
    QRadioButton* opcion(DialogoTipo* dialogo, int indice) const
    {
        return dialogo->findChild<QRadioButton*>(u"opt_Color_%1"_s.arg(indice));
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // menu goes before the session it refers to.
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_programa;
    std::unique_ptr<Sesion> m_sesion;
    std::unique_ptr<frmMenu> m_menu;
    // The window manager takes the owner window over, so this only watches it and turns null when
    // the window is deleted.
    QPointer<Propietario> m_propietario;
};

void tst_DialogoTipo::init()
{
    m_programa = std::make_unique<testsupport::TemporaryProgramFolder>();
    // The folder is set before the session and the menu are created, so both start with it in
    // place.
    modFunciones::establecerCarpetaPrograma(m_programa->path());
    m_sesion = std::make_unique<Sesion>(m_programa->path());
    m_menu = std::make_unique<frmMenu>(*m_sesion);
    m_menu->resize(800, 600);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    auto propietario = std::make_unique<Propietario>();
    propietario->setObjectName(u"frmPropietario"_s);
    // The pointer is kept before the move, which leaves the local unique_ptr empty.
    m_propietario = propietario.get();
    m_menu->gestorVentanas().mostrar(std::move(propietario));
}

void tst_DialogoTipo::cleanup()
{
    // The menu and its windows go first, while the session and the folder they were built on still
    // exist.
    m_menu.reset();
    m_programa.reset();
}

void tst_DialogoTipo::controlesYTeclado()
{
    DialogoTipo* dialogo = m_propietario->abrirDialogo();
    QVERIFY(dialogo);
    QCOMPARE(dialogo->objectName(), Colores.nombre);
    QCOMPARE(dialogo->windowTitle(), QString());
    auto* marco = dialogo->findChild<QGroupBox*>(u"fra_1"_s);
    QVERIFY(marco);
    QCOMPARE(marco->title(), Colores.tituloMarco);
    for (int i = 0; i < Colores.opciones.size(); ++i) {
        QRadioButton* boton = opcion(dialogo, i);
        QVERIFY2(boton, qPrintable(u"opt_Color_%1"_s.arg(i)));
        QCOMPARE(boton->text(), Colores.opciones.at(i));
    }
    auto* aceptar = dialogo->findChild<QPushButton*>(u"cmd_Seleccionar"_s);
    auto* cancelar = dialogo->findChild<QPushButton*>(u"cmd_Cerrar"_s);
    QVERIFY(aceptar && cancelar);
    QCOMPARE(aceptar->text(), u"&Aceptar"_s);
    QCOMPARE(cancelar->text(), u"&Cancelar"_s);
    // Keyboard order: options, Aceptar, Cancelar.
    QCOMPARE(opcion(dialogo, 0)->nextInFocusChain(), opcion(dialogo, 1));
    QCOMPARE(opcion(dialogo, 2)->nextInFocusChain(), aceptar);
    QCOMPARE(aceptar->nextInFocusChain(), cancelar);
    // A window shown in the client area has its QMdiSubWindow frame as parent, and the maximize
    // and minimize buttons belong to that frame.
    auto* marcoMdi = qobject_cast<QMdiSubWindow*>(dialogo->parentWidget());
    QVERIFY(marcoMdi);
    QVERIFY(!(marcoMdi->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(marcoMdi->windowFlags() & Qt::WindowMinimizeButtonHint));
}

void tst_DialogoTipo::aceptarEntregaLaOpcion_data()
{
    QTest::addColumn<int>("marcada");
    // -1 means that no option is clicked, which leaves the one marked on opening.
    QTest::newRow("untouched gives the first") << -1;
    QTest::newRow("middle option") << 1;
    QTest::newRow("last option") << 2;
}

void tst_DialogoTipo::aceptarEntregaLaOpcion()
{
    QFETCH(int, marcada);
    DialogoTipo* dialogo = m_propietario->abrirDialogo();
    if (marcada >= 0)
        marcar(opcion(dialogo, marcada));
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cmd_Seleccionar"_s), Qt::LeftButton);
    // qMax turns the -1 of the untouched case into 0, the first option; 1 and 2 are expected as
    // they are.
    QCOMPARE(m_propietario->elegido, std::optional<int>(qMax(marcada, 0)));
    // The close may finish only once events are processed, so the check is retried instead of made
    // once.
    QTRY_VERIFY(!abierto());
}

// The last option is marked and then cancelled, so a chooser that remembered it would reopen on 2
// instead of 0.
void tst_DialogoTipo::cadaAperturaEmpiezaEnLaPrimera()
{
    DialogoTipo* dialogo = m_propietario->abrirDialogo();
    marcar(opcion(dialogo, 2));
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cmd_Cerrar"_s), Qt::LeftButton);
    QTRY_VERIFY(!abierto());
    QCOMPARE(m_propietario->elegido, std::nullopt);

    dialogo = m_propietario->abrirDialogo();
    QVERIFY(opcion(dialogo, 0)->isChecked());
    QCOMPARE(dialogo->seleccion(), 0);
}

void tst_DialogoTipo::mostrarDeNuevoLoTraeAlFrente()
{
    DialogoTipo* dialogo = m_propietario->abrirDialogo();
    // Marking an option other than the first tells the same chooser brought forward, still on 1,
    // from a new one, which would start on 0.
    marcar(opcion(dialogo, 1));
    // The owner is made the active window first; otherwise the chooser would already be in front
    // and the last check would prove nothing.
    m_menu->gestorVentanas().area().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_propietario->parentWidget()));

    QCOMPARE(m_propietario->abrirDialogo(), dialogo);
    QCOMPARE(dialogo->seleccion(), 1);
    QCOMPARE(m_menu->gestorVentanas().area().activeSubWindow()->widget(), dialogo);
}

void tst_DialogoTipo::introYEscapeNoResponden_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<int>("tecla");
    // Qt gives the main Enter key and the keypad one different codes, so each has a row.
    QTest::newRow("Enter on Aceptar") << u"cmd_Seleccionar"_s << int(Qt::Key_Return);
    QTest::newRow("keypad Enter on Aceptar") << u"cmd_Seleccionar"_s << int(Qt::Key_Enter);
    QTest::newRow("Escape on Aceptar") << u"cmd_Seleccionar"_s << int(Qt::Key_Escape);
    QTest::newRow("Enter on Cancelar") << u"cmd_Cerrar"_s << int(Qt::Key_Return);
    QTest::newRow("Escape on Cancelar") << u"cmd_Cerrar"_s << int(Qt::Key_Escape);
}

void tst_DialogoTipo::introYEscapeNoResponden()
{
    QFETCH(QString, boton);
    QFETCH(int, tecla);
    DialogoTipo* dialogo = m_propietario->abrirDialogo();
    auto* control = dialogo->findChild<QPushButton*>(boton);
    control->setFocus();
    QTest::keyClick(control, Qt::Key(tecla));
    // Lets a close that was only queued take place, so that the check below would notice it.
    QCoreApplication::processEvents();
    QCOMPARE(abierto(), dialogo);
    QCOMPARE(m_propietario->elegido, std::nullopt);
}

void tst_DialogoTipo::seCierraConSuPropietario()
{
    // A QPointer turns null when the chooser is deleted, so the test can wait for that without
    // touching a dead object.
    QPointer<DialogoTipo> dialogo = m_propietario->abrirDialogo();
    QVERIFY(procedimiento::cerrarVentana(m_propietario));
    QTRY_VERIFY(!dialogo);
    QVERIFY(!abierto());
}

void tst_DialogoTipo::unFalloAlAceptarLoDejaAbierto()
{
    ScopedDialogs dialogos;
    // The answer is prepared before the click, because the message appears while the click is
    // being handled.
    dialogos->expectMessage(Button::Ok, u"sin lista"_s);
    m_propietario->fallar = true;
    DialogoTipo* dialogo = m_propietario->abrirDialogo();
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cmd_Seleccionar"_s), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(abierto(), dialogo);
    // After the failed callback the chooser is still open and the owner has received no index, so
    // the user can accept again or cancel.
    QCOMPARE(m_propietario->elegido, std::nullopt);
}

QTEST_MAIN(tst_DialogoTipo)
#include "tst_dialogoTipo.moc"
