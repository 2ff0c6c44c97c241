/*
 * Drives real input widgets with simulated focus changes, key presses and pastes, and checks what
 * ends up in the box, where the caret stands and whether the date help shows. The date tests share
 * one window fixture, built anew for each run; the amount and length tests put their rule on a
 * bare line edit and then act on it. Slots ending in _data fill a table, and Qt Test runs the slot
 * of the same name once per row. Pastes go through the application's clipboard, which each such
 * row overwrites first.
 */
#include "base/ayudaFecha.h"
#include "base/cajasTexto.h"
#include "base/comprobaciones.h"
#include "base/filtroDecimal.h"
#include "base/formatoNumeros.h"
#include "platform/ui/maskeddateedit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MaskedDateEdit;

namespace {

// A window with two date boxes sharing one help, and a plain box to leave them for.
struct VentanaFechas
{
    // Builds and shows the window, but activation may arrive later from the window system. Tests
    // that depend on focus therefore wait with qWaitForWindowActive first; the one that only reads
    // the help's text does not.
    VentanaFechas()
    {
        ventana.setObjectName(u"frmPrueba"_s);
        auto* capas = new QVBoxLayout(&ventana);
        otra = new QLineEdit(&ventana);
        primera = new MaskedDateEdit(&ventana);
        primera->setObjectName(u"msk_Primera"_s);
        segunda = new MaskedDateEdit(&ventana);
        segunda->setObjectName(u"msk_Segunda"_s);
        ayuda = new AyudaFecha(&ventana, u"frmPrueba"_s);
        ayuda->vigilar(primera);
        ayuda->vigilar(segunda);
        for (QWidget* control : {static_cast<QWidget*>(otra), static_cast<QWidget*>(primera),
                                 static_cast<QWidget*>(segunda), static_cast<QWidget*>(ayuda)})
            capas->addWidget(control);
        ventana.show();
        ventana.activateWindow();
    }

    // Parent of the controls below, which are plain pointers: destroying it with the fixture
    // deletes them.
    QWidget ventana;
    QLineEdit* otra;
    MaskedDateEdit* primera;
    MaskedDateEdit* segunda;
    AyudaFecha* ayuda;
};

} // namespace

class TestEntrada : public QObject
{
    Q_OBJECT

private slots:
    void ayudaFecha_seMuestraEnteraYSeOculta_data();
    void ayudaFecha_seMuestraEnteraYSeOculta();
    void ayudaFecha_unaParaVariasCajas();
    void ayudaFecha_texto();
    void ayudaFecha_primeraFraseEnSuLinea();

    void importe_teclas_data();
    void importe_teclas();
    void importe_pegar_data();
    void importe_pegar();
    void largoLimitado_data();
    void largoLimitado();
    void formatearSinMillares_data();
    void formatearSinMillares();
    void cajas_limiteDeLaVentana();
};

void TestEntrada::ayudaFecha_seMuestraEnteraYSeOculta_data()
{
    QTest::addColumn<QString>("fecha");
    // The focus reason travels as an int and is cast back to Qt::FocusReason where the test uses
    // it.
    QTest::addColumn<int>("razon");
    QTest::newRow("vacía, con el tabulador") << QString() << int(Qt::TabFocusReason);
    QTest::newRow("llena, con el tabulador") << u"05/03/2024"_s << int(Qt::TabFocusReason);
    QTest::newRow("a medias, hacia atrás") << u"05/03/2___"_s << int(Qt::BacktabFocusReason);
    QTest::newRow("llena, con el ratón") << u"05/03/2024"_s << int(Qt::MouseFocusReason);
}

