#include "platform/rtf/rtf.h"
#include "platform/rtf/symbolfonts.h"
#include "rtfdocuments.h"

#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace platform::rtf::detail;
using namespace rtftest;

// Text in symbol fonts: each byte shows as the sign its font draws and goes back as that byte, in
// the form it was read in, so that a reader that takes the byte and one that takes \uN find in the
// copy what they found in the original.
class TestRtfSymbols : public QObject
{
    Q_OBJECT

private slots:
    void everyByteGoesBackAsItself_data();
    void everyByteGoesBackAsItself();
    void symbolText_data();
    void symbolText();
    void typedIntoASymbolRun_data();
    void typedIntoASymbolRun();
    void hiddenSymbolTextKeptAsItsBytes();
};

namespace {

// Times New Roman, then the Symbol font, Wingdings and OpenSymbol as office suites list them.
QByteArray symbolDocument(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
           "{\\f1\\froman\\fcharset2\\fprq2 Symbol;}{\\f2\\fnil\\fcharset2\\fprq2 Wingdings;}"
           "{\\f3\\fnil\\fprq0\\fcharset2 OpenSymbol;}}"
        + body + '}';
}

// A paragraph in Times New Roman round the run, long enough to stay the paragraph's font.
QByteArray paragraphAround(const QByteArray& run)
{
    return "\\pard\\f0 Texto del pliego A " + run + " B y su final\\par";
}

// The text of that paragraph between "A " and " B".
QString between(const QTextDocument& doc)
{
    const QString text = doc.firstBlock().text();
    const qsizetype start = text.indexOf(u"A ") + 2;
    return text.mid(start, text.lastIndexOf(u" B") - start);
}

// What the writer wrote between "A " and " B".
QByteArray writtenBetween(const QByteArray& written)
{
    const qsizetype start = written.indexOf("A ");
    const qsizetype end = written.lastIndexOf(" B");
    return start < 0 || end < start ? QByteArray() : written.mid(start + 2, end - start - 2);
}

} // namespace

void TestRtfSymbols::everyByteGoesBackAsItself_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("codePage");
    QTest::newRow("the Symbol font") << 1 << SymbolFontGlyphs;
    QTest::newRow("Wingdings") << 2 << PrivateUseGlyphs;
}

// Every byte reads as a character of its own, which the writer writes as that byte: in the
// document, the run of all of them is written as read.
void TestRtfSymbols::everyByteGoesBackAsItself()
{
    QFETCH(int, font);
    QFETCH(int, codePage);

    QSet<char16_t> held;
    for (int byte = 0; byte <= 0xff; ++byte) {
        const char16_t character = symbolCharacter(codePage, static_cast<unsigned char>(byte));
        QCOMPARE(symbolByte(codePage, character), std::optional<unsigned char>(static_cast<unsigned char>(byte)));
        held.insert(character);
    }
    QCOMPARE(held.size(), 256);

    QByteArray run = "{\\f" + QByteArray::number(font) + ' ';
    for (int byte = 0x21; byte <= 0xff; ++byte)
        run += "\\'" + QByteArray::number(byte, 16);
    run += '}';
    const auto doc = readDocument(symbolDocument(paragraphAround(run)));
    QCOMPARE(between(*doc).size(), 0xff - 0x20);
    const QByteArray written = platform::rtf::write(*doc);
    const auto again = readDocument(written);
    QCOMPARE(again->toPlainText(), doc->toPlainText());
    // Letters and signs of ASCII go as themselves, the RTF's own signs escaped.
    QVERIFY2(written.contains("\\'7f\\'80\\'81"), written.constData());
    QVERIFY2(written.contains("[\\\\]^_`abc"), written.constData());
    QVERIFY2(written.contains("z\\{|\\}~\\'7f"), written.constData());
    QVERIFY2(written.contains("\\'fd\\'fe\\'ff}"), written.constData());
    QCOMPARE(platform::rtf::saveChanges(*doc), QList<platform::rtf::SaveChange>());
}

