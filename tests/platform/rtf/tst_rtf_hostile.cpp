#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "rtfdocuments.h"

#include <QImage>
#include <QObject>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>

using platform::rtf::detail::NotDrawnCaption;
using platform::rtf::detail::PictureBudget;
using platform::rtf::detail::PlaceholderCaptionKey;
using namespace rtftest;

namespace {

QByteArray repeated(const QByteArray& part, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += part;
    return out;
}

// A row of `cells` cells, each ending at `first` + `step` × its number.
QByteArray row(int cells, int first, int step, const QByteArray& text)
{
    QByteArray out = "\\trowd";
    for (int c = 0; c < cells; ++c)
        out += "\\cellx" + QByteArray::number(first + step * c);
    out += "\\pard\\intbl ";
    for (int c = 0; c < cells; ++c)
        out += text + QByteArray::number(c) + "\\cell ";
    return out + "\\row ";
}

// Text boxes, each holding the next in its text, `depth` deep.
QByteArray boxesInBoxes(int depth)
{
    QByteArray box = "dentro";
    for (int level = 0; level < depth; ++level)
        box = "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright3000\\shpbottom3000\\shpbypara{\\shptxt caja "
            + QByteArray::number(level) + " " + box + "\\par}}}";
    return box;
}

// Tables inside cells `depth` deep, each level a row of `cells` cells.
QByteArray nestedTables(int depth, int cells)
{
    QByteArray props;
    for (int c = 0; c < cells; ++c)
        props += "\\cellx" + QByteArray::number(1000 * (c + 1));
    QByteArray body = "\\trowd" + props + "\\pard\\intbl ";
    for (int level = 2; level <= depth; ++level)
        body += "\\pard\\intbl\\itap" + QByteArray::number(level) + " x" + repeated("\\nestcell x", cells - 1);
    for (int level = depth; level > 1; --level)
        body += "\\nestcell{\\*\\nesttableprops\\trowd" + props + "\\nestrow}";
    return body + repeated("\\cell ", cells) + "\\row ";
}

// Text as \u words of UTF-16 units: surrogates in pairs, split by a letter, alone and reversed.
QByteArray surrogates(int count)
{
    const QByteArray pieces[]
        = {"\\u-10179?\\u-8704?", "\\u-10179?", "\\u-8704?\\u-10179?", "\\u55357?x\\u56832?", "\\u-8704?"};
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += pieces[i % 5];
    return out;
}

} // namespace

// Documents built to hurt the reader (structures nested past every limit, tables and tables of
// definitions by the thousand, references that loop or lead nowhere, numbers beyond any size): each
// is read, shown within its budgets and written back with what it held, and the copy reads the same.
class TestRtfHostile : public QObject
{
    Q_OBJECT

private slots:
    void structureWrittenBack_data();
    void structureWrittenBack();
    void longRowAmongShortRows_data();
    void longRowAmongShortRows();
    void boxesInsideBoxesWithinTheBudget();
};

void TestRtfHostile::structureWrittenBack_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("kept"); // a word the copy holds as many times as the original; empty: none

    QTest::newRow("tables inside cells deeper than the editor nests") << nestedTables(30, 6) << QByteArray();
    QTest::newRow("text boxes inside text boxes")
        << "\\pard " + repeated(boxesInBoxes(20), 3) + "\\par" << QByteArray("{\\shptxt");
    QTest::newRow("styles based on themselves and on each other in a ring")
        << QByteArray("{\\stylesheet{\\s1\\sbasedon1\\b Propio;}{\\s2\\sbasedon3\\i Uno;}{\\s3\\sbasedon4\\ul Dos;}"
                      "{\\s4\\sbasedon2\\fs40 Tres;}{\\*\\cs5\\additive\\sbasedon5\\b Car;}}"
                      "\\pard\\s1 a\\par\\pard\\s3 b {\\cs5 c}\\par")
        << QByteArray("\\s3");
    QTest::newRow("list overrides of lists that do not exist")
        << QByteArray("{\\*\\listoverridetable{\\listoverride\\listid999\\listoverridecount0\\ls1}}"
                      "\\pard\\ls1\\ilvl3 a\\par\\pard\\ls7\\ilvl-4 b\\par\\pard\\ls-2\\ilvl40 c\\par")
        << QByteArray();
    QTest::newRow("\\bin stating more than the document holds")
        << QByteArray("\\pard a{\\*\\objdata\\bin2147483647 xyz}b\\par") << QByteArray();
    QTest::newRow("\\uc of the largest number")
        << repeated("{\\uc2147483647\\u225\\'e1\\u-3 x}\\uc-1\\u233 e", 50) + "\\par" << QByteArray();
    QTest::newRow("surrogates split, alone and reversed") << "\\pard " + surrogates(500) + "\\par" << QByteArray();
    QTest::newRow("bookmarks that end twice or never")
        << repeated("{\\*\\bkmkstart m}x{\\*\\bkmkend m}{\\*\\bkmkend m}{\\*\\bkmkstart nunca}y{\\*\\bkmkend otra}", 40)
            + "\\par"
        << QByteArray();
    QTest::newRow("fields inside results, a long instruction") << "\\pard "
            + repeated("{\\field{\\*\\fldinst{ HYPERLINK \"" + QByteArray(20000, 'a') + "\" }}{\\fldrslt{", 40) + "t"
            + repeated("}}}", 40) + "\\par" << QByteArray("\\fldinst");
    QTest::newRow("notes inside notes") << "\\pard texto"
            + repeated("{\\cs17\\super\\chftn{\\footnote\\pard\\plain{\\cs17\\super\\chftn} nota", 20)
            + repeated("\\par}}", 20)
            + "\\par" << QByteArray("\\footnote");
    QTest::newRow("shapes of thousands of properties")
        << "\\pard {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright3000\\shpbottom3000\\shpbypara"
            + repeated("{\\sp{\\sn prop}{\\sv 99999999999;-1}}", 3000) + "}}\\par"
        << QByteArray("\\sn");
    QTest::newRow("hidden text across tables, fields, notes and pictures") << "\\v "
            + repeated(row(2, 1000, 1000, "a") + "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}"
                           + "{\\cs17\\super\\chftn{\\footnote nota}}{\\pict\\pngblip\\picw1\\pich1 00}\\par",
                       20) << QByteArray("\\footnote");
    QTest::newRow("sections of huge pages")
        << repeated("\\sect\\sectd\\pgwsxn2147483647\\pghsxn99999999\\marglsxn-5\\cols400\\sbkpage x", 50) + "\\par"
        << QByteArray("\\sect");
    QTest::newRow("pictures stating huge sizes, scales and crops") << "\\pard "
            + repeated("{\\pict\\pngblip\\picw2147483647\\pich-2147483648\\picwgoal99999999999\\pichgoal65535"
                       "\\picscalex2147483647\\picscaley-1\\piccropl-2147483648\\piccropr2147483647 0102}",
                       30)
            + "\\par" << QByteArray("\\pict");
    QTest::newRow("a word of a megabyte") << "\\pard " + QByteArray(1 << 20, 'a') + "\\par" << QByteArray();
}

