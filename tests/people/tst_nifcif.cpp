/*
 * Drives the frmValidarNIFCIF dialog through its static solicitar call. A test shows a window with
 * a txt_NIF box, solicitar ties the dialog to that box, and a press of cmd_Validar or cmd_Cerrar
 * does the rest. Answers to messages are scripted through ScopedDialogs before the press that
 * raises them; the results are then read from the box, the dialog and the messages shown.
 * dialogo() looks the dialog up by window name at every call, so it gives null once the dialog has
 * gone.
 */
#include "people/frmValidarNIFCIF.h"
#include "shell/frmMenu.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using platform::ui::Button;
using testsupport::pulsar;
using testsupport::ScopedDialogs;

// Makes the optional known to Qt's meta-type system, because the data table holds it as a column
// and QFETCH reads it back.
Q_DECLARE_METATYPE(std::optional<frmValidarNIFCIF::Opcion>)

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A window with a NIF box, as the person windows and the settings window have.
std::unique_ptr<QWidget> ventanaConNIF(const QString& nif)
{
    auto ventana = std::make_unique<QWidget>();
    // The box is a child of the window and dies with it, which llamanteCerrado uses to take the
    // dialog's target away.
    auto* caja = new QLineEdit(nif, ventana.get());
    caja->setObjectName(QStringLiteral("txt_NIF"));
    (new QVBoxLayout(ventana.get()))->addWidget(caja);
    return ventana;
}

} // namespace

// The NIF/CIF check: what it proposes for identity numbers, foreigners' numbers and company codes,
// when it writes back, and how one dialog serves several callers.
class TestValidarNIFCIF : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestValidarNIFCIF()
        : SuiteConPrograma(opcionesPersonas)
    { }

private slots:
    void comprobacion_data();
    void comprobacion();
    void textoDeLaPregunta();
    void identificadorVacio();
    void cancelar();
    void segundaPeticionConElDialogoAbierto();
    void llamanteCerrado();

private:
    QLineEdit* caja(const QString& nombreVentana, const QString& nif);
    frmValidarNIFCIF* dialogo();
};

QLineEdit* TestValidarNIFCIF::caja(const QString& nombreVentana, const QString& nif)
{
    QWidget* ventana = m_entorno->mostrarSustituto(ventanaConNIF(nif), nombreVentana);
    return ventana->findChild<QLineEdit*>(QStringLiteral("txt_NIF"));
}

frmValidarNIFCIF* TestValidarNIFCIF::dialogo()
{
    return qobject_cast<frmValidarNIFCIF*>(m_entorno->ventana(QStringLiteral("frmValidarNIFCIF")));
}

