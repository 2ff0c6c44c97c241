#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using namespace rtftest;

namespace {

// Checks that each piece stands in the bytes once, in this order.
void checkInOrder(const QByteArray& written, const QList<QByteArray>& pieces)
{
    qsizetype from = 0;
    for (const QByteArray& piece : pieces) {
        const qsizetype at = written.indexOf(piece, from);
        QVERIFY2(at >= 0, (piece + " missing from " + written).constData());
        QCOMPARE(written.count(piece), 1);
        from = at + piece.size();
    }
}

} // namespace

void TestRtf::fieldsStayFields_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("written");

    QTest::newRow("date field before the clauses")
        << QByteArray(
               "\\pard Madrid, {\\field{\\*\\fldinst DATE \\\\@ \"d MMMM yyyy\"}{\\fldrslt 3 de marzo de 2026}}.\\par"
               "\\pard Primera.\\par\\pard Segunda.\\par")
        << "Madrid, 3 de marzo de 2026.\nPrimera.\nSegunda."
        << QList<QByteArray> {"{\\field{\\*\\fldinst DATE \\\\@ \"d MMMM yyyy\"}{\\fldrslt ", "3 de marzo de 2026}}",
                              "Primera"};
    QTest::newRow("hyperlink with its own formatting")
        << QByteArray("\\pard Ver {\\field{\\*\\fldinst HYPERLINK \"https://example.com\"}{\\fldrslt {\\ul\\cf1 la "
                      "web}}} hoy\\par")
        << "Ver la web hoy"
        // The result's formatting is in force where the field opens: office suites give it the result.
        << QList<QByteArray> {"\\ul", "{\\field{\\*\\fldinst HYPERLINK \"https://example.com\"}{\\fldrslt la web}}",
                              " hoy"};
    QTest::newRow("field nested in a result")
        << QByteArray("\\pard {\\field{\\*\\fldinst HYPERLINK \"#a\"}{\\fldrslt P\\'e1gina "
                      "{\\field{\\*\\fldinst PAGEREF a}{\\fldrslt 4}}}} fin\\par")
        << QString::fromUtf8("Página 4 fin")
        << QList<QByteArray> {"{\\field{\\*\\fldinst HYPERLINK \"#a\"}{\\fldrslt ", "P\\'e1gina ",
                              "{\\field{\\*\\fldinst PAGEREF a}{\\fldrslt ", "4}}}}", " fin"};
    QTest::newRow("field nested in an instruction")
        << QByteArray("\\pard {\\field{\\*\\fldinst IF {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} = 1 "
                      "\"uno\"}{\\fldrslt uno}}\\par")
        << "uno"
        << QList<QByteArray> {
               "{\\field{\\*\\fldinst IF {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} = 1 \"uno\"}{\\fldrslt ", "uno}}"};
    QTest::newRow("field with nothing to show goes back whole")
        << QByteArray("\\pard P\\'e1gina {\\field{\\*\\fldinst PAGE}{\\fldrslt }} de 3\\par")
        << QString::fromUtf8("Página  de 3") << QList<QByteArray> {"{\\field{\\*\\fldinst PAGE}{\\fldrslt }}", " de 3"};
    QTest::newRow("result over two paragraphs")
        << QByteArray(
               "\\pard {\\field{\\*\\fldinst TOC \\\\o}{\\fldrslt Uno\\tab 1\\par Dos\\tab 2}}\\par\\pard Tres\\par")
        << "Uno\t1\nDos\t2\nTres"
        << QList<QByteArray> {"{\\field{\\*\\fldinst TOC \\\\o}{\\fldrslt ", "Uno\\tab 1", "Dos\\tab 2}}", "Tres"};
    // Word processors hide an index entry's field, its result too: it goes back hidden, not as text.
    QTest::newRow("index entry in hidden text")
        << QByteArray("\\pard Uno{\\v {\\field{\\*\\fldinst XE \"t7\"}{\\fldrslt t7}}} dos\\par") << "Uno dos"
        << QList<QByteArray> {"Uno{", "\\v {\\field{\\*\\fldinst XE \"t7\"}{\\fldrslt t7}}}", " dos"};
    QTest::newRow("index entry with no result, then hidden text")
        << QByteArray("\\pard Uno{\\v {\\field{\\*\\fldinst XE \"t7\"}} oculto} dos\\par") << "Uno dos"
        << QList<QByteArray> {"\\v {\\field{\\*\\fldinst XE \"t7\"}} oculto}", " dos"};
    QTest::newRow("field in a tracked deletion")
        << QByteArray("\\pard Uno{\\deleted {\\field{\\*\\fldinst REF a}{\\fldrslt antes}}} dos\\par") << "Uno dos"
        << QList<QByteArray> {"\\deleted {\\field{\\*\\fldinst REF a}{\\fldrslt antes}}}", " dos"};
}

