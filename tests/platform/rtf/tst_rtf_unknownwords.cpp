#include "platform/rtf/keptwords.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/styles.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <functional>

using namespace rtftest;
using platform::rtf::detail::KeptCellWordsProperty;
using platform::rtf::detail::KeptCharacterWordsProperty;
using platform::rtf::detail::KeptParagraphWordsProperty;

namespace {

// How often the control word stands in the RTF, as itself and not as the start of a longer word.
qsizetype wordCount(const QByteArray& rtf, const QString& word)
{
    const QRegularExpression pattern(QRegularExpression::escape(u'\\' + word) + QStringLiteral("(?![a-z])"));
    return QString::fromLatin1(rtf).count(pattern);
}

// The words kept with the piece of text holding `text`: its run, its paragraph or its table cell.
QString keptWith(const QTextDocument& doc, const QString& text, const QString& place)
{
    const QTextCursor found = doc.find(text);
    if (found.isNull())
        return QStringLiteral("<%1 not found>").arg(text);
    if (place == u"paragraph")
        return found.block().blockFormat().stringProperty(KeptParagraphWordsProperty);
    if (place == u"cell") {
        const QTextTable* table = found.currentTable();
        return table ? table->cellAt(found).format().stringProperty(KeptCellWordsProperty)
                     : QStringLiteral("<no table>");
    }
    QTextCursor inside(found);
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().stringProperty(KeptCharacterWordsProperty);
}

// Each paragraph of the RTF (up to its \par) that holds the word at least once.
qsizetype paragraphsHolding(const QByteArray& rtf, const QString& word)
{
    qsizetype holding = 0;
    for (const QString& paragraph :
         QString::fromLatin1(rtf).split(QRegularExpression(QStringLiteral("\\\\par(?![a-z])"))))
        holding += wordCount(paragraph.toLatin1(), word) > 0 ? 1 : 0;
    return holding;
}

} // namespace

void TestRtf::unknownWordsKeptWithTheirText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("kept");

    QTest::newRow("revision-save id of the paragraph")
        << QByteArray("\\pard\\pararsid5\\ql {\\insrsid7 Texto}\\par") << "Texto"
        << "paragraph"
        << "\\pararsid5";
    QTest::newRow("revision-save id of the run")
        << QByteArray("\\pard\\pararsid5\\ql {\\insrsid7 Texto}\\par") << "Texto"
        << "run"
        << "\\insrsid7";
    QTest::newRow("associated fonts in their order, each after the kind it speaks of")
        << QByteArray("\\pard\\plain\\rtlch\\af1\\afs24 \\ltrch\\hich\\af2\\loch\\f0\\dbch\\af3 {\\loch Texto}\\par")
        << "Texto"
        << "run"
        << "\\rtlch\\af1\\afs24\\ltrch\\hich\\af2\\loch\\dbch\\af3\\loch";
    QTest::newRow("a word stated again after the same kind takes the place of the first")
        << QByteArray("\\pard{\\rtlch\\af1\\af2\\lang1034\\lang3082 Texto}\\par") << "Texto"
        << "run"
        << "\\rtlch\\af2\\lang3082";
    QTest::newRow("the kind still in force is not stated again")
        << QByteArray("\\pard{\\loch\\af1\\loch\\af2 Texto}\\par") << "Texto"
        << "run"
        << "\\loch\\af2";
    QTest::newRow("an unknown word before the text goes with the paragraph")
        << QByteArray("\\pard\\qc\\zzpalabra3 Texto\\par") << "Texto"
        << "paragraph"
        << "\\zzpalabra3";
    QTest::newRow("an unknown word inside the text goes with its run")
        << QByteArray("\\pard Uno \\zzpalabra3 dos\\par") << "dos"
        << "run"
        << "\\zzpalabra3";
    QTest::newRow("not with the run before it") << QByteArray("\\pard Uno \\zzpalabra3 dos\\par") << "Uno"
                                                << "run"
                                                << "";
    QTest::newRow("an unknown word in a group before the text goes with the run")
        << QByteArray("\\pard{\\zzpalabra3 Texto}\\par") << "Texto"
        << "run"
        << "\\zzpalabra3";
    QTest::newRow("a destination not marked as ignorable shows its text, kept with it")
        << QByteArray("\\pard Antes {\\zzdestino Dentro} despu\\'e9s\\par") << "Dentro"
        << "run"
        << "\\zzdestino";
    QTest::newRow("line-start indent differing from the left indent")
        << QByteArray("\\pard\\li0\\ri567\\lin567\\rin0 Texto\\par") << "Texto"
        << "paragraph"
        << "\\lin567\\rin0";
    QTest::newRow("a cell's words, the row's with the first cell")
        << QByteArray("\\trowd\\trftsWidth1\\clftsWidth3\\clwWidth4536\\cellx4536\\clwWidth4000\\cellx9072"
                      "\\pard\\intbl Uno\\cell Dos\\cell\\row\\pard\\par")
        << "Uno"
        << "cell"
        << "\\trftsWidth1\\clftsWidth3\\clwWidth4536";
    QTest::newRow("the second cell's") << QByteArray("\\trowd\\trftsWidth1\\clftsWidth3\\clwWidth4536\\cellx4536"
                                                     "\\clwWidth4000\\cellx9072\\pard\\intbl Uno\\cell Dos\\cell\\row"
                                                     "\\pard\\par")
                                       << "Dos"
                                       << "cell"
                                       << "\\clwWidth4000";
    QTest::newRow("a paragraph's word stated again after an unknown one, as stated")
        << QByteArray("\\pard\\nowidctlpar\\zzq\\nowidctlpar Uno\\par Dos\\par") << "Uno"
        << "paragraph"
        << "\\nowidctlpar\\zzq\\nowidctlpar";
    QTest::newRow("the next paragraph of its group states it once")
        << QByteArray("\\pard\\nowidctlpar\\zzq\\nowidctlpar Uno\\par Dos\\par") << "Dos"
        << "paragraph"
        << "\\nowidctlpar";
    QTest::newRow("words after the last edge go with the last cell")
        << QByteArray("\\trowd\\cellx4536\\cellx9072\\tblind0\\pard\\intbl Uno\\cell Dos\\cell\\row\\pard\\par")
        << "Dos"
        << "cell"
        << "\\tblind0";
}

