/*
 * Reads RTF, describes the resulting QTextDocument as plain strings, writes it out again and
 * checks that the second reading agrees, so that lists, page setup, bookmarks and groups the
 * editor cannot show survive a save. Most tests take rows from their _data method, made of short
 * RTF bodies wrapped by helpers such as wordLists, and a few read fixtures from the test data
 * folder. Expected labels come in two kinds: those the text layout draws and those ownLabel
 * returns, which replace the layout's. Several tests edit the document with a cursor between
 * reading and writing, to see that new content fits in with what was kept.
 */
#include "platform/rtf/bookmarks.h"
#include "platform/rtf/floatingpictures.h"
#include "platform/rtf/listlabels.h"
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <map>
#include <memory>
using namespace rtftest;

// The expected string gives each item as its list, style and indent, then its text. The third item
// carries list1 again after the nested list2, so an inner list must not split the outer one in
// two.
void TestRtf::corpusLists()
{
    const auto doc = readDocument(fixture(QStringLiteral("lists.rtf")));
    QCOMPARE(describeLists(*doc),
             QStringLiteral("Antes de la lista|list1:disc/1 Primera viñeta |list1:disc/1 Segunda "
                            "viñeta |list2:disc/2 Viñeta anidada|list1:disc/1 Tercera viñeta |Entre "
                            "listas|list3:decimal/1 Uno |list3:decimal/1 Dos |Después"));
}

namespace {

// Word's list table: "Objeto" and "Alcance" in a list whose first level numbers "1.", its second "a)"
// and its third "1.1." (the outer number, then its own); level 4 is an outline level without label.
QByteArray wordLists(const char* body)
{
    // In \leveltext the first escaped byte counts the label's characters, and a following byte
    // names the level whose number goes there; \levelnumbers gives the positions of those bytes.
    // So \'04\'00.\'02. is four characters: the number of level 0, a dot, the number of level 2
    // and a dot. Paragraphs reach the list through \ls1, which the override table ties to
    // \listid5.
    return rtf((QByteArray("{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}"
                           "{\\levelnumbers\\'01;}\\fi-360\\li720}"
                           "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext \\'02\\'01);}{\\levelnumbers\\'01;}"
                           "\\fi-360\\li1440}"
                           "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'04\\'00.\\'02.;}"
                           "{\\levelnumbers\\'01\\'03;}\\fi-360\\li1440}"
                           "{\\listlevel\\levelnfc255{\\leveltext \\'00;}{\\levelnumbers;}}"
                           "{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8211 ?;}{\\levelnumbers;}}"
                           "\\listid5}}"
                           "{\\listoverridetable{\\listoverride\\listid5\\listoverridecount0\\ls1}}")
                + body)
                   .constData());
}

} // namespace

// Each row gives a body for wordLists and the labels expected, with paragraphs parted by a bar. In
// the bodies \ilvl counts from 0, so \ilvl1 is the "a)" level and \ilvl3 the one without label.
void TestRtf::listLabels_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // An inner level counts on while the outer item stays the same, a) then b), and starts again
    // at a) once "2." has come.
    QTest::newRow("a) under 1.") << wordLists("\\pard\\ls1 Uno\\par\\pard\\ls1\\ilvl1 Sub\\par"
                                              "\\pard\\ls1\\ilvl1 Sub\\par\\pard\\ls1 Dos\\par"
                                              "\\pard\\ls1\\ilvl1 Sub\\par")
                                 << "1. Uno|a) Sub|b) Sub|2. Dos|a) Sub";
    // The body jumps from level 0 to level 2 and leaves level 1 without items. The label still
    // takes its first number from level 0: 1.1. and 1.2. under "1.", then 2.1. after the outer
    // count moves to 2.
    QTest::newRow("1.1. under 1.") << wordLists("\\pard\\ls1 Uno\\par\\pard\\ls1\\ilvl2 Sub\\par"
                                                "\\pard\\ls1\\ilvl2 Sub\\par\\pard\\ls1 Dos\\par"
                                                "\\pard\\ls1\\ilvl2 Sub\\par")
                                   << "1. Uno|1.1. Sub|1.2. Sub|2. Dos|2.1. Sub";
    QTest::newRow("numbering goes on past other paragraphs")
        << wordLists("\\pard\\ls1 Uno\\par\\pard Texto\\par\\pard\\ls1 Dos\\par") << "1. Uno|Texto|2. Dos";
    // The \listtext group is a substitute label for readers without lists, so its tab must not
    // turn up in the paragraph's text. The heading also uses no number: the item after it is still
    // "1.".
    QTest::newRow("a heading's outline level has no label")
        << wordLists("\\pard\\ls1\\ilvl3\\outlinelevel0{\\listtext\\tab}Cap\\'edtulo\\par\\pard\\ls1 Uno\\par")
        << QStringLiteral("Capítulo|1. Uno");
    QTest::newRow("a dash is a bullet") << wordLists("\\pard\\ls1\\ilvl4 Guion\\par") << "disc Guion";
    // \ls9 has no entry in the override table, so there is no level to take a number format from;
    // the paragraph must still remain a list item.
    QTest::newRow("a list the table lacks: a bullet") << wordLists("\\pard\\ls9 Suelto\\par") << "disc Suelto";
}

