#include "platform/table/packedrows.h"

#include <QTest>

#include <limits>
#include <utility>

using namespace Qt::StringLiterals;
using platform::table::PackedRows;
using platform::table::Value;

Q_DECLARE_METATYPE(Value)

// Typed rows written in place into shared buffers: every value comes back as written, however far
// into the buffers it lies, after the rows are squeezed, grown again, reordered or appended to
// another table.
class TestPackedRows : public QObject
{
    Q_OBJECT

private slots:
    void valuesComeBackTyped_data();
    void valuesComeBackTyped();
    void rowsWrittenAfterSqueezeKeepGrowing();
    void appendedRowsKeepValuesFlagsAndOrder();
    void repeatedTextsAreStoredOnce();
    void textsPastWhereAWordPoints();
};

namespace {

// A row written in place: a whole number, then texts.
void writeRow(PackedRows& rows, qint64 key, const QList<QByteArray>& texts)
{
    rows.startRow();
    rows.appendInteger(key);
    for (const QByteArray& text : texts)
        rows.appendText(text);
}

QString textAt(const PackedRows& rows, int position, int cell)
{
    const Value value = rows.value(position, cell);
    const QString* text = std::get_if<QString>(&value);
    return text ? *text : u"<no text>"_s;
}

} // namespace

void TestPackedRows::valuesComeBackTyped_data()
{
    QTest::addColumn<Value>("value");

    QTest::newRow("Null") << Value();
    QTest::newRow("small number") << Value(qint64(1234));
    QTest::newRow("negative number") << Value(qint64(-5));
    // Past the 29 bits a word holds in place: kept apart, and still whole.
    QTest::newRow("whole number past 29 bits") << Value(qint64(1) << 28);
    QTest::newRow("negative whole number past 29 bits") << Value(-(qint64(1) << 28) - 1);
    QTest::newRow("largest whole number") << Value(std::numeric_limits<qint64>::max());
    QTest::newRow("smallest whole number") << Value(std::numeric_limits<qint64>::min());
    QTest::newRow("real number") << Value(1.5);
    QTest::newRow("date") << Value(QDate(2008, 3, 5));
    QTest::newRow("date of a year before 1000") << Value(QDate(3, 8, 20));
    // A day before the first Julian day, or past what 29 bits count: kept apart.
    QTest::newRow("date before the Julian days") << Value(QDate(-4800, 1, 1));
    QTest::newRow("date past 29 bits of days") << Value(QDate(1500000, 1, 1));
    QTest::newRow("text") << Value(u"Ávila"_s);
    QTest::newRow("empty text") << Value(QString(u""_s));
    // A long text's length takes several bytes before it.
    QTest::newRow("text of 16 MB") << Value(QString(16 * 1024 * 1024 + 3, u'x'));
}

void TestPackedRows::valuesComeBackTyped()
{
    QFETCH(Value, value);

    PackedRows rows(3);
    rows.startRow();
    rows.appendInteger(7);
    rows.appendValue(value);
    rows.appendText("after");
    // Rows that hold a text, a real, a large number and a long text before this one: appended after
    // them, the row's words point at its own values.
    PackedRows first(3);
    first.startRow();
    for (const Value& before : {Value(qint64(1)), Value(u"before"_s), Value(2.25)})
        first.appendValue(before);
    first.startRow();
    for (const Value& before :
         {Value(qint64(2)), Value(std::numeric_limits<qint64>::min()), Value(QString(16 * 1024 * 1024, u'y'))})
        first.appendValue(before);
    first.append(rows);

    for (const auto& [table, position] : {std::pair {&rows, 0}, std::pair {&first, 2}}) {
        QCOMPARE(table->value(position, 1), value);
        QCOMPARE(table->value(position, 0), Value(qint64(7)));
        QCOMPARE(table->value(position, 2), Value(u"after"_s));
        // A cell past the row's is Null.
        QCOMPARE(table->value(position, 3), Value());
        QCOMPARE(table->identity(table->stored(position), 1).isText, std::holds_alternative<QString>(value));
    }
    QCOMPARE(first.value(0, 2), Value(2.25));
    QCOMPARE(first.value(1, 1), Value(std::numeric_limits<qint64>::min()));
    // An empty text is no Null.
    QCOMPARE(first.value(2, 1).index(), value.index());
}

void TestPackedRows::rowsWrittenAfterSqueezeKeepGrowing()
{
    // Room reserved for far more rows, rows written, room given back.
    PackedRows rows(3);
    rows.reserveRoom();
    writeRow(rows, 1, {"Ávila", ""});
    writeRow(rows, 2, {"", "end"});
    rows.squeeze();
    QCOMPARE(rows.count(), 2);
    QCOMPARE(textAt(rows, 1, 2), u"end"_s);

    // Rows added afterwards, one inserted at the front with its flag set; the buffers grow from
    // their squeezed size many times over.
    for (int i = 0; i < 20000; ++i)
        writeRow(rows, i + 3, {u"Núñez %1"_s.arg(i).toUtf8(), QByteArray()});
    rows.startRowAt(0);
    rows.appendInteger(0);
    rows.appendText("first");
    rows.appendDate(QDate(2024, 6, 30));
    rows.setFlagged(0, true);

    QCOMPARE(rows.count(), 20003);
    QCOMPARE(rows.storedCount(), 20003);
    QCOMPARE(rows.value(0, 2), Value(QDate(2024, 6, 30)));
    QVERIFY(rows.flagged(0));
    QVERIFY(!rows.flagged(1));
    QCOMPARE(rows.stored(0), 20002);
    QCOMPARE(rows.value(2, 0), Value(qint64(2)));
    QCOMPARE(textAt(rows, 20002, 1), u"Núñez 19999"_s);

    // Reordered, each row keeps its stored index, its values and its flag.
    rows.reorder({2, 0, 1});
    QCOMPARE(rows.value(0, 0), Value(qint64(2)));
    QVERIFY(rows.flagged(1));
    QCOMPARE(rows.stored(1), 20002);
    QCOMPARE(rows.storedValue(20002, 1), Value(u"first"_s));
}

