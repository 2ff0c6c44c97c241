/*
 * Checks how report rows are ordered, first between single values and then in whole reports. Two
 * tests turn pairs of values into SortValue keys and compare them, one against a table of expected
 * signs and the other against a QCollator. The third stores rows in a temporary database and
 * renders them twice, from a query the report runs itself and from rows fetched beforehand, and
 * expects equal dumps. Its table gives no expected order: the two paths are held to each other,
 * and the first two tests fix what the order is.
 */
#include "platform/report/rowsort.h"
#include "tests/platform/report/tst_report.h"

#include <QCollator>

#include <cmath>
#include <limits>

using namespace reporttests;

namespace {

// Reduces a comparison result to -1, 0 or 1, so that the tests depend on its direction and not on
// its size: 7 gives 1 - 0 = 1, and -7 gives 0 - 1 = -1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

// "Núñez" with each ñ written as n and a combining tilde.
const QString DecomposedNunez = QStringLiteral("Nun") + QChar(0x0303) + QStringLiteral("ez");

} // namespace

// Each row holds two values and the sign expected from comparing left with right. Together the
// rows fix the order between kinds, which is Null, numbers, dates, texts, and then the order
// inside each kind. Rows need listing in one direction only, because the test also compares them
// swapped.
void TestReport::sortValuesCompare_data()
{
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<int>("expected");
    const QVariant null;
    // 2^53 is where a double stops holding each integer exactly: 2^53 + 1 has no double of its own
    // and rounds back to 2^53.
    const auto big = qlonglong(1) << 53;
    const double infinity = std::numeric_limits<double>::infinity();

    QTest::newRow("Null before any number") << null << QVariant(-1e300) << -1;
    QTest::newRow("Null equals Null") << null << null << 0;
    QTest::newRow("a number before the text that writes it") << QVariant(5) << QVariant(QStringLiteral("5")) << -1;
    // The kind decides before the content, so even a huge number comes before an empty text.
    QTest::newRow("a number before any text") << QVariant(1e300) << QVariant(QStringLiteral("")) << -1;
    QTest::newRow("a date after any number") << QVariant(QDate(2024, 1, 2)) << QVariant(infinity) << 1;
    QTest::newRow("a date before a text that looks like one")
        << QVariant(QDate(2024, 1, 2)) << QVariant(QStringLiteral("2023-01-01")) << -1;
    QTest::newRow("dates in order") << QVariant(QDate(2023, 12, 31)) << QVariant(QDate(2024, 1, 1)) << -1;
    // A date without a time stands for the start of its day, so 10:00 on that day comes after it.
    QTest::newRow("a moment after the start of its day")
        << QVariant(QDateTime(QDate(2024, 1, 2), QTime(10, 0))) << QVariant(QDate(2024, 1, 2)) << 1;
    QTest::newRow("negatives in order") << QVariant(-2.5) << QVariant(-1) << -1;
    QTest::newRow("a negative before 0") << QVariant(-1e-300) << QVariant(0) << -1;
    // The two zeros differ in their sign bit, so a key built from a double's bits has to bring
    // them together.
    QTest::newRow("-0 is 0") << QVariant(-0.0) << QVariant(qlonglong(0)) << 0;
    QTest::newRow("a fraction after its integer") << QVariant(1) << QVariant(1.5) << -1;
    QTest::newRow("a fraction before the next integer") << QVariant(1.5) << QVariant(qlonglong(2)) << -1;
    QTest::newRow("an integer equals the same real") << QVariant(qlonglong(3)) << QVariant(3.0) << 0;
    // 9007199254740992 and 9007199254740993 become the same double, so they compare equal although
    // the integers differ.
    QTest::newRow("big integers compare as reals") << QVariant(big) << QVariant(big + 1) << 0;
    QTest::newRow("big integers far apart") << QVariant(qlonglong(1e18)) << QVariant(9e17) << 1;
    QTest::newRow("big negatives") << QVariant(-big * 1000) << QVariant(-big) << -1;
    QTest::newRow("minus infinity first") << QVariant(-infinity) << QVariant(-1e308) << -1;
    QTest::newRow("true is 1") << QVariant(true) << QVariant(1) << 0;
    // False counts as the number 0, which is greater than -0.5, hence 1.
    QTest::newRow("false is 0") << QVariant(false) << QVariant(-0.5) << 1;
    QTest::newRow("empty text after Null") << QVariant(QStringLiteral("")) << null << 1;
    QTest::newRow("empty text before other texts")
        << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(" ")) << -1;
    QTest::newRow("a text before one it starts")
        << QVariant(QStringLiteral("Ana")) << QVariant(QStringLiteral("Ana María")) << -1;
    // The first three letters agree and the fourth place decides: the space in "Ana María" comes
    // before the "b" of "Anabel".
    QTest::newRow("a text after a shorter one it does not start")
        << QVariant(QStringLiteral("Anabel")) << QVariant(QStringLiteral("Ana María")) << 1;
    QTest::newRow("case ignored") << QVariant(QStringLiteral("GARCÍA")) << QVariant(QStringLiteral("garcía")) << 0;
    // Case is ignored but accents are not: with the same base letters, the text without the accent
    // comes first.
    QTest::newRow("accents count") << QVariant(QStringLiteral("garcia")) << QVariant(QStringLiteral("García")) << -1;
    // Here ñ is a letter of its own between n and o. Were it just an accented n, the second
    // letters would decide and "Ña" would come before "Nz".
    QTest::newRow("ñ after n") << QVariant(QStringLiteral("Nz")) << QVariant(QStringLiteral("Ña")) << -1;
    QTest::newRow("ñ before o") << QVariant(QStringLiteral("Ñz")) << QVariant(QStringLiteral("oa")) << -1;
    QTest::newRow("decomposed equals precomposed")
        << QVariant(DecomposedNunez) << QVariant(QStringLiteral("NUÑEZ")) << 0;
    // The bytes are the UTF-8 form of the text. They must be decoded before comparing, as "Á"
    // takes two bytes there and has to match "á".
    QTest::newRow("a blob reads as its text")
        << QVariant(QStringLiteral("Ávila").toUtf8()) << QVariant(QStringLiteral("ávila")) << 0;
}

