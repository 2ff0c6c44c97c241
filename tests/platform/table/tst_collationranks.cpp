#include "platform/table/collationranks.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QTest>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;
using namespace platform::table;

// The ranks of a column's cells against Qt's own collation of the same texts, for the locales whose
// letters the weights cover and for texts only collation keys can order.
class TestCollationRanks : public QObject
{
    Q_OBJECT

private slots:
    void ranksAsQtCollates_data();
    void ranksAsQtCollates();
    void valuesRankByTheirShownTexts();
};

namespace {

QList<QByteArray> hardlyRepeatedTexts(int count)
{
    const QList<QByteArray> beginnings = {"Vivienda unifamiliar de ", "Reforma de local en ", "", "2024/"};
    const QList<QByteArray> pieces = {"a", "á", "A", "n", "ñ", "Ñ", " ", "-", "e", "é", "1", "0", "º", "o", "ü"};
    quint32 seed = 4321;
    const auto random = [&](int limit) {
        seed = seed * 1103515245 + 12345;
        return int((seed >> 8) % quint32(limit));
    };
    QList<QByteArray> texts;
    for (int i = 0; i < count; ++i) {
        if (i % 16 == 15) {
            const QByteArray before = texts.at(i - 1 - random(10));
            const int how = random(3);
            texts.append(how == 0 ? before : how == 1 ? before.toUpper() : QByteArray(before).replace("a", "á"));
            continue;
        }
        QByteArray text = beginnings.at(random(int(beginnings.size())));
        for (int j = random(6); j > 0; --j)
            text += pieces.at(random(int(pieces.size())));
        texts.append(text + QByteArray::number(random(100000)));
    }
    return texts;
}

} // namespace

void TestCollationRanks::ranksAsQtCollates_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QList<QByteArray>>("texts");

    const QLocale spanish(QLocale::Spanish, QLocale::Spain);

    // Texts that Spanish, case-insensitive collation tells apart or not in every way: accents
    // (only when the rest is equal), ñ, case, punctuation and spaces, digits, decomposed accents,
    // other scripts, ligatures, empty and invalid UTF-8.
    const QList<QByteArray> hard = {
        "",      "a",        "A",         "á",      "Á",      "a\xcc\x81", "ab",      "aB",     "ñ",     "n\xcc\x83",
        "Ñandú", "nandu",    "Nuñez",     "Núñez",  "nz",     "o",         "10",      "9",      "1 0",   "1-0",
        "1,0",   "-1",       " a",        "a ",     "_",      "%",         "'",       "\\",     "ch",    "cz",
        "ll",    "lz",       "æ",         "ae",     "ß",      "ss",        "ﬁ",       "fi",     "Ωμέγα", "ωμεγα",
        "日本",  "\xff\xfe", "García",    "GARCIA", "garcía", "Álvarez",   "Alvarez", "Alonso", "Peña",  "Pena",
        "Pé",    "Pe",       "e\xcc\x81", "é",      "\x01",   "\t",
    };
    QTest::newRow("texts hard to collate") << spanish << hard;

    // A long list makes its keys in slices: the ranks must not depend on the slice a text fell in.
    QList<QByteArray> longTexts;
    for (int i = 0; i < 50000; ++i)
        longTexts.append(hard.at(i % hard.size()) + ' ' + QByteArray::number(i % 997) + hard.at((i / 7) % hard.size()));
    QTest::newRow("fifty thousand texts, repeated") << spanish << longTexts;

    // So many distinct texts that their order is also sorted in slices and merged.
    QList<QByteArray> distinct;
    for (int i = 0; i < 200000; ++i)
        distinct.append(hard.at(i % hard.size()) + ' ' + QByteArray::number(i * 7919 % 200000));
    QTest::newRow("two hundred thousand distinct texts") << spanish << distinct;

    // Texts of the characters whose weights the list knows without collation keys: accents, case,
    // ñ, digits, empty, leading and trailing blanks, punctuation, the Latin-1 signs.
    const QList<QByteArray> usual = {
        "",
        " ",
        "  a",
        " a",
        "a",
        "A",
        "á",
        "Á",
        "à",
        "ä",
        "â",
        "ã",
        "å",
        "ab",
        "aB",
        "áb",
        "abc",
        "n",
        "ñ",
        "Ñ",
        "nz",
        "ña",
        "Nuñez",
        "Núñez",
        "NUÑEZ",
        "Nunez",
        "o",
        "º",
        "ª",
        "1º",
        "1o",
        "0",
        "9",
        "10",
        "1 0",
        "1-0",
        "1,0",
        "1.0",
        "1/0",
        "-1",
        "a ",
        "a-b",
        "a b",
        "ab ",
        "_",
        "%",
        "'",
        "\\",
        "\"",
        "¿Qué?",
        "¡Sí!",
        "«a»",
        "·",
        "°",
        "ç",
        "Ç",
        "c",
        "cz",
        "ch",
        "ll",
        "lz",
        "ü",
        "u",
        "ú",
        "ÿ",
        "ý",
        "y",
        "García",
        "GARCIA",
        "garcía",
        "Garcia",
        "Álvarez",
        "Alvarez",
        "Alonso",
        "Peña",
        "Pena",
        "Pé",
        "Pe",
        "Pè",
        "pê",
        "Plaza 12",
        "Plaza 2",
        "plaza 2",
        "Plaza de España 1",
        "Plaza de Espana 1",
        "C/ Mayor, 3",
        "C/ Mayor 3",
        "2024/06/30",
        "30/06/2024",
        "2024-06-30",
        "~",
        "`",
        "^",
        "|",
        "{",
        "}",
        "@",
        "#",
        "$",
        "&",
        "*",
        "+",
        "=",
        "<",
        ">",
        ";",
        ":",
    };
    QTest::newRow("usual Spanish texts") << spanish << usual;

    // Many texts of those characters, built to share long beginnings and to differ late, often by
    // an accent or case only.
    QList<QByteArray> mixed;
    const QList<QByteArray> pieces
        = {"a", "á", "A", "Á", "n", "ñ", "Ñ", " ", "-", "e", "é", "1", "0", "º", "o", "ü", "u"};
    quint32 seed = 12345;
    const auto random = [&](int limit) {
        seed = seed * 1103515245 + 12345;
        return int((seed >> 16) % quint32(limit));
    };
    for (int i = 0; i < 60000; ++i) {
        QByteArray text = i % 2 ? "Vivienda unifamiliar de " : "";
        const int letters = random(14);
        for (int j = 0; j < letters; ++j)
            text += pieces.at(random(int(pieces.size())));
        mixed.append(text);
    }
    QTest::newRow("sixty thousand texts of the usual characters") << spanish << mixed;

    // Long columns whose texts hardly repeat (descriptions, file numbers) are ranked row by row;
    // some texts still repeat, or differ from another only by case or accents.
    const QList<QByteArray> hardlyRepeated = hardlyRepeatedTexts(40000);
    QTest::newRow("a long column of usual texts hardly repeated") << spanish << hardlyRepeated;
    QList<QByteArray> otherScript = hardlyRepeated;
    otherScript[23456] = "Ἀθῆναι, 東京";
    QTest::newRow("one text of another script among forty thousand") << spanish << otherScript;
    QList<QByteArray> nullsAndEmpty = hardlyRepeated;
    for (int i = 7; i < nullsAndEmpty.size(); i += 97)
        nullsAndEmpty[i] = i % 2 ? QByteArray() : QByteArray("");
    QTest::newRow("Null and empty texts among forty thousand") << spanish << nullsAndEmpty;

    // Other locales read their own weights off their collator: Swedish å, ä and ö as letters after
    // z, German ä as an a with an accent, English with no letter of its own past z.
    for (const QLocale& locale :
         {QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::German, QLocale::Germany),
          QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const QByteArray name = locale.name().toLatin1();
        QTest::newRow(name + ": texts hard to collate") << locale << hard;
        QTest::newRow(name + ": usual texts") << locale << usual;
        QTest::newRow(name + ": sixty thousand texts of the usual characters") << locale << mixed;
    }
}

