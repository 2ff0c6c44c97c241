// Text that follows its styles goes on following them after a save: a run of a character style names
// it and turns off only what its style (with those it is based on) turns on; a paragraph states no
// spacing word as nothing that its style leaves to the defaults.
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace rtftest;

namespace {

// A style sheet of chains: paragraph styles 1 (\sb240) ← 2 ← 3 (bold), 4 (the automatic colour)
// ← 5, and character styles 10 (italic) ← 11 ← 12 (bold) ← 13 ← 14, five deep; 15 raises the text,
// 16 underlines it in blue.
constexpr const char* StyleSheet
    = "{\\stylesheet{\\s0 Normal;}{\\s1\\sb240\\sbasedon0 Contrato;}{\\s2\\sbasedon1 Clausula;}"
      "{\\s3\\b\\sbasedon2 Clausula titulo;}{\\s4\\cf0\\sbasedon0 Nota;}{\\s5\\sbasedon4 Nota 2;}"
      "{\\*\\cs10\\additive\\i Enfasis;}{\\*\\cs11\\additive\\sbasedon10 Enfasis 2;}"
      "{\\*\\cs12\\additive\\b\\sbasedon11 Enfasis 3;}{\\*\\cs13\\additive\\sbasedon12 Enfasis 4;}"
      "{\\*\\cs14\\additive\\sbasedon13 Enfasis 5;}{\\*\\cs15\\additive\\super Llamada;}"
      "{\\*\\cs16\\additive\\ul\\cf2 Enlace;}}";

// The words written in front of `text`: from the group its run opens to the text.
QByteArray wordsBefore(const QByteArray& written, const QByteArray& text)
{
    const qsizetype at = written.indexOf(text);
    if (at < 0)
        return "<" + text + " not written>";
    const qsizetype group = written.lastIndexOf('{', at);
    return written.mid(group, at - group);
}

// Whether `words` hold the control word exactly (not as the start of a longer one).
bool holdsWord(const QByteArray& words, const QByteArray& word)
{
    const QRegularExpression pattern(QRegularExpression::escape(QString::fromLatin1(word)) + "(?![a-z0-9])");
    return QString::fromLatin1(words).contains(pattern);
}

} // namespace

void TestRtf::characterStyleRunsFollowTheirStyle_data()
{
    QTest::addColumn<QByteArray>("body"); // after the style sheet; the run's text is "marca"
    QTest::addColumn<QByteArrayList>("stated"); // words written for the run
    QTest::addColumn<QByteArrayList>("unstated"); // words not written for it

    const QByteArrayList offWords {"\\b0",    "\\i0",     "\\ulnone", "\\strike0",
                                   "\\caps0", "\\scaps0", "\\cf0",    "\\nosupersub"};
    QTest::newRow("a character style inside a bold paragraph style")
        << QByteArray("\\pard\\plain\\s3\\b Honorarios{\\cs15\\b\\super marca}\\par")
        << QByteArrayList {"\\cs15", "\\b", "\\super"} << offWords;
    QTest::newRow("a chain five deep, as its styles give it")
        << QByteArray("\\pard\\plain\\s2 Texto {\\cs14\\b\\i marca} fin\\par")
        << QByteArrayList {"\\cs14", "\\b", "\\i"} << offWords;
    QTest::newRow("a chain five deep, italic turned off at its root")
        << QByteArray("\\pard\\plain\\s2 Texto {\\cs14\\b\\i0 marca} fin\\par")
        << QByteArrayList {"\\cs14", "\\b", "\\i0"} << QByteArrayList {"\\b0", "\\ulnone", "\\cf0", "\\strike0"};
    QTest::newRow("a chain five deep, bold turned off in its middle")
        << QByteArray("\\pard\\plain\\s2 Texto {\\cs14\\i\\b0 marca} fin\\par")
        << QByteArrayList {"\\cs14", "\\i", "\\b0"} << QByteArrayList {"\\i0", "\\ulnone", "\\cf0"};
    QTest::newRow("made bold in a style that is not") << QByteArray("\\pard\\plain Nota{\\cs15\\super\\b marca}\\par")
                                                      << QByteArrayList {"\\cs15", "\\b", "\\super"} << offWords;
    QTest::newRow("no longer raised in a raising style")
        << QByteArray("\\pard\\plain Nota{\\cs15\\nosupersub marca}\\par") << QByteArrayList {"\\cs15", "\\nosupersub"}
        << QByteArrayList {"\\b0", "\\i0", "\\super"};
    QTest::newRow("neither underlined nor coloured in a style that is both")
        << QByteArray("\\pard\\plain Ver {\\cs16\\ulnone\\cf0 marca}\\par")
        << QByteArrayList {"\\cs16", "\\ulnone", "\\cf0"} << QByteArrayList {"\\b0", "\\i0", "\\ul", "\\cf2"};
    QTest::newRow("underlined and coloured as its style gives it")
        << QByteArray("\\pard\\plain Ver {\\cs16\\ul\\cf2 marca}\\par") << QByteArrayList {"\\cs16", "\\ul", "\\cf2"}
        << offWords;
    QTest::newRow("a style the style sheet does not define")
        << QByteArray("\\pard\\plain Ver {\\cs99\\i marca}\\par") << QByteArrayList {"\\cs99", "\\i"} << offWords;
}

