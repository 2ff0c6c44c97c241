#include "platform/rtf/keptwords.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

using namespace rtftest;

namespace {

int occurrences(const QByteArray& rtf, const QString& word)
{
    const QRegularExpression pattern(QRegularExpression::escape(u'\\' + word) + QStringLiteral("(?![a-z])"));
    return int(QString::fromLatin1(rtf).count(pattern));
}

} // namespace

void TestRtf::lostOnSaveCounted_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("lost");

    QTest::newRow("a destination written fewer times")
        << QByteArray("{\\rtf1 {\\*\\bkmkstart a}Uno{\\*\\bkmkstart b}\\par}")
        << QByteArray("{\\rtf1 {\\*\\bkmkstart a}Uno\\par}") << QStringList {"{\\*}\\bkmkstart"};
    QTest::newRow("a break written fewer times, a word no longer written at all")
        << QByteArray("{\\rtf1\\pgbrdrt\\brdrs Uno\\column Dos\\column Tres\\par}")
        << QByteArray("{\\rtf1\\brdrs Uno\\par Dos\\column Tres\\par}") << QStringList {"\\pgbrdrt", "\\column"};
    QTest::newRow("a word still written, if less often: runs written alike join")
        << QByteArray("{\\rtf1{\\lang1034 Uno}{\\lang1034 dos}\\par}") << QByteArray("{\\rtf1\\lang1034 Uno dos\\par}")
        << QStringList {};
    QTest::newRow("what the writer writes in its own words, and defaults")
        << QByteArray("{\\rtf1\\mac\\uc0\\margl1800{\\fonttbl{\\f0 Times;}}\\plain\\b0\\ql\\trql\\li0 "
                      "\\emdash\\u8364 {\\listtext 1.\\tab}Uno\\par}")
        << QByteArray("{\\rtf1\\ansi\\uc1{\\fonttbl{\\f0\\fnil Times;}}\\u8212?\\u8364?{\\pntext 1.\\tab}Uno\\par}")
        << QStringList {};
    QTest::newRow("a destination of its own inside a list's label, which the writer makes anew")
        << QByteArray("{\\rtf1{\\listtext{\\*\\zzmarca x}1.\\tab}Uno\\par}")
        << QByteArray("{\\rtf1{\\pntext 1.\\tab}Uno\\par}") << QStringList {"{\\*}\\zzmarca"};
    QTest::newRow("a paragraph's border written for fewer paragraphs, though still written")
        << QByteArray("{\\rtf1\\pard\\box\\brdrs Uno\\par\\pard{\\box\\brdrs Dos}\\par}")
        << QByteArray("{\\rtf1\\pard\\box\\brdrs Uno\\par\\pard Dos\\par}") << QStringList {"\\box", "\\brdrs"};
    QTest::newRow("a paragraph's border stated on each paragraph it frames")
        << QByteArray("{\\rtf1\\pard\\brdrt\\brdrs Uno\\par Dos\\par}")
        << QByteArray("{\\rtf1\\pard\\brdrt\\brdrs Uno\\par\\pard\\brdrt\\brdrs Dos\\par}") << QStringList {};

    // Each kind of loss, injected into what is written: the count names it.
    const QByteArray numbered = "{\\rtf1{\\*\\pn\\pnlvl1\\pndec}Uno\\par{\\*\\pn\\pnlvl2\\pnrnot1\\pndec}Dos\\par}";
    QTest::newRow("old-style numbering's levels")
        << numbered << QByteArray(numbered).replace("\\pnlvl2", "") << QStringList {"\\pnlvl"};
    QTest::newRow("a level's restart") << numbered << QByteArray(numbered).replace("\\pnrnot1", "")
                                       << QStringList {"\\pnrnot"};
    const QByteArray merged
        = "{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl a\\cell\\cell b\\cell\\row}";
    QTest::newRow("cells merged across, written as one wide cell: no loss")
        << merged << QByteArray("{\\rtf1\\trowd\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row}")
        << QStringList {};
    QTest::newRow("cells merged across, written apart")
        << merged << QByteArray(merged).replace("\\clmgf", "").replace("\\clmrg", "")
        << QStringList {"\\clmgf", "\\clmrg"};
    const QByteArray mergedDown
        = "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
          "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\kerning1\\cell\\pard\\intbl c\\cell\\row}";
    QTest::newRow("a cell merged into the one above, its empty paragraph's words not written: no loss")
        << mergedDown << QByteArray(mergedDown).replace("\\kerning1", "") << QStringList {};
    QTest::newRow("a cell merged into the one above holding text of its own")
        << QByteArray(mergedDown).replace("\\kerning1\\cell", "\\kerning1 x\\cell")
        << QByteArray(mergedDown).replace("\\kerning1\\cell", " x\\cell") << QStringList {"\\kerning"};
    QTest::newRow("a cell not merged, its empty paragraph's words not written")
        << QByteArray(mergedDown).replace("\\clvmrg", "").replace("\\clvmgf", "")
        << QByteArray(mergedDown).replace("\\clvmrg", "").replace("\\clvmgf", "").replace("\\kerning1", "")
        << QStringList {"\\kerning"};
    // A cell merged into another shows nothing of its own: readers pass over its paragraph, which
    // the writer writes empty. The cell is found by its place in its row's definition.
    const QByteArray down = "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl\\widctlpar a\\cell"
                            "\\pard\\intbl\\widctlpar b\\cell\\row\\trowd\\cellx1000\\clvmrg\\cellx2000"
                            "\\pard\\intbl\\widctlpar c\\cell\\pard\\intbl\\widctlpar\\kerning1\\cell\\row}";
    QTest::newRow("the words of a cell merged into the one above, written empty: no loss")
        << down << QByteArray(down).replace("\\widctlpar\\kerning1\\cell", "\\cell") << QStringList {};
    QTest::newRow("the words of the cell beside one merged into the one above")
        << down << QByteArray(down).replace("\\widctlpar c", " c") << QStringList {"\\widctlpar"};
    QTest::newRow("cells merged across, the joined cell's words written nowhere: no loss")
        << QByteArray("{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\pard\\intbl\\widctlpar a\\cell"
                      "\\pard\\intbl\\widctlpar\\cell\\row}")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl\\widctlpar a\\cell\\row}") << QStringList {};
    const QByteArray twice
        = "{\\rtf1\\trowd\\trgaph57\\cellx1000\\pard\\intbl a\\cell\\pard\\intbl{\\trowd\\trgaph57\\cellx1000\\row}}";
    QTest::newRow("a row defined again before its end, written once: no loss")
        << twice << QByteArray("{\\rtf1\\trowd\\trgaph57\\cellx1000\\pard\\intbl a\\cell\\row}") << QStringList {};
    const QByteArray bordered = "{\\rtf1\\trowd\\clbrdrt\\brdrnil\\cellx1000\\pard\\intbl a\\cell\\row}";
    QTest::newRow("a border taken off") << bordered << QByteArray(bordered).replace("\\clbrdrt\\brdrnil", "")
                                        << QStringList {"\\clbrdrt", "\\brdrnil"};
    const QByteArray widows = "{\\rtf1\\pard\\nowidctlpar\\protect Uno\\par\\pard\\nowidctlpar\\protect Dos\\par}";
    QTest::newRow("widow control in one paragraph of two")
        << widows << QByteArray(widows).replace("\\nowidctlpar\\protect Dos", "\\protect Dos")
        << QStringList {"\\nowidctlpar"};
    QTest::newRow("protection of one paragraph of two")
        << widows << QByteArray(widows).replace("\\protect Dos", " Dos") << QStringList {"\\protect"};
    const QByteArray kerned = "{\\rtf1{\\*\\defchp\\kerning2}\\pard{\\kerning0 Uno}\\par}";
    QTest::newRow("kerning taken off where the defaults kern")
        << kerned << QByteArray(kerned).replace("\\kerning0 ", "") << QStringList {"\\kerning0"};
    QTest::newRow("kerning off where nothing kerns: no loss")
        << QByteArray("{\\rtf1\\pard{\\kerning0 Uno}\\par}") << QByteArray("{\\rtf1\\pard Uno\\par}") << QStringList {};
    QTest::newRow("space after stated, then taken back in the same paragraph: no loss")
        << QByteArray("{\\rtf1\\pard\\sa140{\\listtext 1.\\tab}\\sa0 Uno\\par}")
        << QByteArray("{\\rtf1\\pard Uno\\par}") << QStringList {};
    QTest::newRow("space after taken back, then stated again")
        << QByteArray("{\\rtf1\\pard\\sa0\\sa140 Uno\\par}") << QByteArray("{\\rtf1\\pard Uno\\par}")
        << QStringList {"\\sa"};
    QTest::newRow("space after stated in a group closed before the paragraph's end, and after it")
        << QByteArray("{\\rtf1\\pard\\sa140{\\sa0 x}Uno\\par}") << QByteArray("{\\rtf1\\pard x Uno\\par}")
        << QStringList {"\\sa"};
    const QByteArray fonts = "{\\rtf1{\\fonttbl{\\f0\\froman\\fprq2{\\*\\panose 02020603050405020304}Times;}"
                             "{\\f1\\fswiss\\fprq2 Arial;}}\\pard\\f1 Uno\\par}";
    QTest::newRow("what the font table says of a font")
        << fonts << QByteArray(fonts).replace("\\fswiss\\fprq2 ", " ").replace("{\\*\\panose 02020603050405020304}", "")
        << QStringList {"\\fprq", "\\fswiss", "{\\*}\\panose"};
    const QByteArray padded = "{\\rtf1\\trowd\\trql\\trpaddl108\\trpaddfl3\\cellx1000\\pard\\intbl a\\cell\\row"
                              "\\trowd\\trql\\trpaddl108\\trpaddfl3\\cellx1000\\pard\\intbl b\\cell\\row}";
    QTest::newRow("a row's padding at its edge, in one row of two")
        << padded
        << QByteArray(padded).replace("\\trpaddl108\\trpaddfl3\\cellx1000\\pard\\intbl b", "\\cellx1000\\pard\\intbl b")
        << QStringList {"\\trpaddl"}; // its unit is written with it
    const QByteArray styled = "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0 Base;}{\\s2\\sbasedon1 Hija;}"
                              "{\\*\\cs10 Fuerte;}}\\pard\\s2 Uno {\\cs10 a}\\par\\pard\\s2 Dos {\\cs10 b}\\par}";
    QTest::newRow("a paragraph's style in one paragraph of two")
        << styled << QByteArray(styled).replace("\\pard\\s2 Dos", "\\pard Dos") << QStringList {"\\s"};
    QTest::newRow("a run's character style in one paragraph of two")
        << styled << QByteArray(styled).replace("{\\cs10 b}", "b") << QStringList {"\\cs"};
    QTest::newRow("a style's base, the chain cut")
        << styled << QByteArray(styled).replace("\\s2\\sbasedon1 Hija", "\\s2 Hija") << QStringList {"\\sbasedon"};
    QTest::newRow("a run's word stated again after a note in its paragraph: one statement")
        << QByteArray("{\\rtf1\\pard\\lang3082 Uno{\\footnote\\pard Nota\\par}\\lang3082  dos\\par}")
        << QByteArray("{\\rtf1\\pard\\lang3082 Uno{\\footnote\\pard Nota\\par} dos\\par}") << QStringList {};
    const QByteArray emptyRun = "{\\rtf1\\pard{\\f0\\fs22\\insrsid1 }{\\f0\\fs22 \\par}\\pard Dos\\par}";
    QTest::newRow("a run's words in a group holding no text, not written: no loss")
        << emptyRun << QByteArray(emptyRun).replace("{\\f0\\fs22\\insrsid1 }", "") << QStringList {};
    QTest::newRow("the same words round a paragraph's mark")
        << emptyRun << QByteArray(emptyRun).replace("{\\f0\\fs22 \\par}", "\\par") << QStringList {"\\fs"};
    QTest::newRow("in a group holding a picture")
        << QByteArray("{\\rtf1\\pard{\\insrsid1{\\pict\\pngblip 00}}\\par}")
        << QByteArray("{\\rtf1\\pard{{\\pict\\pngblip 00}}\\par}") << QStringList {"\\insrsid"};
    QTest::newRow("with a word no reader knows")
        << QByteArray("{\\rtf1\\pard{\\insrsid1\\zzpalabra3 }Uno\\par}") << QByteArray("{\\rtf1\\pard Uno\\par}")
        << QStringList {"\\insrsid", "\\zzpalabra"};
    QTest::newRow("a paragraph's word in a group holding no text")
        << QByteArray("{\\rtf1\\pard{\\keepn }Uno\\par}") << QByteArray("{\\rtf1\\pard Uno\\par}")
        << QStringList {"\\keepn"};
    const QByteArray unknown = "{\\rtf1\\pard\\zzpalabra3 Uno\\par\\pard\\zzpalabra3 Dos\\par}";
    QTest::newRow("a word no reader knows, in one paragraph of two")
        << unknown << QByteArray(unknown).replace("\\zzpalabra3 Dos", "Dos") << QStringList {"\\zzpalabra"};
}