// Items are labelled as their list's level says, and a paragraph outside any list gets no label.
void TestRtf::listLabels()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    const auto doc = readDocument(data);
    QCOMPARE(describeLabels(*doc), expected);
    // The labels come back the same from what the writer made.
    QCOMPARE(describeLabels(*readDocument(platform::rtf::write(*doc))), expected);
}

namespace {

// A list whose first level counts in lower roman from 3 and whose second counts in decimal from 5.
QByteArray listsFromThree(const char* body)
{
    // An override count of 0 means that \ls1 changes nothing in the list, so the starting numbers
    // 3 and 5 of the list table hold. The first labels are therefore "iii." at level 0 and "5)" at
    // level 1.
    return rtf((QByteArray("{\\*\\listtable{\\list{\\listlevel\\levelnfc2\\levelstartat3{\\leveltext \\'02\\'00.;}"
                           "{\\levelnumbers\\'01;}\\fi-360\\li720}"
                           "{\\listlevel\\levelnfc0\\levelstartat5{\\leveltext \\'02\\'01);}{\\levelnumbers\\'01;}"
                           "\\fi-360\\li1440}\\listid7}}"
                           "{\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}")
                + body)
                   .constData());
}

// Each paragraph's text after the label shown for it: the one drawn apart from the layout (marked
// '*'), or else the layout's own (a bullet's style).
QString describeShownLabels(const QTextDocument& doc)
{
    QStringList items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // The own label is asked for first, because a paragraph that has one can also belong to a
        // QTextList; asking the list first would report the layout's label, which is not the one
        // shown.
        const QString own = platform::rtf::ownLabel(block);
        if (!own.isEmpty())
            items.append(u'*' + own + u' ' + block.text());
        else if (const QTextList* list = block.textList())
            items.append(layoutLabel(*list, block) + u' ' + block.text());
        else
            items.append(block.text());
    }
    return items.join(u'|');
}

} // namespace

void TestRtf::listsStartingElsewhere_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("afterNewItem"); // an item typed after the last one

    QTest::newRow("roman from iii.") << listsFromThree("\\pard\\ls1 Uno\\par\\pard\\ls1 Dos\\par")
                                     << "*iii. Uno|*iv. Dos"
                                     << "*iii. Uno|*iv. Dos|*v. Nuevo";
    // The inner level starts again at its own starting number, not at 1: 5) and 6) under iii.,
    // then 5) under iv. The new item is typed after that last 5) and so becomes 6).
    QTest::newRow("an inner level from 5 under each item")
        << listsFromThree("\\pard\\ls1 Uno\\par\\pard\\ls1\\ilvl1 Sub\\par\\pard\\ls1\\ilvl1 Sub\\par"
                          "\\pard\\ls1 Dos\\par\\pard\\ls1\\ilvl1 Sub\\par")
        << "*iii. Uno|*5) Sub|*6) Sub|*iv. Dos|*5) Sub"
        << "*iii. Uno|*5) Sub|*6) Sub|*iv. Dos|*5) Sub|*6) Nuevo";
    // A paragraph without \ls between two items does not reset the count: iii., plain text, iv.,
    // and then v. for the new item.
    QTest::newRow("numbering goes on past other paragraphs")
        << listsFromThree("\\pard\\ls1 Uno\\par\\pard Texto\\par\\pard\\ls1 Dos\\par") << "*iii. Uno|Texto|*iv. Dos"
        << "*iii. Uno|Texto|*iv. Dos|*v. Nuevo";
    // With a start at 1 the layout's count is already right, so ownLabel stays empty and the
    // labels come without the star.
    QTest::newRow("a list from 1 is the layout's own")
        << wordLists("\\pard\\ls1 Uno\\par\\pard\\ls1 Dos\\par") << "1. Uno|2. Dos"
        << "1. Uno|2. Dos|3. Nuevo";
}

// A list the document starts at another number than 1 shows the document's labels (which the layout,
// counting from 1, would not), also for an item added to it, and keeps them through the writer.
void TestRtf::listsStartingElsewhere()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    QFETCH(QString, afterNewItem);

    const auto doc = readDocument(data);
    QCOMPARE(describeShownLabels(*doc), expected);
    QCOMPARE(describeShownLabels(*readDocument(platform::rtf::write(*doc))), expected);

    // The edit comes after the round trip, since it changes the document that was compared.
    // insertBlock carries over the block format of the last item, and with it the list, so the new
    // paragraph is an item at the same level and its label has to follow on.
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Nuevo"));
    QCOMPARE(describeShownLabels(*doc), afterNewItem);
}

