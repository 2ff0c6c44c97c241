#include "platform/rtf/rtf.h"
#include "platform/rtf/tables.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace rtftest;
using namespace platform::rtf::detail;

namespace {

// Each row of a table of the body as written: its left edge, its cells' edges and the text of each
// cell it ends, as "0: 1000,2000,3000: a|b".
QStringList writtenRows(const QByteArray& rtf)
{
    static const QRegularExpression rowEnd(QStringLiteral("\\\\row(?![a-z])"));
    static const QRegularExpression cellEnd(QStringLiteral("\\\\cell(?![a-z])"));
    static const QRegularExpression edge(QStringLiteral("\\\\cellx(-?\\d+)"));
    static const QRegularExpression left(QStringLiteral("\\\\trleft(-?\\d+)"));
    static const QRegularExpression markup(QStringLiteral("\\\\[a-z]+-?\\d* ?|[{}\\r\\n]"));
    QStringList rows;
    for (const QString& read : QString::fromLatin1(rtf).split(rowEnd)) {
        const qsizetype start = read.indexOf(QStringLiteral("\\trowd"));
        if (start < 0)
            continue;
        const QString row = read.mid(start);
        const qsizetype body = row.indexOf(QStringLiteral("\\pard"));
        const QString definition = row.left(body);
        QStringList edges;
        for (const QRegularExpressionMatch& match : edge.globalMatch(definition))
            edges.append(match.captured(1));
        const QRegularExpressionMatch leftEdge = left.match(definition);
        QStringList cells = row.mid(body).split(cellEnd);
        cells.removeLast(); // the row's end mark
        for (QString& cell : cells)
            cell.remove(markup);
        rows.append(QStringLiteral("%1: %2: %3")
                        .arg(leftEdge.hasMatch() ? leftEdge.captured(1) : QStringLiteral("0"), edges.join(u','),
                             cells.join(u'|')));
    }
    return rows;
}

// The cell of the grid at row and column, read from the document written and read again.
QTextTableCellFormat cellFormatAt(QTextTable& table, int row, int column)
{
    return table.cellAt(row, column).format().toTableCellFormat();
}

const char* const Bordered = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                             "\\clbrdrr\\brdrs\\brdrw10\\clcbpat1";

QByteArray borderedRow(const QList<int>& edges, const QStringList& texts)
{
    QByteArray row = "\\trowd\\trgaph108";
    for (const int edge : edges)
        row += Bordered + QByteArray("\\cellx") + QByteArray::number(edge);
    row += "\\pard\\intbl\\f1\\fs22 ";
    for (const QString& text : texts)
        row += text.toLatin1() + "\\cell ";
    return row + "\\row";
}

} // namespace

void TestRtf::shortRowsWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("rows"); // as written, when read and when the table is edited

    QTest::newRow("a row ending fewer cells than it defines")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard\\trowd\\cellx1000\\cellx2000"
                      "\\cellx3000\\pard\\intbl\\f0\\fs22 a\\cell b\\cell\\row\\pard\\f0\\fs22 fin\\par}")
        << QStringList {"0: 1000,2000,3000: a|b"};
    QTest::newRow("a row ending more cells than it defines")
        << rtf("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell c\\cell\\row\\pard fin\\par")
        << QStringList {"0: 1000,2000: a|b|c"};
    QTest::newRow("three cells, then two, then three")
        << rtf((borderedRow({1500, 4500, 6000}, {"Partida", "Detalle", "Importe"})
                + borderedRow({1500, 4500}, {"Nota", "sin importe"})
                + borderedRow({1500, 4500, 6000}, {"Total", "", "2.000"}) + "\\pard fin\\par")
                   .constData())
        << QStringList {"0: 1500,4500,6000: Partida|Detalle|Importe", "0: 1500,4500: Nota|sin importe",
                        "0: 1500,4500,6000: Total||2.000"};
    QTest::newRow("a short first row") << rtf(
        "\\trowd\\cellx2000\\pard\\intbl Cabecera\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row\\pard fin\\par")
                                       << QStringList {"0: 2000: Cabecera", "0: 1000,2000,3000: a|b|c"};
    QTest::newRow("a row starting right of the others")
        << rtf("\\trowd\\trleft0\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
               "\\trowd\\trleft1000\\cellx2000\\pard\\intbl c\\cell\\row\\pard fin\\par")
        << QStringList {"0: 1000,2000: a|b", "1000: 2000: c"};
}