// What a save would lose is what the writer writes fewer of than the file held, counted per word
// and destination; rewording and defaults are no loss.
void TestRtf::lostOnSaveCounted()
{
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, lost);

    using namespace platform::rtf::detail;
    QCOMPARE(lostNames(lostOnSave(countWords(read), countWords(written))), lost);
}

void TestRtf::saveChangesFound_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("lost");

    // No list of the reader or the writer names this word: the count finds it.
    QTest::newRow("an unknown destination in a list's label, which the writer drops")
        << rtf("\\pard{\\listtext{\\*\\zzmarca dato}1.\\tab}Uno\\par") << QStringList {"{\\*}\\zzmarca"};
    QTest::newRow("an unknown destination in the text: kept")
        << rtf("\\pard Uno{\\*\\zzmarca dato} dos\\par") << QStringList {};
    QTest::newRow("page and column breaks, page borders: kept") << rtf(
        "\\sectd\\pgbrdrt\\brdrs\\brdrw10\\brsp24\\cols2 \\pard Uno\\column Dos\\par{\\page}\\par\\pard Tres\\par")
                                                                << QStringList {};
    QTest::newRow("a paragraph's border in a group of its text, as the office suite writes it: kept")
        << rtf("\\pard\\plain\\ql{\\loch\\box\\brdrs\\brdrw30\\brdrcf1\\brsp170\\loch Uno}{\\b dos}\\par"
               "\\pard\\plain{\\loch\\brdrb\\brdrs\\brdrw10 Tres}\\par\\pard Cuatro\\par")
        << QStringList {};
    QTest::newRow("a cell merged into the one above, its empty paragraph's words as the office suite writes them")
        << rtf("\\trowd\\trql\\clvmgf\\cellx2000\\cellx4000\\pard\\plain\\s0\\widctlpar\\kerning1\\intbl{\\loch "
               "a}\\cell"
               "\\pard\\plain\\s0\\widctlpar\\kerning1\\intbl{\\loch "
               "b}\\cell\\row\\pard\\trowd\\trql\\clvmrg\\cellx2000"
               "\\cellx4000\\pard\\plain\\s0\\widctlpar\\kerning1\\intbl\\loch\\cell\\pard\\plain\\s0\\widctlpar"
               "\\kerning1\\intbl{\\loch c}\\cell\\row\\pard\\pard\\plain Fin\\par")
        << QStringList {};
    QTest::newRow("the language and revision id of an empty paragraph's mark at a section's end: kept")
        << rtf("\\pard Uno\\par\\pard{\\rtlch\\af0\\ltrch\\lang3082\\insrsid1 \\sect}\\sectd\\sbknone\\pard Dos\\par")
        << QStringList {};
}