void TestValidarNIFCIF::comprobacion_data()
{
    // The values of a row are streamed in the order in which the columns are added here, so a new
    // column needs a value at the same place in every row.
    QTest::addColumn<QString>("identificador");
    QTest::addColumn<std::optional<frmValidarNIFCIF::Opcion>>("opcion");
    // The answer to the offer of a corrected NIF; None when none is made.
    QTest::addColumn<Button>("respuesta");
    // A fragment of the one message shown.
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("cajaDespues");
    // True where no check could be made: no option chosen, no digits, or more than nine of them. A
    // CIF found wrong still closes the dialog.
    QTest::addColumn<bool>("sigueAbierto");

    using O = std::optional<frmValidarNIFCIF::Opcion>;
    const O nif = frmValidarNIFCIF::NIF;
    const O cif = frmValidarNIFCIF::CIF;
    const QString correcto = QStringLiteral("El NIF es correcto");
    const auto seria = [](const char* valor) {
        return QStringLiteral("El NIF correcto sería ") + QLatin1String(valor);
    };

    // 12345678 leaves 14 when divided by 23, and position 14, counted from 0, in the control
    // letters TRWAGMYFPDXBNJZSQVHLCKE is Z.
    QTest::newRow("DNI with its letter") << "12345678Z" << nif << Button::None << correcto << "12345678Z" << false;
    QTest::newRow("DNI with its letter in lower case")
        << " 12345678z " << nif << Button::None << correcto << " 12345678z " << false;
    QTest::newRow("DNI without letter, accepted")
        << "12345678" << nif << Button::Yes << seria("12345678Z") << "12345678Z" << false;
    // Refusing leaves the box as it was, but the dialog closes all the same.
    QTest::newRow("DNI without letter, refused")
        << "12345678" << nif << Button::No << seria("12345678Z") << "12345678" << false;
    QTest::newRow("DNI with a wrong letter")
        << "12345678A" << nif << Button::Yes << seria("12345678Z") << "12345678Z" << false;
    // 123 = 5 × 23 + 8, which gives P. The proposal is not padded with zeros.
    QTest::newRow("DNI of few digits") << "123" << nif << Button::Yes << seria("123P") << "123P" << false;
    QTest::newRow("other letters and hyphens are dropped")
        << "B-12345678-A" << nif << Button::Yes << seria("12345678Z") << "12345678Z" << false;
    QTest::newRow("NIE X with its letter") << "X1234567L" << nif << Button::None << correcto << "X1234567L" << false;
    QTest::newRow("NIE X with hyphens and its letter")
        << "X-1234567-L" << nif << Button::None << correcto << "X-1234567-L" << false;
    // The first letter of a NIE counts as a digit, X as 0, Y as 1 and Z as 2. Here 11234567 leaves
    // 10, so the letter is X.
    QTest::newRow("NIE Y without letter")
        << "Y1234567" << nif << Button::Yes << seria("Y1234567X") << "Y1234567X" << false;
    QTest::newRow("NIE Z with a wrong letter, in lower case")
        << "z1234567a" << nif << Button::Yes << seria("Z1234567R") << "Z1234567R" << false;
    // The 1 for Y goes before all eight digits: 112345678 leaves 16, which is Q. Adding 10000000
    // instead would give 22345678, remainder 5 and the letter M.
    QTest::newRow("NIE of eight digits") << "Y12345678" << nif << Button::Yes << seria("Y12345678Q") << "Y12345678Q"
                                         << false;
    // The number is above the limit of nine digits. The + binds tighter than <<, so the joined
    // pieces arrive as one column.
    QTest::newRow("ten digits") << "1234567890" << nif << Button::None
                                << "El mayor valor de DNI admitido es 999999999. " + CRLF
            + " Por favor, revise el valor introducido"
                                << "1234567890" << true;
    QTest::newRow("no digit") << "ABC" << nif << Button::None
                              << "El DNI obtenido no es numérico. " + CRLF + " Por favor, inténtelo de nuevo"
                              << "ABC" << true;
    // The control digit of 1234567: even positions add 2+4+6 = 12; odd ones, doubled and their
    // digits summed, add 2+6+1+5 = 14. The total of 26 needs 4 to reach 30.
    QTest::newRow("CIF without hyphen") << "b12345674" << cif << Button::None << "El CIF es correcto"
                                        << "b12345674" << false;
    QTest::newRow("CIF with hyphen") << "B-12345674" << cif << Button::None << "El CIF es correcto"
                                     << "B-12345674" << false;
    QTest::newRow("CIF with a wrong control character")
        << "B12345670" << cif << Button::None << "Aparece '0' y debería ser '4' ó 'D'"
        << "B12345670" << false;
    QTest::newRow("CIF of a wrong length") << "B1234" << cif << Button::None << "La longitud del CIF no es válida"
                                           << "B1234" << false;
    QTest::newRow("no option chosen") << "12345678Z" << O() << Button::None
                                      << "Por favor, seleccione el tipo de identificador: NIF o CIF"
                                      << "12345678Z" << true;
}