void TestRtf::longListsNumberedThroughout_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("labels"); // of each item, as shown

    constexpr int Items = 300; // more than one list of the layout holds
    QByteArray wordPad;
    QByteArray wordPadRoman;
    QByteArray word;
    QByteArray bullets;
    QStringList decimal;
    QStringList roman;
    QStringList discs;
    // The subtractive pairs (XC, XL, IX, IV) stand among the plain digits in falling order, so
    // taking the largest value that fits gives a proper numeral. There is no sign above C: raising
    // Items to 400 or more would give CCCC and call for further entries.
    const QStringList romanDigits {"C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
    const int romanValues[] = {100, 90, 50, 40, 10, 9, 5, 4, 1};
    for (int i = 1; i <= Items; ++i) {
        const QByteArray number = QByteArray::number(i);
        // WordPad's older form has no list table: each paragraph repeats its numbering in a \pn
        // group, with the label as text in \pntext. Each one states \pnstart1 again, which must
        // not set the count back to 1.
        wordPad += "\\pard{\\pntext\\f0 " + number + ".\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}"
            + "\\fi-360\\li720 Punto " + number + "\\par\n";
        // These paragraphs carry no \pntext, so the roman label can come just from counting the
        // \pn groups, not from text already in the file.
        wordPadRoman
            += "\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1{\\pntxta .}}\\fi-360\\li720 Punto " + number + "\\par\n";
        word += "\\pard\\ls1 Punto " + number + "\\par\n";
        bullets += "\\pard{\\pntext\\f2 \\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb \\'b7}}\\fi-360\\li720 Punto "
            + number + "\\par\n";
        decimal.append(QStringLiteral("%1.").arg(i));
        QString numeral;
        // The body adds a digit when its value fits, and the step then subtracts that value or
        // moves on to the next digit. For 94, C does not fit, XC leaves 4, the digits from L to V
        // are passed over and IV leaves 0: "XCIV". A digit is kept after a subtraction, so 300
        // gives CCC. The last value is 1, so the loop ends before the index runs past the arrays.
        for (int value = i, digit = 0; value > 0; value >= romanValues[digit] ? value -= romanValues[digit] : ++digit)
            numeral += value >= romanValues[digit] ? romanDigits[digit] : QString();
        roman.append(numeral + u'.');
        discs.append(QStringLiteral("disc"));
    }
    QTest::newRow("WordPad's numbering") << rtf(wordPad.constData()) << decimal;
    QTest::newRow("WordPad's roman numbering") << rtf(wordPadRoman.constData()) << roman;
    QTest::newRow("Word's list") << wordLists(word.constData()) << decimal;
    QTest::newRow("bullets") << rtf(bullets.constData()) << discs;
}

// A list of many items shows each item's own number, also through the writer, however the editor
// keeps it apart.
void TestRtf::longListsNumberedThroughout()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, labels);

    // Gives one entry for each paragraph, empty where there is no label, so a lost or added
    // paragraph makes the comparison fail just as a wrong number does.
    const auto shownLabels = [](const QTextDocument& doc) {
        QStringList shown;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const QString own = platform::rtf::ownLabel(block);
            const QTextList* list = block.textList();
            shown.append(!own.isEmpty() ? own : list ? layoutLabel(*list, block) : QString());
        }
        return shown;
    };
    const auto doc = readDocument(data);
    QCOMPARE(shownLabels(*doc), labels);
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(shownLabels(*readDocument(written)), labels);
    // Readers without lists see the same labels.
    qsizetype from = 0;
    // Each search starts where the previous label was found, so the labels must stand in the file
    // in their order. The opening "{\pntext " is part of the search, which keeps "1." from
    // matching inside "11.".
    for (const QString& label : std::as_const(labels)) {
        // "disc" is the name of a layout style, not text in the file, and the bullet row holds
        // nothing else, so there is nothing to search for.
        if (label == QStringLiteral("disc"))
            break;
        // A missing label makes from -1, which the check below catches before it is used as a
        // starting point. A match at 0 cannot happen either, since the file has to open with its
        // \rtf group.
        from = written.indexOf("{\\pntext " + label.toLatin1() + "\\tab}", from);
        QVERIFY2(from > 0, qPrintable(label));
    }
}

void TestRtf::bulletSigns_data()
{
    QTest::addColumn<QByteArray>("levelText"); // the sign as \leveltext writes it
    QTest::addColumn<QString>("expected");

    QTest::newRow("a dash") << QByteArray("\\u8211 ?") << QStringLiteral("*– Uno|*– Dos");
    QTest::newRow("a tick") << QByteArray("\\u10003 ?") << QStringLiteral("*✓ Uno|*✓ Dos");
    // 61656 is U+F0D8, in the private use area, where a symbol font's signs mean nothing without
    // that font. The label expected is the ordinary Unicode arrowhead, which other fonts can draw.
    QTest::newRow("an arrowhead of a symbol font") << QByteArray("\\u61656 ?") << QStringLiteral("*➢ Uno|*➢ Dos");
    QTest::newRow("a bullet is the layout's own") << QByteArray("\\u8226 ?") << QStringLiteral("disc Uno|disc Dos");
    // Written as a private code of the Symbol font, this sign must still be recognised as the
    // plain bullet; otherwise an own label would replace the layout's disc.
    QTest::newRow("the Symbol font's bullet is the layout's own")
        << QByteArray("\\u61623 ?") << QStringLiteral("disc Uno|disc Dos");
    QTest::newRow("a square is the layout's own") << QByteArray("\\u9642 ?") << QStringLiteral("square Uno|square Dos");
}