// A word the reader does not know goes with the run, paragraph or cell it stands in, in its order,
// and comes back there when what was written is read again.
void TestRtf::unknownWordsKeptWithTheirText()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QString, place);
    QFETCH(QString, kept);

    const auto doc = readDocument(rtf(body.constData()));
    QCOMPARE(keptWith(*doc, text, place), kept);
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(keptWith(*readDocument(written), text, place), kept);
    checkRewriteIsStable(*doc);
}

// Words kept with a paragraph, a run or an empty paragraph's mark end with them: the next
// paragraph, read from what was written, has none of them.
void TestRtf::keptWordsEndWithTheirText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("word");

    QTest::newRow("a paragraph's") << QByteArray("\\pard\\pararsid5\\zzpalabra1 Uno\\par\\pard Dos\\par")
                                   << "zzpalabra";
    QTest::newRow("a run's") << QByteArray("\\pard{\\insrsid3\\outl Uno}\\par\\pard Dos\\par") << "insrsid";
    QTest::newRow("an empty paragraph's mark")
        << QByteArray("\\pard\\plain\\outl\\lang1034\\insrsid3\\par\\pard\\plain Dos\\par") << "outl";
    QTest::newRow("a hidden mark") << QByteArray("\\pard Uno{\\v\\par}\\pard Dos\\par") << "v";
}

void TestRtf::keptWordsEndWithTheirText()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, word);

    const QByteArray original = rtf(body.constData());
    const auto doc = readDocument(original);
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(wordCount(written, word), wordCount(original, word));
    const auto again = readDocument(written);
    const QTextBlock last = again->lastBlock();
    // A paragraph after a hidden mark shows joined to the paragraph before it, after the mark.
    QCOMPARE(last.text().section(QChar(0x200B), -1), QStringLiteral("Dos"));
    QVERIFY(!last.blockFormat().stringProperty(KeptParagraphWordsProperty).contains(word));
    QVERIFY(!last.blockFormat().hasProperty(platform::rtf::detail::HiddenMarkProperty));
    QTextCursor inside(last);
    inside.movePosition(QTextCursor::NextCharacter);
    QVERIFY(!inside.charFormat().stringProperty(KeptCharacterWordsProperty).contains(word));
}