// The words of a run of a character style after a save, and what the run shows read again.
void TestRtf::characterStyleRunsFollowTheirStyle()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArrayList, stated);
    QFETCH(QByteArrayList, unstated);

    const auto doc = readDocument(rtf((StyleSheet + body).constData()));
    const QByteArray written = platform::rtf::write(*doc);
    const QByteArray words = wordsBefore(written, "marca");
    for (const QByteArray& word : stated)
        QVERIFY2(holdsWord(words, word), (word + " missing: " + words).constData());
    for (const QByteArray& word : unstated)
        QVERIFY2(!holdsWord(words, word), (word + " written: " + words).constData());

    const auto again = readDocument(written);
    QCOMPARE(formatOf(*again, "marca"), formatOf(*doc, "marca"));
    QCOMPARE(formatOf(*again, "Texto"), formatOf(*doc, "Texto"));
    checkRewriteIsStable(*doc);
}

void TestRtf::wordsBesideTheParagraphStyle_data()
{
    QTest::addColumn<QByteArray>("body"); // after the style sheet; the paragraph reads "Texto"
    QTest::addColumn<QByteArrayList>("stated"); // from the paragraph's \\pard to its text
    QTest::addColumn<QByteArrayList>("unstated");

    QTest::newRow("nothing where a base two styles up gives space")
        << QByteArray("\\pard\\plain\\s3\\sb0\\sa0\\sl0 Texto\\par") << QByteArrayList {"\\sb0"}
        << QByteArrayList {"\\sa0", "\\sl0"};
    QTest::newRow("a style that gives no spacing") << QByteArray("\\pard\\plain\\s0\\sb0\\sa0 Texto\\par")
                                                   << QByteArrayList {} << QByteArrayList {"\\sb0", "\\sa0", "\\sl0"};
    QTest::newRow("space of the paragraph's own") << QByteArray("\\pard\\plain\\s2\\sb120\\sa60 Texto\\par")
                                                  << QByteArrayList {"\\sb120", "\\sa60"} << QByteArrayList {"\\sl0"};
    QTest::newRow("the automatic colour where the style names a colour itself")
        << QByteArray("\\pard\\plain\\s4 Texto\\par") << QByteArrayList {"\\cf0"} << QByteArrayList {};
    QTest::newRow("no colour where only the style's base names one")
        << QByteArray("\\pard\\plain\\s5 Texto\\par") << QByteArrayList {} << QByteArrayList {"\\cf0"};
}

// Spacing stated as nothing goes back where the paragraph's style chain would give it some, and
// only there; the automatic colour, where the paragraph's style names a colour itself (office suites
// weigh the text's words against those of the style alone). Read again, the paragraph is the same.
void TestRtf::wordsBesideTheParagraphStyle()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArrayList, stated);
    QFETCH(QByteArrayList, unstated);

    const auto doc = readDocument(rtf((StyleSheet + body).constData()));
    const QByteArray written = platform::rtf::write(*doc);
    const qsizetype at = written.indexOf("Texto");
    const qsizetype start = written.lastIndexOf("\\pard", at);
    const QByteArray words = written.mid(start, at - start);
    for (const QByteArray& word : stated)
        QVERIFY2(holdsWord(words, word), (word + " missing: " + words).constData());
    for (const QByteArray& word : unstated)
        QVERIFY2(!holdsWord(words, word), (word + " written: " + words).constData());
    const auto again = readDocument(written);
    QCOMPARE(blockFormatOf(*again, "Texto"), blockFormatOf(*doc, "Texto"));
    checkRewriteIsStable(*doc);
}