void TestReport::sortValuesCompare()
{
    QFETCH(QVariant, left);
    QFETCH(QVariant, right);
    QFETCH(int, expected);
    QCOMPARE(sign(SortValue::of(left).compare(SortValue::of(right))), expected);
    // Swapping the sides must turn the sign round and leave 0 as it is. A sort needs this, or its
    // result would depend on which row it happened to compare first.
    QCOMPARE(sign(SortValue::of(right).compare(SortValue::of(left))), -expected);
}

void TestReport::sortKeysFollowTheLocaleCollation()
{
    // Texts order as the default locale's collator orders them, ignoring case.
    const QStringList texts {
        QStringLiteral(""),      QStringLiteral(" "),         QStringLiteral("-"),      QStringLiteral("0"),
        QStringLiteral("10"),    QStringLiteral("9"),         QStringLiteral("a"),      QStringLiteral("A"),
        QStringLiteral("á"),     QStringLiteral("ab"),        QStringLiteral("a b"),    QStringLiteral("a-b"),
        QStringLiteral("Ana"),   QStringLiteral("Ana María"), QStringLiteral("Anabel"), QStringLiteral("cañón"),
        QStringLiteral("canon"), QStringLiteral("Chávez"),    QStringLiteral("Cuenca"), QStringLiteral("Llull"),
        QStringLiteral("Luna"),  QStringLiteral("Núñez"),     DecomposedNunez,          QStringLiteral("Nunez"),
        QStringLiteral("Ñandú"), QStringLiteral("Oliva"),     QStringLiteral("Straße"), QStringLiteral("strasse"),
        QStringLiteral("Æsir"),  QStringLiteral("Zapata"),    QStringLiteral("ζ"),      QStringLiteral("日本")};
    // Built from the default locale, so the expected order follows the locale the tests run under.
    QCollator collator {QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Takes each pair in both directions and each text with itself, 32 x 32 = 1024 comparisons, so
    // an error in one direction or a text unequal to itself is also found.
    for (const QString& left : texts) {
        for (const QString& right : texts) {
            QVERIFY2(sign(SortValue::of(left).compare(SortValue::of(right))) == sign(collator.compare(left, right)),
                     qPrintable(left + QStringLiteral(" / ") + right));
        }
    }
}

// Each row gives the group values and the sort values of the stored records, paired by position,
// so both lists must have the same length. Most rows repeat one province, which puts the records
// in a single group and leaves their order to the surname.
void TestReport::queryRowsSortAsHeldRows_data()
{
    QTest::addColumn<QVariantList>("provinces");
    QTest::addColumn<QVariantList>("surnames");
    QTest::addColumn<bool>("descending");

    const QVariant null;
    const QVariant girona = QStringLiteral("Girona");
    const auto repeated = [](const QVariant& value, qsizetype count) {
        return QVariantList(count, value);
    };
    const auto big = qlonglong(1) << 53;
    QTest::newRow("accents and case") << repeated(girona, 9)
                                      << QVariantList {"Zapata", "álvarez", "Alvarez", "ALVAREZ", "Ávila",
                                                       "avila",  "Éboli",   "ebro",    "alvarez"}
                                      << false;
    QTest::newRow("ñ") << repeated(girona, 8)
                       << QVariantList {"Núñez", "Nuñez", "Nunez", "Nuño", "Nuno", "Ñandú", "Oliva", "Nz"} << false;
    QTest::newRow("empty and Null") << repeated(girona, 6) << QVariantList {"", null, "b", "", null, "a"} << false;
    // These go in as texts and not as numbers, so they are compared character by character: "10"
    // comes before "9", although 10 is the greater number.
    QTest::newRow("numbers stored as text")
        << repeated(girona, 7) << QVariantList {"10", "9", "1", "100", "09", "2.5", "-3"} << false;
    QTest::newRow("numbers among texts and Null")
        << repeated(girona, 8) << QVariantList {10, 9.5, "5", 1, null, -3, 2.5, 10.0} << false;
    QTest::newRow("negatives, 0, -0 and fractions")
        << repeated(girona, 9) << QVariantList {0, -0.0, -1.5, 2, -1, 0.25, qlonglong(0), -0.0, -1e-9} << false;
    // Integers past a double's precision compare as the doubles they round to.
    QTest::newRow("big integers") << repeated(girona, 6)
                                  << QVariantList {big + 1, big, -big - 1, double(big), qlonglong(1), -big} << false;
    QTest::newRow("a text before one it starts")
        << repeated(girona, 6) << QVariantList {"Ana María", "Anabel", "Ana", "An", "ana", "Ana "} << false;
    // Ignoring case there are two keys here, "perez" with four rows and "pérez" with two. Inside
    // each, the rows must stay as the query gave them: perez, PEREZ, Perez, perez, and then Pérez,
    // pérez.
    QTest::newRow("equal keys keep the query's order")
        << repeated(girona, 6) << QVariantList {"perez", "Pérez", "PEREZ", "Perez", "pérez", "perez"} << false;
    QTest::newRow("equal under the collation in other characters keep the query's order")
        << repeated(girona, 5) << QVariantList {"NUÑEZ", DecomposedNunez, "Núñez", "núñez", "Nunez"} << false;
    // By the order of the values, descending gives c, b, B, a, the empty text, 3 and the two
    // Nulls. "b" stays ahead of "B": reversing the direction must not reverse rows with equal
    // keys.
    QTest::newRow("descending: equal keys keep the query's order, Null last")
        << repeated(girona, 8) << QVariantList {"b", null, "B", "a", null, "", "c", 3} << true;
    // The provinces differ here, so they decide before the surnames. "lleida" and "Lleida" have
    // equal keys, and their rows then follow the surnames "a" and "c", against the order in which
    // they were stored.
    QTest::newRow("groups by collation, Null and empty first")
        << QVariantList {"lleida", "Girona", null, "Lleida", "", "girona", "Ávila", "avila", null}
        << QVariantList {"c", "b", "a", "a", "z", "a", "b", "a", "b"} << false;
    QTest::newRow("groups of texts equal under the collation in other characters")
        << QVariantList {"NÚÑEZ", "Nunez", DecomposedNunez, "núñez", "Núñez"} << QVariantList {"e", "d", "c", "b", "a"}
        << false;
}

// Stores the rows, reads them back along both paths and compares the rendered reports. Both
// reports read the same table through the same connection, so a difference comes from how the rows
// are sorted and not from how they were stored.
void TestReport::queryRowsSortAsHeldRows()
{
    QFETCH(QVariantList, provinces);
    QFETCH(QVariantList, surnames);
    QFETCH(bool, descending);
    Rows rows;
    // Besides its keys, each row carries a text with its own number, which tells apart rows whose
    // keys are equal.
    for (qsizetype i = 0; i < surnames.size(); ++i)
        rows.append(makeRow({{"Provincia_Cli", provinces.at(i)},
                             {"Ape_Cli", surnames.at(i)},
                             {"Municipio_Cli", QStringLiteral("fila %1").arg(i)}}));
    // Declared before the connection and so destroyed after it: the folder is removed once the
    // connection object is gone.
    QTemporaryDir folder;
    platform::db::Connection connection;
    storeRows(connection, folder.filePath(QStringLiteral("filas.db")), rows);
    Layout layout = fixture(QStringLiteral("groups.json"));
    // The direction is set on the first sort field alone. The layout must have one, as first() on
    // an empty list is not allowed.
    layout.sort.first().descending = descending;

    // Group field, then sort field, then the query's own order: as the rows held are sorted.
    Report streamed(layout);
    streamed.setFormatters(m_formatters);
    streamed.setDataQuery(connection, QStringLiteral("SELECT * FROM Filas"), {});
    Report held(layout);
    held.setFormatters(m_formatters);
    // The query runs here and has no ORDER BY, so the report gets rows in the table's order and
    // has to sort them itself.
    held.setDataSource(connection.query(QStringLiteral("SELECT * FROM Filas")));
    QCOMPARE(streamed.render().dump(), held.render().dump());
}
