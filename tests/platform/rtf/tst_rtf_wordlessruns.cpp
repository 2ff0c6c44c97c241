// Runs that hold no text: the words of a picture's run that the editor does not show (proofing
// turned off, revision ids, the kinds of characters), as the other common word processor writes them
// round every picture it places in the text, and those of a comment's mark (its character style and
// size): they go back with the picture or the mark, so that a save loses nothing and warns of nothing.
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace rtftest;

namespace {

QByteArray smallPicture()
{
    return "{\\*\\shppict{\\pict\\picw53\\pich53\\picwgoal300\\pichgoal300\\pngblip " + pngHex(Qt::blue, 2)
        + "}}{\\nonshppict{\\pict\\wmetafile8\\picw53\\pich53 0100090000030c00000000000000030000000000}}";
}

// A picture the text wraps round at its left, placed down from its paragraph's top.
QByteArray wrappedShape()
{
    return "{\\shp{\\*\\shpinst\\shpwr2\\shpwrk0\\shpbypara\\shpbyignore\\shptop0\\shpbottom750\\shpbxcolumn"
           "\\shpbxignore\\shpleft0\\shpright1500{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv {\\pict\\pngblip"
           "\\picw10\\pich10 "
        + pngHex(Qt::green, 2) + "}}}}}";
}

qsizetype wordsIn(const QByteArray& rtf, const QByteArray& word)
{
    const QRegularExpression pattern(QStringLiteral("\\\\%1(?![a-z])").arg(QString::fromLatin1(word)));
    return QString::fromLatin1(rtf).count(pattern);
}

const char* const RunWords = "\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\noproof\\insrsid5 ";
const char* const ParagraphWords
    = "\\pard\\plain \\ltrpar\\qc \\rtlch\\fcs1 \\af0\\afs22 \\ltrch\\fcs0 \\f1\\fs22\\lang3082 ";

} // namespace

void TestRtf::pictureRunWordsGoBack_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("pictures");

    const QByteArray picture = smallPicture();
    QTest::newRow("a paragraph of a picture alone") << ParagraphWords + ("{" + (RunWords + picture))
            + "}{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid5 \\par}\\pard\\plain Pie\\par"
                                                    << 1;
    QTest::newRow("a picture between words")
        << "\\pard\\plain \\f1\\fs22 Antes {" + (RunWords + picture) + "} despu\\'e9s\\par" << 1;
    QTest::newRow("two pictures, the second of other words")
        << ParagraphWords + ("{" + (RunWords + picture)) + "}{\\noproof\\insrsid7 " + picture + "}\\par" << 2;
    QTest::newRow("a picture the text wraps round") << "\\pard\\plain \\f1\\fs22 Antes {" + (RunWords + wrappedShape())
            + "}" + QByteArray(30, 'x').replace("x", "texto ")
            + "\\par" << 1;
    QTest::newRow("a picture in a table's cell") << "\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\plain\\intbl {"
            + (RunWords + picture) + "}\\cell \\pard\\plain\\intbl Plano\\cell\\row\\pard\\plain Fin\\par"
                                                 << 1;
}

// The words go back round the picture as often as they were read, a second save writes the same
// bytes, and the save check finds nothing lost.
void TestRtf::pictureRunWordsGoBack()
{
    QFETCH(QByteArray, body);
    QFETCH(int, pictures);

    const auto doc = readDocument(rtf(body.constData()));
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(wordsIn(written, "noproof"), wordsIn(body, "noproof"));
    QCOMPARE(wordsIn(written, "pngblip"), pictures);
    QCOMPARE(lostNames(platform::rtf::saveChanges(*doc)), QStringList());
    QCOMPARE(dump(*readDocument(written)), dump(*doc)); // the picture in its text's font still
    checkRewriteIsStable(*doc);
}

// Text typed beside such a picture is the paragraph's, not the picture's: it does not take the words
// kept for the picture.
void TestRtf::textTypedBesidePictureRunWords()
{
    const QByteArray body = "\\pard\\plain \\f1\\fs22 Antes {" + (RunWords + smallPicture()) + "}\\par";
    const auto doc = readDocument(rtf(body.constData()));
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" firmado"));

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(wordsIn(written, "noproof"), 1);
    const qsizetype typed = written.indexOf(" firmado");
    QVERIFY(typed > written.indexOf("pngblip"));
    QVERIFY2(!written.mid(written.lastIndexOf('{', typed), typed - written.lastIndexOf('{', typed)).contains("noproof"),
             written.constData());
    QCOMPARE(formatOf(*readDocument(written), QStringLiteral("firmado")),
             formatOf(*readDocument(written), QStringLiteral("Antes")));
}

void TestRtf::commentMarkKeepsItsWords_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("mark"); // as written

    const QByteArray comment
        = "{\\*\\atnid AO}{\\*\\atnauthor Ana}\\chatn {\\*\\annotation{\\*\\atnref 1}\\pard\\plain "
          "{\\cs36\\fs16 \\chatn }Revisar\\par}";
    QTest::newRow("in a group of its own, as the word processor writes it")
        << "\\pard\\plain Texto{\\*\\atrfstart 1}anclado{\\*\\atrfend 1}{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
           "\\cs36\\fs16\\insrsid5 "
            + comment + "} sigue\\par"
        << QByteArray("{\\rtlch\\fcs1\\af0\\ltrch\\fcs0\\cs36\\fs16\\insrsid5 \\chatn }");
    QTest::newRow("after bold text of its group: the words go with the text")
        << "\\pard\\plain Texto {\\b negrita" + comment + "} sigue\\par" << QByteArray("}\\chatn ");
    QTest::newRow("in a group that formats its paragraph: the mark alone")
        << "{\\pard\\plain\\qc\\fs20 Texto" + comment + " sigue\\par}" << QByteArray("}\\chatn ");
}

// A comment's mark goes back with the words its group stated for it and no others: those of a
// paragraph stay with the paragraph.
void TestRtf::commentMarkKeepsItsWords()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, mark);

    const auto doc = readDocument(rtf(body.constData()));
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains(mark), written.constData());
    QCOMPARE(wordsIn(written, "chatn"), 2);
    QCOMPARE(wordsIn(written, "pard"), wordsIn(body, "pard"));
    QCOMPARE(lostNames(platform::rtf::saveChanges(*doc)), QStringList());
    checkRewriteIsStable(*doc);
}