// A bullet list shows the sign its level states when the layout's bullets (disc, circle, square)
// are not that sign, also on an item added to it.
void TestRtf::bulletSigns()
{
    QFETCH(QByteArray, levelText);
    QFETCH(QString, expected);

    const QByteArray lists = "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext \\'01" + levelText
        + ";}{\\levelnumbers;}\\fi-360\\li720}\\listid3}}"
          "{\\listoverridetable{\\listoverride\\listid3\\listoverridecount0\\ls1}}";
    const auto doc = readDocument(rtf((lists + "\\pard\\ls1 Uno\\par\\pard\\ls1 Dos\\par").constData()));
    QCOMPARE(describeShownLabels(*doc), expected);
    QCOMPARE(describeShownLabels(*readDocument(platform::rtf::write(*doc))), expected);
}

// On paper the labels the layout leaves out stand as text in front of their items, whose text starts
// where it does on screen; the document shown keeps its lists.
void TestRtf::printableCopyWritesOwnLabels()
{
    const auto doc = readDocument(listsFromThree("\\pard\\ls1 Uno\\par\\pard\\ls1\\ilvl1 Sub\\par\\pard Texto\\par"));
    const auto copy = platform::rtf::printableCopy(*doc);
    // The printed labels are part of the block text, with a space after them, and the paragraph
    // outside the list stays as it was. The two checks below show that the copy has neither own
    // labels nor lists, while the source still has its own.
    QCOMPARE(blockTexts(*copy), (QStringList {"iii. Uno", "5) Sub", "Texto"}));
    QCOMPARE(describeShownLabels(*copy), QStringLiteral("iii. Uno|5) Sub|Texto"));
    QCOMPARE(describeShownLabels(*doc), QStringLiteral("*iii. Uno|*5) Sub|Texto"));

    doc->setTextWidth(600);
    copy->setTextWidth(600);
    // Lengths of the labels with their space: "iii. " is 5 characters and "5) " is 3. On paper the
    // item's text starts after that many characters, so cursorToX measures there. The third
    // paragraph has no label and is not measured.
    const QList<int> labelLengths {5, 3};
    QTextBlock shown = doc->begin();
    QTextBlock printed = copy->begin();
    for (const int labelLength : labelLengths) {
        const qreal onScreen = doc->documentLayout()->blockBoundingRect(shown).left()
            + shown.layout()->lineAt(0).naturalTextRect().left();
        const qreal onPaper = copy->documentLayout()->blockBoundingRect(printed).left()
            + printed.layout()->lineAt(0).cursorToX(labelLength);
        // The positions are sums of rounded layout measures, in two documents with different text,
        // so they may differ by up to 1.5 units.
        QVERIFY2(qAbs(onScreen - onPaper) < 1.5, qPrintable(QStringLiteral("%1 / %2").arg(onScreen).arg(onPaper)));
        shown = shown.next();
        printed = printed.next();
    }
}

// The office suite's lists go back as they were defined and named, with their items' indents, and
// a list made in the editor takes numbers they leave free.
void TestRtf::listsWrittenBackAsRead()
{
    const QByteArray original = fixture(QStringLiteral("listas.rtf"));
    const auto doc = readDocument(original);
    // The roman list starts at 3, as \levelstartat3 below shows, yet it stands here as i. and ii.:
    // describeLabels gives the count from 1. The label iii. is checked further down, in the
    // \pntext written for that item.
    QCOMPARE(describeLabels(*doc),
             QStringLiteral("Objeto del contrato|El arquitecto se obliga a las prestaciones siguientes:|"
                            "1. Proyecto básico|a) Memoria descriptiva|b) Planos generales|2. Proyecto de ejecución|"
                            "a) Memoria constructiva|Condiciones|1. Plazos|1.1. Entrega del proyecto básico|"
                            "1.2. Entrega del proyecto de ejecución|2. Pagos|2.1. A la firma|Supuestos de resolución|"
                            "i. Mutuo acuerdo|ii. Incumplimiento|Documentos que se entregan:|disc Planos|"
                            "disc En papel|disc En formato digital|disc Mediciones|Fin."));

    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    // insertList starts a block of its own, so the block inserted just before stays in the
    // document as a paragraph ahead of the new item.
    cursor.insertList(QTextListFormat::ListSquare);
    cursor.insertText(QStringLiteral("Nueva"));
    const QByteArray written = platform::rtf::write(*doc);
    // Cuts the whole definition out of the original, from its opening brace to the end of
    // "\listid4}", which is 9 characters long. The check on \levelstartat3 makes sure the cut
    // holds the intended list before the written file is searched for the same bytes.
    const qsizetype romanAt = original.indexOf("{\\list\\listtemplateid4");
    const QByteArray roman = original.mid(romanAt, original.indexOf("\\listid4}", romanAt) + 9 - romanAt);
    QVERIFY(roman.contains("\\levelnfc2\\leveljc0\\levelstartat3"));
    QVERIFY2(written.contains(roman), roman.constData());
    QVERIFY(written.contains("{\\listoverride\\listid5\\listoverridecount0\\ls5}"));
    // \\lin and \\rin repeat the indents, written from those shown.
    QVERIFY(
        written.contains("\\ls2\\ilvl1\\fi-360\\li720\\lin720\\rin0\\nowidctlpar\\hyphpar0\\ltrpar{\\pntext a)\\tab}"));
    QVERIFY(written.contains(
        "\\ls4\\ilvl0\\fi-360\\li720\\lin720\\rin0\\nowidctlpar\\hyphpar0\\ltrpar{\\pntext iii.\\tab}"));
    // The editor's own list (the third of its own kind): numbers the office suite's lists leave free.
    QVERIFY(written.contains("{\\listoverride\\listid8\\listoverridecount0\\ls8}"));
    QVERIFY(written.contains("\\ls8\\ilvl0\\fi-360\\li600"));
}