void TestValidarNIFCIF::comprobacion()
{
    QFETCH(QString, identificador);
    QFETCH(std::optional<frmValidarNIFCIF::Opcion>, opcion);
    QFETCH(Button, respuesta);
    QFETCH(QString, mensaje);
    QFETCH(QString, cajaDespues);
    QFETCH(bool, sigueAbierto);

    QLineEdit* nif = caja(QStringLiteral("frmCliente"), identificador);
    frmValidarNIFCIF::solicitar(nif, opcion);
    QPointer<frmValidarNIFCIF> abierto = dialogo();
    QVERIFY(abierto);
    QCOMPARE(abierto->lbl_Identificador->text(), identificador.trimmed().toUpper());
    // An empty optional is equal to neither value, so the row without an option expects both
    // buttons to be clear.
    QCOMPARE(abierto->opt_Identificador_0->isChecked(), opcion == frmValidarNIFCIF::NIF);
    QCOMPARE(abierto->opt_Identificador_1->isChecked(), opcion == frmValidarNIFCIF::CIF);

    ScopedDialogs dialogos;
    // None marks the rows without a question. Their message is a plain notice, which is answered
    // with Ok.
    dialogos->expectMessage(respuesta == Button::None ? Button::Ok : respuesta, mensaje);
    pulsar(abierto, QStringLiteral("cmd_Validar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(nif->text(), cajaDespues);
    if (sigueAbierto) {
        QCOMPARE(dialogo(), abierto.data());
        QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    } else {
        // Retried while events run, as the dialog need not be gone when the press returns.
        QTRY_VERIFY(!dialogo());
    }
}

void TestValidarNIFCIF::textoDeLaPregunta()
{
    QLineEdit* nif = caja(QStringLiteral("frmArquitecto"), QStringLiteral("x-1234567"));
    frmValidarNIFCIF::solicitar(nif, frmValidarNIFCIF::NIF);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::No);
    pulsar(dialogo(), QStringLiteral("cmd_Validar"));
    QVERIFY(dialogos->verifyAllConsumed());
    const auto& pregunta = dialogos->shown().first();
    QCOMPARE(pregunta.text,
             QStringLiteral("La letra del NIF proporcionado no coincide con la que debería aparecer.") + CRLF
                 + QStringLiteral("El NIF correcto sería X1234567L") + CRLF + CRLF
                 + QStringLiteral(" ¿Desea sustituir el valor original X-1234567 por este nuevo?"));
    QCOMPARE(pregunta.title, QStringLiteral("Pregunta"));
    QCOMPARE(pregunta.buttons, platform::ui::Buttons::YesNo);
    QCOMPARE(pregunta.icon, platform::ui::Icon::Question);
}

void TestValidarNIFCIF::identificadorVacio()
{
    QLineEdit* nif = caja(QStringLiteral("frmConfiguracion"), QStringLiteral("  "));
    // Neither a text nor an option is given, and the message is the one for the text: blanks count
    // as empty, and that check comes before the option's.
    frmValidarNIFCIF::solicitar(nif, std::nullopt);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha proporcionado un valor para el NIF o CIF.") + CRLF
                                + QStringLiteral("Por favor, inténtelo de nuevo"));
    pulsar(dialogo(), QStringLiteral("cmd_Validar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogo());
}

void TestValidarNIFCIF::cancelar()
{
    QLineEdit* nif = caja(QStringLiteral("frmCliente"), QStringLiteral("12345678"));
    frmValidarNIFCIF::solicitar(nif, frmValidarNIFCIF::NIF);
    ScopedDialogs dialogos;
    pulsar(dialogo(), QStringLiteral("cmd_Cerrar"));
    // The dialog must be gone before the next request. One made while it is open reuses it, and
    // with std::nullopt would keep the NIF option.
    QTRY_VERIFY(!dialogo());
    QCOMPARE(nif->text(), QStringLiteral("12345678"));
    // The next request starts from nothing: no option chosen.
    frmValidarNIFCIF::solicitar(nif, std::nullopt);
    QVERIFY(dialogo());
    QCOMPARE(dialogo()->opt_Identificador_0->isChecked(), false);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestValidarNIFCIF::segundaPeticionConElDialogoAbierto()
{
    QLineEdit* primera = caja(QStringLiteral("frmCliente"), QStringLiteral("11111111"));
    QLineEdit* segunda = caja(QStringLiteral("frmContratista"), QStringLiteral("B12345674"));
    frmValidarNIFCIF::solicitar(primera, frmValidarNIFCIF::NIF);
    QPointer<frmValidarNIFCIF> abierto = dialogo();
    // Moved away from where it opened, so that the same position after the second request shows
    // the dialog was reused without being placed again.
    const QPoint posicion = abierto->parentWidget()->pos() + QPoint(10, 10);
    abierto->parentWidget()->move(posicion);

    frmValidarNIFCIF::solicitar(segunda, frmValidarNIFCIF::CIF);
    QCOMPARE(dialogo(), abierto.data());
    QCOMPARE(abierto->parentWidget()->pos(), posicion);
    QCOMPARE(abierto->lbl_Identificador->text(), QStringLiteral("B12345674"));
    QCOMPARE(abierto->opt_Identificador_1->isChecked(), true);

    // A request that leaves the option, then a correction: it goes to the latest box only, over
    // what was typed there meanwhile.
    frmValidarNIFCIF::solicitar(segunda, std::nullopt);
    QCOMPARE(abierto->opt_Identificador_1->isChecked(), true);
    // The same identifier is now read as a NIF: the B is dropped, and 12345674 leaves 10, which is
    // X.
    abierto->opt_Identificador_0->setChecked(true);
    // The check works on the identifier taken at the request and not on this text, which the
    // accepted correction then overwrites.
    segunda->setText(QStringLiteral("cambiado"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Yes, QStringLiteral("El NIF correcto sería 12345674X"));
    pulsar(abierto, QStringLiteral("cmd_Validar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(primera->text(), QStringLiteral("11111111"));
    QCOMPARE(segunda->text(), QStringLiteral("12345674X"));
}

void TestValidarNIFCIF::llamanteCerrado()
{
    QLineEdit* nif = caja(QStringLiteral("frmCliente"), QStringLiteral("12345678"));
    frmValidarNIFCIF::solicitar(nif, frmValidarNIFCIF::NIF);
    QPointer<QLineEdit> destino = nif;
    QVERIFY(nif->window() != nullptr);
    QVERIFY(m_entorno->ventana(QStringLiteral("frmCliente"))->parentWidget()->close());
    // Waits until the box is really destroyed, so that the correction accepted below has nowhere
    // to go. The question is still asked and the dialog still closes.
    QTRY_VERIFY(!destino);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Yes, QStringLiteral("El NIF correcto sería 12345678Z"));
    pulsar(dialogo(), QStringLiteral("cmd_Validar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!dialogo());
}

QTEST_MAIN(TestValidarNIFCIF)
#include "tst_nifcif.moc"
