/*
 * Checks that text boxes hold no more than a given number of characters, counted so that a
 * surrogate pair is one, however the text gets in. Most cases run on a QLineEdit and a
 * QPlainTextEdit alike through the class Caja, which forwards each call to the box it was built
 * with. The data rows describe an action as a word, a colon and a text, which the tests split and
 * carry out by key presses, the clipboard or a direct load. Other tests cover the notices a box
 * sends, the control characters a single-line box drops and a validator set before the limit.
 * Caret positions are in UTF-16 units, so they can be larger than the character count.
 */
#include "platform/ui/textlimit.h"

#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::ui::characterCount;
using platform::ui::leftCharacters;
using platform::ui::limitLength;

namespace {

const QString Cara = u"😀"_s; // two UTF-16 units, one character

// Tells whether each surrogate in the text has its partner, which a cut in the middle of an emoji
// would break. An empty text passes.
bool sinMitades(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i).isHighSurrogate()) {
            // The bound is tested first, so a high surrogate at the very end counts as a half
            // without a read past the text.
            if (i + 1 >= texto.size() || !texto.at(i + 1).isLowSurrogate())
                return false;
            // Steps over the low half just checked; the next pass would otherwise take it for a
            // lone one.
            ++i;
        } else if (texto.at(i).isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

// One box of either kind behind one face, so each case runs on both.
class Caja
{
public:
    // Exactly one of the two pointers is filled here, and the other methods choose the box by
    // testing m_linea.
    explicit Caja(bool variasLineas)
    {
        if (variasLineas)
            m_varias = std::make_unique<QPlainTextEdit>();
        else
            m_linea = std::make_unique<QLineEdit>();
    }
    // The two pointer types have no common type of their own, so one side is cast to QWidget* and
    // the other then converts to it.
    QWidget* widget() const { return m_linea ? static_cast<QWidget*>(m_linea.get()) : m_varias.get(); }
    void limitar(int maximo) { m_linea ? limitLength(m_linea.get(), maximo) : limitLength(m_varias.get(), maximo); }
    // What the program loads into the box.
    void cargar(const QString& texto) { m_linea ? m_linea->setText(texto) : m_varias->setPlainText(texto); }
    QString texto() const { return m_linea ? m_linea->text() : m_varias->toPlainText(); }
    // Both boxes give the position in UTF-16 units, so the caret after five emojis is at 10.
    int cursor() const { return m_linea ? m_linea->cursorPosition() : m_varias->textCursor().position(); }
    void ponerCursor(int posicion)
    {
        if (m_linea) {
            m_linea->setCursorPosition(posicion);
            return;
        }
        // textCursor() returns a copy; moving it changes nothing in the box until setTextCursor
        // hands it back.
        QTextCursor c = m_varias->textCursor();
        c.setPosition(posicion);
        m_varias->setTextCursor(c);
    }
    // Where drops land: a multi-line box takes them on its viewport.
    QWidget* destino() const { return m_linea ? static_cast<QWidget*>(m_linea.get()) : m_varias->viewport(); }
    // Reads the application's clipboard, so the caller has to fill that first.
    void pegar() { m_linea ? m_linea->paste() : m_varias->paste(); }

private:
    // Null when the box is a multi-line one.
    std::unique_ptr<QLineEdit> m_linea;
    std::unique_ptr<QPlainTextEdit> m_varias;
};

} // namespace

// The one text-length limit of the boxes: typed, pasted, dropped and loaded text, whole characters.
class TestLimiteTexto : public QObject
{
    Q_OBJECT

private slots:
    void contar_data();
    void contar();

    void limite_data();
    void limite();
    void soltar_data();
    void soltar();
    void cambiarLimite_recortaLoQueSobra();
    void avisoDeCambio_llevaElTextoFinal_data();
    void avisoDeCambio_llevaElTextoFinal();
    void caracteresDeControl_data();
    void caracteresDeControl();
    void validadorPrevio_sigueJuzgando();
};