void TestRtf::corpusRewriteIsStable_data()
{
    QTest::addColumn<QString>("file");
    // The rows come from the folder itself, so an RTF file added to the test data is tested
    // without any change here.
    const QStringList files = QDir(QStringLiteral(RTF_TEST_DATA)).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

// What was read from another word processor survives our writer unchanged.
void TestRtf::corpusRewriteIsStable()
{
    QFETCH(QString, file);

    const auto doc = readDocument(fixture(file));
    const auto back = readDocument(platform::rtf::write(*doc));
    QCOMPARE(dump(*back), dump(*doc));
    checkRewriteIsStable(*doc);
}
void TestRtf::keepsWhatIsNotShown_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("kept");

    QTest::newRow("header and footer before the body")
        << QByteArray("{\\header \\pard\\plain Membrete\\par}{\\footer \\pard P\\'e1gina\\par}\\pard Cuerpo\\par")
        << "Cuerpo"
        << QList<QByteArray> {"{\\header \\pard\\plain Membrete\\par}", "{\\footer \\pard P\\'e1gina\\par}"};
    // \chftn shows as the note's number, which is why the text reads "Texto1 sigue". The note
    // itself must not appear in the text, but its group has to come back whole.
    QTest::newRow("footnote at its anchor")
        << QByteArray("\\pard Texto{\\super\\chftn}{\\footnote \\pard\\plain Nota al pie\\par} sigue\\par")
        << "Texto1 sigue" << QList<QByteArray> {"{\\footnote \\pard\\plain Nota al pie\\par}"};
    // The field's result is text the editor shows, so the writer may put its own formatting around
    // it. The piece expected therefore stops right after \fldrslt, while the instruction before it
    // has to be exact.
    QTest::newRow("field instruction and bookmark")
        << QByteArray("\\pard Ver {\\*\\bkmkstart a}{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} fin\\par") << "Ver 3 fin"
        << QList<QByteArray> {"{\\*\\bkmkstart a}", "{\\field{\\*\\fldinst PAGE}{\\fldrslt "};
    QTest::newRow("unknown destination at the end of a paragraph")
        << QByteArray("\\pard Uno{\\*\\propio datos}\\par\\pard Dos\\par") << "Uno\nDos"
        << QList<QByteArray> {"{\\*\\propio datos}"};
    // The picture takes one place in the text, the object replacement character U+FFFC, so the
    // text around it keeps its positions.
    QTest::newRow("picture kept byte for byte")
        << QByteArray("\\pard Logo: {\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}.\\par") << "Logo: \uFFFC."
        << QList<QByteArray> {"{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}"};
    // Here \* comes after text in the same group. That text is shown, the unknown destination
    // after it is dropped, and the empty list means that just the text and the stable rewriting
    // are checked.
    QTest::newRow("a group that gave text first is not kept")
        << QByteArray("\\pard {antes\\*\\raro x} despu\\'e9s\\par") << QString::fromUtf8("antes después")
        << QList<QByteArray> {};
}

// What the editor cannot show goes back into the file as it was, where it was; reading the file
// written shows the same text and keeps the same groups.
void TestRtf::keepsWhatIsNotShown()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, kept);

    const auto doc = readDocument(rtf(body.constData()));
    QCOMPARE(doc->toPlainText(), text);
    const QByteArray written = platform::rtf::write(*doc);
    // Moving past each group found makes the order count, and the count of 1 makes sure that no
    // group is written twice.
    qsizetype from = 0;
    for (const QByteArray& group : kept) {
        const qsizetype at = written.indexOf(group, from);
        QVERIFY2(at >= 0, group.constData());
        QCOMPARE(written.count(group), 1);
        from = at + group.size();
    }
    const auto again = readDocument(written);
    QCOMPARE(again->toPlainText(), text);
    // Comparing the bytes of a second writing shows that kept groups neither pile up nor move with
    // each save.
    QCOMPARE(platform::rtf::write(*again), written);
}

