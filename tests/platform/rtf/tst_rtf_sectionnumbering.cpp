#include "platform/rtf/listlabels.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace rtftest;

namespace {

// A section's level formats as the other word processor writes them: level N numbered `format`
// (\pnucrm, \pndec…) between `before` and `after`.
QByteArray sectionLevel(int level, const char* format, const char* before, const char* after, const char* more = "")
{
    QByteArray group = "{\\*\\pnseclvl" + QByteArray::number(level) + format + more + "\\pnindent720\\pnhang ";
    if (*before)
        group += QByteArray("{\\pntxtb ") + before + '}';
    if (*after)
        group += QByteArray("{\\pntxta ") + after + '}';
    return group + '}';
}

// The outline "I. / A. / 1." of a section.
QByteArray outlineLevels()
{
    return sectionLevel(1, "\\pnucrm", "", ".") + sectionLevel(2, "\\pnucltr", "", ".")
        + sectionLevel(3, "\\pndec", "", ".");
}

// An item that states only its level (and `own`, what its group states besides), with its label
// written for readers without numbering.
QByteArray item(int level, const char* label, const char* text, const char* own = "")
{
    return QByteArray("{\\pntext\\f0 ") + label + "\\tab}\\pard{\\*\\pn\\pnlvl" + QByteArray::number(level) + own
        + "}\\fi-360\\li" + QByteArray::number(360 * level) + ' ' + text + "\\par\n";
}

QByteArray sections(const QByteArray& body)
{
    return rtf(("\\sectd " + body).constData());
}

// Every {\*\pnseclvlN …} group of the file, then every {\*\pn …} group and \pnlvlN outside them, as
// read: the groups whole (their own groups of text inside), each kind in its order. (A section's group
// kept in front of a paragraph's text is written after the paragraph's own group.)
QStringList numberingAsWritten(const QByteArray& file)
{
    QStringList sections;
    QStringList found;
    static const QRegularExpression opening(QStringLiteral(R"(\{\\\*\\pn(seclvl\d+)?[\\ ]|\\pnlvl\d+)"));
    const QString text = QString::fromLatin1(file);
    for (auto match = opening.globalMatch(text); match.hasNext();) {
        const auto at = match.next();
        if (!at.captured().startsWith(u'{')) {
            // a level word outside any group of the numbering
            const qsizetype open = text.lastIndexOf(QStringLiteral("{\\*\\pn"), at.capturedStart());
            if (open < 0 || text.indexOf(u'}', open) < at.capturedStart())
                found.append(at.captured());
            continue;
        }
        int depth = 0;
        qsizetype end = at.capturedStart();
        for (; end < text.size(); ++end) {
            if (text[end] == u'{')
                ++depth;
            else if (text[end] == u'}' && --depth == 0)
                break;
        }
        (at.captured(1).isEmpty() ? found : sections)
            .append(text.mid(at.capturedStart(), end - at.capturedStart() + 1));
    }
    return sections + found;
}

// The labels a saved file writes for readers without numbering ({\pntext …}), joined by '|'.
QString writtenLabels(const QByteArray& file)
{
    QStringList labels;
    static const QRegularExpression label(QStringLiteral(R"(\{\\pntext[^ ]* ([^\\}]*)\\tab\})"));
    for (auto match = label.globalMatch(QString::fromLatin1(file)); match.hasNext();)
        labels.append(match.next().captured(1));
    return labels.join(u'|');
}

// The labels the editor shows in front of the document's items, joined by '|'.
QString itemLabels(const QTextDocument& doc)
{
    QStringList labels;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.textList()) {
            const QString own = platform::rtf::ownLabel(block);
            labels.append(own.isEmpty() ? layoutLabel(*block.textList(), block) : own);
        }
    }
    return labels.join(u'|');
}

} // namespace

