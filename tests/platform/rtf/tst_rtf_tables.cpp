/*
 * Checks that tables read from RTF keep their cells, merges, widths and borders through a save,
 * and that tables made in the editor go out as RTF rows. The path is read, describe as text,
 * write, read again and describe again, with describeTables covering the tables and
 * textOutsideTables the paragraphs around them. Two tests go further and demand that a second
 * write gives the same bytes as the first. Each _data function fills the columns that the test of
 * the same name fetches, so names and types must agree on both sides. Each test builds its own
 * documents, so none depends on another having run.
 */
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <map>
#include <memory>
using namespace rtftest;

// In the expected text, rows are lines and cells are parted by " | ". "<2x1>" means two rows by
// one column; a place covered from above shows as "^", while one covered from the left is left
// out. "/" parts the paragraphs of a cell and also encloses a nested table, and "--" parts two
// tables. Paragraphs outside the tables are joined by "|".
void TestRtf::tablesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("outside");
    // False in every row here: reading these tables must not count as something a save would
    // change.
    QTest::addColumn<bool>("changesOnSave");

    // \cellx gives the right edge of a cell, not its width, so the edges 2000 and 4000 make two
    // columns of 2000 twips.
    QTest::newRow("simple table between paragraphs")
        << QByteArray("\\pard Antes\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl Uno\\cell Dos\\cell\\row"
                      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Tres\\cell Cuatro\\cell\\row\\pard Despu\\'e9s\\par")
        << "widths 2000,2000\nUno | Dos\nTres | Cuatro"
        << "Antes|Después" << false;
    // The cell marked \clmrg still has a \cell of its own, an empty one, which must be consumed
    // without becoming a cell of the table. The edges 2000 and 5000 give widths of 2000 and 3000.
    QTest::newRow("merged heading: \\clmgf and \\clmrg") << QByteArray(
        "\\pard Tabla\\par\\trowd\\clmgf\\cellx2000\\clmrg\\cellx5000\\pard\\intbl Honorarios\\cell\\cell\\row"
        "\\trowd\\cellx2000\\cellx5000\\pard\\intbl Proyecto\\cell 1.200\\cell\\row\\pard Fin\\par")
                                                         << "widths 2000,3000\nHonorarios <1x2>\nProyecto | 1.200"
                                                         << "Tabla|Fin" << false;
    // No merge word here: the span follows from the edges alone. The first row has one edge at
    // 5000 and the second has 2000 and 5000, so the only heading cell covers both columns. The
    // expected text equals that of the case above.
    QTest::newRow("merged heading: one wide cell, as office suites write it")
        << QByteArray("\\pard Tabla\\par\\trowd\\cellx5000\\pard\\intbl Honorarios\\cell\\row"
                      "\\trowd\\cellx2000\\cellx5000\\pard\\intbl Proyecto\\cell 1.200\\cell\\row\\pard Fin\\par")
        << "widths 2000,3000\nHonorarios <1x2>\nProyecto | 1.200"
        << "Tabla|Fin" << false;
    // The covered cell in the second row sends an empty \cell too; it keeps "Fase 2" in the second
    // column.
    QTest::newRow("merged down: \\clvmgf and \\clvmrg")
        << QByteArray("\\pard Tabla\\par\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl Obra\\cell Fase 1\\cell\\row"
                      "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell Fase 2\\cell\\row\\pard Fin\\par")
        << "widths 2000,2000\nObra <2x1> | Fase 1\n^ | Fase 2"
        << "Tabla|Fin" << false;
    // The columns come from the edges of both rows together: 1000, 2000 and 3000. Cell b runs from
    // 1000 to 3000 and c from 0 to 2000, so each spans two of the three columns.
    QTest::newRow("rows with different edges share the columns")
        << QByteArray("\\pard Tabla\\par\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\cellx2000\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard Fin\\par")
        << "widths 1000,1000,1000\na | b <1x2>\nc <1x2> | d"
        << "Tabla|Fin" << false;
    // The dotted side states no width and is expected as 10; the side with \brdrnone is not listed
    // at all. The third cell has four equal sides, which fold into one "tlbr" entry. The colour
    // numbers refer to the colour table of the document that rtf() builds round the body.
    QTest::newRow("borders: style, width and colour of each side")
        << QByteArray(
               "\\pard Tabla\\par\\trowd\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrdb\\brdrw30\\brdrcf2\\cellx2000"
               "\\clbrdrl\\brdrdot\\clbrdrr\\brdrnone\\cellx4000\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15"
               "\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\clcbpat1\\cellx6000"
               "\\pard\\intbl a\\cell b\\cell c\\cell\\row\\pard Fin\\par")
        << "widths 2000,2000,2000\na [t=solid/10 b=double/30#0000ff] | b [l=dotted/10] | c [tlbr=solid/15 bg=#ff0000]"
        << "Tabla|Fin" << false;
    // Inside a row \par only parts paragraphs of the same cell; it is \cell that ends the cell.
    QTest::newRow("paragraphs and formatting inside a cell")
        << QByteArray("\\pard Tabla\\par\\trowd\\cellx3000\\cellx6000\\pard\\intbl {\\b Negrita} y {\\cf1 roja}\\par"
                      "\\pard\\intbl\\qc Segunda l\\'ednea\\cell {\\i cursiva}\\cell\\row\\pard Fin\\par")
        << "widths 3000,3000\nNegrita y roja/Segunda línea | cursiva"
        << "Tabla|Fin" << false;
    // The edges arrive once the text of both cells has been read, so the reader has to hold the
    // cells until \row. \trgaph70 shows as the gap of 70.
    QTest::newRow("row defined after its cells")
        << QByteArray("\\pard Tabla\\par\\pard\\intbl a\\cell b\\cell{\\trowd\\trgaph70\\cellx1500\\cellx3000\\row}"
                      "\\pard Fin\\par")
        << "widths 1500,1500 gap=70\na | b"
        << "Tabla|Fin" << false;
    // Without \cellx each column gets 1440 twips, one inch. The second row has no \trowd and only
    // two \cell words, so its third place is filled with an empty cell.
    QTest::newRow("empty cells, no edges stated")
        << QByteArray("\\pard Tabla\\par\\trowd\\pard\\intbl a\\cell\\cell c\\cell\\row\\intbl\\cell x\\cell\\row"
                      "\\pard Fin\\par")
        << "widths 1440,1440,1440\na |  | c\n | x | "
        << "Tabla|Fin" << false;
    // The paragraph between the rows ends the first table; the rows after it must start a new one
    // with its own widths.
    QTest::newRow("two tables") << QByteArray(
        "\\pard Uno\\par\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard Dos\\par"
        "\\trowd\\cellx2000\\pard\\intbl b\\cell\\row\\pard Tres\\par")
                                << "widths 1000\na\n--\nwidths 2000\nb"
                                << "Uno|Dos|Tres" << false;
    // A table inside a cell is a table in the cell, after an empty line the document needs there.
    QTest::newRow("nested table: a table in the outer cell") << QByteArray(
        "\\pard Tabla\\par\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\itap1 Fuera\\cell"
        "\\pard\\intbl\\itap2 a\\nestcell b\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
        "{\\nonesttables\\par}\\pard\\intbl\\itap2 c\\nestcell d\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\itap1\\cell\\row\\pard Fin\\par") << "widths 3000,3000\nFuera | /[a,b;c,d]/"
                                                             << "Tabla|Fin" << false;
}

