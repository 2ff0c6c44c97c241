#include "platform/rtf/lists.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/units.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

using namespace rtftest;

namespace {

// One item of a list whose level 0 is indented 720 with its label hanging 360, in a paragraph of a
// style indented 283: `words` are the paragraph's, between \pard and its text.
QByteArray listItem(const char* words)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}"
                      "{\\stylesheet{\\s0 Normal;}{\\s28\\sbasedon0\\li283\\lin283 Clausula;}}"
                      "{\\*\\listtable{\\list\\listtemplateid2{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1"
                      "\\levelfollow0{\\leveltext \\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid2}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid2\\listoverridecount0\\ls2}}\n\\pard")
        + words + " Obligaciones\\par}";
}

QTextBlock blockStarting(const QTextDocument& doc, const QString& start)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(start))
            return block;
    }
    return {};
}

// An item's indents as a word processor states them (twips from the margin to the text, the first
// line's from there, the right), from what the editor shows: its list's indent and its own margins.
QString shownIndents(const QTextDocument& doc, const QString& start)
{
    using platform::rtf::detail::BulletHangTwips;
    using platform::rtf::detail::TwipsPerPixel;
    const QTextBlock block = blockStarting(doc, start);
    if (!block.isValid())
        return QStringLiteral("<%1 not found>").arg(start);
    const QTextBlockFormat format = block.blockFormat();
    const int levels = block.textList() ? block.textList()->format().indent() : 0;
    const auto twips = [](double pixels) {
        return int(std::lround(pixels * TwipsPerPixel));
    };
    return QStringLiteral("%1 %2 %3")
        .arg(twips(format.leftMargin() + levels * doc.indentWidth()))
        .arg(twips(format.textIndent()) - (levels > 0 ? BulletHangTwips : 0))
        .arg(twips(format.rightMargin()));
}

// The style, indent and list words a save wrote for the paragraph that holds `text`, in their order.
QString writtenWords(const QByteArray& saved, const QByteArray& text)
{
    const qsizetype at = saved.indexOf(text);
    const qsizetype pard = saved.lastIndexOf("\\pard", at);
    if (at < 0 || pard < 0)
        return QStringLiteral("<%1 not found>").arg(QString::fromLatin1(text));
    static const QRegularExpression word(QStringLiteral(R"(\\(s|fi|li|ri|lin|rin|ls|ilvl)-?\d+)"));
    QString words;
    for (const QRegularExpressionMatch& match : word.globalMatch(QString::fromLatin1(saved.sliced(pard, at - pard))))
        words += match.captured();
    return words;
}

} // namespace

void TestRtf::listIndentsByTheirWordsOrder_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("shown"); // left, first and right as RTF states them
    QTest::addColumn<QString>("written"); // the paragraph's indent and list words in the save

    // The office suite states the indents of the paragraph's style, the list, then the indents other
    // readers take; it prints the item at its level's indents.
    QTest::newRow("office suite: the style's indents, level and list, the indents for others")
        << listItem("\\plain \\s28\\li283\\ri0\\lin283\\rin0\\fi0{\\listtext\\pard\\plain 1.\\tab}\\ilvl0\\ls2 "
                    "\\li1003\\ri0\\lin1003\\rin0\\fi-360")
        << "Obligaciones"
        << "720 -360 0"
        << "\\s28\\fi0\\li283\\lin283\\rin0\\ilvl0\\ls2\\fi-360\\li1003\\lin1003\\rin0";
    QTest::newRow("indents, level and list, nothing after")
        << listItem("\\plain \\s28\\fi-200\\li1003\\ilvl0\\ls2") << "Obligaciones"
        << "720 -360 0"
        << "\\s28\\fi-200\\li1003\\ilvl0\\ls2\\fi-200\\li1003";
    QTest::newRow("a right indent before the level is the level's too")
        << listItem("\\plain \\s28\\li283\\ri1200\\fi0\\ilvl0\\ls2 \\li1003\\ri1200\\fi-360") << "Obligaciones"
        << "720 -360 0"
        << "\\s28\\fi0\\li283\\ri1200\\ilvl0\\ls2\\fi-360\\li1003\\ri1200";
    // Any other order keeps the paragraph's own indents, in the office suite too.
    QTest::newRow("other word processor: indents, then the list and its level")
        << listItem("\\plain \\ltrpar\\s28\\ql \\fi-360\\li1003\\ri0\\widctlpar\\ls2\\ilvl0\\adjustright\\rin0"
                    "\\lin1003\\itap0")
        << "Obligaciones"
        << "1003 -360 0"
        << "\\s28\\ls2\\ilvl0\\fi-360\\li1003\\lin1003\\rin0";
    QTest::newRow("level and list before any indent")
        << listItem("\\plain \\s28\\ilvl0\\ls2 \\li1003\\fi-360") << "Obligaciones"
        << "1003 -360 0"
        << "\\s28\\ls2\\ilvl0\\fi-360\\li1003";
    QTest::newRow("the level before the indents")
        << listItem("\\plain \\s28\\ilvl0\\li283\\fi0\\ls2 \\li1003\\fi-360") << "Obligaciones"
        << "1003 -360 0"
        << "\\s28\\ls2\\ilvl0\\fi-360\\li1003";
    QTest::newRow("the list before its level")
        << listItem("\\plain \\s28\\li283\\fi0\\ls2\\ilvl0 \\li1003\\fi-360") << "Obligaciones"
        << "1003 -360 0"
        << "\\s28\\ls2\\ilvl0\\fi-360\\li1003";
    QTest::newRow("the editor's own save")
        << listItem("\\s28\\ls2\\ilvl0\\fi-360\\li1003\\lin1003\\rin0") << "Obligaciones"
        << "1003 -360 0"
        << "\\s28\\ls2\\ilvl0\\fi-360\\li1003\\lin1003\\rin0";

    // The same items in a paragraph style indented 0.5 cm, as each word processor wrote them.
    const QByteArray office = fixture(QStringLiteral("sangrias.rtf"));
    QTest::newRow("sangrias.rtf, level 1")
        << office << "Obligaciones del arquitecto"
        << "720 -360 0"
        << "\\s20\\fi0\\li283\\lin283\\rin0\\ilvl0\\ls1\\fi-360\\li1003\\lin1003\\rin0";
    // The level's 1080 is less than the two steps the editor's list indents its second level by.
    QTest::newRow("sangrias.rtf, level 2")
        << office << "Redactar"
        << "1200 -360 0"
        << "\\s20\\fi0\\li283\\lin283\\rin0\\ilvl1\\ls1\\fi-360\\li1363\\lin1363\\rin0";
    const QByteArray other = fixture(QStringLiteral("sangrias-otro.rtf"));
    QTest::newRow("sangrias-otro.rtf, level 1") << other << "Obligaciones del arquitecto"
                                                << "1003 -360 0"
                                                << "\\s1\\ls1\\ilvl0\\fi-360\\li1003\\lin1003\\rin0";
    QTest::newRow("sangrias-otro.rtf, level 2") << other << "Redactar"
                                                << "1363 -360 0"
                                                << "\\s1\\ls1\\ilvl1\\fi-360\\li1363\\lin1363\\rin0";
}