// A field goes back as a field: its instruction as read, its result as the editor shows it, so that
// the office suite shows the text after it and updates the field.
void TestRtf::fieldsStayFields()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, written);

    const auto doc = readDocument(rtf(body.constData()));
    QCOMPARE(doc->toPlainText(), text);
    const QByteArray out = platform::rtf::write(*doc);
    checkInOrder(out, written);
    QCOMPARE(out.count("{\\field"), body.count("{\\field"));
    const auto again = readDocument(out);
    QCOMPARE(again->toPlainText(), text);
    QCOMPARE(platform::rtf::write(*again), out);
}

// The result is text the user edits; deleting all of it deletes the field, typing into it keeps it.
void TestRtf::fieldResultEdited()
{
    const auto doc = readDocument(
        rtf("\\pard Hoy {\\field{\\*\\fldinst DATE}{\\fldrslt 3 de marzo}} firmado\\par\\pard Siguiente\\par"));
    const QString text = doc->toPlainText();
    QTextCursor cursor(doc.get());
    cursor.setPosition(int(text.indexOf(u"marzo")));
    cursor.insertText(QStringLiteral("de "));
    QByteArray out = platform::rtf::write(*doc);
    QVERIFY2(out.contains("{\\fldrslt ") && out.contains(" 3 de de marzo}}"), out.constData());

    cursor.setPosition(int(text.indexOf(u"3 de")));
    cursor.setPosition(int(text.indexOf(u"3 de")) + int(QStringLiteral("3 de de marzo").size()),
                       QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    out = platform::rtf::write(*doc);
    QVERIFY(!out.contains("field"));
    QVERIFY(!out.contains("DATE"));
    QCOMPARE(readDocument(out)->toPlainText(), QStringLiteral("Hoy  firmado\nSiguiente"));
}

void TestRtf::styleSheetApplied_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("format");

    const QByteArray sheet = "{\\stylesheet{\\s0\\snext0\\f1\\fs22 Normal;}{\\s1\\sbasedon0\\snext1\\b\\fs28 Heading;}"
                             "{\\s2\\sbasedon0\\snext2\\sl276\\slmult1 Text Body;}"
                             "{\\*\\cs10\\i\\cf1 Emphasis;}{\\s3\\sbasedon4 Loop;}{\\s4\\sbasedon3\\fs18 Loop2;}}";
    // As the office suite prints them: the font is the text's (\\plain names the default); the bold
    // and size a style states itself reach the text where the text states them; its base's size does.
    QTest::newRow("size from the style it is based on") << sheet + "\\pard\\plain\\s2 Cuerpo\\par"
                                                        << "Cuerpo"
                                                        << "Arial 11";
    QTest::newRow("heading bold and size of its own, not stated by the text") << sheet + "\\pard\\plain\\s1 Titulo\\par"
                                                                              << "Titulo"
                                                                              << "Arial 12";
    QTest::newRow("heading bold and size of its own, stated by the text")
        << sheet + "\\pard\\plain\\s1\\b\\fs28 Titulo\\par"
        << "Titulo"
        << "Arial 14 B";
    QTest::newRow("the run's own words over the style's") << sheet + "\\pard\\plain\\s1\\b0\\fs20 Propio\\par"
                                                          << "Propio"
                                                          << "Arial 10";
    QTest::newRow("character style") << sheet + "\\pard\\plain\\s0 Uno {\\cs10 dos} tres\\par"
                                     << "dos"
                                     << "Arial 12 I fg=#ff0000";
    QTest::newRow("styles based on each other end") << sheet + "\\pard\\plain\\s3 Bucle\\par"
                                                    << "Bucle"
                                                    << "Arial 9";
    QTest::newRow("document defaults") << QByteArray("{\\*\\defchp \\fs22\\f1}\\pard\\plain Defecto\\par") << "Defecto"
                                       << "Times New Roman 11";
}