// Kept groups name fonts and colours by number: the tables keep their numbers, and what the editor
// adds comes after them.
void TestRtf::keptGroupsFollowTheirFontsAndColours()
{
    // The header names font 1 and colour 2 inside bytes that go back unchanged, so renumbering
    // either table would give it another font or colour.
    const auto doc = readDocument(rtf("{\\header \\pard\\f1\\cf2 Membrete\\par}\\pard\\f0 Cuerpo\\par"));
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat nueva;
    nueva.setFontFamilies({QStringLiteral("Courier New")});
    nueva.setForeground(QColor(0, 128, 0));
    cursor.insertText(QStringLiteral(" verde"), nueva);

    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains("{\\f1\\froman Times New Roman;}"), written.constData());
    QVERIFY2(written.contains("{\\f3\\fcharset204 Arial Cyr;}{\\f4\\fnil\\fcharset0 Courier New;}"),
             written.constData());
    QVERIFY2(written.contains("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}"),
             written.constData());
    // The kept tables end at font 3 and colour 2, so the new ones are 4 and 3. Of the two spaces,
    // the first ends the control word and the second belongs to the text " verde".
    QVERIFY2(written.contains("{\\f4\\cf3  verde}"), written.constData());
    QVERIFY(written.contains("{\\header \\pard\\f1\\cf2 Membrete\\par}"));
}

// A kept font table may already use the highest font number there is: a font the editor adds
// takes one that nobody uses, and every group keeps naming its own font.
void TestRtf::keptFontTableAtTheLastNumber()
{
    // 2147483647 is the largest 32-bit signed integer, so "highest number plus one" would
    // overflow. The font added has to take a free number instead, here 1, next to the \f0 already
    // in use.
    const auto doc = readDocument("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f2147483647 Courier New;}}"
                                  "{\\*\\desconocido {\\f2147483647 guardado}}\\pard\\f2147483647 Cuerpo\\par}");
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat nueva;
    nueva.setFontFamilies({QStringLiteral("Liberation Serif")});
    cursor.insertText(QStringLiteral(" nuevo"), nueva);

    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains("{\\f0 Arial;}{\\f2147483647 Courier New;}"
                              "{\\f1\\fnil\\fcharset0 Liberation Serif;}"),
             written.constData());
    QVERIFY2(written.contains("{\\*\\desconocido {\\f2147483647 guardado}}"), written.constData());
    QVERIFY2(written.contains("{\\f1  nuevo}"), written.constData());
    const auto reread = readDocument(written);
    QCOMPARE(reread->toPlainText(), QStringLiteral("Cuerpo nuevo"));
}

// The expected values go in the order width, height, left, right, top and bottom margin,
// landscape, header distance, footer distance and gutter, in twips (1440 to the inch). What a row
// leaves unstated shows as the default, such as 1800 for the side margins and 1440 for top and
// bottom.
void TestRtf::pageSetup_data()
{
    using platform::rtf::PageSetup;
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<PageSetup>("expected");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("changesOnSave");

    QTest::newRow("A4 landscape, own margins")
        << QByteArray("\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt851\\margb851\\landscape")
        << PageSetup {16838, 11906, 1134, 1134, 851, 851, true, 720, 720, 0}
        << QByteArray("\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt851\\margb851\\landscape\r\n") << false;
    // The section's size, left margin and landscape are what the page shows, but they do not
    // become the document's: its header line still states the default paper. The right margin,
    // left unstated, is 1800.
    QTest::newRow("section's own words") << QByteArray("\\sectd\\pgwsxn12240\\pghsxn15840\\marglsxn1440\\lndscpsxn")
                                         << PageSetup {12240, 15840, 1440, 1800, 1440, 1440, true, 720, 720, 0}
                                         << QByteArray("\\paperw11906\\paperh16838\r\n") << false;
    QTest::newRow("paper alone") << QByteArray("\\paperw11906\\paperh16838") << PageSetup {}
                                 << QByteArray("\\paperw11906\\paperh16838\r\n") << false;
    QTest::newRow("header and footer distances, gutter: the section's shown, the document's written as its own")
        << QByteArray("\\margt1134\\margb1134\\gutter200\\sectd\\margtsxn1525\\headery1134\\margbsxn1417"
                      "\\footery850\\guttersxn567")
        << PageSetup {11906, 16838, 1800, 1800, 1525, 1417, false, 1134, 850, 567}
        << QByteArray("\\paperw11906\\paperh16838\\margt1134\\margb1134\\gutter200\r\n") << false;
    // The order of the words does not matter: \margr567 comes after \margrsxn1134, but the right
    // margin stays 1134. The top margin has no word of the section, so it is the document's 567.
    QTest::newRow("the section's words before the document's: the section's stand")
        << QByteArray("\\marglsxn1134\\margrsxn1134\\paperw11906\\margr567\\margt567")
        << PageSetup {11906, 16838, 1134, 1134, 567, 1440, false, 720, 720, 0}
        << QByteArray("\\paperw11906\\paperh16838\\margr567\\margt567\r\n") << false;
    // \sectd drops the \margrsxn1134 before it, so the right margin falls back to the document's
    // 567; \margtsxn900 comes after it and stands.
    QTest::newRow("\\sectd sets the section's page back to the document's")
        << QByteArray("\\margrsxn1134\\margr567\\sectd\\margtsxn900")
        << PageSetup {11906, 16838, 1800, 567, 900, 1440, false, 720, 720, 0}
        << QByteArray("\\paperw11906\\paperh16838\\margr567\r\n") << false;
    QTest::newRow("a second section of other margins: the first's is the document's, the second goes back with it")
        << QByteArray("\\margl1134 \\pard Uno\\sect\\sectd\\marglsxn2000")
        << PageSetup {11906, 16838, 1134, 1800, 1440, 1440, false, 720, 720, 0}
        << QByteArray("\\paperw11906\\paperh16838\\margl1134\r\n") << false;
    QTest::newRow("a second section of the same page")
        << QByteArray("\\margl1134 \\pard Uno\\sect\\sectd\\marglsxn1134")
        << PageSetup {11906, 16838, 1134, 1800, 1440, 1440, false, 720, 720, 0}
        << QByteArray("\\paperw11906\\paperh16838\\margl1134\r\n") << false;
}

