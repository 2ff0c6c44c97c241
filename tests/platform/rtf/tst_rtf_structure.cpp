#include "platform/rtf/notes.h"
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace rtftest;

namespace {

QList<QTextTable*> tablesIn(const QTextFrame& frame)
{
    QList<QTextTable*> tables;
    for (QTextFrame* child : frame.childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables << table;
    }
    return tables;
}

// A row of two cells, a heading when `heading` says so.
QByteArray row(const char* first, const char* second, bool heading)
{
    return QByteArray("\\trowd\\trgaph108") + (heading ? "\\trhdr" : "") + "\\cellx3000\\cellx6000\\pard\\intbl "
        + first + "\\cell " + second + "\\cell\\row ";
}

} // namespace

void TestRtf::tableHeaderRows_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("headerRows");
    QTest::addColumn<bool>("changesOnSave");

    QTest::newRow("none") << row("a", "b", false) + row("c", "d", false) << 0 << false;
    QTest::newRow("the first") << row("Partida", "Importe", true) + row("c", "d", false) << 1 << false;
    QTest::newRow("the first two") << row("Obra", "", true) + row("Partida", "Importe", true) + row("c", "d", false)
                                   << 2 << false;
    QTest::newRow("one after the body: lost, and the user told")
        << row("a", "b", false) + row("Partida", "Importe", true) << 0 << true;
}

// Heading rows the table begins with are the table's heading, repeated at the top of each page in
// print, and go back as heading rows.
void TestRtf::tableHeaderRows()
{
    QFETCH(QByteArray, body);
    QFETCH(int, headerRows);
    QFETCH(bool, changesOnSave);

    const auto doc = readDocument(rtf(body + "\\pard Fin\\par"));
    const QList<QTextTable*> tables = tablesIn(*doc->rootFrame());
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables.front()->format().headerRowCount(), headerRows);
    QCOMPARE(platform::rtf::changesOnSave(*doc), changesOnSave);
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("\\trhdr"), headerRows);
    QCOMPARE(tablesIn(*readDocument(written)->rootFrame()).front()->format().headerRowCount(), headerRows);
}

void TestRtf::noteMarksShown_data()
{
    QTest::addColumn<QByteArray>("body");

    // Word: the mark in a raised run of the note's character style, the note right after it.
    QTest::newRow("as Word writes them") << rtf(
        "\\pard Objeto{\\cs15\\super \\chftn {\\footnote \\pard {\\cs15\\super \\chftn } Ley.\\par}} y "
        "honorarios{\\super\\chftn{\\footnote\\pard{\\super\\chftn} IVA.\\par}}. Anexo{\\super\\chftn"
        "{\\footnote\\ftnalt\\pard{\\super\\chftn} Planos.\\par}}.\\par");
    // The office suite: the note marked as a destination to skip.
    QTest::newRow("as the office suite writes them")
        << rtf("\\pard Objeto{{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain Ley.\\par}}} y "
               "honorarios{{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain IVA.\\par}}}. Anexo{{\\super \\chftn"
               "{\\*\\footnote\\ftnalt \\chftn\\pard\\plain Planos.\\par}}}.\\par");
}

// The marks of notes show the numbers word processors give them, raised; the notes stay unseen and
// go back with their marks where they were.
void TestRtf::noteMarksShown()
{
    QFETCH(QByteArray, body);

    const auto doc = readDocument(body);
    QCOMPARE(blockTexts(*doc), QStringList {"Objeto1 y honorarios2. Anexoi."});
    QStringList marks;
    for (auto it = doc->begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.boolProperty(platform::rtf::detail::NoteMarkProperty))
            marks << it.fragment().text()
                    + (format.verticalAlignment() == QTextCharFormat::AlignSuperScript ? QStringLiteral(" raised")
                                                                                       : QString());
    }
    QCOMPARE(marks, (QStringList {"1 raised", "2 raised", "i raised"}));

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("\\chftn"), body.count("\\chftn"));
    QCOMPARE(written.count("\\footnote"), 3);
    QCOMPARE(written.count("\\ftnalt"), 1);
    QVERIFY2(written.indexOf("\\chftn") < written.indexOf("Ley."), written.constData());
    QCOMPARE(blockTexts(*readDocument(written)), blockTexts(*doc));
    checkRewriteIsStable(*doc);
}

namespace {

// A table of two rows whose second row's second cell holds a table of two rows and, inside its
// first cell, a third table; as Word writes them, each nested row's definition after its cells.
const char* const NestedTables
    = "\\trowd\\trgaph108\\cellx3000\\cellx8000\\pard\\intbl\\itap1 Partida\\cell Detalle\\cell"
      "\\trowd\\trgaph108\\cellx3000\\cellx8000\\row"
      "\\trowd\\trgaph108\\cellx3000\\cellx8000\\pard\\intbl\\itap1 Estructura\\cell"
      "\\pard\\intbl\\itap3 Losa\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}{\\nonesttables\\par}"
      "\\pard\\intbl\\itap2 \\nestcell 1.200\\nestcell"
      "{\\*\\nesttableprops\\trowd\\trgaph70\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}"
      "\\pard\\intbl\\itap2 Pilares\\nestcell 800\\nestcell"
      "{\\*\\nesttableprops\\trowd\\trgaph70\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}"
      "\\pard\\intbl\\itap1 Total 2.000\\cell\\trowd\\trgaph108\\cellx3000\\cellx8000\\row\\pard Fin\\par";

} // namespace

// Tables inside cells are tables in the cells, at any depth, with their own columns; they go back
// as tables inside cells, the cell's text before and after them where it was.
void TestRtf::nestedTablesShown()
{
    const auto doc = readDocument(rtf(NestedTables));
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    const QString tables = QStringLiteral("widths 3000,5000\nPartida | Detalle\n"
                                          "Estructura | /[/[Losa]/,1.200;Pilares,800]/Total 2.000");
    QCOMPARE(describeTables(*doc), tables);

    const QTextTable* outer = tablesIn(*doc->rootFrame()).front();
    const QList<QTextTable*> inner = tablesIn(*outer);
    QCOMPARE(inner.size(), 1);
    QCOMPARE(inner.front()->format().columnWidthConstraints().size(), 2);
    QCOMPARE(qRound(inner.front()->format().columnWidthConstraints().front().rawValue() * 15), 1500);
    QCOMPARE(tablesIn(*inner.front()).size(), 1);

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(describeTables(*readDocument(written)), tables);
    QCOMPARE(textOutsideTables(*readDocument(written)), QStringLiteral("|Fin"));
    checkRewriteIsStable(*doc);
}
