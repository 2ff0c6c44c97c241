/*
 * Holds platform::Collator to the order QCollator gives, both in direct comparison and through
 * sort keys. Each row of ordersAsQCollator_data names a locale, two texts and the expected sign;
 * the test first checks that sign against a QCollator from qtCollator, then against compare in
 * both directions, then against the bytes of the two keys. keyOf supplies the buffer writeSortKey
 * asks for and records each room requested, which lets the last test watch a long key being
 * written a second time.
 */
#include "platform/core/collator.h"

#include <QCollator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

int sign(int value)
{
    // Comparisons promise only a sign, not a size, so results are reduced before they are matched:
    // 5 gives 1 - 0 = 1, -3 gives 0 - 1 = -1, and 0 stays 0.
    return (value > 0) - (value < 0);
}

// The sort key of text, with the rooms the collator asked for.
struct WrittenKey
{
    QByteArray bytes;
    QList<qsizetype> rooms;
};

WrittenKey keyOf(const platform::Collator& collator, QStringView text)
{
    WrittenKey key;
    // The pointer is taken after the resize, because growing the array may move its bytes.
    const qsizetype length = collator.writeSortKey(text, [&](qsizetype room) {
        key.rooms.append(room);
        key.bytes.resize(room);
        return key.bytes.data();
    });
    // The room may be larger than the key, so the array is cut to the length returned.
    key.bytes.resize(length);
    return key;
}

// A QCollator with the attributes platform::Collator gives its collator.
QCollator qtCollator(const QLocale& locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

const QLocale spanish(QLocale::Spanish, QLocale::Spain);

} // namespace

class TestCollator : public QObject
{
    Q_OBJECT

private slots:
    void ordersAsQCollator_data();
    void ordersAsQCollator();
    void longKeyWrittenAgainIntoTheRoomItNeeds();
};

void TestCollator::ordersAsQCollator_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    // Accents count only between texts otherwise equal.
    QTest::newRow("accent after the plain letter") << spanish << u"camion"_s << u"camión"_s << -1;
    // With accents set aside, the fifth letters decide: r comes before s, whatever the á earlier
    // on.
    QTest::newRow("accent weaker than a later letter") << spanish << u"cámara"_s << u"camas"_s << -1;
    QTest::newRow("accented capital") << spanish << u"ÁRBOL"_s << u"árbol"_s << 0;
    // Case does not count.
    QTest::newRow("case ignored") << spanish << u"Madrid"_s << u"madrid"_s << 0;
    QTest::newRow("capital after small") << spanish << u"Zaragoza"_s << u"ávila"_s << 1;
    // ñ is a letter of its own after n, however it is written.
    QTest::newRow("ñ after n") << spanish << u"peña"_s << u"penz"_s << 1;
    QTest::newRow("ñ before o") << spanish << u"peña"_s << u"peor"_s << -1;
    // n followed by the combining tilde U+0303 is two code units against one for ñ, yet must
    // compare equal.
    QTest::newRow("ñ decomposed equals composed") << spanish << u"pen\u0303a"_s << u"peña"_s << 0;
    QTest::newRow("Ñ decomposed equals ñ") << spanish << u"PEN\u0303A"_s << u"peña"_s << 0;
    QTest::newRow("ñ decomposed after n") << spanish << u"pen\u0303a"_s << u"penz"_s << 1;
    // Punctuation and spaces are not ignored, and digits are characters.
    QTest::newRow("hyphen counts") << spanish << u"co-op"_s << u"coop"_s << -1;
    QTest::newRow("space counts") << spanish << u"a b"_s << u"ab"_s << -1;
    QTest::newRow("question marks count") << spanish << u"¿qué?"_s << u"que"_s << -1;
    // Numeric mode is off, so 1 against 9 decides and "10" comes first.
    QTest::newRow("digits as characters") << spanish << u"10"_s << u"9"_s << -1;
    QTest::newRow("digits before letters") << spanish << u"9"_s << u"a"_s << -1;
    // A long text's key outgrows the first room.
    QTest::newRow("long texts differing at the end")
        << spanish << QString(300, QChar(0x4E00)) + u'a' << QString(300, QChar(0x4E00)) + u'b' << -1;
    // The shorter text is a prefix of the other, so its key must end in a way that sorts first.
    QTest::newRow("long text and its start")
        << spanish << QString(300, QChar(0x4E00)) << QString(300, QChar(0x4E00)) + u'a' << -1;
    QTest::newRow("empty texts") << spanish << QString() << QString() << 0;
    QTest::newRow("empty text first") << spanish << QString() << u"a"_s << -1;
    QTest::newRow("empty text before punctuation") << spanish << QString() << u"-"_s << -1;
    // The locale's own order: in Swedish ö comes after z.
    QTest::newRow("another locale's order") << QLocale(QLocale::Swedish, QLocale::Sweden) << u"öl"_s << u"zon"_s << 1;
}

void TestCollator::ordersAsQCollator()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);

    const platform::Collator collator(locale);
    QVERIFY(collator.isValid());
    QCOMPARE(collator.failure(), platform::Collator::Failure::None);

    // Checking QCollator first shows whether a failing row has a wrong expectation or a wrong
    // collator.
    QCOMPARE(sign(qtCollator(locale).compare(a, b)), expected);
    QCOMPARE(sign(collator.compare(a, b)), expected);
    QCOMPARE(sign(collator.compare(b, a)), -expected);

    const QByteArray keyA = keyOf(collator, a).bytes;
    const QByteArray keyB = keyOf(collator, b).bytes;
    QCOMPARE(sign(keyA.compare(keyB)), expected);
    // Each key is whole: it holds one zero, the one that ends it.
    for (const QByteArray& key : {keyA, keyB}) {
        // Without this check an empty key would pass the next one: indexOf would give -1, and so
        // would size() - 1.
        QVERIFY(!key.isEmpty());
        QCOMPARE(key.indexOf('\0'), key.size() - 1);
    }
}

void TestCollator::longKeyWrittenAgainIntoTheRoomItNeeds()
{
    const platform::Collator collator(spanish);
    const QString text = QString(300, QChar(0x4E00)) + u"ñandú"_s;

    const WrittenKey key = keyOf(collator, text);

    // Two requests mean the first room was too small. The second must be exactly the key's length
    // with its closing zero, since keyOf has already cut the bytes to the length returned.
    QCOMPARE(key.rooms.size(), 2);
    QCOMPARE(key.rooms.last(), key.bytes.size());
    QCOMPARE(key.bytes.indexOf('\0'), key.bytes.size() - 1);
}

QTEST_GUILESS_MAIN(TestCollator)
#include "tst_collator.moc"
