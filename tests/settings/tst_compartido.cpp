/*
 * Checks the binding between a window's boxes and a record, the question asked on closing with
 * unsaved changes, and the reading and writing of numbers with a decimal comma. The binding tests
 * build a Prueba, take a snapshot, edit a box through its widget and ask whether the record now
 * differs; the closing test feeds that answer to permitirCierre with scripted dialogs. The number
 * tests need no window and run from tables of values and expected results.
 */
#include "base/formatoNumeros.h"
#include "base/preguntaCierre.h"
#include "base/vinculos.h"
#include "platform/ui/maskeddateedit.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using platform::ui::Button;
using testsupport::ScopedDialogs;

namespace {

// A window with one box of every kind a record is bound to, and its record: a name, a date, notes,
// a province, a mark, a code the program writes into a hidden box, and a name shown beside a code
// (not compared).
struct Prueba
{
    // The bindings keep referring to these fields, so the record has to stay where it is for as
    // long as vinculos is used.
    struct Registro
    {
        QString nombre;
        QString fecha;
        QString notas;
        QString provincia;
        bool marca = false;
        QString codigo;
        QString nombreMostrado;
    };

    Prueba()
    {
        // The layout and the boxes are children of ventana, which deletes them when the Prueba
        // goes away.
        auto* disposicion = new QVBoxLayout(&ventana);
        auto* texto = new QLineEdit(QStringLiteral("Ana"), &ventana);
        texto->setObjectName(QStringLiteral("txt_Nombre"));
        auto* fecha = new platform::ui::MaskedDateEdit(&ventana);
        fecha->setObjectName(QStringLiteral("msk_Fecha"));
        auto* notas = new QPlainTextEdit(QStringLiteral("notas"), &ventana);
        notas->setObjectName(QStringLiteral("txt_Notas"));
        auto* provincia = new QComboBox(&ventana);
        provincia->setObjectName(QStringLiteral("cbo_Provincia"));
        provincia->setEditable(true);
        // The first item added to an empty combo becomes the current one, so the box starts at
        // "Huesca" without being told to.
        provincia->addItems({QStringLiteral("Huesca"), QStringLiteral("Teruel")});
        auto* marca = new QCheckBox(&ventana);
        marca->setObjectName(QStringLiteral("chk_Marca"));
        auto* oculta = new QLineEdit(&ventana);
        oculta->setObjectName(QStringLiteral("lbl_Codigo"));
        oculta->hide();
        auto* mostrado = new QLineEdit(&ventana);
        mostrado->setObjectName(QStringLiteral("txt_NombreMostrado"));
        mostrado->setReadOnly(true);
        for (QWidget* campo : std::initializer_list<QWidget*> {texto, fecha, notas, provincia, marca, oculta, mostrado})
            disposicion->addWidget(campo);

        // Binding comes after the boxes have their first contents, because the record takes what
        // each box shows at that moment: nombre becomes "Ana" here.
        vinculos.texto(texto, registro.nombre);
        vinculos.texto(fecha, registro.fecha);
        vinculos.texto(notas, registro.notas);
        vinculos.texto(provincia, registro.provincia);
        vinculos.marca(marca, registro.marca);
        vinculos.texto(oculta, registro.codigo);
        // Bound for display only: writing "Luis" into this box does not make hayCambios() true.
        vinculos.texto(mostrado, registro.nombreMostrado, Comparacion::NoComparado);
    }

    QWidget ventana;
    Registro registro;
    Vinculos vinculos;
};

// Writes valor into the box campo as the user or the program would.
void escribir(QWidget& ventana, const QString& campo, const QString& valor)
{
    // The date is typed key by key, "01012008" as eight key presses, so it passes through the
    // widget's own key handling; the other boxes have their contents set directly.
    if (auto* fecha = ventana.findChild<platform::ui::MaskedDateEdit*>(campo)) {
        fecha->setFocus();
        QTest::keyClicks(fecha, valor);
    } else if (auto* texto = ventana.findChild<QLineEdit*>(campo)) {
        texto->setText(valor);
    } else if (auto* notas = ventana.findChild<QPlainTextEdit*>(campo)) {
        notas->setPlainText(valor);
    } else if (auto* combo = ventana.findChild<QComboBox*>(campo)) {
        combo->setEditText(valor);
    } else if (auto* marca = ventana.findChild<QCheckBox*>(campo)) {
        // Only "1" sets the mark; other texts, such as the "0" used to undo, clear it.
        marca->setChecked(valor == QLatin1String("1"));
    } else {
        // QFAIL returns from this helper only: the test is marked as failed, but its caller
        // carries on with the next line.
        QFAIL(qPrintable(campo));
    }
}

} // namespace