void TestRtf::pageSetup()
{
    QFETCH(QByteArray, header);
    QFETCH(platform::rtf::PageSetup, expected);
    QFETCH(QByteArray, written);
    QFETCH(bool, changesOnSave);

    const auto doc = readDocument("{\\rtf1\\ansi" + header + " \\pard Texto\\par}");
    QCOMPARE(platform::rtf::pageSetup(*doc), std::optional(expected));
    QCOMPARE(platform::rtf::changesOnSave(*doc), changesOnSave);
    const QByteArray out = platform::rtf::write(*doc);
    QVERIFY2(out.contains("\\viewkind4\\uc1" + written), out.constData());
    QCOMPARE(platform::rtf::pageSetup(*readDocument(out)), std::optional(expected));

    // A document read afterwards without any states none.
    QVERIFY(platform::rtf::read("{\\rtf1\\ansi \\pard Otro\\par}", doc.get()));
    QCOMPARE(platform::rtf::pageSetup(*doc), std::nullopt);
    QVERIFY(platform::rtf::read("texto llano", doc.get()));
    QCOMPARE(platform::rtf::pageSetup(*doc), std::nullopt);
}

// What the editor wrote before reads and writes back to the byte.
void TestRtf::ownDocumentsUnchanged()
{
    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    QTextCharFormat normal;
    normal.setFontFamilies({QStringLiteral("Arial")});
    normal.setFontPointSize(12);
    QTextCharFormat negrita = normal;
    negrita.setFontWeight(QFont::Bold);
    // The paragraph's end has a character format of its own; setting it to the font of the text
    // keeps it from staying at the default.
    cursor.setBlockCharFormat(normal);
    cursor.insertText(QStringLiteral("Contrato "), negrita);
    cursor.insertText(QStringLiteral("de obra"), normal);
    cursor.insertBlock();
    cursor.insertList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("Cláusula"), normal);
    const QByteArray once = platform::rtf::write(*doc);
    QVERIFY(once.contains("\\viewkind4\\uc1\\paperw11906\\paperh16838\r\n"));
    QCOMPARE(platform::rtf::write(*readDocument(once)), once);
}