// \lin and \rin that repeat the indents follow an edit of the indent; untouched, they go back as read.
void TestRtf::lineIndentsFollowTheEdit_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("newLeft"); // twips; -1 untouched
    QTest::addColumn<QStringList>("written");

    const QByteArray indented("\\pard\\li850\\ri567\\lin850\\rin567\\fi-283 Texto\\par");
    QTest::newRow("untouched") << indented << -1 << QStringList {"\\li850", "\\ri567", "\\lin850", "\\rin567"};
    QTest::newRow("left indent edited") << indented << 1134
                                        << QStringList {"\\li1134", "\\ri567", "\\lin1134", "\\rin567"};
    QTest::newRow("left indent removed") << indented << 0 << QStringList {"\\ri567", "\\lin0", "\\rin567"};
    QTest::newRow("not repeating: kept as read") << QByteArray("\\pard\\ri567\\lin567\\rin0 Texto\\par") << 1134
                                                 << QStringList {"\\li1134", "\\lin567", "\\rin0"};
}

void TestRtf::lineIndentsFollowTheEdit()
{
    QFETCH(QByteArray, body);
    QFETCH(int, newLeft);
    QFETCH(QStringList, written);

    const auto doc = readDocument(rtf(body.constData()));
    if (newLeft >= 0) {
        QTextBlockFormat format = doc->begin().blockFormat();
        format.setLeftMargin(newLeft / 15.0);
        QTextCursor(doc->begin()).setBlockFormat(format);
    }
    const QByteArray rtfWritten = platform::rtf::write(*doc);
    for (const QString& word : written)
        QVERIFY2(rtfWritten.count(word.toLatin1()) == 1,
                 qPrintable(word + QStringLiteral(" in ") + QString::fromLatin1(rtfWritten)));
    QCOMPARE(wordCount(rtfWritten, QStringLiteral("lin")), 1);
    QCOMPARE(wordCount(rtfWritten, QStringLiteral("rin")), 1);
}

// A hidden or deleted paragraph mark: the paragraph shows, the mark goes back as it was and the save
// warning names it.
void TestRtf::hiddenParagraphMarkKept_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<bool>("tracked");

    QTest::newRow("hidden") << QByteArray("\\pard Uno{\\v\\par}\\pard Dos\\par") << QByteArray("\\v\\par}") << false;
    QTest::newRow("hidden, the text after it too")
        << QByteArray("\\pard Uno\\v\\par\\v0\\pard Dos\\par") << QByteArray("\\v\\par}") << false;
    QTest::newRow("deleted as a tracked change") << QByteArray("\\pard Uno{\\deleted\\revauthdel1\\par}\\pard Dos\\par")
                                                 << QByteArray("\\deleted\\par}") << true;
    QTest::newRow("in a table's cell") << QByteArray(
        "\\trowd\\cellx3000\\pard\\intbl Uno{\\v\\cell}\\row\\pard Dos\\par")
                                       << QByteArray("\\v\\cell}") << false;
}

void TestRtf::hiddenParagraphMarkKept()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, mark);
    QFETCH(bool, tracked);

    const auto doc = readDocument(rtf(body.constData()));
    QVERIFY(doc->toPlainText().contains(QStringLiteral("Uno")));
    QVERIFY(doc->toPlainText().endsWith(QStringLiteral("Dos")));
    const platform::rtf::Unshown unshown = platform::rtf::unshownContent(*doc);
    QCOMPARE(unshown.trackedChanges, tracked);
    QCOMPARE(unshown.hiddenText, !tracked);
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.count(mark) == 1, written.constData());
    QVERIFY(written.indexOf("Uno") < written.indexOf(mark));
    QVERIFY(written.indexOf(mark) < written.indexOf("Dos"));
    checkRewriteIsStable(*doc);
}