// Every read compares the file with what the writer would write of it as read: what it would not
// write back is named, and the document then changes on a save.
void TestRtf::saveChangesFound()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, lost);

    const auto doc = readDocument(document);
    QCOMPARE(lostNames(platform::rtf::saveChanges(*doc)), lost);
    QCOMPARE(platform::rtf::changesOnSave(*doc), !lost.isEmpty());
    platform::rtf::setChangesOnSave(*doc, false); // the user has been told
    QVERIFY(platform::rtf::saveChanges(*doc).isEmpty());
}

void TestRtf::saveChangesOfTheDocumentAsRead_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("lost");

    QTest::newRow("paragraphs and a page break, deleted by the edit: no loss")
        << rtf("\\pard Uno\\par Dos\\par\\page Tres\\par") << QStringList {};
    QTest::newRow("an unknown destination in a list's label, whatever the edit")
        << rtf("\\pard Uno\\par{\\listtext{\\*\\zzmarca dato}1.\\tab}Dos\\par") << QStringList {"{\\*}\\zzmarca"};
}

// The check is made when first asked for, and it is of the document as it was read: what the user
// deleted or typed since is no loss of the file, and what the file holds that a save would not write
// back is still named.
void TestRtf::saveChangesOfTheDocumentAsRead()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, lost);

    const auto doc = readDocument(document);
    QTextCursor edit(doc->firstBlock().next());
    edit.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    edit.insertText(QStringLiteral("nuevo"));
    QCOMPARE(lostNames(platform::rtf::saveChanges(*doc)), lost);
    QCOMPARE(platform::rtf::changesOnSave(*doc), !lost.isEmpty());
    QCOMPARE(doc->toPlainText(), QStringLiteral("Uno\nnuevo"));
}