// Tables read into the document keep their cells, widths, merges, borders and text; written and
// read again they come back the same, and writing is then stable.
void TestRtf::tablesRoundTrip()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, tables);
    QFETCH(QString, outside);
    QFETCH(bool, changesOnSave);

    bool ok = false;
    const auto doc = readDocument(rtf(body.constData()), &ok);
    QVERIFY(ok);
    QCOMPARE(describeTables(*doc), tables);
    QCOMPARE(textOutsideTables(*doc), outside);
    QCOMPARE(platform::rtf::changesOnSave(*doc), changesOnSave);

    const QByteArray written = platform::rtf::write(*doc);
    const auto again = readDocument(written);
    QCOMPARE(describeTables(*again), tables);
    QCOMPARE(textOutsideTables(*again), outside);
    // The two documents are compared with each other, as the data rows state no dump of their own.
    QCOMPARE(dump(*again), dump(*doc));
    QVERIFY(!platform::rtf::changesOnSave(*again));
    // Compared with the first output and not with the body, since the writer need not spell a
    // table as the source did.
    QCOMPARE(platform::rtf::write(*again), written);
}

// The cases vary what the SHAPE field holds and whether its cell ends the row; the test builds the
// same surrounding table for all of them.
void TestRtf::shapeFieldAloneInCell_data()
{
    QTest::addColumn<QByteArray>("cell"); // the cell's content, after its paragraph's words
    QTest::addColumn<bool>("last"); // the cell ends its row

    // The goal size of 1500 by 750 twips matches the box of the shape below: 1500 wide, and 863
    // less 113, or 750, high.
    const QByteArray picture
        = "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw4\\pich4\\picwgoal1500\\pichgoal750 " + pngHex(Qt::blue) + "}}}";
    // `words` carries the wrapping word, \shpwr2 or \shpwr3, and `inside` whatever the shape
    // holds: a picture property, a text box or a plain property.
    const auto shape = [&](const char* words, const QByteArray& inside) {
        return "{\\shp{\\*\\shpinst\\shpleft0\\shptop113\\shpright1500\\shpbottom863" + QByteArray(words)
            + "\\shpbxignore\\shpbyignore\\shpz1{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn posrelh}{\\sv 3}}" + inside
            + "}}";
    };
    const auto field = [](const QByteArray& result) {
        return "{\\field{\\*\\fldinst SHAPE }{\\fldrslt" + result + "}}";
    };

    QTest::newRow("a picture in front of the text, in a group of its run (the office suite)")
        << "{\\loch\n" + field(shape("\\shpwr3", picture)) + "}" << false;
    // Same content as the case above, but the cell with text now comes first, so the field is
    // followed directly by the end of the row.
    QTest::newRow("the same ending its row") << "{\\loch\n" + field(shape("\\shpwr3", picture)) + "}" << true;
    QTest::newRow("a picture the text wraps round") << field(shape("\\shpwr2", picture)) << false;
    QTest::newRow("a text box") << field(shape("\\shpwr2", "{\\shptxt \\pard\\plain \\s0\\ql{Plazo:}\\par}")) << false;
    QTest::newRow("a drawn shape, kept unseen") << field(shape("\\shpwr3", "{\\sp{\\sn fFilled}{\\sv 1}}")) << false;
    // The field result holds the picture directly, with no \shp round it, and offers a second form
    // in \nonshppict for readers that don't know \shppict.
    QTest::newRow("a picture as {\\*\\shppict}")
        << field("{\\*\\shppict{\\pict\\pngblip\\picw4\\pich4\\picwgoal1500\\pichgoal750 " + pngHex(Qt::blue)
                 + "}}{\\nonshppict{\\pict\\wmetafile8\\picw4\\pich4 00}}")
        << false;
}