void TestLimiteTexto::contar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("caracteres");
    QTest::addColumn<QString>("izquierda");
    QTest::newRow("ascii") << u"abcdef"_s << 4 << 6 << u"abcd"_s;
    // Five units but four characters: the first three are "ab" and the whole emoji, four units
    // long. A cut by units would have split the pair.
    QTest::newRow("el corte caería dentro de un emoji") << u"ab"_s + Cara + u"c"_s << 3 << 4 << u"ab"_s + Cara;
    QTest::newRow("solo emojis") << Cara + Cara + Cara << 2 << 3 << Cara + Cara;
    QTest::newRow("acentos y eñes") << u"año ñú"_s << 3 << 6 << u"año"_s;
    QTest::newRow("vacío") << QString() << 3 << 0 << QString();
}

void TestLimiteTexto::contar()
{
    QFETCH(QString, texto);
    QFETCH(int, maximo);
    QFETCH(int, caracteres);
    QFETCH(QString, izquierda);
    QCOMPARE(characterCount(texto), caracteres);
    QCOMPARE(leftCharacters(texto, maximo), izquierda);
}

// The expected texts all assume the limit of 5 that limite() sets. An expected caret of -1 means
// the caret isn't checked.
void TestLimiteTexto::limite_data()
{
    QTest::addColumn<bool>("variasLineas");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("accion"); // "teclear:<text>", "pegar:<text>" or "cargar:<text>"
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("cursorEsperado");

    for (const bool varias : {false, true}) {
        const QByteArray tipo = varias ? "varias líneas: " : "una línea: ";
        QTest::newRow(tipo + "teclear en una caja llena, al final")
            << varias << u"abcde"_s << 5 << u"teclear:x"_s << u"abcde"_s << 5;
        // Nothing fits, so both keys are refused with the caret still at 2; cutting the end after
        // the insertion would have lost "de".
        QTest::newRow(tipo + "teclear en una caja llena, en medio: ni salta el cursor ni se pierde el final")
            << varias << u"abcde"_s << 2 << u"teclear:xy"_s << u"abcde"_s << 2;
        QTest::newRow(tipo + "teclear hasta el límite")
            << varias << u"ab"_s << 1 << u"teclear:xyz"_s << u"axyzb"_s << 4;
        // Two characters are there, so three of the six fit: "123" goes in between "a" and "b",
        // and the caret ends behind it at 1 + 3 = 4.
        QTest::newRow(tipo + "pegar en medio: se queda lo que cabe y lo que seguía")
            << varias << u"ab"_s << 1 << u"pegar:123456"_s << u"a123b"_s << 4;
        // The first emoji is the fifth character and fits, the second doesn't. The caret is at 6
        // because the emoji takes two units.
        QTest::newRow(tipo + "pegar un emoji que no cabe entero")
            << varias << u"abcd"_s << 4 << u"pegar:"_s + Cara + Cara << u"abcd"_s + Cara << 6;
        QTest::newRow(tipo + "cargar un texto largo")
            << varias << QString() << 0 << u"cargar:abcdefgh"_s << u"abcde"_s << -1;
        QTest::newRow(tipo + "cargar con un emoji en el límite")
            << varias << QString() << 0 << u"cargar:abcd"_s + Cara + Cara << u"abcd"_s + Cara << -1;
        QTest::newRow(tipo + "cinco emojis caben")
            << varias << QString() << 0 << u"pegar:"_s + Cara.repeated(6) << Cara.repeated(5) << 10;
    }
    // Left to the multi-line box, since a single-line one turns a break into a space. "a\nb\nc" is
    // three letters and two breaks, five characters in all.
    QTest::newRow("varias líneas: los saltos de línea se quedan y cuentan")
        << true << QString() << 0 << u"pegar:a\nb\nc\nd"_s << u"a\nb\nc"_s << 5;
}

