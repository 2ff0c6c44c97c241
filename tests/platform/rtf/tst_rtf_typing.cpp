#include "platform/rtf/fields.h"
#include "platform/rtf/keptwords.h"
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
    void typedTextIsTheUsersOwn_data();
    void typedTextIsTheUsersOwn();
    void typedOverASelection_data();
    void typedOverASelection();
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
    QTest::newRow("at the end of a form's text field")
        << rtf("\\pard\\fs22 Nombre: {\\field{\\*\\fldinst {FORMTEXT {\\*\\formfield{\\fftype0{\\*\\ffname Nombre}}}}}"
               "{\\fldrslt Ana}}, arquitecta\\par")
        << 11 << u"Nombre: Ana firmado, arquitecta"_qs << u"Ana"_qs << true << QByteArray();
    QTest::newRow("at the end of a form's text field that ends the paragraph")
        << rtf("\\pard\\fs22 Nombre: {\\field{\\*\\fldinst FORMTEXT }{\\fldrslt Ana}}\\par") << -1
        << u"Nombre: Ana firmado"_qs << u"Ana"_qs << true << QByteArray();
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

namespace {

// Her insertion: "de Ana" in the first paragraph, and the second paragraph with its mark.
constexpr const char* Inserted
    = "{\\*\\revtbl{Unknown;}{Ana;}}\\pard\\fs22 Honorarios {\\revised\\revauth1\\revdttm1 de Ana} fin\\par"
      "\\pard\\fs22{\\revised\\revauth1\\revdttm1 Nueva\\par}\\pard\\fs22 Cierre\\par";

bool inserted(const QTextCharFormat& format)
{
    return platform::rtf::detail::marksInsertion(
        format.stringProperty(platform::rtf::detail::KeptCharacterWordsProperty));
}

} // namespace

void TestRtfTyping::typedTextIsTheUsersOwn_data()
{
    QTest::addColumn<QString>("after"); // the text the word is typed right after
    QTest::addColumn<QString>("paragraph"); // its paragraph after the save

    QTest::newRow("at the end of her insertion") << u"de Ana"_qs << u"Honorarios de Ana firmado fin"_qs;
    QTest::newRow("inside her insertion") << u"de"_qs << u"Honorarios de firmado Ana fin"_qs;
    QTest::newRow("at the end of her inserted paragraph") << u"Nueva"_qs << u"Nueva firmado"_qs;
}

// A word typed into another author's tracked insertion is the user's own: saved outside her
// insertion, it stays when her insertion is rejected. Her text, and her paragraph's mark, stay hers.
void TestRtfTyping::typedTextIsTheUsersOwn()
{
    QFETCH(QString, after);
    QFETCH(QString, paragraph);

    const auto doc = readDocument(rtf(Inserted));
    QTextCursor cursor = doc->find(after);
    QVERIFY(!cursor.isNull());
    cursor.clearSelection();
    cursor.insertText(u" firmado"_qs, platform::rtf::formatForTyping(cursor));

    const QByteArray written = platform::rtf::write(*doc);
    const auto reread = readDocument(written);
    QCOMPARE(reread->find(u"firmado"_qs).block().text(), paragraph);
    QVERIFY2(!inserted(formatOfWord(*reread, u"firmado"_qs)), written.constData());
    QVERIFY(inserted(formatOfWord(*reread, u"Ana"_qs)));
    QVERIFY(inserted(formatOfWord(*reread, u"Nueva"_qs)));
    // Her paragraph's mark is still her insertion: rejecting it takes the paragraph away.
    QVERIFY2(inserted(reread->find(u"Nueva"_qs).block().charFormat()), written.constData());
}

void TestRtfTyping::typedOverASelection_data()
{
    QTest::addColumn<bool>("backwards"); // selected from its end to its start

    QTest::newRow("selected forwards") << false;
    QTest::newRow("selected backwards") << true;
}

// Text typed over a form field's whole result, selected either way, fills the field: the field goes
// back once, holding it.
void TestRtfTyping::typedOverASelection()
{
    QFETCH(bool, backwards);

    const auto doc = readDocument(rtf("\\pard\\fs22 Nombre: {\\field{\\*\\fldinst {FORMTEXT {\\*\\formfield"
                                      "{\\fftype0{\\*\\ffname Nombre}}}}}{\\fldrslt Nombre y apellidos}}\\par"));
    const QTextCursor found = doc->find(u"Nombre y apellidos"_qs);
    QTextCursor cursor(doc.get());
    cursor.setPosition(backwards ? found.selectionEnd() : found.selectionStart());
    cursor.setPosition(backwards ? found.selectionStart() : found.selectionEnd(), QTextCursor::KeepAnchor);
    cursor.insertText(u"E"_qs, platform::rtf::formatForTyping(cursor));
    for (const QChar letter : u"lena Soler Mart\u00ed"_qs)
        cursor.insertText(letter, platform::rtf::formatForTyping(cursor));

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("FORMTEXT"), 1);
    QVERIFY2(written.contains("{\\fldrslt Elena Soler Mart\\'ed}"), written.constData());
}

QTEST_MAIN(TestRtfTyping)
#include "tst_rtf_typing.moc"