// Writing told of its progress writes what writing untold writes, telling how far it has got as it
// goes; told to stop, it stops with nothing.
void TestRtf::writingToldItsProgress()
{
    QByteArray body;
    for (int i = 0; i < 5000; ++i)
        body += "\\pard Cl\\'e1usula " + QByteArray::number(i) + " {\\b del contrato}\\par ";
    const auto doc = readDocument(rtf(body));
    QList<qint64> told;
    const auto written = platform::rtf::write(*doc, [&](qint64 done, qint64 total) {
        told.append(done);
        return total == doc->characterCount();
    });
    QVERIFY(written);
    QCOMPARE(*written, platform::rtf::write(*doc));
    QVERIFY(told.size() >= 4);
    QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
    QVERIFY(told.last() < doc->characterCount());

    int asked = 0;
    QVERIFY(!platform::rtf::write(*doc, [&](qint64, qint64) { return ++asked < 2; }));
    QCOMPARE(asked, 2);
}

// Reading and writing a long table ask whether to go on every so many rows, not once for all of it:
// told to stop as the table is being built (once the document holds its empty cells), the reading
// stops with a few hundred of its cells filled, and nothing read; writing asks at least once every
// hundred rows.
void TestRtf::longTableAsksToGoOnByRows()
{
    constexpr int Rows = 2000;
    QByteArray body = "\\pard Antes\\par\n";
    for (int row = 0; row < Rows; ++row)
        body += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl P" + QByteArray::number(row) + "\\cell\\pard\\intbl "
            + QByteArray::number(row * 7) + "\\cell\\row\n";
    body += "\\pard Despu\\'e9s\\par";
    const QByteArray data = rtf(body);
    QVERIFY(data.size() < 256 * 1024); // the reader's own reports between its bytes: at the start only

    QTextDocument doc;
    int filledWhenAsked = -1;
    int blocksWhenAsked = 0;
    int asked = 0;
    QString error;
    const bool read = platform::rtf::read(data, &doc, &error, [&](qint64, qint64) {
        ++asked;
        if (doc.blockCount() <= 2) // the table's rows are still being laid out
            return true;
        // The table's cells stand empty until filled: the blocks holding text but the first.
        blocksWhenAsked = doc.blockCount();
        filledWhenAsked = -1;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            filledWhenAsked += block.length() > 1 ? 1 : 0;
        return false;
    });
    QVERIFY(!read);
    QCOMPARE(error, QStringLiteral("cancelled"));
    QVERIFY(filledWhenAsked > 0);
    QCOMPARE(blocksWhenAsked, 2 * Rows + 2);
    QVERIFY2(filledWhenAsked <= 300, qPrintable(QString::number(filledWhenAsked)));
    QVERIFY(doc.isEmpty());

    const auto whole = readDocument(data);
    int writingAsked = 0;
    QVERIFY(platform::rtf::write(*whole, [&](qint64, qint64) {
        ++writingAsked;
        return true;
    }));
    QVERIFY2(writingAsked >= Rows / 100, qPrintable(QString::number(writingAsked)));
}