// A row goes back with its own edges and cells as read, however many the others have: the cells
// the editor's grid adds to a short row are not written, as read or once the table is edited.
void TestRtf::shortRowsWrittenAsRead()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, rows);

    const auto doc = readDocument(document);
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(writtenRows(written), rows);
    QVERIFY(platform::rtf::saveChanges(*doc).isEmpty());
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    checkRewriteIsStable(*doc);

    // Edited: the rows' definitions are written afresh, each still with its own cells.
    QTextTable* table = firstTable(*doc);
    QVERIFY(table);
    QTextTableFormat format = table->format();
    format.setCellPadding(format.cellPadding() + 2);
    table->setFormat(format);
    const QByteArray edited = platform::rtf::write(*doc);
    QVERIFY(!edited.contains("trgaph108"));
    QCOMPARE(writtenRows(edited), rows);
    checkRewriteIsStable(*doc);
}

// A table inside a cell keeps its short rows too.
void TestRtf::shortRowsInsideACell()
{
    const QByteArray document = rtf("\\trowd\\cellx6000\\pard\\intbl\\itap2 a\\nestcell b\\nestcell"
                                    "\\pard\\intbl\\itap2{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
                                    "{\\nonesttables\\par}\\pard\\intbl\\itap2 c\\nestcell"
                                    "\\pard\\intbl\\itap2{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}"
                                    "{\\nonesttables\\par}\\pard\\intbl fuera\\cell\\row\\pard fin\\par");
    const auto doc = readDocument(document);
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("\\nestcell"), 3);
    QCOMPARE(written.count("\\cellx"), 4);
    QVERIFY(platform::rtf::saveChanges(*doc).isEmpty());
    checkRewriteIsStable(*doc);
}

namespace {

// How many times the word stands in the text, not as the start of a longer word (\cell, not \cellx).
qsizetype wordCount(const QByteArray& rtf, const QByteArray& word)
{
    const QRegularExpression pattern(QStringLiteral("\\\\%1(?![a-z])").arg(QLatin1String(word)));
    return QString::fromLatin1(rtf).count(pattern);
}

// A table long enough that its rows' edges are more than a table's columns: laid out a column per
// cell. Its last row's third cell begins cells merged down.
QByteArray manyEdges()
{
    QByteArray rows;
    for (int row = 0; row < 70; ++row) {
        rows += "\\trowd\\cellx" + QByteArray::number(1000 + row * 10) + "\\cellx3000" + (row == 69 ? "\\clvmgf" : "")
            + "\\cellx5000\\cellx8000\\pard\\intbl a" + QByteArray::number(row)
            + "\\cell b\\cell c\\cell d\\cell\\row\n";
    }
    return rows;
}

} // namespace

