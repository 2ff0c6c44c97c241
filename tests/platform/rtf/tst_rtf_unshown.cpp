#include "platform/rtf/rtf.h"

#include <QTest>
#include <QTextDocument>

// What a document read holds that the editor does not show as it is: tracked changes and hidden
// text, and nothing else taken for them; and the words of text the reading could not keep, each named.
class TestRtfUnshown : public QObject
{
    Q_OBJECT

private slots:
    void findsTrackedChangesAndHiddenText_data();
    void findsTrackedChangesAndHiddenText();
    void namesEveryLostWord_data();
    void namesEveryLostWord();
};

void TestRtfUnshown::findsTrackedChangesAndHiddenText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("trackedChanges");
    QTest::addColumn<bool>("hiddenText");

    QTest::newRow("plain text") << QByteArray("Uno {\\b dos}\\par") << false << false;
    QTest::newRow("insertion") << QByteArray("Uno {\\revised\\revauth1 dos}\\par") << true << false;
    QTest::newRow("deletion") << QByteArray("Uno {\\deleted\\revauthdel1 dos}\\par") << true << false;
    QTest::newRow("change of formatting") << QByteArray("{\\crauth1\\crdate1 Uno}\\par") << true << false;
    QTest::newRow("old paragraph properties") << QByteArray("{\\*\\oldpprops \\pard\\ql}Uno\\par") << true << false;
    QTest::newRow("revision table alone") << QByteArray("{\\*\\revtbl {Unknown;}}Uno\\par") << false << false;
    QTest::newRow("hidden text") << QByteArray("Uno{\\v oculto} dos\\par") << false << true;
    QTest::newRow("hidden switched off") << QByteArray("Uno\\v\\v0  dos\\par") << false << false;
    QTest::newRow("hidden ended by plain") << QByteArray("\\v\\plain Uno\\par") << false << false;
    QTest::newRow("hidden ends with its group") << QByteArray("{\\v}Uno\\par") << false << false;
    QTest::newRow("a hidden style defined") << QByteArray("{\\stylesheet{\\s1\\v Oculto;}}Uno\\par") << false << false;
    QTest::newRow("a bookmark") << QByteArray("{\\*\\bkmkstart \\v marca}Uno\\par") << false << false;
    QTest::newRow("both") << QByteArray("{\\deleted a}{\\v b}\\par") << true << true;
}

void TestRtfUnshown::findsTrackedChangesAndHiddenText()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, trackedChanges);
    QFETCH(bool, hiddenText);
    QTextDocument doc;
    platform::rtf::read("{\\rtf1\\ansi\\deff0 " + body + "}", &doc);
    const platform::rtf::Unshown found = platform::rtf::unshownContent(doc);
    QCOMPARE(found.trackedChanges, trackedChanges);
    QCOMPARE(found.hiddenText, hiddenText);
    // A later read of a document without them leaves nothing of the earlier one.
    platform::rtf::read("{\\rtf1\\ansi\\deff0 Uno\\par}", &doc);
    QVERIFY(!platform::rtf::unshownContent(doc).any());
}

namespace {

// Groups opened one inside another and never closed, each holding a paragraph of its own word.
QByteArray unclosedGroups(int count)
{
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += "{\\b texto" + QByteArray::number(i) + " \\par ";
    return body;
}

// The words texto<first> to texto<last>, as the warning names them.
QString numberedWords(int first, int last)
{
    QStringList words;
    for (int i = first; i <= last; ++i)
        words << QStringLiteral("texto%1").arg(i);
    return words.join(u' ');
}

} // namespace

void TestRtfUnshown::namesEveryLostWord_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("lost"); // as the warning names them
    QTest::addColumn<bool>("whole"); // what the reading says

    QTest::newRow("nothing lost") << QByteArray("Uno {\\b dos}\\par") << QString() << true;
    QTest::newRow("blanks after the document's end") << QByteArray("Uno\\par}\r\n\r\n") << QString() << true;
    QTest::newRow("nesting deeper than 256 groups")
        << "Inicio " + QByteArray(300, '{') + "palabra profunda y escondida" + QByteArray(300, '}') + " Fin\\par"
        << QStringLiteral("palabra profunda y escondida") << false;
    // Its count taken for none, the picture's bytes are read as text: a brace among them ends the
    // picture, the next the document, and the paragraph after it is no longer part of it.
    QTest::newRow("a \\bin of a negative count")
        << QByteArray("Antes {\\pict\\pngblip\\picw30\\pich30\\bin-9 \x89PNG}\x01\x02\x03}\\par\n"
                      "\\pard Texto despu\\'e9s de la {\\i imagen}\\par\n")
        << QStringLiteral("Texto después de la imagen") << false;
    // The document's own group is the first; 255 more are kept.
    QTest::newRow("groups never closed") << unclosedGroups(270) << numberedWords(255, 269) << false;
    QTest::newRow("a thousand groups never closed")
        << unclosedGroups(1000) << numberedWords(255, 284) + QStringLiteral(" … y 715 palabras más") << false;
    // A group kept whole is kept once it closes: one the data ends inside is lost, each word named once.
    QTest::newRow("a note the data ends inside, nested too deep")
        << "Uno {\\footnote Nota al pie " + QByteArray(300, '{') + "profunda" << QStringLiteral("Nota al pie profunda")
        << false;
    QTest::newRow("a picture's data nested too deep") << "Uno " + QByteArray(260, '{')
            + "\\pict\\pngblip 89504e470d0a1a0a0000000d49484452 " + QByteArray(260, '}')
            + "\\par" << QString() << false;
}

// Text the reading cannot keep (nested deeper than groups are kept, after the brace that ends the
// document, in groups the data ends inside) is named word by word in the warning before a save, up to
// a sample of them, and the save is known to change the file; text kept is not named.
void TestRtfUnshown::namesEveryLostWord()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, lost);
    QFETCH(bool, whole);

    QTextDocument doc;
    QString error;
    QCOMPARE(platform::rtf::read("{\\rtf1\\ansi\\deff0 " + body + "}", &doc, &error), whole);
    QCOMPARE(error.isEmpty(), whole);
    const platform::rtf::Unshown found = platform::rtf::unshownContent(doc);
    QCOMPARE(found.lostWords, lost);
    QCOMPARE(found.any(), !lost.isEmpty());
    if (lost.isEmpty())
        return;
    QVERIFY(platform::rtf::changesOnSave(doc));
    const QString shown = doc.toPlainText();
    const QStringList words = lost.split(u' ');
    QVERIFY2(!shown.contains(words.first()) && !shown.contains(words.last()), qPrintable(shown.right(200)));
    // A later read of a document that loses nothing names nothing.
    platform::rtf::read("{\\rtf1\\ansi\\deff0 Uno\\par}", &doc);
    QVERIFY(!platform::rtf::unshownContent(doc).any());
}

QTEST_MAIN(TestRtfUnshown)
#include "tst_rtf_unshown.moc"