// The limit is set before the first text is loaded, so that load comes under it too.
void TestLimiteTexto::limite()
{
    QFETCH(bool, variasLineas);
    QFETCH(QString, inicial);
    QFETCH(int, cursor);
    QFETCH(QString, accion);
    QFETCH(QString, esperado);
    QFETCH(int, cursorEsperado);
    Caja caja(variasLineas);
    caja.limitar(5);
    caja.cargar(inicial);
    caja.ponerCursor(cursor);

    // The split is at the first colon, so the text itself may hold further ones.
    const qsizetype dosPuntos = accion.indexOf(u':');
    const QString orden = accion.left(dosPuntos);
    const QString texto = accion.mid(dosPuntos + 1);
    if (orden == u"teclear"_s) {
        QTest::keyClicks(caja.widget(), texto);
    } else if (orden == u"pegar"_s) {
        QApplication::clipboard()->setText(texto);
        caja.pegar();
    } else {
        // Whatever is neither typing nor pasting is taken as a load.
        caja.cargar(texto);
    }

    QCOMPARE(caja.texto(), esperado);
    QVERIFY(sinMitades(caja.texto()));
    if (cursorEsperado >= 0)
        QCOMPARE(caja.cursor(), cursorEsperado);
}

void TestLimiteTexto::soltar_data()
{
    QTest::addColumn<bool>("variasLineas");
    QTest::newRow("una línea") << false;
    QTest::newRow("varias líneas") << true;
}

// The box holds "abc" with a limit of 5, which leaves room for two characters of the four dropped.
void TestLimiteTexto::soltar()
{
    QFETCH(bool, variasLineas);
    Caja caja(variasLineas);
    caja.limitar(5);
    caja.cargar(u"abc"_s);
    caja.widget()->resize(300, 100);
    caja.widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(caja.widget()));

    QMimeData datos;
    datos.setText(u"123"_s + Cara);
    // Five pixels from the right edge lies beyond the short text, so the drop goes in at its end.
    const QPointF punto(caja.widget()->width() - 5, 10);
    // Enter, move and drop are sent in the order of a real drag, to the widget that takes drops:
    // the viewport in the multi-line box.
    QDragEnterEvent entrar(punto.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(caja.destino(), &entrar);
    QDragMoveEvent mover(punto.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(caja.destino(), &mover);
    QDropEvent soltar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(caja.destino(), &soltar);

    QCOMPARE(caja.texto(), u"abc12"_s);
}

void TestLimiteTexto::cambiarLimite_recortaLoQueSobra()
{
    QLineEdit caja;
    limitLength(&caja, 10);
    caja.setText(u"abcdefgh"_s);
    // A second call replaces the limit and cuts the eight characters to four at once, without
    // waiting for an edit. The key press afterwards shows that the new limit also holds for
    // typing.
    limitLength(&caja, 4);
    QCOMPARE(caja.text(), u"abcd"_s);
    QCOMPARE(platform::ui::lengthLimit(&caja), 4);
    QTest::keyClicks(&caja, u"x"_s);
    QCOMPARE(caja.text(), u"abcd"_s);
}

void TestLimiteTexto::avisoDeCambio_llevaElTextoFinal_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("teclear uno más del límite") << u"teclear:x"_s << u"abcde"_s;
    QTest::newRow("pegar el doble del límite") << u"pegar:0123456789"_s << u"abcde"_s;
    // The prefix "vaciar-" has the test empty the box before it pastes; the other rows start from
    // a full one.
    QTest::newRow("pegar en una caja vacía el doble del límite") << u"vaciar-pegar:0123456789"_s << u"01234"_s;
}

// Whoever listens to a box (the binding of a record) hears its final text only, never a text that
// the limit cut afterwards.
void TestLimiteTexto::avisoDeCambio_llevaElTextoFinal()
{
    QFETCH(QString, accion);
    QFETCH(QString, esperado);
    QLineEdit caja;
    limitLength(&caja, 5);
    caja.setText(u"abcde"_s);
    QStringList avisos;
    // Connected after the first text is set, so the list holds just what the tested action causes.
    connect(&caja, &QLineEdit::textChanged, &caja, [&avisos](const QString& texto) { avisos.append(texto); });
    if (accion.startsWith(u"vaciar-"_s)) {
        caja.clear();
        // Seven is the length of "vaciar-", so a plain "pegar:<text>" is left. The notice of the
        // emptying itself is already in the list, as an empty text within the limit.
        accion = accion.mid(7);
    }
    const QString texto = accion.mid(accion.indexOf(u':') + 1);
    if (accion.startsWith(u"teclear"_s)) {
        caja.end(false);
        QTest::keyClicks(&caja, texto);
    } else {
        QApplication::clipboard()->setText(texto);
        caja.paste();
    }
    QCOMPARE(caja.text(), esperado);
    for (const QString& aviso : std::as_const(avisos))
        QVERIFY2(characterCount(aviso) <= 5, qPrintable(aviso));
    // An action refused outright may send no notice at all, and that is accepted. If there are
    // any, the last has to match what the box ended with.
    if (!avisos.isEmpty())
        QCOMPARE(avisos.last(), caja.text());
}