void TestEntrada::ayudaFecha_seMuestraEnteraYSeOculta()
{
    QFETCH(QString, fecha);
    QFETCH(int, razon);
    VentanaFechas v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    // Focus starts on the plain box, so that moving to the date box is a real focus change and the
    // help has a reason to be hidden beforehand.
    v.otra->setFocus();
    if (!fecha.isEmpty())
        v.primera->setText(fecha);
    // Put at the end on purpose: the later check for position 0 then proves that gaining focus
    // moved the caret.
    v.primera->setCursorPosition(v.primera->maskedText().size());
    QVERIFY(v.ayuda->isHidden());

    // In an active window the focus event is delivered inside this call, so the checks that follow
    // run with no event processing between, and a help shown late would fail them.
    v.primera->setFocus(Qt::FocusReason(razon));

    // Shown at once, whole, and the caret at the start of the box.
    QVERIFY(v.ayuda->isVisible());
    QVERIFY(v.ayuda->lbl_AyudaFecha->isVisible());
    QVERIFY(v.ayuda->img_Ayuda->isVisible());
    QCOMPARE(v.primera->cursorPosition(), 0);
    // The size is taken before and after pending events run. A help that was shown first and laid
    // out afterwards would change size here.
    const QSize mostrado = v.ayuda->size();
    QCoreApplication::processEvents();
    QCOMPARE(v.ayuda->size(), mostrado);
    QVERIFY(!mostrado.isEmpty());
    const QLabel* texto = v.ayuda->lbl_AyudaFecha;
    // The wrapped text needs no more height than the label has, so no line of it is cut off.
    QVERIFY(texto->height() >= texto->heightForWidth(texto->width()));

    v.otra->setFocus(Qt::TabFocusReason);
    QVERIFY(v.ayuda->isHidden());
    // Passing through the box leaves its content alone: the half-filled 05/03/2___ comes back with
    // its blanks, and the row without a date still reads as the empty mask.
    QCOMPARE(v.primera->maskedText(), fecha.isEmpty() ? MaskedDateEdit::Blank : fecha);
}

void TestEntrada::ayudaFecha_unaParaVariasCajas()
{
    VentanaFechas v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.primera->setFocus(Qt::TabFocusReason);
    // Goes straight from one watched box to the other. The first losing focus hides the help and
    // the second gaining it shows it, so the help must end visible whatever the first one did.
    v.segunda->setFocus(Qt::TabFocusReason);
    QVERIFY(v.ayuda->isVisible());
    QCOMPARE(v.segunda->cursorPosition(), 0);
    // Watching a second box must reuse the help given to it, not create another in the window.
    QCOMPARE(v.ventana.findChildren<AyudaFecha*>().size(), 1);
    v.otra->setFocus(Qt::TabFocusReason);
    QVERIFY(v.ayuda->isHidden());
}

void TestEntrada::ayudaFecha_texto()
{
    VentanaFechas v;
    const QString texto = v.ayuda->lbl_AyudaFecha->text();
    // The total length and the run of 103 spaces pin the exact spacing, which a check of the words
    // alone would miss.
    QCOMPARE(texto.size(), 263);
    QVERIFY(texto.startsWith(u"  El formato de la fecha ha de ser dd/mm/aaaa."_s + QString(103, u' ') + u"# Día"_s));
    QVERIFY(texto.endsWith(u"# Año: 4 dígitos (por ejemplo: 2005)"_s));
    QCOMPARE(v.ayuda->objectName(), u"shp_Ayuda"_s);
}

// However wide its window, the help reads the format on its first line, the parts below it.
void TestEntrada::ayudaFecha_primeraFraseEnSuLinea()
{
    VentanaFechas v;
    v.ventana.resize(1300, v.ventana.height());
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.primera->setFocus(Qt::TabFocusReason);
    const QLabel* etiqueta = v.ayuda->lbl_AyudaFecha;
    QVERIFY(etiqueta->isVisible());
    // A label does not tell where it breaks its lines, so the wrapping is repeated with the same
    // text, font and width. Only the first line is needed, hence a single createLine; trimming
    // drops the padding spaces around the sentence.
    QTextLayout lineas(etiqueta->text(), etiqueta->font());
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WordWrap);
    lineas.setTextOption(opcion);
    lineas.beginLayout();
    QTextLine primera = lineas.createLine();
    primera.setLineWidth(etiqueta->contentsRect().width());
    lineas.endLayout();
    QCOMPARE(etiqueta->text().mid(primera.textStart(), primera.textLength()).trimmed(),
             u"El formato de la fecha ha de ser dd/mm/aaaa."_s);
}