// Each is read, the text it shows valid, written, and the copy written again the same.
void TestRtfHostile::structureWrittenBack()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, kept);

    const QByteArray file = rtf(body.constData());
    const auto doc = readDocument(file);
    QVERIFY(doc->toPlainText().isValidUtf16());
    const QByteArray written = platform::rtf::write(*doc);
    if (!kept.isEmpty())
        QCOMPARE(written.count(kept), file.count(kept));
    checkRewriteIsStable(*doc);
}

void TestRtfHostile::longRowAmongShortRows_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("shortRows");
    QTest::addColumn<int>("shortCells"); // the cells of the file in each short row

    // Laid out by their edges: the short rows end before the long one.
    QTest::newRow("a row of 40 cells, then rows of three")
        << row(40, 100, 100, "c") + repeated(row(3, 100, 100, "s"), 300) << 40 << 300 << 3;
    QTest::newRow("rows of three, then a row of 40 cells")
        << repeated(row(3, 100, 100, "s"), 300) + row(40, 100, 100, "c") << 40 << 300 << 3;
    QTest::newRow("a row of 60 cells, then rows of one")
        << row(60, 100, 100, "c") + repeated(row(1, 100, 100, "s"), 300) << 60 << 300 << 1;
}

// The grid's cells where a row ends before the others are added, the row's last cell of the file
// standing before them, and only the file's cells go back.
void TestRtfHostile::longRowAmongShortRows()
{
    QFETCH(QByteArray, body);
    QFETCH(int, columns);
    QFETCH(int, shortRows);
    QFETCH(int, shortCells);

    const auto doc = readDocument(rtf(body.constData()));
    QTextTable* table = firstTable(*doc);
    QVERIFY(table);
    QCOMPARE(table->columns(), columns);
    QCOMPARE(table->rows(), shortRows + 1);
    int longRow = 0;
    while (table->cellAt(longRow, 0).columnSpan() != 1 || table->cellAt(longRow, columns - 1).column() != columns - 1
           || table->cellAt(longRow, columns - 1).columnSpan() != 1)
        ++longRow;
    for (int r = 0; r < table->rows(); ++r) {
        if (r == longRow)
            continue;
        const QTextTableCell added = table->cellAt(r, shortCells);
        QCOMPARE(added.column(), shortCells);
        QCOMPARE(added.columnSpan(), columns - shortCells);
        QVERIFY(added.firstCursorPosition().block().text().isEmpty());
        QCOMPARE(table->cellAt(r, shortCells - 1).firstCursorPosition().block().text(),
                 "s" + QString::number(shortCells - 1));
    }
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("\\cell") - written.count("\\cellx"), columns + shortRows * shortCells);
}

// A text box's text is read without drawing the boxes inside it: the document's budget, here the
// room of one frame, is what its boxes take; the others say they were not drawn, and each goes back
// whole.
void TestRtfHostile::boxesInsideBoxesWithinTheBudget()
{
    const QByteArray box = boxesInBoxes(30);
    const QByteArray file = rtf(("\\pard " + repeated(box, 3) + "\\par").constData());
    QTextDocument doc;
    QVERIFY(platform::rtf::detail::readWithin(file, &doc, nullptr, {}, PictureBudget(200 * 200 * 4)));
    const QList<QImage> images = documentImages(doc);
    QCOMPARE(images.size(), 3);
    QCOMPARE(images.at(0).size(), QSize(200, 200));
    QVERIFY(images.at(0).text(PlaceholderCaptionKey).isEmpty());
    QCOMPARE(images.at(1).text(PlaceholderCaptionKey), NotDrawnCaption);
    QCOMPARE(images.at(2).text(PlaceholderCaptionKey), NotDrawnCaption);
    QCOMPARE(platform::rtf::write(doc).count(box), 3);
}

QTEST_MAIN(TestRtfHostile)
#include "tst_rtf_hostile.moc"