// A cell whose only content is a shape's field keeps its paragraph's words and size on the save: its
// row comes back as high as it was, and the text after the table where it stood.
void TestRtf::shapeFieldAloneInCell()
{
    QFETCH(QByteArray, cell);
    QFETCH(bool, last);

    // The writer is expected to put these words side by side, although the source below has
    // direction, language and font words between \s0 and \nowidctlpar.
    const QByteArray words = "\\s0\\nowidctlpar\\hyphpar0";
    // \fs22 differs from the 24 of the style and from the 16 of the paragraph before the table, so
    // finding it in front of the field shows that the cell's own size was kept.
    const QByteArray paragraph = "\\pard\\plain \\s0\\rtlch\\af1\\afs24 \\ltrch\\lang3082\\hich\\af0\\loch\\nowidctlpar"
                                 "\\hyphpar0\\ltrpar\\cf0\\f0\\fs22\\intbl\\ql\\ltrpar";
    const QByteArray text = paragraph + "{\\loch Texto}\\cell";
    // Either way the row has two cells, matching its two \cellx edges; `last` only decides whether
    // the text cell goes before or after the one with the field.
    const QByteArray body = "{\\stylesheet{\\s0\\snext0\\nowidctlpar\\hyphpar0\\ql\\f0\\fs24 Normal;}}"
                            "\\pard\\plain \\s0\\nowidctlpar\\hyphpar0\\f0\\fs16 Antes\\par"
                            "\\trowd\\trqc\\trpaddft3\\trpaddt0\\cellx3000\\cellx6000\n"
        + (last ? text : QByteArray()) + paragraph + cell + "\\cell" + (last ? QByteArray() : text)
        + "\\row\\pard\\plain \\s0\\nowidctlpar\\hyphpar0\\f0\\fs22 Despu\\'e9s\\par";
    bool ok = false;
    const auto doc = readDocument(rtf(body.constData()), &ok);
    QVERIFY(ok);
    QCOMPARE(platform::rtf::saveChanges(*doc), QList<platform::rtf::SaveChange>());

    const QByteArray written = platform::rtf::write(*doc);
    const qsizetype field = written.indexOf("{\\field");
    QVERIFY2(field > 0, written.constData());
    // Searching backwards from the field finds the \pard of its own paragraph, not the one inside
    // a text box, which comes after the field begins.
    const qsizetype pard = written.lastIndexOf("\\pard", field);
    QVERIFY2(written.sliced(pard, field - pard).contains(words), written.sliced(pard, field - pard).constData());
    // The field stands in its paragraph's size, not in the one before: office suites make its line
    // as high as the field's.
    QVERIFY2(written.sliced(pard, field - pard).contains("\\fs22"), written.sliced(pard, field - pard).constData());

    const auto again = readDocument(written);
    QCOMPARE(describeTables(*again), describeTables(*doc));
    QCOMPARE(dump(*again), dump(*doc));
    // Both documents need the same width before they are laid out, or the heights and positions
    // compared below could differ for that reason alone.
    for (QTextDocument* document : {doc.get(), again.get()})
        document->setTextWidth(600);
    // Gives the height of the first table and the top of the document's last block. A cell that
    // lost its size would change the first and push or pull the second.
    const auto layout = [](const QTextDocument& document) {
        const QRectF table = document.documentLayout()->frameBoundingRect(firstTable(document));
        return QList<qreal> {table.height(), document.documentLayout()->blockBoundingRect(document.lastBlock()).top()};
    };
    QCOMPARE(layout(*again), layout(*doc));
    QCOMPARE(platform::rtf::write(*again), written);
}

