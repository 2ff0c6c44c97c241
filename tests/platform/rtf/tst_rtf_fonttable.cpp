// The font table: each entry goes back as read (its family, pitch, panose, other names, theme and
// character set), a font the editor adds is written afresh, a run in a font of another character set
// keeps its entry and that entry's code page, and a loss of any of it is named before a save.
#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "platform/rtf/wordcount.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace rtftest;

namespace {

QByteArray withFonts(const QByteArray& table, const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl" + table + "}\r\n" + body + "}";
}

// The font table as written, from its group's start to its end.
QByteArray fontTableOf(const QByteArray& written)
{
    const qsizetype start = written.indexOf("{\\fonttbl");
    const qsizetype end = written.indexOf("}\r\n", start);
    return start < 0 || end < 0 ? QByteArray() : written.mid(start, end - start + 1);
}

QStringList fontLossesIn(const QList<platform::rtf::SaveChange>& changes)
{
    QStringList names;
    for (const platform::rtf::SaveChange& change : changes) {
        if (change.kind == platform::rtf::SaveChange::Kind::Fonts)
            names.append((change.destination ? "{\\*}\\" : "\\") + change.name);
    }
    return names;
}

} // namespace

void TestRtf::fontEntriesWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("family and pitch") << QByteArray("{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}")
                                      << QByteArray("{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}");
    QTest::newRow("panose and another name")
        << QByteArray("{\\f0\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}")
        << QByteArray("{\\f0\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}");
    QTest::newRow("theme words before the number")
        << QByteArray("{\\f0\\fswiss Arial;}{\\flomajor\\f31500\\fbidi \\froman\\fcharset0\\fprq2 Times New Roman;}"
                      "{\\fhimajor\\f31502\\fbidi \\fswiss\\fcharset0\\fprq2 Calibri Light;}")
        << QByteArray("{\\flomajor\\f31500\\fbidi \\froman\\fcharset0\\fprq2 Times New Roman;}"
                      "{\\fhimajor\\f31502\\fbidi \\fswiss\\fcharset0\\fprq2 Calibri Light;}");
    QTest::newRow("a font of another character set, unused")
        << QByteArray("{\\f0\\fswiss Arial;}{\\f39\\fbidi \\froman\\fcharset238\\fprq2 Times New Roman CE;}")
        << QByteArray("{\\f39\\fbidi \\froman\\fcharset238\\fprq2 Times New Roman CE;}");
    QTest::newRow("a code page of its own") << QByteArray("{\\f0\\fswiss Arial;}{\\f5\\fnil\\cpg1253 Arial Greek;}")
                                            << QByteArray("{\\f5\\fnil\\cpg1253 Arial Greek;}");
    QTest::newRow("entries without groups of their own")
        << QByteArray("\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fmodern\\fcharset0 Menlo-Regular;")
        << QByteArray("{\\f0\\fswiss\\fcharset0 Helvetica;}{\\f1\\fmodern\\fcharset0 Menlo-Regular;}");
    QTest::newRow("a name in the font's own letters")
        << QByteArray(
               "{\\f0\\fswiss Arial;}{\\f2\\fnil\\fcharset128\\fprq1 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}")
        << QByteArray("{\\f2\\fnil\\fcharset128\\fprq1 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}");
}

// Every entry goes back with its words in their order, the document saved as read loses nothing of
// its font table, and a second save is the first byte for byte.
void TestRtf::fontEntriesWrittenAsRead()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, kept);

    const QByteArray original = withFonts(table, "\\pard\\plain\\f0\\fs22 Texto del contrato\\par");
    const auto doc = readDocument(original);
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(fontTableOf(written).contains(kept), fontTableOf(written).constData());
    QCOMPARE(fontLossesIn(platform::rtf::saveChanges(*doc)), QStringList());
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

// A font the editor adds gets an entry of its own, written afresh with a number no entry has; a run
// given a font the table holds is written in that entry.
void TestRtf::fontAddedByTheEditor()
{
    const QByteArray table = "{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}{\\f7\\fswiss\\fcharset0\\fprq2 Arial;}";
    const auto doc = readDocument(withFonts(table, "\\pard\\plain\\f0 Uno dos tres\\par"));
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    QTextCharFormat courier;
    courier.setFontFamilies({QStringLiteral("Courier New")});
    cursor.mergeCharFormat(courier);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    QTextCharFormat arial;
    arial.setFontFamilies({QStringLiteral("Arial")});
    cursor.mergeCharFormat(arial);

    const QByteArray written = platform::rtf::write(*doc);
    const QByteArray fonts = fontTableOf(written);
    QVERIFY2(fonts.startsWith("{\\fonttbl" + table + "{\\f8\\fnil\\fcharset0 Courier New;}"), fonts.constData());
    QVERIFY2(written.contains("\\f8") && written.contains("\\f7"), written.constData());
    const auto again = readDocument(written);
    QCOMPARE(formatOf(*again, QStringLiteral("Uno")), formatOf(*doc, QStringLiteral("Uno")));
    QCOMPARE(formatOf(*again, QStringLiteral("tres")), formatOf(*doc, QStringLiteral("tres")));
    QCOMPARE(platform::rtf::write(*again), written);
}

