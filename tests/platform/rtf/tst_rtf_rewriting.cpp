// What a save writes of a document the user barely changed: the runs' words once for their
// paragraph, text in the document's code page, rows as read, typed text in the text's font, and a
// size near the original's.
#include "platform/rtf/hiddenmarks.h"
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using namespace rtftest;

namespace {

// How often the control word stands in the RTF, with any parameter.
qsizetype wordsIn(const QByteArray& rtf, const QByteArray& word)
{
    const QRegularExpression pattern(QStringLiteral("\\\\%1(?![a-z])").arg(QString::fromLatin1(word)));
    return QString::fromLatin1(rtf).count(pattern);
}

// The body of what the writer wrote: from the first paragraph on.
QByteArray bodyOf(const QByteArray& written)
{
    return written.mid(written.indexOf("\\pard"));
}

// A small picture as RTF writes it.
QByteArray pictureGroup()
{
    return "{\\pict\\pngblip\\picw4\\pich4\\picwgoal60\\pichgoal60 " + pngHex(Qt::red) + '}';
}

// A row's definition as the office suite writes it, which goes back as read.
constexpr const char* RowDefinition = "\\trowd\\trql\\ltrrow\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0\\clvertalc"
                                      "\\cellx3000\\cellx6000";

// A long contract whose paragraphs joined by a hidden mark stand far apart, with a list whose items
// run through all of it and a table of rows as read near its end. `marks` and `items`: how many.
QByteArray joinedFarApart(int* marks = nullptr, int* items = nullptr)
{
    QByteArray body = "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}"
                      "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid7}}"
                      "{\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}";
    int hidden = 0;
    int listed = 0;
    for (int i = 0; i < 600; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 7 == 0) {
            body += "\\pard\\ls1\\fi-360\\li720 Punto " + n + "\\par\n";
            ++listed;
        } else if (i % 7 == 3 && i % 6 == 3) { // the next paragraph no list item
            body += "\\pard P\\'e1rrafo " + n + " con su marca oculta{\\v\\par}";
            ++hidden;
        } else {
            body += "\\pard P\\'e1rrafo " + n + " del contrato, con el texto de una cl\\'e1usula cualquiera\\par\n";
        }
        if (i == 450) {
            for (const char* cells : {"a\\cell b", "c\\cell d"})
                body += QByteArray(RowDefinition) + "\\pard\\intbl " + cells + "\\cell\\row\n";
        }
    }
    if (marks)
        *marks = hidden;
    if (items)
        *items = listed;
    return rtf(body.constData());
}

} // namespace

void TestRtf::runWordsStatedOncePerParagraph_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<QByteArray>>("pieces"); // each written once
    QTest::addColumn<QByteArray>("onceWord"); // stated once in the body

    QTest::newRow("a bold word among plain ones, the first run bold")
        << QByteArray("\\pard{\\b Uno} dos {\\i tres} cuatro {\\b cinco}\\par")
        << QList<QByteArray> {"{\\b Uno}", " dos {\\i tres} cuatro {\\b cinco}"} << QByteArray("plain");
    QTest::newRow("the office suite's languages on every run")
        << QByteArray("\\pard\\plain\\rtlch\\af1\\ltrch\\lang3082\\loch\\f0\\fs22{\\loch Uno }{\\loch\\b dos}"
                      "{\\loch  tres}\\par")
        << QList<QByteArray> {"{\\b dos} tres"} << QByteArray("lang");
    QTest::newRow("a tracked insertion keeps its words in its group")
        << QByteArray("\\pard{\\lang3082 Uno }{\\lang3082\\revised\\revauth1 dos}{\\lang3082  tres}\\par")
        << QList<QByteArray> {"{\\revised\\revauth1 dos} tres"} << QByteArray("lang");
    QTest::newRow("raised text in a group of its own")
        << QByteArray("\\pard Uno{\\super 2} dos{\\sub 3}\\par") << QList<QByteArray> {"Uno{\\super 2} dos{\\sub 3}"}
        << QByteArray("plain");
    QTest::newRow("a character style names itself in its group")
        << QByteArray("{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\b Fuerte;}}\\pard Uno {\\cs10\\b dos} tres\\par")
        << QList<QByteArray> {"{\\plain\\cs10"} << QByteArray("cs");
}