// A run of a character style names it again; an edit of what the style gives is followed all the same.
void TestRtf::characterStyleWrittenBack()
{
    const auto doc = readDocument(
        rtf("{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\b\\i Fuerte;}}\\pard{\\cs10 fuerte} normal {\\cs10 otra}\\par"));
    QVERIFY(doc->find(QStringLiteral("fuerte")).charFormat().fontWeight() > QFont::Normal);
    const QByteArray untouched = platform::rtf::write(*doc);
    QCOMPARE(wordCount(untouched, QStringLiteral("cs")), 3); // the style sheet's and the two runs'

    QTextCursor cursor = doc->find(QStringLiteral("otra"));
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    cursor.mergeCharFormat(plain);
    const auto again = readDocument(platform::rtf::write(*doc));
    QCOMPARE(again->find(QStringLiteral("otra")).charFormat().fontWeight(), int(QFont::Normal));
    QVERIFY(again->find(QStringLiteral("otra")).charFormat().fontItalic());
    QVERIFY(again->find(QStringLiteral("fuerte")).charFormat().fontWeight() > QFont::Normal);
    QCOMPARE(again->find(QStringLiteral("normal")).charFormat().fontWeight(), int(QFont::Normal));
    QVERIFY(
        !again->find(QStringLiteral("normal")).charFormat().hasProperty(platform::rtf::detail::CharacterStyleProperty));
}

// Tab stops a paragraph has only from its style (or the style it is based on) show, and go back with
// the style alone until they are edited.
void TestRtf::styleTabStopsShown_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("tabs");

    const QByteArray sheet("{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0 \\tx1134\\tqr\\tldot\\tx9000 Indice;}"
                           "{\\s2\\sbasedon1 Subindice;}{\\s3\\sbasedon1\\tqc\\tx4500 Centrado;}}");
    QTest::newRow("the style's") << sheet + "\\pard\\s1 a\\tab b\\par"
                                 << "left 1134, right 9000";
    QTest::newRow("the style it is based on") << sheet + "\\pard\\s2 a\\tab b\\par"
                                              << "left 1134, right 9000";
    QTest::newRow("a style's own replace its base's") << sheet + "\\pard\\s3 a\\tab b\\par"
                                                      << "centre 4500";
    QTest::newRow("the paragraph's own replace the style's") << sheet + "\\pard\\s1\\tx2000 a\\tab b\\par"
                                                             << "left 2000";
}

void TestRtf::styleTabStopsShown()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, tabs);

    const QByteArray original = rtf(body.constData());
    const auto doc = readDocument(original);
    QStringList shown;
    for (const QTextOption::Tab& tab : doc->begin().blockFormat().tabPositions())
        shown << QStringLiteral("%1 %2")
                     .arg(tab.type == QTextOption::LeftTab        ? QStringLiteral("left")
                              : tab.type == QTextOption::RightTab ? QStringLiteral("right")
                                                                  : QStringLiteral("centre"))
                     .arg(qRound(tab.position * 15));
    QCOMPARE(shown.join(u", "), tabs);

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(wordCount(written, QStringLiteral("tx")), wordCount(original, QStringLiteral("tx")));
    QCOMPARE(wordCount(written, QStringLiteral("tldot")), wordCount(original, QStringLiteral("tldot")));
    checkRewriteIsStable(*doc);

    // An edit of the stops writes them all in the paragraph.
    QTextBlockFormat format = doc->begin().blockFormat();
    QList<QTextOption::Tab> edited = format.tabPositions();
    edited.append(QTextOption::Tab(10000 / 15.0, QTextOption::LeftTab));
    format.setTabPositions(edited);
    QTextCursor(doc->begin()).setBlockFormat(format);
    const QByteArray afterEdit = platform::rtf::write(*doc);
    const QByteArray paragraph = afterEdit.mid(afterEdit.lastIndexOf("\\pard"));
    QCOMPARE(wordCount(paragraph, QStringLiteral("tx")), edited.size());
}

// The office suite's document: each paragraph keeps the words of its runs and of itself that the
// editor does not show (kinds of characters and their fonts, line-start indents, character styles).
void TestRtf::officeWordsKeptInEachParagraph_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("word");
    for (const char* word : {"rtlch", "ltrch", "hich", "loch", "dbch", "af", "afs", "alang", "lin", "rin", "cs",
                             "ltrrow", "trpaddft", "langfe"})
        QTest::newRow(word) << QStringLiteral("palabras.rtf") << QString::fromLatin1(word);
    // Keeping a heading with the paragraph after it, widow control and vertical text in cells, as the
    // office suite (niveles) and the other word processor (informe) write them.
    for (const char* file : {"niveles.rtf", "informe.rtf"}) {
        for (const char* word : {"keepn", "widctlpar", "nowidctlpar", "cltxbtlr", "cltxtbrl"})
            QTest::addRow("%s %s", file, word) << QString::fromLatin1(file) << QString::fromLatin1(word);
    }
}