void TestRtfSymbols::symbolText_data()
{
    QTest::addColumn<QByteArray>("run"); // as read
    QTest::addColumn<QString>("held");
    QTest::addColumn<QByteArray>("written");

    // The bytes of the Symbol font as the signs it draws, so that they show without the font.
    QTest::newRow("Greek letter") << QByteArray("{\\f1 a}") << u"α"_qs << QByteArray("{\\f1 a}");
    QTest::newRow("plus-minus") << QByteArray("{\\f1\\'b1}") << u"±"_qs << QByteArray("{\\f1 \\'b1}");
    QTest::newRow("bullet") << QByteArray("{\\f1\\'b7}") << u"•"_qs << QByteArray("{\\f1 \\'b7}");
    QTest::newRow("arrow, root and signs alike")
        << QByteArray("{\\f1\\'ae \\'d6 2 \\'b9 x}") << u"→ √ 2 ≠ ξ"_qs << QByteArray("{\\f1 \\'ae \\'d6 2 \\'b9 x}");
    QTest::newRow("the font's backslash and braces")
        << QByteArray("{\\f1 \\\\\\{\\}}") << u"∴{}"_qs << QByteArray("{\\f1 \\\\\\{\\}}");
    QTest::newRow("a byte without a sign") << QByteArray("{\\f1\\'f0}") << u"\uf0f0"_qs << QByteArray("{\\f1 \\'f0}");
    // Other symbol fonts: the private-use characters office suites read.
    QTest::newRow("Wingdings tick") << QByteArray("{\\f2\\'fc}") << u"\uf0fc"_qs << QByteArray("{\\f2 \\'fc}");
    QTest::newRow("Wingdings letter") << QByteArray("{\\f2 x}") << u"\uf078"_qs << QByteArray("{\\f2 x}");
    // Written as \uN: in the form read.
    QTest::newRow("a sign as office suites write it") << QByteArray("{\\f3 \\u177\\'b1 \\u8226\\'95}") << u"±\uf020•"_qs
                                                      << QByteArray("{\\f3 \\u177\\'b1 \\u8226\\'95}");
    QTest::newRow("the private-use form of a Symbol glyph")
        << QByteArray("{\\f1 \\u61617\\'3f}") << u"±"_qs << QByteArray("{\\f1 \\u-3919\\'b1}");
    QTest::newRow("the sign itself in the Symbol font")
        << QByteArray("{\\f1 \\u177\\'b1 \\u945\\'61}") << u"± α"_qs << QByteArray("{\\f1 \\u177\\'b1 \\u945\\'61}");
    QTest::newRow("the private-use form in Wingdings")
        << QByteArray("{\\f2 \\u-3844\\'fc}") << u"\uf0fc"_qs << QByteArray("{\\f2 \\u-3844\\'fc}");
    QTest::newRow("a word for a sign the font has")
        << QByteArray("{\\f1 \\bullet}") << u"•"_qs << QByteArray("{\\f1 \\u8226\\'b7}");
    QTest::newRow("a letter the font lacks")
        << QByteArray("{\\f1 \\u1046?}") << u"Ж"_qs << QByteArray("{\\f1 \\u1046?}");
    QTest::newRow("a word for a sign the font lacks")
        << QByteArray("{\\f1 a\\emdash\\tab b}") << u"α—\tβ"_qs << QByteArray("{\\f1 a\\u8212\\'97\\tab b}");
}

// Read, the run holds the signs; written, it goes back as read, and a second save writes the same.
void TestRtfSymbols::symbolText()
{
    QFETCH(QByteArray, run);
    QFETCH(QString, held);
    QFETCH(QByteArray, written);

    const auto doc = readDocument(symbolDocument(paragraphAround(run)));
    QCOMPARE(between(*doc), held);
    const QByteArray saved = platform::rtf::write(*doc);
    QCOMPARE(writtenBetween(saved), written);
    QCOMPARE(platform::rtf::saveChanges(*doc), QList<platform::rtf::SaveChange>());
    checkRewriteIsStable(*doc);
}

void TestRtfSymbols::typedIntoASymbolRun_data()
{
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<QString>("typed"); // after the run's text, in its format
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("a sign the font has, as its byte")
        << QByteArray("{\\f1 a}") << u"β€"_qs << QByteArray("{\\f1 ab\\'a0}");
    // Written as \\uN in the symbol font, a letter would read as the glyph of its code.
    QTest::newRow("a letter it lacks, in the document's font")
        << QByteArray("{\\f1 a}") << u"b"_qs << QByteArray("{\\f1 a{\\f0 b}}");
    QTest::newRow("into Wingdings") << QByteArray("{\\f2\\'fc}") << u"✓ñ"_qs
                                    << QByteArray("{\\f2 \\'fc{\\f0 \\u10003?\\'f1}}");
    QTest::newRow("into a run written as Unicode")
        << QByteArray("{\\f1 \\u177\\'b1}") << u"αb"_qs << QByteArray("{\\f1 \\u177\\'b1\\u945\\'61\\u98?}");
    QTest::newRow("into the private-use form")
        << QByteArray("{\\f1 \\u-3919\\'b1}") << u"α"_qs << QByteArray("{\\f1 \\u-3919\\'b1\\u-3999\\'61}");
}

// What the user types into a symbol run is never lost: a sign the font has goes as the run's form
// of it; anything else in the document's font, or as \uN where the run was written so (as office
// suites write a letter typed there); read back it is what was typed, and saving it again writes
// the same.
void TestRtfSymbols::typedIntoASymbolRun()
{
    QFETCH(QByteArray, run);
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);

    const auto doc = readDocument(symbolDocument(paragraphAround(run)));
    QTextCursor cursor(doc.get());
    cursor.setPosition(doc->firstBlock().position() + int(doc->firstBlock().text().lastIndexOf(u" B")));
    cursor.insertText(typed);
    const QByteArray saved = platform::rtf::write(*doc);
    QCOMPARE(writtenBetween(saved), written);
    const auto again = readDocument(saved);
    QCOMPARE(again->toPlainText(), doc->toPlainText());
    checkRewriteIsStable(*again);
}

// Hidden text in a symbol font, which the editor keeps as a group, goes back as its bytes too.
void TestRtfSymbols::hiddenSymbolTextKeptAsItsBytes()
{
    const auto doc = readDocument(symbolDocument("\\pard\\f0 A {\\v\\f1 a\\'b7\\u61617\\'b1} B\\par"));
    QCOMPARE(doc->toPlainText(), u"A  B"_qs);
    const QByteArray saved = platform::rtf::write(*doc);
    QVERIFY2(saved.contains(" a\\'b7}") && saved.contains(" \\u-3919\\'b1}"), saved.constData());
    checkRewriteIsStable(*doc);
}

QTEST_MAIN(TestRtfSymbols)
#include "tst_rtf_symbols.moc"