void TestRtf::sectionNumbering_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("labels");
    // Whether the numbering is written back as read: a level no one states a format for keeps its
    // label as text instead, and the save warns that its group is not written back.
    QTest::addColumn<bool>("asRead");

    QTest::newRow("levels whose format only the section states")
        << sections(outlineLevels() + item(1, "I.", "a") + item(2, "A.", "b") + item(3, "1.", "c") + item(3, "2.", "d")
                    + item(2, "B.", "e") + item(3, "1.", "f") + item(1, "II.", "g"))
        << "I. a|A. b|1. c|2. d|B. e|1. f|II. g" << true;
    QTest::newRow("texts on both sides and a start, from the section")
        << sections(sectionLevel(1, "\\pnlcltr", "(", ")", "\\pnstart3") + item(1, "(c)", "a") + item(1, "(d)", "b"))
        << "(c) a|(d) b" << true;
    // What the paragraph's own group states wins over its section's level, word by word.
    QTest::newRow("its own number format and text after")
        << sections(outlineLevels() + item(1, "I.", "a") + item(1, "2)", "b", "\\pndec{\\pntxta )}")) << "I. a|2) b"
        << true;
    QTest::newRow("its own text before, the section's format and text after")
        << sections(outlineLevels() + item(2, "(A.", "a", "{\\pntxtb (}")) << "(A. a" << true;
    QTest::newRow("its own start") << sections(outlineLevels() + item(1, "V.", "a", "\\pnstart5")) << "V. a" << true;
    QTest::newRow("its level stated outside any group")
        << sections(outlineLevels() + "{\\pntext\\f0 I.\\tab}\\pard\\pnlvl1\\fi-360\\li360 a\\par\n"
                    + "{\\pntext\\f0 A.\\tab}\\pard\\pnlvl2\\fi-360\\li720 b\\par\n")
        << "I. a|A. b" << true;
    // A later section's levels hold from that section on; the count goes on across the break.
    QTest::newRow("two sections with different definitions")
        << sections(outlineLevels() + item(1, "I.", "a") + item(2, "A.", "b") + "\\pard c\\sect\\sectd "
                    + sectionLevel(1, "\\pndec", "", ".") + sectionLevel(2, "\\pnlcltr", "(", ")") + item(1, "2.", "d")
                    + item(2, "(a)", "e"))
        << "I. a|A. b|c|2. d|(a) e" << true;
    QTest::newRow("a level defined again in the same section")
        << sections(outlineLevels() + item(1, "I.", "a") + sectionLevel(1, "\\pndec", "", ")") + item(1, "2)", "b"))
        << "I. a|2) b" << true;
    // \sectd sets a section's level formats back: a section that states none leaves the label as read.
    QTest::newRow("a later section without definitions")
        << sections(outlineLevels() + item(1, "I.", "a") + "\\pard b\\sect\\sectd " + item(1, "II.", "c"))
        << "I. a|b|II.\tc" << false;
    // Definitions in a header belong to the header's text, not the body's sections.
    QTest::newRow("definitions inside a header")
        << sections("{\\header " + sectionLevel(1, "\\pnucrm", "", ".") + "\\pard x\\par}" + item(1, "a)", "a"))
        << "a)\ta" << false;
    QTest::newRow("a level beyond the ninth defines none")
        << sections(sectionLevel(10, "\\pnucrm", "", ".") + item(1, "a)", "a")) << "a)\ta" << false;
    QTest::newRow("secciones-numeradas.rtf")
        << fixture(QStringLiteral("secciones-numeradas.rtf"))
        << "Pliego de condiciones|I. Disposiciones generales|A. Objeto del pliego|1. Obras comprendidas"
           "|2. Obras excluidas|B. Documentos del proyecto|1. Memoria y anejos|II. Condiciones de ejecución"
           "|A. Replanteo|1. Acta de replanteo|2. Comprobación de cotas|3. Plazos"
           "|La dirección facultativa aprueba cada fase.|B. Medios auxiliares|III. Recepción de las obras"
           "|Anexo de honorarios|Honorarios|4. Fase de proyecto|(a) Proyecto básico|(b) Proyecto de ejecución"
           "|5. Fase de obra|(a) Dirección de obra"
        << true;
}

