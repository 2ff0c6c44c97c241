#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "platform/rtf/wordcount.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace rtftest;

namespace {

// The families of the written font table's fonts that rtf() does not name.
QStringList fontsAdded(const QByteArray& written)
{
    const QStringList named {"Arial", "Times New Roman", "Symbol", "Arial Cyr"};
    const QString table = QString::fromLatin1(written.left(written.indexOf("{\\colortbl")));
    QStringList added;
    static const QRegularExpression font(QStringLiteral("\\{\\\\f\\d+[^ ;]* ([^;]*);\\}"));
    for (const QRegularExpressionMatch& match : font.globalMatch(table)) {
        if (!named.contains(match.captured(1)))
            added.append(match.captured(1));
    }
    return added;
}

} // namespace

void TestRtf::rowEndWordsGoBack_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArrayList>("rowEnds"); // as written, each up to its row's end, in order

    QTest::newRow("the other word processor: widow control stated at the row's end")
        << rtf("\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\nowidctlpar\\row\\pard b\\par")
        << QByteArrayList {"a\\cell\r\n\\pard\\intbl\\nowidctlpar\\row"};
    QTest::newRow("a row defined again in a group before its end, its end's words and the definition before it")
        << rtf("\\trowd\\trgaph70\\cellx2000\\pard\\plain\\intbl a\\cell\\pard\\plain\\ltrpar\\ql\\li0\\ri0\\sa200"
               "\\widctlpar\\intbl\\keepn{\\rtlch\\fcs1\\af0\\insrsid1 \\trowd\\trgaph70\\cellx2000\\row}"
               "\\pard b\\par")
        << QByteArrayList {"a\\cell\r\n\\pard\\ltrpar\\ql\\li0\\ri0\\sa200\\widctlpar\\intbl\\keepn\\trowd\\trgaph70\\c"
                           "ellx2000\r\n\\row"};
    QTest::newRow("the office suite: a style, spacing and widow control, the end in a group")
        << rtf("{\\stylesheet{\\ql\\widctlpar Normal;}{\\s15\\ql\\widctlpar\\sbasedon0 Contenido;}}"
               "\\trowd\\cellx2000\\pard\\plain \\ltrpar\\s15\\ql\\widctlpar\\intbl a\\cell"
               "\\pard\\plain \\ltrpar\\s15\\ql\\sb120\\sa120\\widctlpar\\intbl\\rtlch\\af0\\ltrch\\loch{\\row}"
               "\\pard b\\par")
        << QByteArrayList {"a\\cell\r\n\\pard\\ltrpar\\s15\\ql\\sb120\\sa120\\widctlpar\\intbl\\row"};
    QTest::newRow("each row its own, a row stating none")
        << rtf("\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\keep\\keepn\\row"
               "\\trowd\\cellx2000\\pard\\intbl b\\cell\\row"
               "\\trowd\\cellx2000\\pard\\intbl c\\cell\\pard\\intbl\\nowidctlpar\\row\\pard d\\par")
        << QByteArrayList {"a\\cell\r\n\\pard\\intbl\\keep\\keepn\\row", "b\\cell\r\n\\row",
                           "c\\cell\r\n\\pard\\intbl\\nowidctlpar\\row"};
    QTest::newRow("a row inside a cell: before its definition's group")
        << rtf("\\trowd\\cellx4000\\pard\\intbl a\\par\\pard\\intbl\\itap2 b\\nestcell"
               "\\pard\\intbl\\itap2\\keepn\\nowidctlpar{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
               "{\\nonesttables\\par}\\pard\\intbl c\\cell\\pard\\intbl\\keep\\row\\pard d\\par")
        << QByteArrayList {"b\\nestcell\r\n\\pard\\intbl\\itap2\\keepn\\nowidctlpar{\\*\\nesttableprops",
                           "c\\cell\r\n\\pard\\intbl\\keep\\row"};
    QTest::newRow("no text, group or bookmark of the row's end goes with its words")
        << rtf("\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl{\\*\\bkmkstart m}\\keepn\\zzdesconocida\\b"
               "\\row\\pard b\\par")
        << QByteArrayList {"a\\cell\r\n\\pard\\intbl\\keepn\\row"};
}

// The paragraph a row's end mark is (its widow control, keeping with the next row, spacing) sets
// how the row breaks across pages: its words go back before the row's end, once, as read; the
// save check finds nothing lost and a second save writes the same bytes.
void TestRtf::rowEndWordsGoBack()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArrayList, rowEnds);

    const auto doc = readDocument(document);
    const QByteArray written = platform::rtf::write(*doc);
    qsizetype from = 0;
    for (const QByteArray& end : rowEnds) {
        const qsizetype at = written.indexOf(end, from);
        QVERIFY2(at >= 0, (end + "\n in \n" + written).constData());
        from = at + end.size();
    }
    QCOMPARE(lostNames(platform::rtf::saveChanges(*doc)), QStringList());
    const auto again = readDocument(written);
    QCOMPARE(platform::rtf::write(*again), written);
}

// A row whose cells are edited still ends with its end mark's words: they say nothing of its cells.
void TestRtf::rowEndWordsOfAnEditedRow()
{
    const auto doc
        = readDocument(rtf("\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell"
                           "\\pard\\intbl\\keepn\\row\\trowd\\cellx2000\\cellx4000\\pard\\intbl c\\cell d\\cell"
                           "\\pard\\intbl\\nowidctlpar\\row\\pard e\\par"));
    QTextTable* table = firstTable(*doc);
    QVERIFY(table);
    QTextTableCellFormat shaded = table->cellAt(0, 1).format().toTableCellFormat();
    shaded.setBackground(Qt::yellow);
    table->cellAt(0, 1).setFormat(shaded);
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("nuevo "));

    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains("b\\cell\r\n\\pard\\intbl\\keepn\\row"), written.constData());
    QVERIFY2(written.contains("c\\cell\r\n") && written.contains("d\\cell\r\n\\pard\\intbl\\nowidctlpar\\row"),
             written.constData());
    QVERIFY2(written.contains("\\clcbpat"), written.constData()); // the edited row's own definition
}