void TestRtf::paragraphStylesAsPrinted_data()
{
    QTest::addColumn<QByteArray>("body"); // the paragraph, reading "Texto"
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("coloured");

    QTest::newRow("its own bold, not stated by the text")
        << QByteArray("\\pard\\plain\\s1 Texto\\par") << false << false << 12 << false;
    QTest::newRow("its own bold, stated by the text")
        << QByteArray("\\pard\\plain\\s1\\b Texto\\par") << true << false << 12 << false;
    QTest::newRow("its own italic, its base's bold")
        << QByteArray("\\pard\\plain\\s2 Texto\\par") << true << false << 12 << false;
    QTest::newRow("both from its bases") << QByteArray("\\pard\\plain\\s3 Texto\\par") << true << true << 12 << false;
    QTest::newRow("both from its bases, \\plain after the style")
        << QByteArray("\\pard\\s3\\plain Texto\\par") << true << true << 12 << false;
    QTest::newRow("both stated again by the style itself, not by the text")
        << QByteArray("\\pard\\plain\\s4 Texto\\par") << false << false << 12 << false;
    QTest::newRow("both stated again by the style itself, in a group after \\plain")
        << QByteArray("\\pard\\plain\\s4{\\plain Texto}\\par") << false << false << 12 << false;
    QTest::newRow("its own size and colour")
        << QByteArray("\\pard\\plain\\s5 Texto\\par") << false << false << 12 << false;
    QTest::newRow("size and colour from its base")
        << QByteArray("\\pard\\plain\\s6 Texto\\par") << false << false << 20 << true;
}

// A paragraph style's bold, italic, underline, size, colour and font reach the text where the text
// states them, when the style states them itself; what its bases state reaches it as office suites
// print it. A save keeps what shows, so the copy prints as the original.
void TestRtf::paragraphStylesAsPrinted()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, points);
    QFETCH(bool, coloured);

    const QByteArray sheet
        = "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\sbasedon0 Clausula;}{\\s2\\i\\sbasedon1 Clausula Sub;}"
          "{\\s3\\sbasedon2 Clausula Sub Sub;}{\\s4\\b\\i\\sbasedon2 Clausula Sub Sub Llana;}"
          "{\\s5\\fs40\\cf1\\sbasedon0 Grande;}{\\s6\\sbasedon5 Grande hija;}}";
    const auto doc = readDocument(rtf((sheet + body).constData()));
    const QByteArray written = platform::rtf::write(*doc);
    const auto saved = readDocument(written);
    for (const auto& [read, what] : {std::pair(doc.get(), "read"), std::pair(saved.get(), "saved")}) {
        QTextCursor cursor = read->find(u"Texto"_qs);
        QVERIFY2(!cursor.isNull(), what);
        const QTextCharFormat format = cursor.charFormat();
        QVERIFY2((format.fontWeight() == QFont::Bold) == bold, what);
        QVERIFY2(format.fontItalic() == italic, what);
        QVERIFY2(qRound(format.fontPointSize()) == points, what);
        QVERIFY2((format.foreground().color() == QColor(Qt::red)) == coloured, what);
    }
    if (!bold)
        QVERIFY2(!holdsWord(wordsBefore(written, "Texto"), "\\b"), written.constData());
    checkRewriteIsStable(*doc);
}

void TestRtf::corpusStylesFollowed_data()
{
    QTest::addColumn<QString>("file");
    for (const char* file :
         {"estilos.rtf", "encargo.rtf", "palabras.rtf", "informe.rtf", "cadenas.rtf", "llamadas.rtf"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

// A save of a document whose text follows its styles turns off nothing more often than the file did
// (a word turning off what no style gives is formatting of the run's own), and weighs about what
// the file weighs: within the few percent a save of a barely changed contract may add.
void TestRtf::corpusStylesFollowed()
{
    QFETCH(QString, file);
    const QByteArray original = fixture(file);
    const auto doc = readDocument(original);
    const QByteArray written = platform::rtf::write(*doc);
    for (const QByteArray word : {"\\b0", "\\i0", "\\ulnone", "\\strike0", "\\caps0", "\\scaps0"}) {
        const QRegularExpression pattern(QRegularExpression::escape(QString::fromLatin1(word)) + "(?![a-z0-9])");
        QVERIFY2(QString::fromLatin1(written).count(pattern) <= QString::fromLatin1(original).count(pattern),
                 word.constData());
    }
    // The font table goes back whole, as read (panose, other names): a few percent of a small file.
    QVERIFY2(written.size() <= original.size() * 1.07,
             qPrintable(QStringLiteral("%1 of %2 bytes").arg(written.size()).arg(original.size())));
}