void TestRtf::mergedAcrossWrittenWithEveryCell_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("words"); // their count as read, in what is written as read and edited

    const QStringList all {"cell", "row", "clmgf", "clmrg", "clvmgf", "clvmrg"};
    QTest::newRow("a heading merged across")
        << rtf("\\trowd\\clmgf\\cellx2000\\clmrg\\cellx5000\\pard\\intbl Honorarios\\cell\\cell\\row"
               "\\trowd\\cellx2000\\cellx5000\\pard\\intbl Proyecto\\cell 1.200\\cell\\row\\pard fin\\par")
        << all;
    QTest::newRow("three cells merged across, their edges no other row's")
        << rtf("\\trowd\\clmgf\\cellx1500\\clmrg\\cellx3500\\clmrg\\cellx6000\\pard\\intbl Total\\cell\\cell\\cell\\row"
               "\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row\\pard fin\\par")
        << all;
    QTest::newRow("merged across below cells merged down") << rtf(
        "\\trowd\\clvmgf\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl\\cell d\\cell e\\cell\\row"
        "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl f\\cell\\cell g\\cell\\row\\pard fin\\par")
                                                           << all;
    QTest::newRow("merged across and down") << rtf(
        "\\trowd\\clmgf\\clvmgf\\cellx1000\\clmrg\\clvmgf\\cellx2000\\cellx3000\\pard\\intbl a\\cell\\cell b\\cell\\row"
        "\\trowd\\clmgf\\clvmrg\\cellx1000\\clmrg\\clvmrg\\cellx2000\\cellx3000\\pard\\intbl\\cell\\cell c\\cell\\row"
        "\\pard fin\\par") << all;
    QTest::newRow("merged across in a long table")
        << rtf((manyEdges()
                + "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx5000\\cellx8000\\pard\\intbl x\\cell\\cell y\\cell\\row"
                  "\\pard fin\\par")
                   .constData())
        << QStringList {"cell", "row", "clmgf", "clmrg"};
    // Laid out a column per cell, the cell merged down stands in another column than the one it
    // joins: it is a cell of its own, holding its text (the grid cannot show the merge).
    QTest::newRow("merged across in a long table, beside a cell merged down")
        << rtf((manyEdges()
                + "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx3000\\clvmrg\\cellx5000\\cellx8000\\pard\\intbl x\\cell\\cell"
                  "\\cell y\\cell\\row\\pard fin\\par")
                   .constData())
        << QStringList {"cell", "row", "clmgf", "clmrg"};
}

// Cells merged across go back as the cells they were, each with its edge and its end, the text in
// the first: as read, and once the table is edited and its rows are written afresh. Nothing of them
// is merged down, and the save loses nothing.
void TestRtf::mergedAcrossWrittenWithEveryCell()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, words);

    const auto doc = readDocument(document);
    const QString tables = describeTables(*doc);
    QVERIFY(platform::rtf::saveChanges(*doc).isEmpty());
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    for (const bool edited : {false, true}) {
        if (edited) {
            QTextTable* table = firstTable(*doc);
            QVERIFY(table);
            QTextTableFormat format = table->format();
            format.setCellPadding(format.cellPadding() + 2);
            table->setFormat(format);
        }
        const QByteArray written = platform::rtf::write(*doc);
        for (const QString& name : std::as_const(words)) {
            const QByteArray word = name.toLatin1();
            QVERIFY2(wordCount(written, word) == wordCount(document, word),
                     qPrintable(QStringLiteral("%1 \\%2: %3 written, %4 read")
                                    .arg(edited ? u"edited" : u"as read", name)
                                    .arg(wordCount(written, word))
                                    .arg(wordCount(document, word))));
        }
        const auto again = readDocument(written);
        QCOMPARE(describeTables(*again), edited ? describeTables(*doc) : tables);
        QCOMPARE(textOutsideTables(*again), textOutsideTables(*doc));
        checkRewriteIsStable(*doc);
    }
}

void TestRtf::cellsNotInFileShown_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("notInFile");

    const QByteArray fees = rtf((borderedRow({1500, 4500, 6000}, {"Partida", "Detalle", "Importe"})
                                 + borderedRow({1500, 4500}, {"Nota", "sin importe"}) + "\\pard fin\\par")
                                    .constData());
    QTest::newRow("where a row ends before the others") << fees << 1 << 2 << int(NoCellText | NoCellDefinition);
    QTest::newRow("an edge the row holds no text for")
        << rtf((borderedRow({1500, 4500, 6000}, {"Partida", "Detalle"}) + "\\pard fin\\par").constData()) << 0 << 2
        << int(NoCellText);
}

