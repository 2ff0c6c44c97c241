// The size of text in a character style after \plain, as office suites print it: a style based on
// another gives its text the defaults' size (12 points) where style 0 states another, unless the text
// stands in a table of contents. A size the text states since \plain is kept as stated, as other
// word processors show it: office suites print the copy as they printed the original either way.
// A save writes the size shown.
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace rtftest;

namespace {

// Paragraph styles 25 (justified, sized by style 0) ← 26 (10.5 points); character styles 15
// (italic, based on none) ← 16 (bold), 17 (14 points) ← 18 (bold). Style 0 is given in each case.
QByteArray styleSheet(const QByteArray& normal)
{
    return "{\\stylesheet{\\s0" + normal
        + " Normal;}{\\*\\cs15\\i Enfasis;}{\\*\\cs16\\sbasedon15\\i\\b EnfasisFuerte;}"
          "{\\*\\cs17\\fs28\\i Grande;}{\\*\\cs18\\sbasedon17\\b GrandeFuerte;}"
          "{\\s25\\sbasedon0\\qj Clausula;}{\\s26\\sbasedon25\\fs21 ClausulaPago;}}";
}

double pointSizeOf(const QTextDocument& doc, const QString& word)
{
    const QTextCursor found = doc.find(word);
    if (found.isNull())
        return -1;
    return found.charFormat().fontPointSize();
}

// The words written in front of `text`: from the \plain its run's words start with to the text
// (a field's opening among them).
QByteArray wordsBefore(const QByteArray& written, const QByteArray& text)
{
    const qsizetype at = written.indexOf(text);
    if (at < 0)
        return "<" + text + " not written>";
    const qsizetype plain = written.lastIndexOf("\\plain", at);
    return written.mid(plain, at - plain);
}

} // namespace

void TestRtf::characterStyleSizeAfterPlain_data()
{
    QTest::addColumn<QByteArray>("normal"); // the words of style 0
    QTest::addColumn<QByteArray>("body"); // the run's text is "marca", the paragraph's "Texto"
    QTest::addColumn<double>("runSize");
    QTest::addColumn<double>("paragraphSize");
    QTest::addColumn<QByteArray>("sizeWord"); // written for the run

    QTest::newRow("based style, paragraph sized by its chain")
        << QByteArray("\\fs22") << QByteArray("\\pard\\plain \\s25\\qj{Texto }{\\cs16\\i\\b marca}{ fin.}\\par") << 12.0
        << 11.0 << QByteArray("\\fs24");
    QTest::newRow("based style, paragraph restating its style's own size: kept")
        << QByteArray("\\fs22") << QByteArray("\\pard\\plain \\s26\\fs21{Texto }{\\cs16\\i\\b marca}\\par") << 10.5
        << 10.5 << QByteArray("\\fs21");
    QTest::newRow("based style, run restating its paragraph style's size: kept")
        << QByteArray("\\fs22") << QByteArray("\\pard\\plain \\s26\\fs21 Texto {\\cs16\\i\\b\\fs21 marca}\\par") << 10.5
        << 10.5 << QByteArray("\\fs21");
    QTest::newRow("based style, run stating a size of its own")
        << QByteArray("\\fs22") << QByteArray("\\pard\\plain \\s25 Texto {\\cs16\\i\\b\\fs20 marca}\\par") << 10.0
        << 11.0 << QByteArray("\\fs20");
    QTest::newRow("based style, size stated where the paragraph's style states none")
        << QByteArray("\\fs22") << QByteArray("\\pard\\plain \\s25\\fs22 Texto {\\cs16\\i\\b marca}\\par") << 11.0
        << 11.0 << QByteArray("\\fs22");
    QTest::newRow("based on a style sized itself")
        << QByteArray("\\fs22") << QByteArray("\\pard\\plain \\s25 Texto {\\cs18\\i\\b marca}\\par") << 12.0 << 11.0
        << QByteArray("\\fs24");
    QTest::newRow("style based on none: the paragraph's size")
        << QByteArray("\\fs22") << QByteArray("\\pard\\plain \\s25 Texto {\\cs15\\i marca}\\par") << 11.0 << 11.0
        << QByteArray("\\fs22");
    QTest::newRow("based style in a table of contents: the paragraph's")
        << QByteArray("\\fs22")
        << QByteArray("\\pard\\plain \\s25 Texto {\\field{\\*\\fldinst {\\insrsid1  TOC \\\\o \"1-2\" }}"
                      "{\\fldrslt {\\cs16\\i\\b marca}}}\\par")
        << 11.0 << 11.0 << QByteArray("\\fs22");
    QTest::newRow("based style in a link: its own")
        << QByteArray("\\fs22")
        << QByteArray("\\pard\\plain \\s25 Texto {\\field{\\*\\fldinst HYPERLINK \"http://x.es/\"}"
                      "{\\fldrslt {\\cs16\\i\\b marca}}}\\par")
        << 12.0 << 11.0 << QByteArray("\\fs24");
    QTest::newRow("style 0 at the defaults' size: the paragraph's")
        << QByteArray() << QByteArray("\\pard\\plain \\s26\\fs21 Texto {\\cs16\\i\\b marca}\\par") << 10.5 << 10.5
        << QByteArray("\\fs21");
}

// The size read, the size word the save writes for the run, and the copy read again the same.
void TestRtf::characterStyleSizeAfterPlain()
{
    QFETCH(QByteArray, normal);
    QFETCH(QByteArray, body);
    QFETCH(double, runSize);
    QFETCH(double, paragraphSize);
    QFETCH(QByteArray, sizeWord);

    const QByteArray source
        = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}" + styleSheet(normal) + body + "}";
    const auto doc = readDocument(source);
    QCOMPARE(pointSizeOf(*doc, "marca"), runSize);
    QCOMPARE(pointSizeOf(*doc, "Texto"), paragraphSize);

    const QByteArray written = platform::rtf::write(*doc);
    const QByteArray words = wordsBefore(written, "marca");
    QVERIFY2(words.contains(sizeWord + "\\") || words.contains(sizeWord + " "), words.constData());
    const auto again = readDocument(written);
    QCOMPARE(pointSizeOf(*again, "marca"), runSize);
    QCOMPARE(pointSizeOf(*again, "Texto"), paragraphSize);
    checkRewriteIsStable(*doc);
}