void TestRtf::longTableLaidOutByRows_data()
{
    QTest::addColumn<QByteArray>("firstRow");
    QTest::addColumn<QByteArray>("otherRows");
    const QByteArray cells = "\\pard\\intbl P\\cell\\pard\\intbl 7\\cell\\row\n";
    QTest::newRow("two cells a row") << "\\trowd\\cellx3000\\cellx6000" + cells
                                     << "\\trowd\\cellx3000\\cellx6000" + cells;
    QTest::newRow("merged down") << "\\trowd\\clvmgf\\cellx3000\\cellx6000" + cells
                                 << "\\trowd\\clvmrg\\cellx3000\\cellx6000" + cells;
    QTest::newRow("rows shorter than others")
        << QByteArray("\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell\\pard\\intbl b\\cell\\pard\\intbl "
                      "c\\cell\\row\n")
        << QByteArray("\\trowd\\cellx2000\\pard\\intbl a\\cell\\row\n");
}

// The rows of a long table are laid out on their columns before any is built: that work too asks
// whether to go on by rows, so that giving the reading up there waits for a few rows, not for the
// whole table. Laid out whole, it asks at least once every 128 rows; told to stop at its first ask,
// the reading stops before a row of the table is built, with nothing read.
void TestRtf::longTableLaidOutByRows()
{
    QFETCH(QByteArray, firstRow);
    QFETCH(QByteArray, otherRows);
    constexpr int Rows = 20000;
    QByteArray body = "\\pard Antes\\par\n" + firstRow;
    for (int row = 1; row < Rows; ++row)
        body += otherRows;
    body += "\\pard Despu\\'e9s\\par";
    const QByteArray data = rtf(body);
    const qint64 tableEnd = data.indexOf("\\pard Despu");

    // Asked with every row of the file read and none of the table built: laying the rows out.
    const auto layingOut = [tableEnd](const QTextDocument& doc, qint64 done) {
        return done >= tableEnd && doc.blockCount() <= 2;
    };
    QTextDocument whole;
    int asksLayingOut = 0;
    QVERIFY(platform::rtf::read(data, &whole, nullptr, [&](qint64 done, qint64) {
        asksLayingOut += layingOut(whole, done) ? 1 : 0;
        return true;
    }));
    QVERIFY2(asksLayingOut >= Rows / 128, qPrintable(QString::number(asksLayingOut)));

    QTextDocument doc;
    int asksAfterStop = 0;
    bool stopped = false;
    QString error;
    const bool read = platform::rtf::read(data, &doc, &error, [&](qint64 done, qint64) {
        asksAfterStop += stopped ? 1 : 0;
        stopped = stopped || layingOut(doc, done);
        return !stopped;
    });
    QVERIFY(stopped);
    QVERIFY(!read);
    QCOMPARE(error, QStringLiteral("cancelled"));
    QCOMPARE(asksAfterStop, 0);
    QVERIFY(doc.isEmpty());
}

void TestRtf::corpusLosesNothingOnSave_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(QStringLiteral(RTF_TEST_DATA)).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