void TestRtf::officeWordsKeptInEachParagraph()
{
    QFETCH(QString, file);
    QFETCH(QString, word);

    const QByteArray original = fixture(file);
    const auto doc = readDocument(original);
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY(paragraphsHolding(original, word) > 0);
    QCOMPARE(paragraphsHolding(written, word), paragraphsHolding(original, word));
}

// A paragraph stating unknown words without end keeps a bounded share of them and says that saving
// changes it; the run's words have room of their own.
void TestRtf::unknownWordsBounded()
{
    QByteArray body = "\\pard";
    for (int i = 0; i < 1000; ++i)
        body += "\\zz" + QByteArray(1, char('a' + i % 26)) + QByteArray(1, char('a' + i / 26 % 26)) + "x1";
    body += "{\\insrsid3 texto}\\par";
    const auto doc = readDocument(rtf(body.constData()));
    QVERIFY(platform::rtf::changesOnSave(*doc));
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY(written.size() < 2 * 4096);
    QCOMPARE(wordCount(written, QStringLiteral("insrsid")), 1);
}

// An unknown word goes back once, where it was read, however many paragraphs its group goes on into;
// one read before any paragraph began, in a group of its own, is kept as well.
void TestRtf::unknownWordWrittenOnce_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("firstText");

    QTest::newRow("a group's word before its paragraphs")
        << QByteArray("\\pard{\\zzpalabra3 Uno\\par Dos\\par Tres\\par}\\pard Cuatro\\par") << "Uno";
    QTest::newRow("a paragraph's word in a group of paragraphs")
        << QByteArray("\\pard{\\pard\\zzpalabra3 Uno\\par Dos\\par Tres\\par}\\pard Cuatro\\par") << "Uno";
    QTest::newRow("before any paragraph began")
        << QByteArray("{\\zzpalabra3 Uno\\par Dos\\par Tres\\par}\\pard Cuatro\\par") << "Uno";
    QTest::newRow("after the first paragraph of its group")
        << QByteArray("\\pard{Uno\\par\\zzpalabra3 Dos\\par Tres\\par}\\pard Cuatro\\par") << "Dos";
}

void TestRtf::unknownWordWrittenOnce()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, firstText);

    const auto doc = readDocument(rtf(body.constData()));
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(wordCount(written, QStringLiteral("zzpalabra")), 1);
    // Where it was read: with the paragraph holding the text it stood before.
    const auto back = readDocument(written);
    const QTextCursor found = back->find(firstText);
    QVERIFY(!found.isNull());
    QTextCursor inside(found);
    inside.setPosition(found.selectionStart() + 1);
    QVERIFY2(inside.charFormat().stringProperty(KeptCharacterWordsProperty).contains(u"\\zzpalabra3")
                 || found.block().blockFormat().stringProperty(KeptParagraphWordsProperty).contains(u"\\zzpalabra3"),
             written.constData());
    checkRewriteIsStable(*doc);
}

// A long unknown word in a group holding many paragraphs: the document written is larger than the
// same document without the word by the word alone.
void TestRtf::unknownWordBeforeManyParagraphs()
{
    const QByteArray word = "\\zz" + QByteArray(300, 'x') + ' ';
    QByteArray paragraphs;
    for (int i = 0; i < 5000; ++i)
        paragraphs += "p\\par\n";
    const QByteArray with = platform::rtf::write(*readDocument(rtf(("\\pard{" + word + paragraphs + '}').constData())));
    const QByteArray without = platform::rtf::write(*readDocument(rtf(("\\pard{" + paragraphs + '}').constData())));
    QCOMPARE(with.count(QByteArray(300, 'x')), 1);
    QVERIFY2(with.size() <= without.size() + 2 * word.size(), QByteArray::number(with.size()).constData());
}