// A cell of the grid the file holds no text for shows no border and no shading, in the font of
// the row's cells, not the editor's default.
void TestRtf::cellsNotInFileShown()
{
    QFETCH(QByteArray, document);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, notInFile);

    const auto doc = readDocument(document);
    QTextTable* table = firstTable(*doc);
    QVERIFY(table);
    const QTextTableCell cell = table->cellAt(row, column);
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    QCOMPARE(format.intProperty(CellNotInFileProperty), notInFile);
    QCOMPARE(describeBorders(format), QString());
    QCOMPARE(format.background().style(), Qt::NoBrush);
    const QTextCharFormat typing = cell.firstCursorPosition().charFormat();
    QCOMPARE(typing.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(typing.fontPointSize(), 11.0);
    // The cells of the file beside it show theirs.
    const QTextTableCellFormat before = cellFormatAt(*table, row, column - 1);
    QVERIFY(!describeBorders(before).isEmpty());
    QCOMPARE(before.background().style(), Qt::SolidPattern);
}

void TestRtf::typedIntoACellNotInFile_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("where a row ends before the others")
        << rtf((borderedRow({1500, 4500, 6000}, {"Partida", "Detalle", "Importe"})
                + borderedRow({1500, 4500}, {"Nota", "sin importe"}) + "\\pard fin\\par")
                   .constData())
        << QStringList {"0: 1500,4500,6000: Partida|Detalle|Importe", "0: 1500,4500,6000: Nota|sin importe|nuevo"};
    QTest::newRow("an edge the row holds no text for")
        << rtf((borderedRow({1500, 4500, 6000}, {"Partida", "Detalle"}) + "\\pard fin\\par").constData())
        << QStringList {"0: 1500,4500,6000: Partida|Detalle|nuevo"};
}

// Typed into, a cell the row had no text for becomes one of the file: written with its text and
// an edge, bordered and shaded as the row's last cell, in the row's font.
void TestRtf::typedIntoACellNotInFile()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, rows);

    const auto doc = readDocument(document);
    QTextTable* table = firstTable(*doc);
    QVERIFY(table);
    const int row = table->rows() - 1;
    QTextCursor typing = table->cellAt(row, 2).firstCursorPosition();
    typing.insertText(QStringLiteral("nuevo"));
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(writtenRows(written), rows);
    QVERIFY(!written.contains("Sans"));

    const auto back = readDocument(written);
    QTextTable* again = firstTable(*back);
    QVERIFY(again);
    const QTextTableCellFormat typed = cellFormatAt(*again, row, 2);
    QCOMPARE(typed.intProperty(CellNotInFileProperty), 0);
    QCOMPARE(describeBorders(typed), describeBorders(cellFormatAt(*again, row, 1)));
    QCOMPARE(typed.background(), cellFormatAt(*again, row, 1).background());
    const QTextCharFormat text = again->cellAt(row, 2).lastCursorPosition().charFormat();
    QCOMPARE(text.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(text.fontPointSize(), 11.0);
    checkRewriteIsStable(*doc);
}

// A row the editor adds below a short row is whole, empty or typed into, and the short row stays
// as read.
void TestRtf::rowAddedBelowAShortRow()
{
    const auto doc = readDocument(rtf((borderedRow({1500, 4500, 6000}, {"Partida", "Detalle", "Importe"})
                                       + borderedRow({1500, 4500}, {"Nota", "sin importe"}) + "\\pard fin\\par")
                                          .constData()));
    QTextTable* table = firstTable(*doc);
    QVERIFY(table);
    table->appendRows(1);
    const QString shortRow = QStringLiteral("0: 1500,4500: Nota|sin importe");
    QCOMPARE(writtenRows(platform::rtf::write(*doc)).mid(1), QStringList({shortRow, "0: 1500,4500,6000: ||"}));
    for (int column = 0; column < 3; ++column)
        table->cellAt(2, column).firstCursorPosition().insertText(QString(QChar(u'x' + column)));
    QCOMPARE(writtenRows(platform::rtf::write(*doc)).mid(1), QStringList({shortRow, "0: 1500,4500,6000: x|y|z"}));
    checkRewriteIsStable(*doc);
}