void TestCollationRanks::ranksAsQtCollates()
{
    QFETCH(QLocale, locale);
    QFETCH(QList<QByteArray>, texts);

    // A null text stands for a Null cell, which collates as the empty text.
    PackedRows rows(2);
    for (int i = 0; i < texts.size(); ++i) {
        rows.startRow();
        rows.appendInteger(i);
        if (texts.at(i).isNull())
            rows.appendNull();
        else
            rows.appendText(texts.at(i));
    }
    const CollationOrder order(locale, [](const Value&) { return QString(); });
    const Ranks ranks = collationRanks(rows, 1, order);

    // In the order of Qt's collation keys, the ranks rise exactly where the keys do.
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::vector<QCollatorSortKey> keys;
    for (const QByteArray& text : texts)
        keys.push_back(collator.sortKey(QString::fromUtf8(text)));
    std::vector<int> inOrder(size_t(texts.size()));
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    for (size_t i = 1; i < inOrder.size(); ++i) {
        const int before = inOrder[i - 1];
        const int current = inOrder[i];
        const bool equal = keys[size_t(before)].compare(keys[size_t(current)]) == 0;
        const int rise = ranks.ofRow[size_t(current)] - ranks.ofRow[size_t(before)];
        if (equal ? rise != 0 : rise != 1)
            QFAIL(qPrintable(u"«%1» / «%2»: ranks %3 and %4"_s
                                 .arg(QString::fromUtf8(texts.at(before)), QString::fromUtf8(texts.at(current)))
                                 .arg(ranks.ofRow[size_t(before)])
                                 .arg(ranks.ofRow[size_t(current)])));
    }
    QCOMPARE(ranks.count, inOrder.empty() ? 0 : ranks.ofRow[size_t(inOrder.back())] + 1);
    QCOMPARE(ranks.ofRow[size_t(inOrder.front())], 0);
}

void TestCollationRanks::valuesRankByTheirShownTexts()
{
    // Whole numbers rank by their digits, "10" before "9"; a date by the text its owner shows
    // (day first here), a Null cell as the empty text; a cell the rows do not have is one rank.
    PackedRows rows(2);
    const QList<Value> values
        = {Value(qint64(9)), Value(qint64(10)), Value(QDate(2024, 1, 31)), Value(QDate(2023, 12, 1)),
           Value(),          Value(u"09"_s),    Value(qint64(-1))};
    for (const Value& value : values) {
        rows.startRow();
        rows.appendInteger(0);
        rows.appendValue(value);
    }
    const CollationOrder order(QLocale(QLocale::Spanish, QLocale::Spain), [](const Value& value) {
        const QDate* date = std::get_if<QDate>(&value);
        return date ? date->toString(u"dd/MM/yyyy") : u"never asked"_s;
    });
    const Ranks ranks = collationRanks(rows, 1, order);
    // Null, "-1", "01/12/2023", "09", "10", "31/01/2024", "9".
    QCOMPARE(ranks.ofRow, (std::vector<int> {6, 4, 5, 2, 0, 3, 1}));
    QCOMPARE(ranks.count, 7);

    const Ranks past = collationRanks(rows, 2, order);
    QCOMPARE(past.ofRow, std::vector<int>(values.size(), 0));
    QCOMPARE(past.count, 1);
}

QTEST_GUILESS_MAIN(TestCollationRanks)
#include "tst_collationranks.moc"