// A paragraph's runs state their common words once, and each run that differs only what differs;
// read back, every run has the format it had.
void TestRtf::runWordsStatedOncePerParagraph()
{
    QFETCH(QByteArray, body);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QByteArray, onceWord);

    const auto doc = readDocument(rtf(body.constData()));
    const QByteArray written = bodyOf(platform::rtf::write(*doc));
    for (const QByteArray& piece : pieces)
        QVERIFY2(written.count(piece) == 1, (piece + " in " + written).constData());
    QVERIFY2(wordsIn(written, onceWord) == 1, (onceWord + " in " + written).constData());
    QCOMPARE(dump(*readDocument(platform::rtf::write(*doc))), dump(*doc));
    checkRewriteIsStable(*doc);
}

void TestRtf::textInTheFontsCodePage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("a font of the document's code page")
        << QByteArray("\\pard\\f0 ca\\'f1a, 10 \\'80 \\u8220?as\\'ed\\u8221? \\u937?\\par")
        << QByteArray("ca\\'f1a, 10 \\'80 \\'93as\\'ed\\'94 \\u937?");
    QTest::newRow("letters the code page does not have")
        << QByteArray("\\pard\\f0 \\u945?\\u8364?\\u8805?\\par") << QByteArray("\\u945?\\'80\\u8805?\\par");
}

// Letters the declared code page has go as its bytes, others as Unicode; read back, the text is the
// same.
void TestRtf::textInTheFontsCodePage()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);

    const auto doc = readDocument(rtf(body.constData()));
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains(expected), written.constData());
    QCOMPARE(readDocument(written)->toPlainText(), doc->toPlainText());
}

// A table inside a cell keeps its rows' words as read (alignment, paddings in their order), with no
// gap or left edge added, until one of its rows is edited.
void TestRtf::rowsInsideCellsWrittenAsRead()
{
    const QByteArray nested = "\\trowd\\trql\\trpaddl0\\trpaddfl3\\clpadl57\\clpadfl3\\cellx1984";
    const auto doc
        = readDocument(rtf(("\\trowd\\trql\\trpaddl0\\trpaddfl3\\cellx4535\\pard\\intbl A\\par"
                            "\\pard\\intbl\\itap2 B\\nestcell{\\*\\nesttableprops "
                            + nested + "\\nestrow}{\\nonesttables\\par}\\pard\\intbl C\\cell\\row\\pard\\par")
                               .constData()));
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains("{\\*\\nesttableprops" + nested), written.constData());
    QCOMPARE(wordsIn(written, "trgaph"), 0);
    checkRewriteIsStable(*doc);

    QTextTable* inner = nullptr;
    for (QTextBlock block = doc->begin(); block.isValid() && !inner; block = block.next()) {
        auto* table = qobject_cast<QTextTable*>(QTextCursor(block).currentFrame());
        if (table && table->parentFrame() != doc->rootFrame())
            inner = table;
    }
    QVERIFY(inner);
    inner->appendColumns(1);
    const QByteArray edited = platform::rtf::write(*doc);
    QVERIFY2(!edited.contains(nested), edited.constData());
    QCOMPARE(wordsIn(edited, "cellx"), 3);
}

// A letter typed right after a picture takes the font and size of the text round it: no font the
// document does not have.
void TestRtf::textTypedBesideAPictureTakesItsFont()
{
    const auto doc = readDocument(rtf(("\\pard\\f1\\fs22 Antes " + pictureGroup() + "\\par").constData()));
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("z"));

    const auto reread = readDocument(platform::rtf::write(*doc));
    QCOMPARE(formatOf(*reread, QStringLiteral("z")), formatOf(*reread, QStringLiteral("Antes")));
}