void TestRtf::runInAFontOfAnotherCharacterSet_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("name"); // the font's name, which must stand once in the table
    QTest::addColumn<QByteArray>("text"); // as written

    QTest::newRow("a symbol font's glyph bytes, written as those bytes")
        << QByteArray("\\pard\\f0 Punto {\\f2\\'b7} y {\\f2\\'d8}\\par") << QByteArray("Symbol;")
        << QByteArray("{\\f2 \\'b7} y {\\f2 \\'d8}");
    QTest::newRow("Cyrillic letters in their code page")
        << QByteArray("\\pard\\f0 Firma: {\\f3\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}\\par") << QByteArray("Arial Cyr;")
        << QByteArray("{\\f3 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}");
    QTest::newRow("a letter the font's code page lacks, as Unicode")
        << QByteArray("\\pard\\f0 Firma: {\\f3\\'cf\\u945?}\\par") << QByteArray("Arial Cyr;")
        << QByteArray("{\\f3 \\'cf\\u945?}");
}

// The run keeps the entry it was read in (no second entry of the same name in another character
// set) and its text goes in that entry's code page; read back, the text is the same.
void TestRtf::runInAFontOfAnotherCharacterSet()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, text);

    const auto doc = readDocument(rtf(body.constData()));
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(fontTableOf(written).count(name), 1);
    QVERIFY2(written.contains(text), written.constData());
    const auto again = readDocument(written);
    QCOMPARE(again->toPlainText(), doc->toPlainText());
    QCOMPARE(platform::rtf::saveChanges(*doc), QList<platform::rtf::SaveChange>());
    QCOMPARE(platform::rtf::write(*again), written);
}

void TestRtf::fontTableLossNamed_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("lost");

    QTest::newRow("family") << QByteArray("\\froman\\fcharset238") << QByteArray("\\fcharset238")
                            << QStringLiteral("\\froman");
    QTest::newRow("pitch") << QByteArray("\\fprq2{") << QByteArray("{") << QStringLiteral("\\fprq");
    QTest::newRow("panose") << QByteArray("{\\*\\panose 02020603050405020304}") << QByteArray()
                            << QStringLiteral("{\\*}\\panose");
    QTest::newRow("another name") << QByteArray("{\\*\\falt Times}") << QByteArray() << QStringLiteral("{\\*}\\falt");
    QTest::newRow("theme") << QByteArray("\\flomajor") << QByteArray() << QStringLiteral("\\flomajor");
    QTest::newRow("character set") << QByteArray("\\fcharset238") << QByteArray("\\fcharset0")
                                   << QStringLiteral("\\fcharset");
    QTest::newRow("a whole entry") << QByteArray("{\\f7\\fmodern\\fcharset0 Courier New;}") << QByteArray()
                                   << QStringLiteral("\\fmodern");
}

// A save that would lose any word of the font table (injected into the editor's own save) is named
// as the fonts' description, in the warning's words too.
void TestRtf::fontTableLossNamed()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, lost);

    using namespace platform::rtf::detail;
    const QByteArray original
        = withFonts("{\\flomajor\\f0\\froman\\fcharset238\\fprq2{\\*\\panose 02020603050405020304}"
                    "Times New Roman CE{\\*\\falt Times};}{\\f7\\fmodern\\fcharset0 Courier New;}",
                    "\\pard\\plain\\f0 Uno\\par");
    QByteArray saved = platform::rtf::write(*readDocument(original));
    QVERIFY2(saved.contains(from), saved.constData());
    saved.replace(from, to);
    const QList<platform::rtf::SaveChange> changes = lostOnSave(countWords(original), countWords(saved));
    QVERIFY2(fontLossesIn(changes).contains(lost), qPrintable(fontLossesIn(changes).join(u' ')));
    QVERIFY(platform::rtf::describeSaveChanges(changes).join(u' ').contains(QStringLiteral("tipos de letra")));
}

// A font table that defines a number twice keeps the first entry only: the warning before a save
// names what goes.
void TestRtf::fontDefinedTwiceWarned()
{
    const auto doc
        = readDocument(withFonts("{\\f0\\fswiss Arial;}{\\f0\\froman\\fprq2 Times New Roman;}", "\\pard\\f0 Uno\\par"));
    const QStringList lost = fontLossesIn(platform::rtf::saveChanges(*doc));
    QVERIFY2(lost.contains(QStringLiteral("\\froman")), qPrintable(lost.join(u' ')));
}
