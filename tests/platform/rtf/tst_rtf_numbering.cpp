#include "platform/rtf/listlabels.h"
#include "platform/rtf/lists.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "platform/rtf/styles.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace rtftest;

namespace {

int occurrences(const QByteArray& rtf, const QString& word)
{
    const QRegularExpression pattern(QRegularExpression::escape(u'\\' + word) + QStringLiteral("(?![a-z])"));
    return int(QString::fromLatin1(rtf).count(pattern));
}

// A paragraph of an old-style outline at `level`, with the label written for readers without numbering.
QByteArray outlineItem(int level, const char* label, const char* text, const char* more = "")
{
    return QByteArray("{\\pntext\\f0 ") + label + "\\tab}\\pard{\\*\\pn\\pnlvl" + QByteArray::number(level)
        + "\\pndec\\pnstart1\\pnindent360\\pnhang" + more + "{\\pntxta .}}\\fi-360\\li"
        + QByteArray::number(360 * level) + ' ' + text + "\\par\n";
}

QByteArray plainParagraph(const char* text)
{
    return QByteArray("\\pard ") + text + "\\par\n";
}

QByteArray document(const QByteArray& body)
{
    return rtf(body.constData());
}

} // namespace

void TestRtf::oldStyleOutlineLabels_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("labels");

    QTest::newRow("level 2 starting again under each level-1 item")
        << document(outlineItem(1, "1.", "a") + outlineItem(2, "1.", "b") + outlineItem(1, "2.", "c")
                    + outlineItem(2, "1.", "d") + outlineItem(1, "3.", "e") + outlineItem(2, "1.", "f"))
        << "1. a|1. b|2. c|1. d|3. e|1. f";
    QTest::newRow("a level counting on under the same item")
        << document(outlineItem(1, "1.", "a") + outlineItem(2, "1.", "b") + outlineItem(2, "2.", "c")
                    + outlineItem(2, "3.", "d") + outlineItem(1, "2.", "e"))
        << "1. a|1. b|2. c|3. d|2. e";
    // The count goes on past paragraphs that are not items, and past one that continues an item.
    QTest::newRow("past a plain paragraph and a continued one")
        << document(outlineItem(1, "1.", "a") + plainParagraph("b") + "\\pard{\\*\\pn\\pnlvlcont}\\li360 c\\par\n"
                    + outlineItem(1, "2.", "d"))
        << "1. a|b|c|2. d";
    QTest::newRow("a start of its own, letters and the texts around them") << document(
        "{\\pntext\\f0 (c)\\tab}\\pard{\\*\\pn\\pnlvl1\\pnlcltr\\pnstart3{\\pntxtb (}{\\pntxta )}}\\li360 a\\par\n"
        "{\\pntext\\f0 (d)\\tab}\\pard{\\*\\pn\\pnlvl1\\pnlcltr\\pnstart3{\\pntxtb (}{\\pntxta )}}\\li360 b\\par\n")
                                                                           << "(c) a|(d) b";
    // Far past the number of items the editor puts in one list before it goes on in another.
    QByteArray longOutline;
    QStringList longLabels;
    for (int item = 1; item <= 150; ++item) {
        const QByteArray label = QByteArray::number(item) + '.';
        longOutline += outlineItem(1, label.constData(), "a") + outlineItem(2, "1.", "b");
        longLabels << QString::fromLatin1(label) + QStringLiteral(" a") << QStringLiteral("1. b");
    }
    QTest::newRow("a long outline") << document(longOutline) << longLabels.join(u'|');
    // A level stated without how it numbers (left to the section's definitions): the label stays as
    // text, as read.
    QTest::newRow("an outline level without its number format")
        << document("\\pard{\\pntext\\f0 A)\\tab}{\\*\\pn\\pnlvl3\\pnindent360}\\li360 Uno\\par") << "A)\tUno";
    // The labels written as text were wrong: what the numbering states is what shows.
    QTest::newRow("labels written wrong") << document(outlineItem(1, "1.", "a") + outlineItem(2, "2.", "b")
                                                      + outlineItem(1, "3.", "c") + outlineItem(2, "4.", "d"))
                                          << "1. a|1. b|2. c|1. d";
}

// An old-style outline shows each level's own count, the deeper level starting again under each item,
// and shows the same after a save and again after a second save, whose file is the first's.
void TestRtf::oldStyleOutlineLabels()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, labels);

    const auto doc = readDocument(file);
    QCOMPARE(shownLabels(*doc), labels);
    const QByteArray saved = platform::rtf::write(*doc);
    const auto again = readDocument(saved);
    QCOMPARE(shownLabels(*again), labels);
    QCOMPARE(platform::rtf::write(*again), saved);
}