// A document cannot begin with a table, so the document read has an empty paragraph before it;
// that paragraph is not written, and a table first in the file stays first.
void TestRtf::tableBeginningTheDocument()
{
    const auto doc = readDocument(rtf("\\trowd\\cellx2000\\pard\\intbl a\\cell\\row\\pard Fin\\par"));
    // The nothing before the "|" is the empty paragraph the document needs in front of its table.
    QCOMPARE(textOutsideTables(*doc), QStringLiteral("|Fin"));
    const QByteArray written = platform::rtf::write(*doc);
    const qsizetype table = written.indexOf("\\trowd");
    // Searching for \par also finds \pard, so the row must come before any paragraph word, not
    // just before the first paragraph end.
    QVERIFY2(table > 0 && table < written.indexOf("\\par"), written.constData());
    QCOMPARE(textOutsideTables(*readDocument(written)), QStringLiteral("|Fin"));

    // Once typed into, it is a paragraph like any other.
    QTextCursor(doc.get()).insertText(QStringLiteral("Nuevo"));
    // A new cursor stands at the start of the document, so the text went into the empty paragraph.
    // Now that it has content it must be written, still ahead of the table.
    const auto typed = readDocument(platform::rtf::write(*doc));
    QCOMPARE(textOutsideTables(*typed), QStringLiteral("Nuevo|Fin"));
    QCOMPARE(describeTables(*typed), QStringLiteral("widths 2000\na"));
}

// A table made in the editor (or pasted into it) goes out as RTF rows word processors read as a
// table: widths in percent of the page's text width, the table's border round every cell, merges.
void TestRtf::editorTablesWrittenAsRtfTables()
{
    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    cursor.insertText(QStringLiteral("Antes"));
    QTextTableFormat format;
    format.setBorder(1);
    // Of 8306 twips, 50 percent is 4153 and 25 percent is 2076.5, rounded to 2077. The edges add
    // up the rounded widths: 4153, 6230 and 8307, one twip past the text width.
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                      QTextLength(QTextLength::PercentageLength, 25),
                                      QTextLength(QTextLength::PercentageLength, 25)});
    QTextTable* table = cursor.insertTable(2, 3, format);
    // The arguments are row, column, rows and columns: the first column becomes one cell two rows
    // high, and the next call joins the other two places of the top row. Text goes in only after
    // the merges, through cells that are still separate.
    table->mergeCells(0, 0, 2, 1);
    table->mergeCells(0, 1, 1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Obra"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Fases"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("Uno"));
    // Two paragraphs in one cell: the first must end in \par and the last in \cell, which is what
    // "Dos\par" and "bis\cell" look for below.
    QTextCursor last = table->cellAt(1, 2).firstCursorPosition();
    last.insertText(QStringLiteral("Dos"));
    last.insertBlock();
    last.insertText(QStringLiteral("bis"));

    const QByteArray written = platform::rtf::write(*doc);
    // A4 less the default margins leaves 8306 twips.
    for (const char* part : {"\\trowd", "\\clvmgf\\clbrdrt\\brdrs\\brdrw15", "\\cellx4153", "\\cellx8307", "\\clvmrg",
                             "\\pard\\intbl", "Obra\\cell", "Dos\\par", "bis\\cell", "\\row"})
        QVERIFY2(written.contains(part), part);
    const auto again = readDocument(written);
    // No border colour was set, so the sides carry the dark grey, #808080, that Qt's frame formats
    // start with. The border of 1 comes back as 15 twips.
    QCOMPARE(describeTables(*again),
             QStringLiteral("widths 4153,2077,2077 gap=0\n"
                            "Obra <2x1> [tlbr=solid/15#808080] | Fases <1x2> [tlbr=solid/15#808080]\n"
                            "^ | Uno [tlbr=solid/15#808080] | Dos/bis [tlbr=solid/15#808080]"));
    // The empty text after the "|" is the paragraph that stays behind the inserted table.
    QCOMPARE(textOutsideTables(*again), QStringLiteral("Antes|"));
}