// An item shows the indents the office suite prints it at: its level's when the paragraph states its
// indents before its level and that before its list, its own otherwise. A save writes the words in an
// order read back to the same indents, the paragraph's own kept for other readers, and says nothing
// would change; a second save writes the same bytes.
void TestRtf::listIndentsByTheirWordsOrder()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, start);
    QFETCH(QString, shown);
    QFETCH(QString, written);

    const auto doc = readDocument(file);
    QCOMPARE(shownIndents(*doc, start), shown);
    const QByteArray saved = platform::rtf::write(*doc);
    QCOMPARE(writtenWords(saved, start.toLatin1()), written);
    QVERIFY(platform::rtf::saveChanges(*doc).isEmpty());
    const auto again = readDocument(saved);
    QCOMPARE(shownIndents(*again, start), shown);
    QCOMPARE(platform::rtf::write(*again), saved);
}

void TestRtf::listIndentsEditedWrittenAsShown_data()
{
    QTest::addColumn<double>("leftMargin"); // the edit, in pixels; -1 leaves it
    QTest::addColumn<double>("rightMargin");
    QTest::addColumn<QString>("shown");

    QTest::newRow("left indent moved") << 20.0 << -1.0 << "1020 -360 0";
    QTest::newRow("right indent set") << -1.0 << 40.0 << "720 -360 600";
}

// An item shown at its level's indents that the user re-indents is written at the indents it shows,
// none of those read before its list left to bring the level's back.
void TestRtf::listIndentsEditedWrittenAsShown()
{
    QFETCH(double, leftMargin);
    QFETCH(double, rightMargin);
    QFETCH(QString, shown);

    const auto doc = readDocument(fixture(QStringLiteral("sangrias.rtf")));
    const QString item = QStringLiteral("Obligaciones del arquitecto");
    QTextCursor cursor(blockStarting(*doc, item));
    QTextBlockFormat format = cursor.blockFormat();
    if (leftMargin >= 0)
        format.setLeftMargin(format.leftMargin() + leftMargin);
    if (rightMargin >= 0)
        format.setRightMargin(rightMargin);
    cursor.setBlockFormat(format);
    QCOMPARE(shownIndents(*doc, item), shown);

    const QByteArray saved = platform::rtf::write(*doc);
    QVERIFY2(!writtenWords(saved, item.toLatin1()).contains("\\li283"), saved.constData());
    const auto again = readDocument(saved);
    QCOMPARE(shownIndents(*again, item), shown);
    // The items not edited keep their words as read.
    QCOMPARE(shownIndents(*again, QStringLiteral("Obligaciones de la propiedad")), QStringLiteral("720 -360 0"));
    QVERIFY(writtenWords(saved, "Obligaciones de la propiedad").contains("\\li283"));
}