// What the office suite and the other word processor write goes back whole: nothing to warn of.
void TestRtf::corpusLosesNothingOnSave()
{
    QFETCH(QString, file);
    const auto doc = readDocument(fixture(file));
    QCOMPARE(lostNames(platform::rtf::saveChanges(*doc)), QStringList());
}

void TestRtf::breaksStayInPlace_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QStringList>("pageEnds"); // the paragraphs that end their page
    QTest::addColumn<QByteArray>("written"); // as the breaks go back

    QTest::newRow("a page break alone in an empty paragraph, as word processors write it")
        << rtf("\\pard Fin\\par{\\page}\\par\\pard Dos\\par") << QStringList {"Fin", "", "Dos"} << QStringList {""}
        << QByteArray("\\pard\\page ");
    QTest::newRow("a page break after text") << rtf("\\pard Uno\\page Dos\\par") << QStringList {"Uno", "Dos"}
                                             << QStringList {"Uno"} << QByteArray("Uno\\page");
    QTest::newRow("a column break before its paragraph, as the office suite writes it")
        << rtf("\\sectd\\cols2 \\pard Uno\\par \\column\\pard Dos\\par") << QStringList {"Uno", "Dos"} << QStringList {}
        << QByteArray("\\pard\\column ");
    QTest::newRow("a column break in the text") << rtf("\\pard Uno\\column Dos\\par") << QStringList {"Uno", "Dos"}
                                                << QStringList {} << QByteArray("Uno\\column");
}

// Page and column breaks go back where they stood; a page break alone in its paragraph leaves the
// paragraph on the page before rather than adding an empty line at the top of the next.
void TestRtf::breaksStayInPlace()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, paragraphs);
    QFETCH(QStringList, pageEnds);
    QFETCH(QByteArray, written);

    const auto doc = readDocument(document);
    QCOMPARE(blockTexts(*doc), paragraphs);
    QStringList ends;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QVERIFY(!(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
            ends.append(block.text());
    }
    QCOMPARE(ends, pageEnds);
    const QByteArray out = platform::rtf::write(*doc);
    QVERIFY2(out.contains(written), out.constData());
    for (const char* word : {"page", "column", "par"})
        QCOMPARE(occurrences(out, QString::fromLatin1(word)), occurrences(document, QString::fromLatin1(word)));
    checkRewriteIsStable(*doc);
}

// A paragraph split in two keeps its break once: the end at the end of the second half, the start
// at the start of the first.
void TestRtf::breakWrittenOnceAfterASplit()
{
    const auto doc = readDocument(rtf("\\pard Uno dos\\page\\pard\\plain \\column Tres cuatro\\par"));
    for (const QString& word : {QStringLiteral("dos"), QStringLiteral("cuatro")}) {
        QTextCursor cursor = doc->find(word);
        cursor.setPosition(cursor.selectionStart());
        cursor.insertBlock();
    }
    QCOMPARE(blockTexts(*doc), (QStringList {"Uno ", "dos", "Tres ", "cuatro"}));
    const QByteArray out = platform::rtf::write(*doc);
    QCOMPARE(occurrences(out, QStringLiteral("page")), 1);
    QCOMPARE(occurrences(out, QStringLiteral("column")), 1);
    QVERIFY2(out.contains("dos\\page") && out.contains("\\pard\\column "), out.constData());
}

void TestRtf::keptGroupsTakeTheirRunsFont_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("group");

    QTest::newRow("a field's instruction")
        << QByteArray("\\pard\\plain Fecha: {\\f1\\fs20 {\\field{\\*\\fldinst DATE}{\\fldrslt 15/12/2026}}}\\par")
        << QByteArray("{\\field{\\*\\fldinst DATE}");
    QTest::newRow("a field inside a run of its own") << QByteArray(
        "\\pard\\plain Ver {\\field{\\*\\fldinst FILENAME}{\\fldrslt {\\f1\\fs20 contrato.rtf}}} hoy\\par")
                                                     << QByteArray("{\\field{\\*\\fldinst FILENAME}");
    QTest::newRow("a bookmark before the text")
        << QByteArray("\\pard\\plain Uno {\\f1\\fs20{\\*\\bkmkstart b}dos}\\par") << QByteArray("{\\*\\bkmkstart b}");
}

// A kept group goes back with the run's font and size in force, as it stood: office suites give a
// field's result those of its instruction.
void TestRtf::keptGroupsTakeTheirRunsFont()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, group);

    const QByteArray out = platform::rtf::write(*readDocument(rtf(body.constData())));
    const qsizetype at = out.indexOf(group);
    QVERIFY2(at >= 0, out.constData());
    const QRegularExpressionMatch times
        = QRegularExpression(QStringLiteral("\\{\\\\f(\\d+)\\\\froman Times New Roman;"))
              .match(QString::fromLatin1(out));
    QVERIFY2(times.hasMatch(), out.constData());
    const QByteArray before = out.left(at);
    const QByteArray inForce = before.mid(before.lastIndexOf("\\plain"));
    QVERIFY2(inForce.startsWith("\\plain\\f" + times.captured(1).toLatin1() + "\\fs20 "), out.constData());
}

