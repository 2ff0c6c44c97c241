#include "platform/rtf/notes.h"
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QTextBlock>
#include <QTextCursor>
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

// The text from the group that holds the group opening at `at` up to `at`.
QByteArray enclosingGroupBefore(const QByteArray& rtf, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (rtf.at(i) == '}')
            ++depth;
        else if (rtf.at(i) == '{' && depth-- == 0)
            return rtf.mid(i, at - i);
    }
    return {};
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
    // Each note stands inside its raised mark's group, right after the mark: outside it, the office
    // suite gives the mark the text's height and the line grows.
    for (qsizetype at = written.indexOf("\\footnote"); at >= 0; at = written.indexOf("\\footnote", at + 1)) {
        const qsizetype note = written.lastIndexOf('{', at);
        const QByteArray group = enclosingGroupBefore(written, note);
        QVERIFY2(group.contains("\\super") && group.trimmed().endsWith("\\chftn"), group.constData());
    }
    QCOMPARE(blockTexts(*readDocument(written)), blockTexts(*doc));
    checkRewriteIsStable(*doc);
}

void TestRtf::groupsAfterNoteMarkWhereRead_data()
{
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("an index entry after a note, text after it")
        << rtf("\\pard Objeto{\\super\\chftn{\\footnote\\pard{\\super\\chftn} Ley.\\par}}{\\xe {\\v Objeto}} del "
               "contrato\\par");
    QTest::newRow("an index entry after a note ending the paragraph")
        << rtf("\\pard Objeto{\\super\\chftn{\\footnote\\pard{\\super\\chftn} Ley.\\par}}{\\xe {\\v Objeto}}\\par");
    QTest::newRow("an index entry after a note standing after its mark")
        << rtf("\\pard Objeto{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Ley.\\par}{\\xe {\\v Objeto}} del "
               "contrato\\par");
}

// A group kept after a note (an index entry, {\xe}) goes back where it was read, after the note's
// raised mark's group that holds the note: inside it, office suites show its text.
void TestRtf::groupsAfterNoteMarkWhereRead()
{
    QFETCH(QByteArray, body);

    const auto doc = readDocument(body);
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("{\\xe"), 1);
    const QByteArray aroundEntry = enclosingGroupBefore(written, written.indexOf("{\\xe"));
    QVERIFY2(aroundEntry.startsWith("{\\rtf"), aroundEntry.constData());
    const qsizetype note = written.lastIndexOf('{', written.indexOf("\\footnote"));
    const QByteArray aroundNote = enclosingGroupBefore(written, note);
    QVERIFY2(aroundNote.contains("\\super") && aroundNote.trimmed().endsWith("\\chftn"), aroundNote.constData());
    QVERIFY(written.indexOf("\\footnote") < written.indexOf("{\\xe"));
    QCOMPARE(blockTexts(*readDocument(written)), blockTexts(*doc));
    checkRewriteIsStable(*doc);
}

void TestRtf::ownNoteMarksKeepTheirNotes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    // Marks of their own (*, †) in a character style that raises them, as word processors write them.
    const char* const styles = "{\\stylesheet{\\s0 Normal;}{\\*\\cs17\\super Footnote Characters;}}";
    QTest::newRow("in the text") << rtf(
        (QByteArray(styles)
         + "\\pard\\plain proyecto{\\cs17\\super *{\\footnote\\pard\\plain{\\cs17\\super *} "
           "Uno.\\par}} sigue{\\cs17\\super \\u8224\\'86{\\footnote\\pard\\plain{\\cs17\\super "
           "\\u8224\\'86} Dos.\\par}} fin\\par")
            .constData()) << QString::fromUtf8("proyecto* sigue† fin");
    QTest::newRow("ending the paragraph")
        << rtf((QByteArray(styles) + "\\pard\\plain proyecto{\\cs17\\super *{\\footnote\\pard\\plain Uno.\\par}}\\par")
                   .constData())
        << "proyecto*";
    QTest::newRow("a note marked to skip, in a raised group")
        << rtf("\\pard\\plain proyecto{\\super *{\\*\\footnote\\pard\\plain Uno.\\par}} sigue\\par")
        << "proyecto* sigue";
    QTest::newRow("the numbered mark at the paragraph's end")
        << rtf("\\pard\\plain proyecto{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} Uno.\\par}}\\par")
        << "proyecto1";
}

// A note after a mark of its own goes back inside the mark's group, right after it: outside, the
// office suite numbers the note and prints the mark with a number after it.
void TestRtf::ownNoteMarksKeepTheirNotes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    const auto doc = readDocument(body);
    QCOMPARE(blockTexts(*doc), QStringList {text});
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("\\footnote"), body.count("\\footnote"));
    // The group holding each note is its mark's: raised, and holding none of the text around.
    for (qsizetype at = written.indexOf("\\footnote"); at >= 0; at = written.indexOf("\\footnote", at + 1)) {
        const QByteArray group = enclosingGroupBefore(written, written.lastIndexOf('{', at));
        QVERIFY2(group.contains("\\super") && !group.contains("proyecto"), written.constData());
    }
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

