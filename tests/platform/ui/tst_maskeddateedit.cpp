/*
 * Puts dates into two kinds of line edit by typing, pasting and dropping, and compares the text
 * each box then displays with the one expected. The data functions write a case once and addBoxes
 * turns it into two rows, one for each kind; nuevaCaja then builds the box that the row names. The
 * click test shows its box before it asks puntoDe for a point, because that point comes from the
 * caret's rectangle in the laid-out box. The paste tests go through the application's clipboard
 * and overwrite what it held.
 */
#include "platform/ui/maskeddateedit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <memory>

using platform::ui::MaskedDateEdit;
using namespace Qt::StringLiterals;

namespace {

// The two kinds of date box: the date box itself, and a plain box given the date mask (a search
// box that takes a date while its field is one).
enum class Caja { Fecha, Mascara };

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope: the unnamed namespace
// is closed before it and opened again after it. It lets a Caja be stored in a test data column
// and read back with QFETCH.
Q_DECLARE_METATYPE(Caja)

namespace {

// The box has no parent, so the returned pointer is its owner and deletes it at the end of the
// test.
std::unique_ptr<QLineEdit> nuevaCaja(Caja tipo)
{
    if (tipo == Caja::Fecha)
        return std::make_unique<MaskedDateEdit>();
    auto caja = std::make_unique<QLineEdit>();
    // Each 9 takes a digit and the part after the semicolon makes the blank an underscore, so an
    // empty box displays "__/__/____": ten places, 0 to 9, with the separators at 2 and 5.
    caja->setInputMask(u"99/99/9999;_"_s);
    platform::ui::takeDatesAsEntered(caja.get());
    return caja;
}

// Where a click lands: on the place of a character (0 to 9), or to the right of the whole text.
constexpr int ALaDerecha = -1;

// Gives a point in the box's own coordinates, as QTest::mouseClick expects. The right-hand case
// keeps three pixels inside the edge, so the click still hits the box.
QPoint puntoDe(QLineEdit& caja, int lugar)
{
    if (lugar == ALaDerecha)
        return {caja.width() - 3, caja.height() / 2};
    // The input method query tells only where the caret is now, so the caret is moved to the
    // place, measured and put back. Without putting it back, the box would already have its caret
    // where the click is meant to bring it.
    const int antes = caja.cursorPosition();
    caja.setCursorPosition(lugar);
    // Just right of the caret at that place: the click falls on the place's character.
    const QPoint punto = caja.inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(2, 0);
    caja.setCursorPosition(antes);
    return punto;
}

// Streams the kind first and lets the callback stream the rest, so a data function that uses it
// must declare "tipo" as its first column and the others in the callback's order. A case named "no
// date" becomes "no date, date box" and "no date, masked box".
void addBoxes(const char* nombre, const std::function<void(QTestData&)>& columnas)
{
    for (const auto& [tipo, sufijo] : {std::pair {Caja::Fecha, "date box"}, std::pair {Caja::Mascara, "masked box"}}) {
        QTestData& fila = QTest::addRow("%s, %s", nombre, sufijo);
        fila << tipo;
        columnas(fila);
    }
}

} // namespace

// A date box takes a date however it is entered: clicked anywhere and typed, pasted whole in
// either form, or dropped.
class TestMaskedDateEdit : public QObject
{
    Q_OBJECT

private slots:
    void clickAndType_data();
    void clickAndType();
    void paste_data();
    void paste();
    void dropWholeDate();
    void storedTextWithoutMask_takesPastedDate();
};

// A row gives what is typed first, the place clicked, what is typed after the click and the text
// then shown.
void TestMaskedDateEdit::clickAndType_data()
{
    QTest::addColumn<Caja>("tipo");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<int>("lugar");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("mostrado");

    const auto fila
        = [](const char* nombre, const QString& antes, int lugar, const QString& tecleado, const QString& mostrado) {
              addBoxes(nombre, [&](QTestData& datos) { datos << antes << lugar << tecleado << mostrado; });
          };
    fila("empty, clicked right of the mask", QString(), ALaDerecha, u"05032024"_s, u"05/03/2024"_s);
    fila("empty, clicked on the year", QString(), 6, u"05032024"_s, u"05/03/2024"_s);
    fila("empty, clicked on the month", QString(), 3, u"05032024"_s, u"05/03/2024"_s);
    fila("empty, clicked on a separator", QString(), 2, u"05032024"_s, u"05/03/2024"_s);
    fila("empty, clicked on the first place", QString(), 0, u"05032024"_s, u"05/03/2024"_s);
    fila("day typed, clicked right of it", u"05"_s, ALaDerecha, u"032024"_s, u"05/03/2024"_s);
    // "050" leaves the box at "05/0_/____"; after the click the typing goes on at the month's
    // second digit, so "32024" gives month 03 and year 2024.
    fila("day and half the month, clicked right of it", u"050"_s, ALaDerecha, u"32024"_s, u"05/03/2024"_s);
    // Place 3 is the month's first digit, and "04" is written over the "03" there. In an empty box
    // the same click starts the date from the day instead.
    fila("day and month typed, clicked on the month", u"0503"_s, 3, u"04"_s, u"05/04/____"_s);
    // With a day already in the box, a click on the year is obeyed: the digits go in from place 6
    // and the month stays blank.
    fila("day typed, clicked on the year", u"05"_s, 6, u"2024"_s, u"05/__/2024"_s);
    fila("whole date, clicked on the day", u"05032024"_s, 0, u"06"_s, u"06/03/2024"_s);
    // All eight digits are there, so the extra one finds no free place and the date stays as it
    // was.
    fila("whole date, clicked right of it", u"05032024"_s, ALaDerecha, u"1"_s, u"05/03/2024"_s);
}

void TestMaskedDateEdit::clickAndType()
{
    QFETCH(Caja, tipo);
    QFETCH(QString, antes);
    QFETCH(int, lugar);
    QFETCH(QString, tecleado);
    QFETCH(QString, mostrado);
    const std::unique_ptr<QLineEdit> caja = nuevaCaja(tipo);
    // A width of 200 puts the right-hand click at x = 197.
    caja->resize(200, caja->sizeHint().height());
    caja->show();
    QVERIFY(QTest::qWaitForWindowExposed(caja.get()));
    QTest::keyClicks(caja.get(), antes);
    // The caret elsewhere than where the click puts it.
    caja->setCursorPosition(lugar == 0 ? 9 : 0);

    QTest::mouseClick(caja.get(), Qt::LeftButton, Qt::NoModifier, puntoDe(*caja, lugar));
    QTest::keyClicks(caja.get(), tecleado);
    QCOMPARE(caja->displayText(), mostrado);
}

// The caret column is where the caret stands before the paste; the rows with a whole date expect
// the same result wherever that is.
void TestMaskedDateEdit::paste_data()
{
    QTest::addColumn<Caja>("tipo");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("mostrado");

    const auto fila
        = [](const char* nombre, const QString& antes, int caret, const QString& pegado, const QString& mostrado) {
              addBoxes(nombre, [&](QTestData& datos) { datos << antes << caret << pegado << mostrado; });
          };
    fila("with separators into an empty box", QString(), 0, u"05/03/2024"_s, u"05/03/2024"_s);
    fila("digits only into an empty box", QString(), 0, u"05032024"_s, u"05/03/2024"_s);
    fila("caret at the end of an empty box", QString(), 10, u"05/03/2024"_s, u"05/03/2024"_s);
    fila("caret on the year of an empty box", QString(), 6, u"05032024"_s, u"05/03/2024"_s);
    // The blank and the line break around the date are dropped, and 5 and 3 are filled up to two
    // digits.
    fila("one-digit day and month, blanks around", QString(), 0, u" 5/3/2024\n"_s, u"05/03/2024"_s);
    fila("with dashes", QString(), 0, u"05-03-2024"_s, u"05/03/2024"_s);
    fila("over a whole date", u"01012020"_s, 10, u"05/03/2024"_s, u"05/03/2024"_s);
    fila("over a half-typed date", u"01"_s, 2, u"05032024"_s, u"05/03/2024"_s);
    // "03" is no whole date, so it doesn't replace the text: it goes in at place 3 and the day
    // stays.
    fila("a month only, where the caret is", u"01"_s, 3, u"03"_s, u"01/03/____"_s);
    fila("no date", QString(), 0, u"pronto"_s, u"__/__/____"_s);
    fila("an impossible day is the date check's to refuse", QString(), 0, u"31/02/2008"_s, u"31/02/2008"_s);
}

void TestMaskedDateEdit::paste()
{
    QFETCH(Caja, tipo);
    QFETCH(QString, antes);
    QFETCH(int, caret);
    QFETCH(QString, pegado);
    QFETCH(QString, mostrado);
    const std::unique_ptr<QLineEdit> caja = nuevaCaja(tipo);
    QTest::keyClicks(caja.get(), antes);
    caja->setCursorPosition(caret);

    QApplication::clipboard()->setText(pegado);
    // Sends the platform's paste shortcut as key presses, so the box's key handling is tested too,
    // which a direct call of paste() would pass by.
    QTest::keySequence(caja.get(), QKeySequence::Paste);
    QCOMPARE(caja->displayText(), mostrado);
}

void TestMaskedDateEdit::dropWholeDate()
{
    for (const Caja tipo : {Caja::Fecha, Caja::Mascara}) {
        const std::unique_ptr<QLineEdit> caja = nuevaCaja(tipo);
        caja->show();
        QVERIFY(QTest::qWaitForWindowExposed(caja.get()));
        QMimeData datos;
        datos.setText(u"05032024"_s);
        // A drop reaches the box the drag entered.
        const QPoint punto(caja->width() - 3, caja->height() / 2);
        // Both events hold just a pointer to the mime data, which therefore has to outlive the two
        // sends.
        QDragEnterEvent entrar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja.get(), &entrar);
        QDropEvent soltar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja.get(), &soltar);
        QCOMPARE(caja->displayText(), u"05/03/2024"_s);
    }
}

// A box showing a stored text the mask would rearrange takes a whole pasted date under the mask.
void TestMaskedDateEdit::storedTextWithoutMask_takesPastedDate()
{
    MaskedDateEdit caja;
    // The mask would let none of these letters in, yet the box must show the word as it was
    // stored.
    caja.showStoredText(u"pronto"_s);
    QCOMPARE(caja.displayText(), u"pronto"_s);
    // With the caret after the old text, a plain insertion would leave "pronto" in front of the
    // date; the paste has to replace it.
    caja.end(false);
    QApplication::clipboard()->setText(u"05/03/2024"_s);
    QTest::keySequence(&caja, QKeySequence::Paste);
    QCOMPARE(caja.displayText(), u"05/03/2024"_s);
    QCOMPARE(caja.inputMask(), u"99/99/9999;_"_s);
}

QTEST_MAIN(TestMaskedDateEdit)
#include "tst_maskeddateedit.moc"