void TestRtf::formFieldsShown_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("formField");
    QTest::addColumn<QString>("sign");

    const QByteArray box("FORMCHECKBOX");
    QTest::newRow("ticked") << box << QByteArray("\\fftype1\\ffres1\\ffdefres0") << QStringLiteral("\u2612");
    QTest::newRow("not ticked") << box << QByteArray("\\fftype1\\ffres0\\ffdefres1") << QStringLiteral("\u2610");
    QTest::newRow("no state of its own: its default, ticked")
        << box << QByteArray("\\fftype1\\ffres25\\ffdefres1") << QStringLiteral("\u2612");
    QTest::newRow("no state at all") << box << QByteArray("\\fftype1") << QStringLiteral("\u2610");
    const QByteArray list("FORMDROPDOWN");
    const QByteArray entries("{\\*\\ffl Proyecto}{\\*\\ffl Direcci\\'f3n de obra}{\\*\\ffl \\u8364\\'80 y m\\'e1s}");
    QTest::newRow("the entry chosen") << list << "\\fftype2\\ffres1" + entries << QStringLiteral("Dirección de obra");
    QTest::newRow("none chosen: its default")
        << list << "\\fftype2\\ffres25\\ffdefres2" + entries << QStringLiteral("€ y más");
    QTest::newRow("nothing said: the first") << list << "\\fftype2" + entries << QStringLiteral("Proyecto");
}

// A form's check box or drop-down list (an empty result) shows what the office suite draws: the
// sign, the entry chosen; the field goes back as read, what is shown is not written; deleting it
// deletes the field.
void TestRtf::formFieldsShown()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, formField);
    QFETCH(QString, sign);

    const QByteArray field = "{\\field{\\*\\fldinst { " + kind + " }{\\*\\formfield{" + formField + "}}}{\\fldrslt }}";
    const auto doc = readDocument(rtf(("\\pard Acepta: " + field + " S\\'ed\\par").constData()));
    QCOMPARE(doc->toPlainText(), QStringLiteral("Acepta: ") + sign + QStringLiteral(" Sí"));
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    const QByteArray out = platform::rtf::write(*doc);
    QCOMPARE(out.count(field), 1);
    QCOMPARE(out.count(kind), 1);
    QVERIFY(!out.contains("\\u9744") && !out.contains("\\u9746"));
    QCOMPARE(readDocument(out)->toPlainText(), doc->toPlainText()); // shown once, from the field
    checkRewriteIsStable(*doc);

    QTextCursor cursor = doc->find(sign);
    cursor.removeSelectedText();
    QVERIFY(!platform::rtf::write(*doc).contains(kind));
}

// A font number the file names without defining it (the office suite gives a list level a font its
// table leaves out) still names no font after a save: a font the writer adds takes another number.
void TestRtf::fontNamedOnlyKeepsItsNumber()
{
    const auto doc = readDocument(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}{\\f7 DejaVu "
        "Sans;}}{\\*\\listtable{\\list\\listtemplateid1"
        "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext \\'01\\u9642 ?;}{\\levelnumbers;}\\f8\\fi-360\\li720}"
        "\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
        "\\pard\\ls1\\li720\\fi-360 Forjados\\par}");
    const QByteArray out = platform::rtf::write(*doc);
    QVERIFY2(out.contains("\\f8\\fi-360\\li720"), out.constData());
    QVERIFY2(!out.contains("{\\f8\\"), out.constData());
    QVERIFY2(out.contains("Wingdings;"), out.constData());
    checkRewriteIsStable(*doc);
}

void TestRtf::corpusLevelsAndKeepingShown_data()
{
    QTest::addColumn<QString>("file");

    QTest::newRow("office suite") << "niveles.rtf";
    QTest::newRow("word processor") << "informe.rtf";
}