void TestRtf::tablePaddingsGoBackAsRead_data()
{
    QTest::addColumn<QByteArray>("rowWords");
    QTest::addColumn<QByteArray>("cellWords");
    QTest::addColumn<int>("padding");
    QTest::addColumn<QByteArrayList>("written");

    // The office suite: no space at the row's edges, the space beside the text on each cell.
    QTest::newRow("as the office suite writes them")
        << QByteArray("\\trowd\\trql\\ltrrow\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0\\trpaddfb3\\trpaddb0"
                      "\\trpaddfr3\\trpaddr0")
        << QByteArray("\\clpadfl3\\clpadl57\\clpadft3\\clpadt57\\clpadfb3\\clpadb57\\clpadfr3\\clpadr57") << 57
        << QByteArrayList {"\\trpaddfl3\\trpaddl0", "\\trpaddfr3\\trpaddr0", "\\clpadft3\\clpadt57",
                           "\\clpadfr3\\clpadr57"};
    // The row's own space at its edges and none on the cells: the cells take it; the row goes back
    // with its words as read.
    QTest::newRow("the row's edges only")
        << QByteArray("\\trowd\\trgaph108\\trleft-108\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3") << QByteArray()
        << 108 << QByteArrayList {"\\trowd\\trgaph108\\trleft-108\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3"};
    // Word's older tables: the gap alone, written as it was.
    QTest::newRow("the gap alone") << QByteArray("\\trowd\\trgaph108\\trleft-108") << QByteArray() << 108
                                   << QByteArrayList {"\\trgaph108"};
}

// Office suites place a table by the paddings its rows state at their edges: those go back as read,
// with the space beside the text on each cell, so the table stays where it was on the page. A table
// that states only the gap goes back as before.
void TestRtf::tablePaddingsGoBackAsRead()
{
    QFETCH(QByteArray, rowWords);
    QFETCH(QByteArray, cellWords);
    QFETCH(int, padding);
    QFETCH(QByteArrayList, written);

    const QByteArray row
        = rowWords + cellWords + "\\cellx3000" + cellWords + "\\cellx6000\\pard\\intbl a\\cell b\\cell\\row ";
    const auto doc = readDocument(rtf(row + row + "\\pard Fin\\par"));
    const QList<QTextTable*> tables = tablesIn(*doc->rootFrame());
    QCOMPARE(tables.size(), 1);
    QCOMPARE(qRound(tables.front()->format().cellPadding() * 15), padding);

    const QByteArray out = platform::rtf::write(*doc);
    for (const QByteArray& words : written)
        QVERIFY2(out.contains(words), out.constData());
    const bool edges = rowWords.contains("trpadd");
    QCOMPARE(out.count("\\trpaddl"), edges ? 2 : 0);
    // The cells' words as read, and no more.
    QCOMPARE(out.count("\\clpadt"), 4 * cellWords.count("\\clpadt"));
    QCOMPARE(out.count("\\clpadft"), 4 * cellWords.count("\\clpadft"));
    checkRewriteIsStable(*doc);
}

// A row's definition as the office suite writes it: alignment, direction, paddings at the row's edges
// before the cells' words.
void TestRtf::rowDefinitionsGoBackAsRead_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("asRead");

    QTest::newRow("not edited") << "" << true;
    QTest::newRow("text typed into a cell") << "type" << true;
    QTest::newRow("a column added") << "column" << false;
    QTest::newRow("a cell's shading changed") << "shading" << false;
    // What the rows were read as is found again by a table the undo puts back, and by the copy of
    // the document the writer writes where a paragraph mark is hidden.
    QTest::newRow("the table deleted, then the deletion undone") << "undo" << true;
    QTest::newRow("a hidden paragraph mark before it") << "hidden" << true;
}

// Rows go back with their words in their order as read while the table is not edited; once it is,
// they are written from what the table shows.
void TestRtf::rowDefinitionsGoBackAsRead()
{
    QFETCH(QString, edit);
    QFETCH(bool, asRead);

    const QByteArray definition
        = "\\trowd\\trql\\ltrrow\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0\\trpaddfb3\\trpaddb0"
          "\\trpaddfr3\\trpaddr0\\clbrdrt\\brdrs\\brdrw10\\clpadfl3\\clpadl57\\clvertalc\\cellx3000"
          "\\clpadfl3\\clpadl57\\cellx6000";
    const QByteArray row = definition + "\\pard\\intbl\\ql a\\cell b\\cell\\row\r\n";
    const QByteArray before = edit == u"hidden" ? "\\pard Uno{\\v\\par}Dos\\par" : "\\pard Antes\\par";
    const auto doc = readDocument(rtf((before + row + row + "\\pard Fin\\par").constData()));
    QTextTable* table = tablesIn(*doc->rootFrame()).value(0);
    QVERIFY(table);
    if (edit == u"undo") {
        QTextCursor cursor(doc.get());
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        QVERIFY(tablesIn(*doc->rootFrame()).isEmpty());
        doc->undo();
        table = tablesIn(*doc->rootFrame()).value(0);
        QVERIFY(table);
    }
    if (edit == u"type")
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("x"));
    else if (edit == u"column")
        table->appendColumns(1);
    else if (edit == u"shading") {
        QTextTableCellFormat format = table->cellAt(1, 1).format().toTableCellFormat();
        format.setBackground(Qt::yellow);
        table->cellAt(1, 1).setFormat(format);
    }
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count(definition), asRead ? 2 : 0);
    QCOMPARE(written.count("\\trowd"), 2);
    checkRewriteIsStable(*doc);
}