// Numbered lists go out as lists that word processors number, and come back the same.
void TestRtf::numberedListsRoundTrip()
{
    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    cursor.insertText(QStringLiteral("Cláusulas"));
    // The last entry returns to level 1 after two deeper lists and has to go on with the first
    // list, which is where the "2." checked below comes from.
    const std::pair<QTextListFormat::Style, int> items[] = {{QTextListFormat::ListDecimal, 1},
                                                            {QTextListFormat::ListLowerAlpha, 2},
                                                            {QTextListFormat::ListUpperRoman, 3},
                                                            {QTextListFormat::ListDecimal, 1}};
    QTextList* outer = nullptr;
    for (const auto& [style, level] : items) {
        cursor.insertBlock();
        QTextListFormat format;
        format.setStyle(style);
        format.setIndent(level);
        // Adding the block to the first list continues its count; creating a list with the same
        // format would start a second one at 1.
        if (level == 1 && outer)
            outer->add(cursor.block());
        else if (level == 1)
            outer = cursor.createList(format);
        else
            cursor.createList(format);
        cursor.insertText(QStringLiteral("punto"));
    }
    const QByteArray written = platform::rtf::write(*doc);
    // Readers without lists see the numbers.
    QVERIFY2(written.contains("{\\pntext 1.\\tab}"), written.constData());
    QVERIFY(written.contains("{\\pntext 2.\\tab}"));
    QVERIFY(written.contains("\\levelnfc4"));
    QCOMPARE(describeLists(*readDocument(written)),
             QStringLiteral("Cláusulas|list1:decimal/1 punto|list2:lower-alpha/2 punto|list3:upper-roman/3 punto|"
                            "list1:decimal/1 punto"));
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

// Empty paragraphs stay, between paragraphs and after tables (vacios.rtf, from the office suite).
void TestRtf::emptyParagraphsKept()
{
    const auto doc = readDocument(fixture(QStringLiteral("vacios.rtf")));
    const QString expected = QStringLiteral("Presupuesto de honorarios||<table>||Firmado en Madrid.||||El arquitecto|"
                                            "<table>||");
    // Walks the root frame rather than the blocks, so a table counts as one entry and its cells'
    // paragraphs do not mix with those outside. An empty paragraph is an empty entry: the
    // "<table>||" at the end means two of them after the last table.
    const auto outline = [](const QTextDocument& d) {
        QStringList parts;
        for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it)
            parts.append(it.currentFrame() ? QStringLiteral("<table>") : it.currentBlock().text());
        return parts.join(u'|');
    };
    QCOMPARE(outline(*doc), expected);
    QCOMPARE(outline(*readDocument(platform::rtf::write(*doc))), expected);
}

// A bookmark spanning two paragraphs, cited by a field after them.
void TestRtf::bookmarksShrinkToWhatRemains_data()
{
    QTest::addColumn<QString>("deleted"); // the text the edit deletes, with its paragraph's end
    QTest::addColumn<int>("pairs"); // the bookmark's ends written afterwards, each
    QTest::addColumn<QString>("remains"); // the text between them, read again

    QTest::newRow("the paragraph holding its start") << "Honorarios: 5 %." << 1 << "Pagaderos al visado.";
    QTest::newRow("the paragraph holding its end") << "Pagaderos al visado." << 1 << "Honorarios: 5 %.";
    // With both ends deleted no pair may be written, but the field that cites the bookmark stays
    // in the text, as the PAGEREF check below demands in each row.
    QTest::newRow("both") << "Honorarios: 5 %.\nPagaderos al visado." << 0 << QString();
    // The text before the bookmark goes and both of its paragraphs stay. They are expected without
    // a break between them because the fragments are joined with nothing in between.
    QTest::newRow("neither") << "Antes." << 1 << "Honorarios: 5 %.Pagaderos al visado.";
}

// Deleting text that holds one end of a bookmark leaves no end alone: the bookmark shrinks to the
// text that remains of it, so references to it print that text.
void TestRtf::bookmarksShrinkToWhatRemains()
{
    QFETCH(QString, deleted);
    QFETCH(int, pairs);
    QFETCH(QString, remains);

    const auto doc
        = readDocument(rtf("\\pard Antes.\\par\\pard {\\*\\bkmkstart honorarios}Honorarios: 5 %.\\par"
                           "\\pard Pagaderos al visado.{\\*\\bkmkend honorarios}\\par"
                           "\\pard V\\'e9anse los honorarios en la p\\'e1gina {\\field{\\*\\fldinst PAGEREF honorarios}"
                           "{\\fldrslt 1}}.\\par"));
    QTextCursor cursor = doc->find(deleted.section(u'\n', 0, 0));
    QVERIFY(!cursor.isNull());
    // Setting the position drops the selection that find made, so the anchor is at the start of
    // the paragraph.
    cursor.setPosition(cursor.block().position());
    const QTextBlock last = doc->find(deleted.section(u'\n', -1)).block();
    // Selecting up to the start of the next paragraph takes the paragraph's end along. That needs
    // a paragraph after the deleted ones, which the one holding the field provides.
    cursor.setPosition(last.next().position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QVERIFY(!blockTexts(*doc).join(u'\n').contains(deleted));

    const QByteArray written = platform::rtf::write(*doc);
    // Start and end are counted separately, so one left without the other fails even when the text
    // reads well.
    QCOMPARE(written.count("\\bkmkstart honorarios"), pairs);
    QCOMPARE(written.count("\\bkmkend honorarios"), pairs);
    if (pairs > 0)
        QVERIFY2(written.indexOf("\\bkmkstart honorarios") < written.indexOf("\\bkmkend honorarios"),
                 written.constData());
    QCOMPARE(written.count("PAGEREF honorarios"), 1);
    const auto reread = readDocument(written);
    // Collects the text whose character format names the bookmark, which is how the reader marks
    // the text that lies between its two ends.
    QString between;
    for (QTextBlock block = reread->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().stringProperty(platform::rtf::detail::BookmarkSpanProperty) == u"honorarios")
                between += it.fragment().text();
        }
    }
    QCOMPARE(between, remains);
    checkRewriteIsStable(*reread);
}