// Documents with a second level of bullets, a heading kept with its next paragraph across a page's
// end and vertical text in cells, as the office suite and the other word processor write them: the
// bullets show at their levels with the square sign, the heading and the cells keep their words,
// and a save changes nothing.
void TestRtf::corpusLevelsAndKeepingShown()
{
    QFETCH(QString, file);

    const auto doc = readDocument(fixture(file));
    QVERIFY(platform::rtf::saveChanges(*doc).isEmpty());
    QStringList labels;
    for (const QString& item : describeLabels(*doc).split(u'|').mid(1, 5))
        labels.append(item.section(u' ', 0, 0));
    QCOMPARE(labels, (QStringList {"disc", "square", "square", "disc", "square"}));

    using namespace platform::rtf::detail;
    const QTextCursor heading = doc->find(QStringLiteral("Condiciones de pago"));
    QVERIFY(heading.block().blockFormat().stringProperty(KeptParagraphWordsProperty).contains(u"\\keepn"));
    const auto cellWords = [&doc](const QString& text) {
        const QTextCursor found = doc->find(text);
        const QTextTable* table = found.currentTable();
        return table ? table->cellAt(found).format().stringProperty(KeptCellWordsProperty) : QString();
    };
    QVERIFY(cellWords(QStringLiteral("Cap\u00edtulo")).contains(u"\\cltxbtlr"));
    QVERIFY(cellWords(QStringLiteral("Partida")).contains(u"\\cltxtbrl"));
    QVERIFY(!cellWords(QStringLiteral("Importe")).contains(u"\\cltx"));
    checkRewriteIsStable(*doc);
}

// A right-to-left paragraph shows at the side its alignment names; scaled letters in the nearest
// stretch. Both go back as read.
void TestRtf::directionAndStretchShown()
{
    const auto doc = readDocument(rtf("\\pard\\rtlpar\\qr Derecha\\par\\pard\\ltrpar Letra {\\charscalex150 ancha} y "
                                      "{\\charscalex66 estrecha}\\par"));
    const QTextBlockFormat rtl = doc->begin().blockFormat();
    QCOMPARE(rtl.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(rtl.alignment(), Qt::AlignRight | Qt::AlignAbsolute);
    QCOMPARE(doc->begin().next().blockFormat().layoutDirection(), Qt::LayoutDirectionAuto);
    const auto stretchOf = [&](const QString& word) {
        QTextCursor cursor = doc->find(word);
        return cursor.charFormat().fontStretch();
    };
    QCOMPARE(stretchOf(QStringLiteral("ancha")), 150);
    QCOMPARE(stretchOf(QStringLiteral("estrecha")), 66);
    QCOMPARE(stretchOf(QStringLiteral("Letra")), 0);
    const QByteArray out = platform::rtf::write(*doc);
    QVERIFY2(out.contains("\\qr") && out.contains("\\rtlpar") && out.contains("\\charscalex150"), out.constData());
    checkRewriteIsStable(*doc);
}

// A table that starts left of the margin, as word processors place one so that its text lines up
// with the margin, shows at the margin and goes back where it started.
void TestRtf::tableLeftOfTheMargin()
{
    const auto doc = readDocument(
        rtf("\\trowd\\trgaph108\\trleft-108\\cellx2892\\cellx5892\\pard\\intbl A\\cell B\\cell\\row\\pard Fin\\par"));
    const QByteArray out = platform::rtf::write(*doc);
    QVERIFY2(out.contains("\\trleft-108") && out.contains("\\cellx2892") && out.contains("\\cellx5892"),
             out.constData());
    checkRewriteIsStable(*doc);
}

void TestRtf::warningNamesAFewWords_data()
{
    QTest::addColumn<int>("words"); // lost words of no part of their own, each lost twice
    QTest::addColumn<QString>("named"); // the last part of the warning

    QTest::newRow("three") << 3 << QStringLiteral("otras marcas de formato (\\zz0, \\zz1, \\zz2)");
    QTest::newRow("thirty, all named") << 30 << QStringLiteral("\\zz29)");
    QTest::newRow("thirty-one, the last counted") << 31 << QStringLiteral("\\zz29 y 1 más)");
    QTest::newRow("a hundred thousand") << 100000 << QStringLiteral("\\zz29 y 99970 más)");
}

// The warning before a save names the words a save would lose that are part of nothing it has a
// name for, each once, a few dozen at the most, and counts the rest: a file of a hundred thousand
// words nested too deep made a warning of 900 KB, which took 23 s to make.
void TestRtf::warningNamesAFewWords()
{
    QFETCH(int, words);
    QFETCH(QString, named);

    QList<platform::rtf::SaveChange> changes {
        {platform::rtf::SaveChange::Kind::Table, QStringLiteral("cell"), false, 2, 1}};
    for (int i = 0; i < words; ++i) {
        const platform::rtf::SaveChange lost {platform::rtf::SaveChange::Kind::Other, QStringLiteral("zz%1").arg(i),
                                              false, 1, 0};
        changes << lost << platform::rtf::SaveChange {lost.kind, lost.name, true, 1, 0};
    }
    const QStringList parts = platform::rtf::describeSaveChanges(changes);
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.first(), QStringLiteral("partes de tablas"));
    QVERIFY2(parts.last().endsWith(named), qPrintable(parts.last()));
    QCOMPARE(parts.last().count(u'\\'), std::min(words, 30));
}