void TestEntrada::importe_teclas_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<int>("inicioSeleccion"); // -1: no selection, the caret at the end
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("el punto escribe la coma") << QString() << -1 << u"12.5"_s << u"12,5"_s;
    // Starting from 12,5, both the comma and the dot are dropped because a comma is already there,
    // and the 3 is appended: 12,53.
    QTest::newRow("una segunda coma no entra") << u"12,5"_s << -1 << u",.3"_s << u"12,53"_s;
    QTest::newRow("el signo solo delante") << QString() << -1 << u"-1-2"_s << u"-12"_s;
    QTest::newRow("letras no") << QString() << -1 << u"1a2e3"_s << u"123"_s;
    // The comma about to be replaced must not count as present: the key is judged against the text
    // left once the selection goes.
    QTest::newRow("con todo seleccionado, la coma reemplaza") << u"1,5"_s << 0 << u","_s << u","_s;
    QTest::newRow("con todo seleccionado, el signo reemplaza") << u"-5"_s << 0 << u"-"_s << u"-"_s;
}

void TestEntrada::importe_teclas()
{
    QFETCH(QString, inicial);
    QFETCH(int, inicioSeleccion);
    QFETCH(QString, teclas);
    QFETCH(QString, esperado);
    QLineEdit caja;
    modFunciones::admitirImporte(&caja);
    caja.setText(inicial);
    // setSelection takes a start and a length: for 1,5 from 0 the length is 3 - 0 = 3, the whole
    // text. With -1 the caret stays at the end, where setText leaves it.
    if (inicioSeleccion >= 0)
        caja.setSelection(inicioSeleccion, int(inicial.size()) - inicioSeleccion);
    QTest::keyClicks(&caja, teclas);
    QCOMPARE(caja.text(), esperado);
}

void TestEntrada::importe_pegar_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<int>("cursor");
    // A limit of 0 means no limit: the six characters of the first row go in whole.
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("esperado");
    // What is pasted stays as pasted, for the window to read or refuse: never cut to its digits.
    QTest::newRow("punto y letras") << QString() << 0 << 0 << u"1a2.5€"_s << u"1a2.5€"_s;
    QTest::newRow("signo en medio") << u"12"_s << 1 << 0 << u"-3"_s << u"1-32"_s;
    QTest::newRow("segunda coma") << u"1,5"_s << 3 << 0 << u"2,7"_s << u"1,52,7"_s;
    // The limit holds for a paste as for typing: what would pass it is refused whole, never cut.
    QTest::newRow("más largo que el límite") << QString() << 0 << 5 << u"1234567,89"_s << QString();
    // The limit counts the resulting text: 2 + 4 = 6 passes 5 and is refused, while in the next
    // row 2 + 3 = 5 fits.
    QTest::newRow("pasaría el límite con lo que hay") << u"12"_s << 2 << 5 << u"3456"_s << u"12"_s;
    QTest::newRow("hasta el límite") << u"12"_s << 2 << 5 << u"3,4"_s << u"123,4"_s;
}

void TestEntrada::importe_pegar()
{
    QFETCH(QString, inicial);
    QFETCH(int, cursor);
    QFETCH(int, limite);
    QFETCH(QString, pegado);
    QFETCH(QString, esperado);
    QLineEdit caja;
    modFunciones::admitirImporte(&caja, limite);
    caja.setText(inicial);
    caja.setCursorPosition(cursor);
    QApplication::clipboard()->setText(pegado);
    caja.paste();
    QCOMPARE(caja.text(), esperado);
    // What the program sets is left as it is, and a longer text may still be shortened.
    caja.setText(u"1.234,5"_s);
    // Seven characters, with a dot that typing would have turned into a comma: neither the limit
    // of 5 in some rows nor the key rule touches text set by code.
    QCOMPARE(caja.text(), u"1.234,5"_s);
    caja.end(false);
    // Six characters remain, still over a limit of 5, so an edit that shortens the text must be
    // let through even when its result is too long.
    QTest::keyClick(&caja, Qt::Key_Backspace);
    QCOMPARE(caja.text(), u"1.234,"_s);
}