void TestRtf::unchangedSaveKeepsItsSize_data()
{
    QTest::addColumn<QByteArray>("original");

    QByteArray office = "{\\rtf1\\ansi\\deff4{\\fonttbl{\\f4\\fswiss\\fprq2\\fcharset0 Liberation Sans;}"
                        "{\\f6\\fnil\\fprq2\\fcharset0 Noto Sans;}}{\\colortbl;\\red0\\green0\\blue0;}\n";
    QByteArray word = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff1{\\fonttbl{\\f1\\fswiss\\fcharset0\\fprq2 Calibri;}}"
                      "{\\colortbl;\\red0\\green0\\blue0;}\n";
    for (int i = 0; i < 200; ++i) {
        const QByteArray text = "Cl\\'e1usula " + QByteArray::number(i)
            + ". El arquitecto redactar\\'e1 los documentos del encargo con la diligencia debida y los "
              "entregar\\'e1 en los plazos ";
        office += "\\pard\\plain \\s0\\rtlch\\af6\\afs24\\alang1081 \\ltrch\\lang3082\\langfe2052\\hich\\af4\\loch"
                  "\\nowidctlpar\\hyphpar0\\ltrpar\\cf0\\f4\\fs22\\lang3082\\kerning1\\dbch\\af6\\langfe2052\\qj\\sa113"
                  "{\\loch "
            + text + "}{\\loch\\b acordados}{\\loch  con el cliente.}\n\\par ";
        word += "\\pard\\plain \\ltrpar\\qj \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\rin0\\lin0\\itap0 "
                "\\rtlch\\fcs1 "
                "\\af0\\afs22\\alang1025 \\ltrch\\fcs0 \\f1\\fs22\\lang3082\\langfe1033\\cgrid {\\rtlch\\fcs1 \\af0 "
                "\\ltrch\\fcs0 \\insrsid1 "
            + text
            + "}{\\rtlch\\fcs1 \\ab\\af0 \\ltrch\\fcs0 \\b\\insrsid1 acordados}{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
              "\\insrsid1  con el cliente.}\n\\par ";
    }
    QTest::newRow("as the office suite writes") << office + '}';
    QTest::newRow("as the other word processor writes") << word + '}';
}

// A contract saved with one letter typed stays within a few percent of its size: the runs' words
// are not restated on every run.
void TestRtf::unchangedSaveKeepsItsSize()
{
    QFETCH(QByteArray, original);

    const auto doc = readDocument(original);
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("x"));
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.size() <= original.size() * 1.1,
             qPrintable(QStringLiteral("%1 of %2 bytes").arg(written.size()).arg(original.size())));
}

void TestRtf::writtenInSteps_data()
{
    QTest::addColumn<QByteArray>("original");

    for (const QString& name : QDir(QStringLiteral(RTF_TEST_DATA)).entryList({QStringLiteral("*.rtf")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << fixture(name);
    // Paragraphs joined on screen by a hidden mark, which the writer writes from a copy with them apart.
    QTest::newRow("hidden paragraph marks")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Uno{\\v\\par}dos\\par\\pard "
                      "tres{\\v\\par}cuatro\\par}");
    QTest::newRow("hidden paragraph marks far apart") << joinedFarApart();
    // A bookmark whose start an edit took away: its end placed where the text left of it begins.
    QTest::newRow("bookmark cut by an edit")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Antes {\\*\\bkmkstart marca}dentro"
                      "{\\*\\bkmkend marca} despu\\'e9s\\par}");
    // A long table, written a row at each step, after a field and with a table in a cell of its last row.
    QByteArray filas;
    for (int i = 0; i < 300; ++i) {
        filas += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Partida " + QByteArray::number(i) + "\\cell\\pard\\intbl "
            + QByteArray::number(i * 7) + ",50\\cell\\row\n";
    }
    QTest::newRow("long table")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Antes {\\field{\\*\\fldinst PAGE}"
                      "{\\fldrslt 1}}\\par ")
            + filas
            + "\\pard\\intbl Fuera\\cell\\pard\\intbl\\itap2 Dentro\\nestcell{\\*\\nesttableprops\\trowd"
              "\\cellx1000\\nestrow}{\\nonesttables\\par}\\cell\\trowd\\cellx2000\\cellx4000\\row"
              "\\pard Despu\\'e9s\\par}";
}

// The writing in steps, each as short as it can be, writes what the whole write does.
void TestRtf::writtenInSteps()
{
    QFETCH(QByteArray, original);

    const auto doc = readDocument(original);
    if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("bookmark cut by an edit")) {
        QTextCursor cursor = doc->find(QStringLiteral("Antes d"));
        cursor.removeSelectedText();
    }
    const QByteArray whole = platform::rtf::write(*doc);
    platform::rtf::Writing writing(*doc);
    int steps = 0;
    int permille = 0;
    for (;;) {
        const platform::rtf::Writing::State state = writing.writeUntil(QDeadlineTimer(0));
        QVERIFY(state != platform::rtf::Writing::State::DocumentChanged);
        QVERIFY(writing.permille() >= permille);
        permille = writing.permille();
        ++steps;
        if (state == platform::rtf::Writing::State::Written)
            break;
    }
    QCOMPARE(permille, 1000);
    // A table of the top frame takes a step for each row.
    qsizetype atLeast = doc->rootFrame()->childFrames().size();
    for (const QTextFrame* frame : doc->rootFrame()->childFrames()) {
        if (const auto* table = qobject_cast<const QTextTable*>(frame))
            atLeast += table->rows() - 1;
    }
    QVERIFY(steps > atLeast);
    QCOMPARE(writing.take().join(), whole);
}