// Text takes the look its styles and the document's defaults give it, and keeps it on saving: a run
// without a size of its own does not grow to the size RTF assumes.
void TestRtf::styleSheetApplied()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, word);
    QFETCH(QString, format);

    const auto doc = readDocument(rtf(body.constData()));
    QCOMPARE(formatOf(*doc, word), format);
    const auto again = readDocument(platform::rtf::write(*doc));
    QCOMPARE(formatOf(*again, word), format);
}

// A long read tells how far it has got, in order, up to the whole; stopping it leaves an empty
// document that holds nothing of what was read.
void TestRtf::readingReportsProgressAndStops()
{
    QByteArray body;
    for (int i = 0; i < 40000; ++i)
        body
            += "{\\*\\bkmkstart m" + QByteArray::number(i) + "}\\pard P\\'e1rrafo " + QByteArray::number(i) + "\\par\n";
    const QByteArray data = rtf(body.constData());

    QList<qint64> seen;
    auto doc = newDocument();
    QVERIFY(platform::rtf::read(data, doc.get(), nullptr, [&](qint64 done, qint64 total) {
        if (total != data.size())
            return false;
        seen.append(done);
        return true;
    }));
    QVERIFY(seen.size() > 2);
    QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
    QCOMPARE(seen.last(), qint64(data.size()));
    QCOMPARE(doc->blockCount(), 40000);

    QString error;
    int calls = 0;
    QVERIFY(!platform::rtf::read(data, doc.get(), &error, [&](qint64, qint64) { return ++calls < 3; }));
    QCOMPARE(error, QStringLiteral("cancelled"));
    QVERIFY(doc->isEmpty());
    QVERIFY(!platform::rtf::write(*doc).contains("bkmkstart"));
    QVERIFY(!platform::rtf::changesOnSave(*doc));
}

void TestRtf::unshownContentNamed_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("trackedChanges");
    QTest::addColumn<bool>("hiddenText");

    QTest::newRow("nothing unshown") << QByteArray("\\pard Texto {\\b negrita}\\par") << false << false;
    QTest::newRow("tracked deletion") << QByteArray("\\pard Texto {\\deleted\\revauth1 quitado} fin\\par") << true
                                      << false;
    QTest::newRow("tracked insertion") << QByteArray("\\pard Texto {\\revised\\revauth1 nuevo} fin\\par") << true
                                       << false;
    QTest::newRow("hidden text") << QByteArray("\\pard Texto {\\v oculto} fin\\par") << false << true;
    QTest::newRow("hidden in a kept header only")
        << QByteArray("{\\header \\pard {\\v x}\\par}\\pard Texto\\par") << false << false;
}

// The editor is told what a document holds that it does not show as it is, for the warning before
// a save; reading anything else afterwards clears it.
void TestRtf::unshownContentNamed()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, trackedChanges);
    QFETCH(bool, hiddenText);

    const auto doc = readDocument(rtf(body.constData()));
    const platform::rtf::Unshown unshown = platform::rtf::unshownContent(*doc);
    QCOMPARE(unshown.trackedChanges, trackedChanges);
    QCOMPARE(unshown.hiddenText, hiddenText);
    QVERIFY(platform::rtf::read("texto llano", doc.get()));
    QVERIFY(!platform::rtf::unshownContent(*doc).any());
}