// The unsaved-changes check of a bound record and the closing question it leads to; and the
// number formats every window shares.
class TestCompartido : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared, and calls a test once for each row that the
    // slot of the same name ending in _data supplies.
    void registroDeclarado();
    void cambios_data();
    void cambios();
    void cierre_data();
    void cierre();

    void formatear_data();
    void formatear();
    void texto_data();
    void texto();
    void leer_data();
    void leer();
};

// Declared on its boxes, the record takes what they show; shown, the boxes take the record.
void TestCompartido::registroDeclarado()
{
    Prueba prueba;
    const Prueba::Registro& registro = prueba.registro;
    QCOMPARE(registro.nombre, QStringLiteral("Ana"));
    QCOMPARE(registro.notas, QStringLiteral("notas"));
    QCOMPARE(registro.provincia, QStringLiteral("Huesca"));
    QCOMPARE(registro.marca, false);
    QCOMPARE(registro.codigo, QString());

    // Changing the record leaves the boxes alone until mostrar() copies the fields into them.
    prueba.registro.nombre = QStringLiteral("Eva");
    prueba.registro.marca = true;
    prueba.registro.provincia = QStringLiteral("Teruel");
    prueba.vinculos.mostrar();
    QCOMPARE(prueba.ventana.findChild<QLineEdit*>(QStringLiteral("txt_Nombre"))->text(), QStringLiteral("Eva"));
    QVERIFY(prueba.ventana.findChild<QCheckBox*>(QStringLiteral("chk_Marca"))->isChecked());
    QCOMPARE(prueba.ventana.findChild<QComboBox*>(QStringLiteral("cbo_Provincia"))->currentText(),
             QStringLiteral("Teruel"));
}

// A box edited (and, when deshacer names a text, given that text back): whether the record differs
// from its snapshot.
void TestCompartido::cambios_data()
{
    // An empty campo means no edit and an empty deshacer means no undo, so a row cannot use
    // deshacer to empty a box.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("deshacer");
    QTest::addColumn<bool>("cambiado");

    QTest::newRow("nada") << ""
                          << ""
                          << "" << false;
    // The comparison ignores case: "ANA" against a snapshot of "Ana" is no change. The next row
    // expects the same of the multi-line box.
    QTest::newRow("sólo mayúsculas") << "txt_Nombre"
                                     << "ANA"
                                     << "" << false;
    QTest::newRow("mayúsculas en las notas") << "txt_Notas"
                                             << "NOTAS"
                                             << "" << false;
    // Blanks are not trimmed before comparing, so one added at the end counts as a change.
    QTest::newRow("blanco al final") << "txt_Nombre"
                                     << "Ana "
                                     << "" << true;
    // The comparison is with the snapshot's values, not with whether a box was touched: Ana, Eva,
    // Ana ends unchanged.
    QTest::newRow("cambio deshecho") << "txt_Nombre"
                                     << "Eva"
                                     << "Ana" << false;
    QTest::newRow("fecha escrita") << "msk_Fecha"
                                   << "01012008"
                                   << "" << true;
    QTest::newRow("texto del combo") << "cbo_Provincia"
                                     << "Teruel"
                                     << "" << true;
    QTest::newRow("combo cambiado y devuelto") << "cbo_Provincia"
                                               << "Teruel"
                                               << "Huesca" << false;
    QTest::newRow("marca") << "chk_Marca"
                           << "1"
                           << "" << true;
    QTest::newRow("marca puesta y quitada") << "chk_Marca"
                                            << "1"
                                            << "0" << false;
    // Being hidden does not exempt a box; a code written by the program counts like a typed one.
    QTest::newRow("caja oculta escrita desde fuera") << "lbl_Codigo"
                                                     << "12"
                                                     << "" << true;
    QTest::newRow("nombre que sólo se muestra") << "txt_NombreMostrado"
                                                << "Luis"
                                                << "" << false;
}