// The copy with joined paragraphs apart, which the writer writes, is made a part of bounded size at
// a time, and is the one document it copies: a list whose items run across the parts is one list,
// the table after them has its rows as read, each mark goes back hidden.
void TestRtf::joinedParagraphsApartInParts()
{
    int marks = 0;
    int items = 0;
    const auto doc = readDocument(joinedFarApart(&marks, &items));
    std::vector<int> positions;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        platform::rtf::detail::addJoinMarks(block, positions);
    QCOMPARE(int(positions.size()), marks);

    platform::rtf::detail::ParagraphsApart copying(*doc, positions);
    int parts = 1;
    int before = 0;
    // A part ends after the paragraph that takes it to its size: a few dozen characters more.
    constexpr int LongestParagraph = 100;
    for (bool whole = false; !whole; ++parts) {
        whole = copying.copyPart();
        QVERIFY(copying.copied() - before <= platform::rtf::detail::ParagraphsApart::PartCharacters + LongestParagraph);
        before = copying.copied();
    }
    QVERIFY(parts > 3);
    const auto apart = copying.take();
    QVERIFY(apart);
    QCOMPARE(apart->blockCount(), doc->blockCount() + marks);
    QCOMPARE(apart->characterCount(), doc->characterCount());
    const QTextList* list = nullptr;
    int listed = 0;
    for (QTextBlock block = apart->begin(); block.isValid(); block = block.next()) {
        if (!block.textList())
            continue;
        list = list ? list : block.textList();
        QCOMPARE(block.textList(), list);
        QCOMPARE(list->itemNumber(block), listed++);
    }
    QCOMPARE(listed, items);

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("\\v\\par}"), marks);
    QCOMPARE(written.count(RowDefinition), 2);
    const auto again = readDocument(written);
    QCOMPARE(again->toPlainText(), doc->toPlainText());
    checkRewriteIsStable(*doc);
}

// An edit between two steps ends the writing with nothing: what was written no longer stands for
// the document.
void TestRtf::writingStepsSeeAnEdit()
{
    const auto doc = readDocument(fixture(QStringLiteral("encargo.rtf")));
    platform::rtf::Writing writing(*doc);
    QCOMPARE(writing.writeUntil(QDeadlineTimer(0)), platform::rtf::Writing::State::Going);
    QTextCursor(doc.get()).insertText(QStringLiteral("x"));
    QVERIFY(writing.documentChanged());
    QCOMPARE(writing.writeUntil(QDeadlineTimer::Forever), platform::rtf::Writing::State::DocumentChanged);
    QVERIFY(writing.take().isEmpty());
}
