#include "platform/rtf/listlabels.h"
#include "platform/rtf/lists.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace rtftest;

namespace {

// Each paragraph as the editor shows it: the label in front of its text (drawn by the layout or
// apart from it), or the text alone.
QString shownLabels(const QTextDocument& doc)
{
    QStringList items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString label = platform::rtf::ownLabel(block);
        if (label.isEmpty() && block.textList())
            label = layoutLabel(*block.textList(), block);
        items.append(label.isEmpty() ? block.text() : label + u' ' + block.text());
    }
    return items.join(u'|');
}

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

    QTest::newRow("esquema.rtf") << fixture(QStringLiteral("esquema.rtf"))
                                 << "Condiciones del encargo|1. Objeto del encargo"
                                    "|1. Redacción del proyecto básico y de ejecución|2. Honorarios|1. Forma de pago"
                                    "|2. Revisión de los precios|3. Plazos|1. Entrega del proyecto"
                                    "|El plazo se cuenta desde la firma del encargo.|Documentos que se entregan:"
                                    "|1. Memoria|2. Planos";
    // Items of a list the document defines, written without old-style groups, get none.
    QTest::newRow("a defined list without old-style groups")
        << rtf("{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}"
               "{\\levelnumbers \\'01;}\\fi-360\\li720}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7"
               "\\listoverridecount0\\ls1}}"
               "{\\listtext 1.\\tab}\\pard\\ls1\\fi-360\\li720 Uno\\par{\\listtext 2.\\tab}\\pard\\ls1\\fi-360\\li720 "
               "Dos\\par")
        << "1. Uno|2. Dos";
}

// A document's numbering goes back as read: each old-style group as the paragraph had it, the
// same number of times (an item without one gets none), with nothing lost that the save warning would
// name; read, saved, read and saved again, the labels stay and the two files are the same.
void TestRtf::numberingWrittenAsRead()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, labels);

    const auto doc = readDocument(original);
    QCOMPARE(shownLabels(*doc), labels);
    const QByteArray saved = platform::rtf::write(*doc);
    for (const char* word : {"pnlvl", "pnlvlbody", "pnlvlcont", "pnlvlblt", "pnrnot", "pnstart", "pnhang", "pntxta"})
        QCOMPARE(occurrences(saved, QLatin1String(word)), occurrences(original, QLatin1String(word)));
    QCOMPARE(saved.count("{\\*\\pn"), original.count("{\\*\\pn"));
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