void TestRtf::corpusTablesSurviveRewrite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tables");

    // Sides are listed in the order top, left, bottom, right, and those with equal borders share
    // one entry: "lb=double/1" stands for left and bottom alike. A side without a border is
    // absent, as the top is in the lower rows.
    QTest::newRow("table.rtf") << "table.rtf"
                               << "widths 1306,1036,871 gap=28\n"
                                  "Concepto [tlr=double/5#808080 b=double/1#808080] | "
                                  "Importe [tr=double/5#808080 lb=double/1#808080] | "
                                  "IVA [tr=double/5#808080 lb=double/1#808080]\n"
                                  "Honorarios [lr=double/5#808080 b=double/1#808080] | "
                                  "1.200,00 [lb=double/1#808080 r=double/5#808080] | "
                                  "21% [lb=double/1#808080 r=double/5#808080]\n"
                                  "Visado [lbr=double/5#808080] | "
                                  " [l=double/1#808080 br=double/5#808080] | "
                                  "exento [l=double/1#808080 br=double/5#808080]";
    QTest::newRow("oficina.rtf") << "oficina.rtf"
                                 << "widths 4819,4819 gap=0\n"
                                    "Honorarios del encargo <1x2>\n"
                                    "Proyecto | 1.200,00\n"
                                    "Dirección | 800,00";
}

// The office-made corpus: the same text in the same cells after read, write and read.
void TestRtf::corpusTablesSurviveRewrite()
{
    QFETCH(QString, file);
    QFETCH(QString, tables);

    const auto doc = readDocument(fixture(file));
    QCOMPARE(describeTables(*doc), tables);
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    // The bytes are not compared with the fixture's, only what is read from them.
    const auto again = readDocument(platform::rtf::write(*doc));
    QCOMPARE(describeTables(*again), tables);
    QCOMPARE(textOutsideTables(*again), textOutsideTables(*doc));
}

// Hostile input: rows of many cells, more than a document holds as tables, load as paragraphs
// without losing a cell's text, and the document is known to change on saving.
void TestRtf::tooManyTableCells()
{
    QByteArray row = "\\trowd";
    // One edge for each of the 63 cells, 100 twips apart, so the last stands at 6300.
    for (int cell = 1; cell <= 63; ++cell)
        row += "\\cellx" + QByteArray::number(cell * 100);
    row += "\\pard\\intbl ";
    // One "x" in each cell lets the test count the cells whose text survived; "Fin" has none to
    // upset the count.
    for (int cell = 0; cell < 63; ++cell)
        row += "x\\cell ";
    row += "\\row\r\n";
    const int rows = 1600; // 100800 cells
    bool ok = false;
    const auto doc = readDocument(rtf((row.repeated(rows) + "\\pard Fin\\par").constData()), &ok);
    QVERIFY(ok);
    // A table is a child frame of the root frame, so an empty list means that no table was made,
    // not even for the first rows.
    QVERIFY(doc->rootFrame()->childFrames().isEmpty());
    QCOMPARE(doc->toPlainText().count(u'x'), 63 * rows);
    QVERIFY(platform::rtf::changesOnSave(*doc));
}