// The rows show two treatments: line breaks, the tab and the line separator become one space,
// while the other controls vanish without a trace.
void TestLimiteTexto::caracteresDeControl_data()
{
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("salto de línea") << u"Calle Mayor\n12"_s << u"Calle Mayor 12"_s;
    QTest::newRow("CR LF cuenta como un salto") << u"Calle Mayor\r\n12"_s << u"Calle Mayor 12"_s;
    QTest::newRow("tabulador") << u"a\tb"_s << u"a b"_s;
    // Just the ESC character goes; "[31m" is ordinary printable text and stays.
    QTest::newRow("ESC de un color de terminal") << u"\x1b[31mrojo"_s << u"[31mrojo"_s;
    QTest::newRow("BEL") << u"a\ab"_s << u"ab"_s;
    // The length of 4 is given so that the NUL at index 2 becomes part of the value and the "a"
    // behind it isn't lost.
    QTest::newRow("NUL no corta el valor") << QStringView(u"An\0a", 4).toString() << u"Ana"_s;
    QTest::newRow("DEL y C1") << u"a\x7f\u0090b"_s << u"ab"_s;
    QTest::newRow("separador de línea") << u"a\u2028b"_s << u"a b"_s;
    QTest::newRow("override de derecha a izquierda") << u"Ana \u202Ezeréz\u202C"_s << u"Ana zeréz"_s;
    QTest::newRow("marcas de dirección") << u"\u200FAna\u200E"_s << u"Ana"_s;
    QTest::newRow("incrustaciones y aislados") << u"\u202Aa\u202Bb\u202Dc\u2066d\u2067e\u2068f\u2069"_s << u"abcdef"_s;
    QTest::newRow("letras hebreas, sin controles, se quedan") << u"Ana \u05D0\u05D1"_s << u"Ana \u05D0\u05D1"_s;
    QTest::newRow("texto corriente") << u"Ávila (España) 😀"_s << u"Ávila (España) 😀"_s;
}

// A single-line box keeps no control character, pasted, typed or set by the program, with or
// without a limit; a limited one counts what it keeps.
void TestLimiteTexto::caracteresDeControl()
{
    QFETCH(QString, pegado);
    QFETCH(QString, esperado);
    QLineEdit sinLimite;
    platform::ui::keepSingleLine(&sinLimite);
    QLineEdit limitada;
    // 40 is more than the longest expected text, so here the limit itself cuts nothing and both
    // boxes must agree.
    limitLength(&limitada, 40);
    for (QLineEdit* caja : {&sinLimite, &limitada}) {
        QApplication::clipboard()->setText(pegado);
        caja->paste();
        QCOMPARE(caja->text(), esperado);
        // The caret stands after the cleaned text, not at the pasted length: "a\ab" has three
        // units but leaves it at 2.
        QCOMPARE(caja->cursorPosition(), int(esperado.size()));
        // Replaces the pasted text by the same raw one, so the second comparison tests the
        // program's way in and not the paste again.
        caja->setText(pegado);
        QCOMPARE(caja->text(), esperado);
    }
}

void TestLimiteTexto::validadorPrevio_sigueJuzgando()
{
    QLineEdit caja;
    // The validator is there before the limit is set, and limitLength has to leave its judgement
    // in force.
    caja.setValidator(new QIntValidator(0, 99999, &caja));
    limitLength(&caja, 3);
    // The validator refuses the "a" and the limit refuses the "4"; by itself the validator would
    // have let 1234 in, as it is under 99999.
    QTest::keyClicks(&caja, u"1a234"_s);
    QCOMPARE(caja.text(), u"123"_s);
}

QTEST_MAIN(TestLimiteTexto)
#include "tst_textlimit.moc"