// A paragraph of an old-style outline numbers as its section's level says where its own group says
// nothing, on screen and in the labels a save writes; the numbering goes back as read (the sections'
// groups and the paragraphs' own, no word added), nothing the save check would name is lost, and a
// second save writes the first's file again.
void TestRtf::sectionNumbering()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, labels);
    QFETCH(bool, asRead);

    const auto doc = readDocument(file);
    QCOMPARE(shownLabels(*doc), labels);
    const QByteArray saved = platform::rtf::write(*doc);
    QCOMPARE(writtenLabels(saved), itemLabels(*doc));
    if (asRead) {
        QCOMPARE(numberingAsWritten(saved), numberingAsWritten(file));
        QStringList lost;
        for (const platform::rtf::SaveChange& change : platform::rtf::saveChanges(*doc))
            lost.append(change.name);
        QCOMPARE(lost, QStringList());
    } else {
        QVERIFY(platform::rtf::changesOnSave(*doc)); // the group not written back is named before the save
    }

    const auto again = readDocument(saved);
    QCOMPARE(shownLabels(*again), labels);
    QCOMPARE(platform::rtf::write(*again), saved);
}

void TestRtf::sectionNumberingFollowsEdits_data()
{
    QTest::addColumn<QString>("edit"); // "add" an item after, "remove" or "retype" the paragraph…
    QTest::addColumn<QString>("paragraph"); // …that starts so
    QTest::addColumn<QString>("labels");

    QTest::newRow("an item added at the third level")
        << "add"
        << "Obras excluidas"
        << "I.|A.|1.|2.|3.|B.|1.|II.|A.|1.|2.|3.|B.|III.|4.|(a)|(b)|5.|(a)";
    QTest::newRow("an item added in the second section")
        << "add"
        << "Proyecto de ejecuci"
        << "I.|A.|1.|2.|B.|1.|II.|A.|1.|2.|3.|B.|III.|4.|(a)|(b)|(c)|5.|(a)";
    QTest::newRow("a third-level item removed") << "remove"
                                                << "Acta de replanteo"
                                                << "I.|A.|1.|2.|B.|1.|II.|A.|1.|2.|B.|III.|4.|(a)|(b)|5.|(a)";
    // The second section's levels are read in front of its first paragraph's text.
    QTest::newRow("the paragraph that starts the second section retyped")
        << "retype"
        << "Honorarios"
        << "I.|A.|1.|2.|B.|1.|II.|A.|1.|2.|3.|B.|III.|4.|(a)|(b)|5.|(a)";
}

// Items added to or removed from an outline numbered by its sections' levels, and text typed over
// what stands beside those levels, number as their level says, on screen, in the labels a save
// writes, and read back from the save.
void TestRtf::sectionNumberingFollowsEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, paragraph);
    QFETCH(QString, labels);

    const auto doc = readDocument(fixture(QStringLiteral("secciones-numeradas.rtf")));
    QTextBlock block = doc->begin();
    while (block.isValid() && !block.text().startsWith(paragraph))
        block = block.next();
    QVERIFY(block.isValid());
    QTextCursor cursor(block);
    if (edit == u"add") {
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Nuevo"));
    } else if (edit == u"remove") {
        cursor.movePosition(QTextCursor::PreviousCharacter); // the end of the item before
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("Tarifas"));
    }
    QCOMPARE(itemLabels(*doc), labels);
    const QByteArray saved = platform::rtf::write(*doc);
    QCOMPARE(writtenLabels(saved), labels);
    const auto again = readDocument(saved);
    QCOMPARE(itemLabels(*again), labels);
    QCOMPARE(platform::rtf::write(*again), saved);
}