void TestCompartido::cambios()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, deshacer);
    QFETCH(bool, cambiado);

    Prueba prueba;
    prueba.vinculos.tomarInstantanea();
    QVERIFY(!prueba.vinculos.hayCambios());

    if (!campo.isEmpty())
        escribir(prueba.ventana, campo, valor);
    if (!deshacer.isEmpty()) {
        // The edit must be noticed before it is undone. Without this check, a row expecting false
        // would also pass if the edit had never reached the record.
        QVERIFY(prueba.vinculos.hayCambios());
        escribir(prueba.ventana, campo, deshacer);
    }
    QCOMPARE(prueba.vinculos.hayCambios(), cambiado);
    // A new snapshot makes the record as it stands the starting point.
    prueba.vinculos.tomarInstantanea();
    QVERIFY(!prueba.vinculos.hayCambios());
}

void TestCompartido::cierre_data()
{
    // The guardado column is what the save function returns if called, and guardados is how many
    // times it must be called. For the rows that never save, guardado has no effect.
    QTest::addColumn<bool>("cambiado");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("guardado");
    QTest::addColumn<bool>("seCierra");
    QTest::addColumn<int>("guardados");

    QTest::newRow("sin cambios no pregunta") << false << int(Button::None) << true << true << 0;
    QTest::newRow("sí y guardado") << true << int(Button::Yes) << true << true << 1;
    // A refused save keeps the window open: the function is called once, returns false, and
    // permitirCierre must return false too.
    QTest::newRow("sí y guardado rechazado") << true << int(Button::Yes) << false << false << 1;
    QTest::newRow("no") << true << int(Button::No) << true << true << 0;
    QTest::newRow("cancelar") << true << int(Button::Cancel) << true << false << 0;
}

void TestCompartido::cierre()
{
    QFETCH(bool, cambiado);
    QFETCH(int, respuesta);
    QFETCH(bool, guardado);
    QFETCH(bool, seCierra);
    QFETCH(int, guardados);

    Prueba prueba;
    prueba.vinculos.tomarInstantanea();
    if (cambiado)
        prueba.ventana.findChild<QLineEdit*>(QStringLiteral("txt_Nombre"))->setText(QStringLiteral("Eva"));

    ScopedDialogs dialogos;
    // Button::None stands for no question at all, so nothing is scripted, and the end of the test
    // checks that no message was shown.
    if (Button(respuesta) != Button::None)
        dialogos->expectMessage(Button(respuesta), QStringLiteral("¿Desea guardar los cambios antes de salir?"));
    int llamadas = 0;
    // The count is captured by reference so that the calls can be checked afterwards. With Yes and
    // a successful save it goes from 0 to 1 and the result is true; with No it stays at 0 and the
    // result is still true.
    QCOMPARE(permitirCierre(&prueba.ventana, prueba.vinculos.hayCambios(),
                            [&llamadas, guardado] {
                                ++llamadas;
                                return guardado;
                            }),
             seCierra);
    QCOMPARE(llamadas, guardados);
    // Catches the opposite error as well: a scripted question that was never asked.
    QVERIFY(dialogos->verifyAllConsumed());
    if (Button(respuesta) != Button::None) {
        const platform::ui::Message& pregunta = dialogos->shown().first();
        testsupport::compararPreguntaAlCerrar(pregunta);
        QCOMPARE(pregunta.defaultButton, Button::Yes);
    } else {
        QVERIFY(dialogos->shown().isEmpty());
    }
}