void TestRtf::numberingWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<int>("groups"); // the old-style groups the save writes

    QTest::newRow("esquema.rtf") << fixture(QStringLiteral("esquema.rtf"))
                                 << "Condiciones del encargo|1. Objeto del encargo"
                                    "|1. Redacción del proyecto básico y de ejecución|2. Honorarios|1. Forma de pago"
                                    "|2. Revisión de los precios|3. Plazos|1. Entrega del proyecto"
                                    "|El plazo se cuenta desde la firma del encargo.|Documentos que se entregan:"
                                    "|1. Memoria|2. Planos"
                                 << 10;
    // Items of a list the document defines, written without old-style groups, get none.
    QTest::newRow("a defined list without old-style groups")
        << rtf("{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}"
               "{\\levelnumbers \\'01;}\\fi-360\\li720}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7"
               "\\listoverridecount0\\ls1}}"
               "{\\listtext 1.\\tab}\\pard\\ls1\\fi-360\\li720 Uno\\par{\\listtext 2.\\tab}\\pard\\ls1\\fi-360\\li720 "
               "Dos\\par")
        << "1. Uno|2. Dos" << 0;
    // A simple list and a bullet list as the smallest word processors write them, the numbering stated
    // once and left to the paragraphs after it.
    QTest::newRow("simple old-style lists") << rtf(
        "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
        "\\fi-360\\li720 Uno\\par{\\pntext\\f0 2.\\tab}Dos\\par"
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 Tres\\par"
        "\\pard Cuatro\\par") << "1. Uno|2. Dos|disc Tres|Cuatro"
                                            << 3;
}

// A document's numbering goes back as read: each old-style group as the paragraph had it (stated again
// on the paragraphs that were left it; an item without one gets none), with nothing lost that the save
// warning would name; read, saved, read and saved again, the labels stay and the two files are the same.
void TestRtf::numberingWrittenAsRead()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, labels);
    QFETCH(int, groups);

    const auto doc = readDocument(original);
    QCOMPARE(shownLabels(*doc), labels);
    const QByteArray saved = platform::rtf::write(*doc);
    for (const char* word : {"pnlvl", "pnlvlbody", "pnlvlcont", "pnlvlblt", "pnrnot", "pnstart", "pnhang", "pntxta"})
        QVERIFY2(occurrences(saved, QLatin1String(word)) >= occurrences(original, QLatin1String(word)), word);
    QCOMPARE(saved.count("{\\*\\pn"), groups);
    for (const platform::rtf::SaveChange& change : platform::rtf::saveChanges(*doc))
        QVERIFY2(change.kind != platform::rtf::SaveChange::Kind::Numbering, qPrintable(change.name));

    const auto again = readDocument(saved);
    QCOMPARE(shownLabels(*again), labels);
    QCOMPARE(platform::rtf::write(*again), saved);
}

void TestRtf::numberingLossNamed_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("lost");

    const QByteArray outline = fixture(QStringLiteral("esquema.rtf"));
    QTest::newRow("an outline's level written as a simple list")
        << outline << QByteArray("\\pnlvl2") << QByteArray("\\pnlvlbody") << "pnlvl";
    QTest::newRow("a continued paragraph's group dropped")
        << outline << QByteArray("{\\*\\pn \\pnlvlcont\\pnindent360}") << QByteArray() << "pnlvlcont";
    QTest::newRow("a list item's revision word dropped")
        << QByteArray(outline).replace("\\pnrnot0", "\\pnrnot") << QByteArray("\\pnrnot") << QByteArray() << "pnrnot";
}

// The save check counts the old-style numbering's words inside their groups: a save that would lose
// one (injected into the editor's own save of the document) is named as numbering.
void TestRtf::numberingLossNamed()
{
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, lost);

    using namespace platform::rtf::detail;
    const auto doc = readDocument(original);
    QByteArray saved = platform::rtf::write(*doc);
    QVERIFY(saved.contains(from));
    saved.replace(from, to);
    QStringList names;
    for (const platform::rtf::SaveChange& change : lostOnSave(countWords(original), countWords(saved))) {
        if (change.kind == platform::rtf::SaveChange::Kind::Numbering)
            names.append(change.name);
    }
    QVERIFY2(names.contains(lost), qPrintable(names.join(u' ')));
    QVERIFY(!platform::rtf::describeSaveChanges(lostOnSave(countWords(original), countWords(saved))).isEmpty());
}

namespace {

// A paragraph's style and indents as the editor shows them, found by the start of its text.
QString entryFormat(const QTextDocument& doc, const QString& start)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(start))
            continue;
        const QTextBlockFormat format = block.blockFormat();
        return QStringLiteral("s%1 left=%2 first=%3")
            .arg(format.intProperty(platform::rtf::detail::StyleProperty))
            .arg(number(format.leftMargin()), number(format.textIndent()));
    }
    return QStringLiteral("<%1 not found>").arg(start);
}

} // namespace