// Widow control goes back as often as each paragraph states it, also where a paragraph states it
// twice (office suites do, the style's words and then the paragraph's) or turns it off and on.
void TestRtf::widowControlWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("word");

    QTest::newRow("stated twice in one paragraph")
        << rtf("\\pard\\plain\\rtlch\\af1\\ltrch\\loch\\nowidctlpar\\noline\\f0\\fs24\\intbl\\ql\\nowidctlpar\\noline "
               "Uno\\par\\pard Dos\\par")
        << "nowidctlpar";
    QTest::newRow("turned off, then on") << rtf("\\pard\\nowidctlpar\\keepn\\widctlpar Uno\\par\\pard Dos\\par")
                                         << "widctlpar";
    QTest::newRow("turned on, then off") << rtf("\\pard\\widctlpar\\keepn\\nowidctlpar Uno\\par\\pard Dos\\par")
                                         << "nowidctlpar";
    QTest::newRow("the office suite's table cells") << fixture(QStringLiteral("table.rtf")) << "nowidctlpar";
}

void TestRtf::widowControlWrittenAsRead()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, word);

    const auto doc = readDocument(original);
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(wordCount(written, word), wordCount(original, word));
    // The last word a paragraph states is the one in force, as read.
    const QRegularExpression last(QStringLiteral("\\\\(no)?widctlpar(?![a-z])(?!.*\\\\(no)?widctlpar(?![a-z]))"));
    QCOMPARE(last.match(QString::fromLatin1(written.left(written.indexOf("Uno")))).captured(),
             last.match(QString::fromLatin1(original.left(original.indexOf("Uno")))).captured());
    checkRewriteIsStable(*doc);
}

// A paragraph ending with a hidden mark split in the editor: the mark read still ends the second
// half, and the first half ends with a mark of its own that shows.
void TestRtf::hiddenParagraphMarkAfterASplit()
{
    const auto doc = readDocument(rtf("\\pard Uno dos{\\v\\par}\\pard Tres\\par"));
    QTextCursor cursor = doc->find(QStringLiteral("Uno"));
    cursor.clearSelection();
    cursor.insertBlock();
    // The paragraph after the hidden mark shows joined to the second half, after the mark.
    QCOMPARE(blockTexts(*doc), (QStringList {QStringLiteral("Uno"), QStringLiteral(" dos\u200BTres")}));
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("\\v\\par}"), 1);
    QVERIFY(written.indexOf(" dos") < written.indexOf("\\v\\par}"));
    QVERIFY(written.indexOf("\\v\\par}") < written.indexOf("Tres"));
}

void TestRtf::formatsHoldNoFormats_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("hiddenMarks");

    QByteArray hiddenMarks;
    for (int i = 0; i < 50; ++i)
        hiddenMarks += "{\\v Uno " + QByteArray::number(i) + "\\par}";
    QTest::newRow("hidden paragraph marks") << hiddenMarks + "\\pard Fin\\par" << 50;
    QTest::newRow("hidden marks between paragraphs of other formats")
        << QByteArray("\\pard\\qc Uno{\\v\\par}\\pard\\qr\\sb120 Dos{\\b\\v\\par}\\pard\\li720 Tres\\par") << 2;
    QTest::newRow("rows as read") << QByteArray(
        "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell"
        "\\row\\trowd\\trgaph108\\cellx3000\\pard\\intbl c\\cell\\row\\pard Fin\\par")
                                  << 0;
}

// A format holding other formats in a list is one of its own for each place it stands, which the
// document's table of formats tells apart from every other list of the same length only by comparing
// them all: thousands of hidden marks took minutes to read. What a hidden mark joins and what rows
// were read as are kept apart from the formats, which still write the document back as read.
void TestRtf::formatsHoldNoFormats()
{
    QFETCH(QByteArray, body);
    QFETCH(int, hiddenMarks);

    const auto doc = readDocument(rtf(body.constData()));
    const std::function<bool(const QVariant&)> holdsFormat = [&](const QVariant& value) {
        if (value.metaType().id() == QMetaType::QTextFormat)
            return true;
        const QVariantList list = value.metaType().id() == QMetaType::QVariantList ? value.toList() : QVariantList();
        return std::any_of(list.cbegin(), list.cend(), holdsFormat);
    };
    for (const QTextFormat& format : doc->allFormats()) {
        const QMap<int, QVariant> properties = format.properties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            QVERIFY2(!holdsFormat(it.value()), qPrintable(QString::number(it.key(), 16)));
    }
    checkRewriteIsStable(*doc);
    QCOMPARE(platform::rtf::write(*doc).count("\\v\\par}"), hiddenMarks);
}