void TestPackedRows::appendedRowsKeepValuesFlagsAndOrder()
{
    PackedRows first(3);
    writeRow(first, 1, {"one", "1"});
    PackedRows others(3);
    for (const int key : {2, 3, 4, 5})
        writeRow(others, key, {"text " + QByteArray::number(key), "old"});
    others.setFlagged(2, true);
    // A removed row leaves its cells stored: the appended rows are only those the other table shows.
    others.remove(1);
    others.reorder({2, 0, 1});

    first.append(others);
    first.append(others);
    QCOMPARE(first.count(), 7);
    const QList<qint64> expected = {1, 5, 2, 4, 5, 2, 4};
    for (int i = 0; i < first.count(); ++i)
        QCOMPARE(first.value(i, 0), Value(expected.at(i)));
    QCOMPARE(textAt(first, 0, 1), u"one"_s);
    QCOMPARE(textAt(first, 3, 1), u"text 4"_s);
    QCOMPARE(textAt(first, 6, 2), u"old"_s);
    QVERIFY(first.flagged(3));
    QVERIFY(first.flagged(6));
    QVERIFY(!first.flagged(1));
    // The rows appended are copies: the other table is unchanged.
    QCOMPARE(others.count(), 3);
    QCOMPARE(textAt(others, 2, 1), u"text 4"_s);
}

void TestPackedRows::repeatedTextsAreStoredOnce()
{
    // Columns of towns that repeat, descriptions that never do, and a column that repeats its texts
    // only after many distinct ones. Texts equal in two columns stay apart from each other.
    const QList<QByteArray> towns = {"Ávila", "León", "", "Valladolid", "León "};
    const auto texts = [&](int i) {
        return QList<QByteArray> {towns.at(i % towns.size()), "Vivienda " + QByteArray::number(i),
                                  i < 6000 ? QByteArray::number(i) : QByteArray::number(i % 3),
                                  towns.at((i / 2) % towns.size())};
    };
    constexpr int Rows = 30000;
    PackedRows rows(5);
    rows.reserveRoom();
    for (int i = 0; i < Rows; ++i)
        writeRow(rows, i, texts(i));
    rows.squeeze();
    // More rows after the squeeze, and the rows of another table appended.
    for (int i = Rows; i < Rows + 10; ++i)
        writeRow(rows, i, texts(i));
    PackedRows others(5);
    for (int i = Rows + 10; i < Rows + 20; ++i)
        writeRow(others, i, texts(i));
    rows.append(others);

    QCOMPARE(rows.count(), Rows + 20);
    for (int i = 0; i < rows.count(); ++i) {
        const QList<QByteArray> expected = texts(i);
        for (int cell = 1; cell < 5; ++cell) {
            if (textAt(rows, i, cell) != QString::fromUtf8(expected.at(cell - 1)))
                QFAIL(qPrintable(u"row %1, cell %2: «%3»"_s.arg(i).arg(cell).arg(textAt(rows, i, cell))));
        }
    }
    // The towns are stored once: their words name the same bytes; different texts never share one.
    QCOMPARE(rows.identity(5, 1).word, rows.identity(Rows - 5, 1).word);
    QCOMPARE(rows.identity(10, 4).word, rows.identity(Rows - 10, 4).word);
    QVERIFY(rows.identity(1, 1).word != rows.identity(4, 1).word);
}

void TestPackedRows::textsPastWhereAWordPoints()
{
    // A word points 512 MB into the texts at most: texts written further, or moved further by
    // appending the rows of another table, are found by their stretch.
    QByteArray block(32 * 1024 * 1024, 'x');
    PackedRows rows(2);
    for (int i = 0; i < 17; ++i) {
        // Each text its own, so that none is stored once for two rows.
        block[0] = char('a' + i);
        writeRow(rows, i, {block});
    }
    writeRow(rows, 17, {"Ávila"});
    writeRow(rows, 18, {""});
    PackedRows others(2);
    writeRow(others, 19, {"León"});
    writeRow(others, 20, {"Ávila"});
    rows.append(others);

    QCOMPARE(rows.count(), 21);
    QCOMPARE(textAt(rows, 16, 1), QString::fromLatin1(block));
    QCOMPARE(textAt(rows, 17, 1), u"Ávila"_s);
    QCOMPARE(textAt(rows, 18, 1), QString());
    QCOMPARE(textAt(rows, 19, 1), u"León"_s);
    QCOMPARE(rows.identity(rows.stored(20), 1).text, QByteArrayView("Ávila"));
    QCOMPARE(rows.value(20, 0), Value(qint64(20)));
}

QTEST_GUILESS_MAIN(TestPackedRows)
#include "tst_packedrows.moc"