void TestRtf::contentsEntriesKeepTheirFormat_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("like"); // an entry of the same level, formatted where its paragraph ends
    QTest::addColumn<QString>("unlike"); // an entry of the other level

    QTest::newRow("indice.rtf, the last entry of level 2") << fixture(QStringLiteral("indice.rtf")) << "Forma de pago"
                                                           << "Alcance de los trabajos"
                                                           << "Honorarios";
    QTest::newRow("indice.rtf, an entry of level 1") << fixture(QStringLiteral("indice.rtf")) << "Honorarios"
                                                     << "Objeto del contrato"
                                                     << "Documentos del proyecto";
    // The entry's formatting stated inside the field's result, which closes before the entry ends.
    QTest::newRow("a result's last paragraph formatted inside the result") << rtf(
        "{\\stylesheet{\\s1 Contents 1;}{\\s2\\li567 Contents 2;}}"
        "\\pard\\plain\\s1 {\\field{\\*\\fldinst TOC}{\\fldrslt {Uno\\tab 1}\\par\\pard\\plain\\s2\\li567 {Dos\\tab 1}"
        "\\par\\pard\\plain\\s2\\li567 {Tres\\tab 1}}}\\par\\pard\\plain Texto\\par")
                                                                           << "Tres"
                                                                           << "Dos"
                                                                           << "Uno";
}

// A contents entry whose formatting the office suite states inside the contents' field, which ends
// before the entry's paragraph, keeps its own style and indents, on screen and after a save.
void TestRtf::contentsEntriesKeepTheirFormat()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, entry);
    QFETCH(QString, like);
    QFETCH(QString, unlike);

    const auto doc = readDocument(file);
    QCOMPARE(entryFormat(*doc, entry), entryFormat(*doc, like));
    QVERIFY(entryFormat(*doc, entry) != entryFormat(*doc, unlike));
    const QByteArray saved = platform::rtf::write(*doc);
    const auto again = readDocument(saved);
    QCOMPARE(entryFormat(*again, entry), entryFormat(*doc, entry));
    QCOMPARE(platform::rtf::write(*again), saved);
}

void TestRtf::paragraphWordsCountedWhereTheyApply_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("lost");

    // As office suites write a note style's indents between the section's words and the paragraph's.
    QTest::newRow("indents set back by \\pard before any text: nothing lost")
        << rtf("\\sectd\\pgndec\\li340\\lin340\\fi-340\\noline\\pard\\plain Uno\\par")
        << rtf("\\sectd\\pgndec\\pard Uno\\par") << QStringList {};
    QTest::newRow("indents after the text are the paragraph's")
        << rtf("\\pard Uno\\li340\\noline\\par") << rtf("\\pard Uno\\par") << QStringList {"\\li", "\\noline"};
    QTest::newRow("\\pard in a group of its own sets back only its group's words")
        << rtf("\\pard\\li340{\\pard}Uno\\par") << rtf("\\pard Uno\\par") << QStringList {"\\li"};
    QTest::newRow("indents stated again after \\pard count once")
        << rtf("\\li340\\pard\\li340 Uno\\par\\pard Dos\\par") << rtf("\\pard\\li340 Uno\\par\\pard Dos\\par")
        << QStringList {};
    // A field's result is part of its paragraph: a word the paragraph states outside the field and
    // inside its result counts once, wherever the writer states it.
    QTest::newRow("a word of the paragraph and of a field's result")
        << rtf("\\pard\\loch{\\field{\\*\\fldinst TOC}{\\fldrslt{\\loch Uno}}}\\par")
        << rtf("\\pard{\\field{\\*\\fldinst TOC}{\\fldrslt{\\loch Uno}}}\\par") << QStringList {};
    QTest::newRow("a word only the field's result states, dropped")
        << rtf("\\pard{\\field{\\*\\fldinst TOC}{\\fldrslt{\\loch Uno}}}\\par")
        << rtf("\\pard{\\field{\\*\\fldinst TOC}{\\fldrslt Uno}}\\par") << QStringList {"\\loch"};
}

// The save check counts a paragraph's words where they apply to the paragraph: what \pard sets back
// before any text stated nothing, and a field's result belongs to the paragraph it stands in.
void TestRtf::paragraphWordsCountedWhereTheyApply()
{
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, lost);

    using namespace platform::rtf::detail;
    QStringList names;
    for (const platform::rtf::SaveChange& change : lostOnSave(countWords(read), countWords(written)))
        names.append((change.destination ? QStringLiteral("{\\*}\\") : QStringLiteral("\\")) + change.name);
    QCOMPARE(names, lost);
}