void TestCompartido::formatear_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("miles y decimales") << 1234.5 << 2 << "1.234,50";
    QTest::newRow("millones") << 1234567.891 << 2 << "1.234.567,89";
    QTest::newRow("cero") << 0.0 << 2 << "0,00";
    QTest::newRow("menos de mil") << 999.994 << 2 << "999,99";
    // Rounding has to come before grouping, since the carry adds a digit: 999.995 becomes 1000.00,
    // which then needs its thousands point.
    QTest::newRow("acarreo hasta los miles") << 999.995 << 2 << "1.000,00";
    // The nearest double to 1.005 lies slightly below it, so rounding the exact binary value would
    // give 1,00. The expected 1,01 follows the decimal number as written; 2.675 is the same case.
    QTest::newRow("medio binario por debajo: 1,005") << 1.005 << 2 << "1,01";
    QTest::newRow("medio binario por debajo: 2,675") << 2.675 << 2 << "2,68";
    // Halves move away from zero on both sides, so -1.005 gives -1,01 and not -1,00.
    QTest::newRow("medio hacia fuera en negativos") << -1.005 << 2 << "-1,01";
    QTest::newRow("negativo con miles") << -1234.5 << 2 << "-1.234,50";
    // A negative value that rounds to zero loses its sign: no "-0,00".
    QTest::newRow("negativo que se queda en cero") << -0.001 << 2 << "0,00";
    QTest::newRow("cuatro decimales") << 0.00005 << 4 << "0,0001";
    QTest::newRow("cuatro decimales con miles") << 12345.6789 << 4 << "12.345,6789";
    // Halves do not go to the even neighbour, which would give 2 here.
    QTest::newRow("sin decimales, medio hacia arriba") << 2.5 << 0 << "3";
    QTest::newRow("sin decimales, medio negativo") << -2.5 << 0 << "-3";
    QTest::newRow("suma de binarios") << 0.1 + 0.2 << 2 << "0,30";
}

void TestCompartido::formatear()
{
    QFETCH(double, valor);
    QFETCH(int, decimales);
    QFETCH(QString, esperado);
    QCOMPARE(formatoNumeros::formatear(valor, decimales), esperado);
    // The rounded value is the one the text shows.
    QCOMPARE(formatoNumeros::formatear(formatoNumeros::redondear(valor, decimales), decimales), esperado);
}

void TestCompartido::texto_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");

    // Unlike formatear, texto takes no number of decimals and adds no trailing zeros: 485.0 is
    // "485" and 485.5 is "485,5".
    QTest::newRow("entero") << 485.0 << "485";
    QTest::newRow("decimal") << 485.5 << "485,5";
    QTest::newRow("menor que uno") << 0.75 << "0,75";
    QTest::newRow("negativo") << -1.85 << "-1,85";
    // The sum is stored as about 0.30000000000000004; at 15 significant digits the stray tail
    // disappears and "0,3" is left.
    QTest::newRow("suma de binarios a 15 cifras") << 0.1 + 0.2 << "0,3";
}

void TestCompartido::texto()
{
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(formatoNumeros::texto(valor), esperado);
}

void TestCompartido::leer_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<double>("valor");

    QTest::newRow("entero") << "485" << true << 485.0;
    QTest::newRow("coma decimal") << "485,5" << true << 485.5;
    // A digit on one side of the comma is enough, so ",5" and "12," are read, while the lone comma
    // further down is refused.
    QTest::newRow("coma inicial") << ",5" << true << 0.5;
    QTest::newRow("coma final") << "12," << true << 12.0;
    QTest::newRow("miles") << "1.234.567,25" << true << 1234567.25;
    // Blanks are accepted around the number and also between the sign and the first digit.
    QTest::newRow("blancos y signo") << " - 3,5 " << true << -3.5;
    QTest::newRow("vacío") << "" << false << 0.0;
    QTest::newRow("sólo una coma") << "," << false << 0.0;
    // The point only separates thousands, so "1.5" is refused rather than read as 1.5 or 15.
    QTest::newRow("punto como decimal") << "1.5" << false << 0.0;
    QTest::newRow("dos comas") << "1,2,3" << false << 0.0;
    QTest::newRow("letras") << "12a" << false << 0.0;
}

void TestCompartido::leer()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(double, valor);
    // An empty result marks text that is not a number, which keeps it apart from a real zero. The
    // 0.0 in the refused rows is only a filler and is never compared.
    const std::optional<double> leido = formatoNumeros::leer(texto);
    QCOMPARE(leido.has_value(), valido);
    if (valido)
        QCOMPARE(*leido, valor);
}

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestCompartido)
#include "tst_compartido.moc"
