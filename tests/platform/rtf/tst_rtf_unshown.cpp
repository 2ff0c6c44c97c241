#include "platform/rtf/rtf.h"

#include <QTest>
#include <QTextDocument>

// What a document read holds that the editor does not show as it is: tracked changes and hidden
// text, and nothing else taken for them.
class TestRtfUnshown : public QObject
{
    Q_OBJECT

private slots:
    void findsTrackedChangesAndHiddenText_data();
    void findsTrackedChangesAndHiddenText();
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

QTEST_MAIN(TestRtfUnshown)
#include "tst_rtf_unshown.moc"