void TestRtf::rowEndWordsLossNamed_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("lost");

    QTest::newRow("widow control at a row's end, dropped")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\nowidctlpar\\row}")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\row}") << QStringList {"\\nowidctlpar"};
    QTest::newRow("keeping with the next row, dropped before a row defined again in a group")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\keepn{\\insrsid1\\trowd\\cellx2000"
                      "\\row}}")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl{\\insrsid1\\trowd\\cellx2000\\row}}")
        << QStringList {"\\keepn"};
    QTest::newRow("a nested row's end, dropped")
        << QByteArray(
               "{\\rtf1\\trowd\\cellx4000\\pard\\intbl\\itap2 b\\nestcell\\pard\\intbl\\itap2\\keep"
               "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}{\\nonesttables\\par}\\pard\\intbl c\\cell\\row}")
        << QByteArray(
               "{\\rtf1\\trowd\\cellx4000\\pard\\intbl\\itap2 b\\nestcell"
               "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}{\\nonesttables\\par}\\pard\\intbl c\\cell\\row}")
        << QStringList {"\\keep"};
    QTest::newRow("stated by one row's end where two stated it")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\sa120\\row"
                      "\\trowd\\cellx2000\\pard\\intbl b\\cell\\pard\\intbl\\sa120\\row}")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\sa120\\row"
                      "\\trowd\\cellx2000\\pard\\intbl b\\cell\\row}")
        << QStringList {"\\sa"};
    QTest::newRow("stated twice by one row's end, written once: nothing lost")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\widctlpar\\intbl\\widctlpar\\row}")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\widctlpar\\row}") << QStringList {};
    QTest::newRow("a row's end's character words and its definition again are no loss") << QByteArray(
        "{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\keepn{\\b\\insrsid1\\trowd\\cellx2000"
        "\\row}}") << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl\\keepn\\row}")
                                                                                        << QStringList {};
}

// The save check counts a row's end's paragraph words once for each row that states them: a save
// that drops them is named.
void TestRtf::rowEndWordsLossNamed()
{
    // The rows have the columns of lostOnSaveCounted, whose check they take.
    lostOnSaveCounted();
}

void TestRtf::lastTableEndsTheDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("end"); // how the written document ends

    // With a style sheet, as word processors write: the file's font table goes back as read.
    const auto document = [](const char* body) {
        return rtf((QByteArray("{\\stylesheet{\\nowidctlpar\\f1\\fs24 Normal;}}") + body).constData());
    };
    QTest::newRow("nothing after the table: nothing written after it")
        << document("\\pard\\f1 a\\par\\trowd\\cellx2000\\pard\\intbl\\f1 b\\cell\\pard\\intbl\\nowidctlpar\\row")
        << QByteArray("\\pard\\intbl\\nowidctlpar\\row\r\n}");
    QTest::newRow("a table inside the last cell, the last table ending the document") << document(
        "\\trowd\\cellx4000\\pard\\intbl\\itap2\\f1 b\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
        "{\\nonesttables\\par}\\pard\\intbl\\f1 c\\cell\\row") << QByteArray("c\\cell\r\n\\row\r\n}");
    QTest::newRow("an empty paragraph after the table, as the office suite writes: written")
        << document("\\trowd\\cellx2000\\pard\\intbl\\f1 b\\cell\\row\\pard\\plain\\f1\\fs20\\par")
        << QByteArray("\\row\r\n\\pard\\plain\\f1\\fs20 \\par\r\n}");
    QTest::newRow("a bookmark after the table: its block written, in the table's font")
        << document("\\trowd\\cellx2000\\pard\\intbl\\f1\\fs20 b\\cell\\row{\\*\\bkmkstart fin}{\\*\\bkmkend fin}")
        << QByteArray("\\row\r\n\\pard\\plain\\f1\\fs20 {\\*\\bkmkstart fin}{\\*\\bkmkend fin}\\par\r\n}");
}

// The block a document always keeps after a table that ends it is no paragraph of the file: it is
// not written where the file had none, and where it must be written it names no font of its own.
void TestRtf::lastTableEndsTheDocument()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, end);

    const auto doc = readDocument(document);
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.trimmed().endsWith(end), written.constData());
    QCOMPARE(fontsAdded(written), QStringList());
    QCOMPARE(lostNames(platform::rtf::saveChanges(*doc)), QStringList());
    const auto again = readDocument(written);
    QCOMPARE(platform::rtf::write(*again), written);
}

// Text typed after the last table is a paragraph of the document, in the font of the table's last
// paragraph.
void TestRtf::textTypedAfterTheLastTable()
{
    const auto doc = readDocument(rtf("{\\stylesheet{\\nowidctlpar\\f1\\fs24 Normal;}}\\pard\\f0 a\\par"
                                      "\\trowd\\cellx2000\\pard\\intbl\\f1\\fs20 b\\cell\\row"));
    QTextCursor end(doc.get());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("nuevo"));

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(fontsAdded(written), QStringList());
    const auto again = readDocument(written);
    QCOMPARE(textOutsideTables(*again), QStringLiteral("a|nuevo"));
    QCOMPARE(formatOf(*again, QStringLiteral("nuevo")), formatOf(*again, QStringLiteral("b")));
}