void TestEntrada::largoLimitado_data()
{
    QTest::addColumn<QString>("inicial");
    // Either "tecla:" or "pegar:" followed by the text to type or paste; any other value means one
    // Backspace. Both prefixes are six characters long, which the test relies on to cut them off.
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("avisos");
    QTest::newRow("a key below the limit") << u"1234"_s << u"tecla:5"_s << u"12345"_s << 0;
    QTest::newRow("a key in a full box is dropped untold") << u"12345"_s << u"tecla:6"_s << u"12345"_s << 0;
    QTest::newRow("a paste up to the limit") << u"12"_s << u"pegar:345"_s << u"12345"_s << 0;
    QTest::newRow("a paste past the limit is refused whole, told once") << u"12"_s << u"pegar:3456"_s << u"12"_s << 1;
    // Separates a short paste from a key: 4 + 2 = 6 passes the limit of 5, so neither character
    // enters and one notice is counted.
    QTest::newRow("a paste of two characters past the limit is a paste")
        << u"1234"_s << u"pegar:56"_s << u"1234"_s << 1;
    QTest::newRow("a longer text the program set may be shortened") << u"1234567"_s << u"borrar"_s << u"123456"_s << 0;
}

// One length rule for what is typed and what is pasted: a key past the limit is dropped, a paste
// past it refused whole and told, a longer text the program set kept.
void TestEntrada::largoLimitado()
{
    QFETCH(QString, inicial);
    QFETCH(QString, accion);
    QFETCH(QString, esperado);
    QFETCH(int, avisos);
    QLineEdit caja;
    int contados = 0;
    modFunciones::limitarLargo(&caja, 5, [&contados] { ++contados; });
    // What the program sets stays whole, told to nobody.
    caja.setText(inicial);
    // Notices may arrive through the event loop, so it runs before the count is checked; otherwise
    // a late one would go unseen here.
    QCoreApplication::processEvents();
    QCOMPARE(caja.text(), inicial);
    QCOMPARE(contados, 0);
    caja.end(false);
    if (accion.startsWith(u"tecla:"_s)) {
        QTest::keyClicks(&caja, accion.mid(6));
    } else if (accion.startsWith(u"pegar:"_s)) {
        QApplication::clipboard()->setText(accion.mid(6));
        caja.paste();
    } else {
        QTest::keyClick(&caja, Qt::Key_Backspace);
    }
    QCOMPARE(caja.text(), esperado);
    // The refusal is told once the box has undone the paste.
    QCoreApplication::processEvents();
    QCOMPARE(contados, avisos);
}

void TestEntrada::formatearSinMillares_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("miles") << 1234567.891 << u"1234567,89"_s;
    // As a double, 1.005 is stored slightly below its decimal value, so rounding the binary number
    // would give 1,00. The expected 1,01 needs rounding on the decimal reading.
    QTest::newRow("redondeo hacia fuera") << 1.005 << u"1,01"_s;
    QTest::newRow("negativo") << -0.5 << u"-0,50"_s;
    QTest::newRow("cero") << 0.0 << u"0,00"_s;
}

void TestEntrada::formatearSinMillares()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(formatoNumeros::formatearSinMillares(valor), texto);
}

void TestEntrada::cajas_limiteDeLaVentana()
{
    // The project window's old fault: typing into a full box moved the caret and lost the end.
    QWidget ventana;
    QPlainTextEdit* notas = cajasTexto::cajaVariasLineas(&ventana, u"txt_Notas"_s, 10);
    QLineEdit* lugar = cajasTexto::caja(&ventana, u"txt_Lugar"_s, 10);
    QCOMPARE(notas->objectName(), u"txt_Notas"_s);
    // Tab moves on to the next control instead of writing a tab into the notes.
    QVERIFY(notas->tabChangesFocus());
    notas->setPlainText(u"0123456789"_s);
    // textCursor returns a copy, so the new position takes effect only once it is set back.
    QTextCursor cursor = notas->textCursor();
    cursor.setPosition(3);
    notas->setTextCursor(cursor);
    // The box is exactly full with 10 characters. Keys typed at position 3 must change neither the
    // text nor the caret, so both are checked.
    QTest::keyClicks(notas, u"abc"_s);
    QCOMPARE(notas->toPlainText(), u"0123456789"_s);
    QCOMPARE(notas->textCursor().position(), 3);

    // The single-line box must behave the same way, though it is a different widget.
    lugar->setText(u"0123456789"_s);
    lugar->setCursorPosition(3);
    QTest::keyClicks(lugar, u"abc"_s);
    QCOMPARE(lugar->text(), u"0123456789"_s);
    QCOMPARE(lugar->cursorPosition(), 3);
}

// Supplies the main function with the application object that widgets need. The generated moc code
// is included after it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestEntrada)
#include "tst_entrada.moc"
