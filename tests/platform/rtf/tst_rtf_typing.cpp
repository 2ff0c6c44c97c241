#include "platform/rtf/fields.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/typing.h"
#include "rtfdocuments.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace rtftest;

// What a letter typed at the end of a paragraph takes, where the letter before it belongs to the file
// rather than to the text (a note's mark, a field's result), and what the save makes of it.
class TestRtfTyping : public QObject
{
    Q_OBJECT

private slots:
    void typedTextTakesTheTextsFormat_data();
    void typedTextTakesTheTextsFormat();
};

namespace {

// The format of the letters of `word`, looked up in the document.
QTextCharFormat formatOfWord(const QTextDocument& doc, const QString& word)
{
    const QTextCursor found = doc.find(word);
    if (found.isNull())
        return {};
    QTextCursor inside(found);
    inside.setPosition(found.selectionEnd());
    return inside.charFormat();
}

} // namespace

void TestRtfTyping::typedTextTakesTheTextsFormat_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("at"); // where in the first paragraph the word is typed: -1 at its end
    QTest::addColumn<QString>("firstParagraph"); // after typing, saving and reading again
    QTest::addColumn<QString>("like"); // the word whose format the typed word takes
    QTest::addColumn<bool>("inField");
    QTest::addColumn<QByteArray>("markThenNote"); // the note written right after its mark

    QTest::newRow("after a footnote's mark that ends the paragraph")
        << rtf("\\pard\\fs22 Antes{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} Nota.\\par}}\\par") << -1
        << u"Antes1 firmado"_qs << u"Antes"_qs << false << QByteArray("\\chftn {\\footnote");
    QTest::newRow("after an endnote's mark")
        << rtf("\\pard\\fs22 Antes{\\super\\chftn{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} Nota.\\par}}\\par")
        << -1 << u"Antesi firmado"_qs << u"Antes"_qs << false << QByteArray("\\chftn {\\footnote");
    QTest::newRow("after a note's own mark")
        << rtf("\\pard\\fs22 Antes{\\super *{\\footnote\\pard\\plain * Nota.\\par}}\\par") << -1 << u"Antes* firmado"_qs
        << u"Antes"_qs << false << QByteArray("*{\\footnote");
    QTest::newRow("after a note's own mark in the middle of the paragraph")
        << rtf("\\pard\\fs22 Antes{\\super *{\\footnote\\pard\\plain * Nota.\\par}}, luego\\par") << 6
        << u"Antes* firmado, luego"_qs << u"Antes"_qs << false << QByteArray("*{\\footnote");
    QTest::newRow("after a mark that begins the paragraph")
        << rtf("\\pard\\fs22{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} Nota.\\par}}\\par") << -1
        << u"1 firmado"_qs << QString() << false << QByteArray("\\chftn {\\footnote");
    QTest::newRow("after a field's result that ends the paragraph")
        << rtf("\\pard\\fs22 Antes {\\field{\\*\\fldinst DATE}{\\fldrslt 16/12/2026}}\\par") << -1
        << u"Antes 16/12/2026 firmado"_qs << u"Antes"_qs << false << QByteArray();
    QTest::newRow("in a field's result that goes on in the next paragraph")
        << rtf("\\pard\\fs22{\\field{\\*\\fldinst TOC \\\\o}{\\fldrslt Uno\\par Dos}}\\par") << -1 << u"Uno firmado"_qs
        << u"Uno"_qs << true << QByteArray();
}

void TestRtfTyping::typedTextTakesTheTextsFormat()
{
    QFETCH(QByteArray, document);
    QFETCH(int, at);
    QFETCH(QString, firstParagraph);
    QFETCH(QString, like);
    QFETCH(bool, inField);
    QFETCH(QByteArray, markThenNote);

    const auto doc = readDocument(document);
    QTextCursor cursor(doc->firstBlock());
    if (at < 0)
        cursor.movePosition(QTextCursor::EndOfBlock);
    else
        cursor.setPosition(doc->firstBlock().position() + at);
    cursor.insertText(u" firmado"_qs, platform::rtf::formatForTyping(cursor));

    const QByteArray written = platform::rtf::write(*doc);
    const auto reread = readDocument(written);
    QCOMPARE(reread->firstBlock().text(), firstParagraph);
    // The notes and fields of the file, each once.
    QCOMPARE(written.count("{\\footnote"), document.count("{\\footnote"));
    QCOMPARE(written.count("\\fldinst"), document.count("\\fldinst"));
    QVERIFY2(written.contains(markThenNote), written.constData());
    const QTextCharFormat typed = formatOfWord(*reread, u"firmado"_qs);
    QCOMPARE(typed.hasProperty(platform::rtf::detail::FieldChainProperty), inField);
    QCOMPARE(typed.verticalAlignment(), QTextCharFormat::AlignNormal);
    if (!like.isEmpty())
        QCOMPARE(describe(typed, *reread), describe(formatOfWord(*reread, like), *reread));
}

QTEST_MAIN(TestRtfTyping)
#include "tst_rtf_typing.moc"
