/*
 * Checks the Spanish text handling a connection adds to SQL: UCASE, LIKE, the NOCASE_ES collation
 * and sort keys written by a registered callback. Each test opens its own Connection on
 * m_database, runs a statement and compares what comes back, so the functions are reached only
 * through SQL. The tables share one rule: case and accents are folded away, but ñ stays a letter
 * of its own between n and o. The sort key tests register a callback under the name CLAVE before
 * the first statement that uses it.
 */
#include "tests/platform/db/tst_db.h"

#include <QtEndian>

#include <algorithm>

using namespace dbtests;

void TestPlatformDb::ucase_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("ñ") << QVariant(QStringLiteral("muñoz")) << QVariant(QStringLiteral("MUÑOZ"));
    QTest::newRow("accent") << QVariant(QStringLiteral("josé")) << QVariant(QStringLiteral("JOSÉ"));
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
    // An invalid QVariant is bound as SQL Null and must come back invalid, distinct from the empty
    // text of the row above.
    QTest::newRow("Null stays Null") << QVariant() << QVariant();
}

void TestPlatformDb::ucase()
{
    QFETCH(QVariant, text);
    QFETCH(QVariant, expected);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    const Rows rows = connection.query(QStringLiteral("SELECT UCASE(:Texto) AS r"), {{QStringLiteral(":Texto"), text}});
    QCOMPARE(rows.first().value(QStringLiteral("r")), expected);
}

void TestPlatformDb::like_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QVariant>("pattern");
    QTest::addColumn<QString>("escape");
    QTest::addColumn<QVariant>("expected"); // 1, 0 or Null

    // Expected results are QVariants, not bools, because LIKE has a third outcome: an invalid
    // QVariant stands for Null.
    const QVariant yes(qlonglong(1));
    const QVariant no(qlonglong(0));
    // Rows that leave out the escape get a null QString, which like() takes as "no ESCAPE clause".
    auto row = [](const char* name, const QVariant& text, const QVariant& pattern, const QVariant& expected,
                  const QString& escape = QString()) {
        QTest::newRow(name) << text << pattern << escape << expected;
    };
    const auto s = [](const char16_t* text) {
        return QVariant(QString::fromUtf16(text));
    };

    row("ñ against Ñ", s(u"muñoz"), s(u"MUÑ%"), yes);
    row("accent in the pattern", s(u"jose"), s(u"JOSÉ"), yes);
    row("accent in the text", s(u"José"), s(u"jose"), yes);
    // é folds to e, but ñ does not fold to n: this row and the next check both directions, so a
    // fold that strips every mark would fail here.
    row("ñ is not n", s(u"nuñez"), s(u"nunez"), no);
    row("n is not ñ", s(u"nunez"), s(u"NUÑEZ"), no);
    row("ñ without regard to case", s(u"NUÑEZ"), s(u"nuñez"), yes);
    // The text holds six code units (n followed by U+0303) and the pattern five letters; they
    // match only if the pair is treated as one ñ.
    row("ñ written as n and a combining tilde", s(u"mun\u0303oz"), s(u"MUÑOZ"), yes);
    row("underscore is one character", s(u"Ángel"), s(u"_NGEL"), yes);
    row("underscore needs a character", s(u"ngel"), s(u"_ngel"), no);
    row("percent on both sides", s(u"Canción de cuna"), s(u"%CION%"), yes);
    row("no match", s(u"Pérez"), s(u"%lopez%"), no);
    // The first "ab" is followed by c, not d, so the match must go back and let % take more:
    // starts 0 and 3 fail, start 6 gives "abd".
    row("percent needs backtracking", s(u"abcabcabd"), s(u"%abd"), yes);
    // The pattern asks for four a's and the text has three. Each % may match nothing, so only the
    // count of letters decides.
    row("more in the pattern than the text", s(u"aaa"), s(u"%a%a%a%a%"), no);
    row("percent matches empty text", s(u""), s(u"%"), yes);
    // The integer is compared through its text form, "123", so 12% matches it.
    row("number as text", QVariant(123), s(u"12%"), yes);
    // The escape character makes the % after it literal: 100!% accepts "100%" and, in the next
    // row, rejects "1000", which a plain 100% would accept.
    row("escaped percent", s(u"100%"), s(u"100!%"), yes, QStringLiteral("!"));
    row("escaped percent is literal", s(u"1000"), s(u"100!%"), no, QStringLiteral("!"));
    row("escaped underscore", s(u"a_b"), s(u"a!_b"), yes, QStringLiteral("!"));
    row("escaped underscore is literal", s(u"axb"), s(u"a!_b"), no, QStringLiteral("!"));
    // Null on either side gives Null rather than 0, even against %, which matches any text.
    row("Null text", QVariant(), s(u"%"), QVariant());
    row("Null pattern", s(u"x"), QVariant(), QVariant());
}

void TestPlatformDb::like()
{
    QFETCH(QVariant, text);
    QFETCH(QVariant, pattern);
    QFETCH(QString, escape);
    QFETCH(QVariant, expected);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    Params params {{QStringLiteral(":Texto"), text}, {QStringLiteral(":Patron"), pattern}};
    QString sql = QStringLiteral("SELECT :Texto LIKE :Patron AS r");
    // :Escape is added to the parameters only together with the clause that names it, so statement
    // and parameter list stay in step.
    if (!escape.isEmpty()) {
        sql = QStringLiteral("SELECT :Texto LIKE :Patron ESCAPE :Escape AS r");
        params.append({QStringLiteral(":Escape"), escape});
    }
    QCOMPARE(connection.query(sql, params).first().value(QStringLiteral("r")), expected);
    // NOT LIKE must give the complement, 1 for 0 and 0 for 1. Null rows are left out: NOT of Null
    // is still Null, and toLongLong() would turn it into 0 and make the subtraction expect 1.
    if (expected.isValid()) {
        // replace() changes the string it is called on, hence the copy. The spaces around LIKE
        // limit the change to the operator.
        const QString notLike = QString(sql).replace(QStringLiteral(" LIKE "), QStringLiteral(" NOT LIKE "));
        QCOMPARE(connection.query(notLike, params).first().value(QStringLiteral("r")).toLongLong(),
                 1 - expected.toLongLong());
    }
}

void TestPlatformDb::searchAndOrderLikeSpanishLists()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    // The database comes with customers of its own; they are removed so that the lists below hold
    // just the names inserted here.
    connection.execute(QStringLiteral("DELETE FROM CLIENTES"));
    // The names go in out of order, so a list in insertion order cannot pass. Nuñez goes in before
    // nunez, yet must come out after it.
    const QStringList shuffled {"Zamora", "ñu",     "Nuñez", "nunez", "Ávila", "avellano",
                                "Olmo",   "Murcia", "Muñoz", "éxito", "Eva"};
    for (const QString& name : shuffled)
        connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES (:Nombre)"),
                           {{QStringLiteral(":Nombre"), name}});

    auto select = [&](const QString& sql, const Params& params = {}) {
        QStringList result;
        const Rows rows = connection.query(sql, params);
        for (const Row& row : rows)
            result.append(row.text(QStringLiteral("Nombre")));
        return result;
    };
    // Accents do not move a name (avellano, Ávila: e before i), while ñ sorts after n: Nuñez
    // follows nunez, and ñu comes after both but before Olmo.
    QCOMPARE(select(QStringLiteral("SELECT Nombre FROM CLIENTES ORDER BY Nombre COLLATE NOCASE_ES")),
             QStringList(
                 {"avellano", "Ávila", "Eva", "éxito", "Muñoz", "Murcia", "nunez", "Nuñez", "ñu", "Olmo", "Zamora"}));
    QCOMPARE(select(QStringLiteral("SELECT Nombre FROM CLIENTES ORDER BY Nombre COLLATE NOCASE_ES DESC")).first(),
             QStringLiteral("Zamora"));
    // One pattern against many rows: the folded pattern is reused from row to row.
    QCOMPARE(select(QStringLiteral("SELECT Nombre FROM CLIENTES WHERE Nombre LIKE :Patron "
                                   "ORDER BY Nombre COLLATE NOCASE_ES"),
                    {{QStringLiteral(":Patron"), QStringLiteral("%Ñ%")}}),
             QStringList({"Muñoz", "Nuñez", "ñu"}));
    // Here LIKE works on the result of another function. UCASE keeps the accent, giving ÁVILA, and
    // the folding in LIKE still lets A% match it; the order uses the name as stored.
    QCOMPARE(select(QStringLiteral("SELECT Nombre FROM CLIENTES WHERE UCASE(Nombre) LIKE :Patron "
                                   "ORDER BY Nombre COLLATE NOCASE_ES"),
                    {{QStringLiteral(":Patron"), QStringLiteral("A%")}}),
             QStringList({"avellano", "Ávila"}));
}

void TestPlatformDb::collationComparesLikeSpanishLists_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected");
    QTest::newRow("ASCII differing only in case") << QStringLiteral("garcia") << QStringLiteral("GARCIA") << 0;
    QTest::newRow("ASCII in order") << QStringLiteral("Garcia") << QStringLiteral("gonzalez") << -1;
    QTest::newRow("prefix first") << QStringLiteral("Ana") << QStringLiteral("ana maria") << -1;
    QTest::newRow("accent ignored after ASCII prefix") << QStringLiteral("avila") << QStringLiteral("Ávila") << 0;
    QTest::newRow("n before ñ") << QStringLiteral("nunez") << QStringLiteral("Nuñez") << -1;
    // The words part at the third letter, ñ against o, and ñ comes first, so the result is -1.
    QTest::newRow("ñ before o") << QStringLiteral("Muñoz") << QStringLiteral("Muoz") << -1;
    // The combining tilde is added as a QChar of its own, which keeps n and U+0303 as two code
    // units in the bound text.
    QTest::newRow("ñ decomposed equals precomposed")
        << QStringLiteral("nun") + QChar(0x0303) + QStringLiteral("ez") << QStringLiteral("NUÑEZ") << 0;
    QTest::newRow("shorter ASCII before accented tail") << QStringLiteral("Jose") << QStringLiteral("Josema") << -1;
    // One string ends where the other still has a mark with no letter of its own. The mark carries
    // no weight, so they are equal, not prefix and longer word.
    QTest::newRow("ended against a lone combining mark")
        << QStringLiteral("Jose") << QStringLiteral("Jose") + QChar(0x0301) << 0;
    // By code point Z (U+005A) comes before Ñ (U+00D1); the alphabet puts it after, so a
    // comparison of raw codes would give -1 here.
    QTest::newRow("Z after ñ") << QStringLiteral("Zoe") << QStringLiteral("Ñandú") << 1;
}

void TestPlatformDb::collationComparesLikeSpanishLists()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);
    Connection connection;
    connection.open(connectionStringFor(m_database));
    // SQL has no three-way comparison, so the sign is put together from two: equal gives 0, less
    // gives -1, the rest 1. Each comparison needs its own COLLATE, since the clause covers just
    // the operand it follows.
    const Rows rows = connection.query(
        QStringLiteral("SELECT CASE WHEN :L = :R COLLATE NOCASE_ES THEN 0 WHEN :L < :R COLLATE NOCASE_ES THEN -1 "
                       "ELSE 1 END AS Orden"),
        {{QStringLiteral(":L"), left}, {QStringLiteral(":R"), right}});
    QCOMPARE(rows.first().value(QStringLiteral("Orden")).toInt(), expected);
}

void TestPlatformDb::sortKeyWriterReadsTheValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("Null") << QVariant() << int(ColumnType::Null) << QByteArray();
    QTest::newRow("integer") << QVariant(qlonglong(-42)) << int(ColumnType::Integer) << QByteArray("-42");
    QTest::newRow("real") << QVariant(2.5) << int(ColumnType::Real) << QByteArray("2.5");
    QTest::newRow("text") << QVariant(QStringLiteral("Núñez")) << int(ColumnType::Text)
                          << QStringLiteral("Núñez").toUtf8();
    // Null and empty text both yield no bytes; the type alone tells them apart.
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << int(ColumnType::Text) << QByteArray();
    // The length is passed because the constructor would otherwise stop at the zero byte. The byte
    // must survive both the binding and the key.
    QTest::newRow("blob with a zero byte")
        << QVariant(QByteArray("a\0b", 3)) << int(ColumnType::Blob) << QByteArray("a\0b", 3);
}

void TestPlatformDb::sortKeyWriterReadsTheValue()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QByteArray, utf8);
    Connection connection;
    connection.open(connectionStringFor(m_database));
    // The key records what the writer saw: a digit for the type, the value as UTF-8, and for
    // numbers the value again through its typed reader. For -42 that is the digit for Integer
    // followed by "-42-42".
    connection.registerSortKey(QStringLiteral("CLAVE"), [](const ValueView& value, QByteArray& key) {
        key.append(char('0' + int(value.type())));
        key.append(value.utf8().toByteArray());
        if (value.type() == ColumnType::Integer)
            key.append(QByteArray::number(value.integer()));
        if (value.type() == ColumnType::Real)
            key.append(QByteArray::number(value.real()));
    });
    const Rows rows
        = connection.query(QStringLiteral("SELECT CLAVE(:Valor) AS Clave"), {{QStringLiteral(":Valor"), value}});
    // Rebuilds the same layout from the row: type digit, text, and the text a second time for the
    // two numeric types.
    QByteArray expected = char('0' + type) + utf8;
    if (type == int(ColumnType::Integer) || type == int(ColumnType::Real))
        expected += utf8;
    QCOMPARE(rows.first().value(QStringLiteral("Clave")).toByteArray(), expected);
}

void TestPlatformDb::sortKeysAreMadeOncePerRow()
{
    // Keys in the reverse order of the values: the rows come back sorted by the keys' bytes, and
    // sorting asks for each row's key once, however many times it compares the row.
    Connection connection;
    connection.open(connectionStringFor(m_database));
    connection.execute(QStringLiteral("CREATE TABLE Claves (Valor INTEGER)"));
    constexpr int Count = 2000;
    {
        Transaction transaction(connection);
        // 7919 and 2000 have no common factor, so the products modulo 2000 give each value from 0
        // to 1999 once, out of order: 0, 1919, 1838 and so on.
        for (int i = 0; i < Count; ++i)
            connection.execute(QStringLiteral("INSERT INTO Claves VALUES (:Valor)"),
                               {{QStringLiteral(":Valor"), (i * 7919) % Count}});
        transaction.commit();
    }
    int keysMade = 0;
    connection.registerSortKey(QStringLiteral("CLAVE"), [&keysMade](const ValueView& value, QByteArray& key) {
        ++keysMade;
        // Keys are compared byte by byte, so the number is stored with its high byte first to make
        // byte order equal numeric order. Value 1999 gives 00 00 00 01 and value 0 gives 00 00 07
        // D0, so 1999 comes first.
        const auto reversed = qToBigEndian(quint32(Count - value.integer()));
        key.append(reinterpret_cast<const char*>(&reversed), sizeof reversed);
    });
    QList<qint64> values;
    connection.forEachRow(QStringLiteral("SELECT Valor FROM Claves ORDER BY CLAVE(Valor)"), {},
                          [&values](const RowView& row) { values.append(row.integer(0)); });
    // A key made anew for each comparison would push this count well above the number of rows.
    QCOMPARE(keysMade, Count);
    QCOMPARE(values.size(), Count);
    QCOMPARE(values.first(), Count - 1);
    // Read backwards the values must ascend, which means the rows came back in descending order.
    QVERIFY(std::is_sorted(values.crbegin(), values.crend()));
}

void TestPlatformDb::sortKeyWriterFailureFailsTheStatement()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    // The exception is thrown inside a function that the SQL engine calls, and must reach the
    // caller of query() as a platform::Error with its number and message kept.
    connection.registerSortKey(QStringLiteral("CLAVE"), [](const ValueView&, QByteArray&) {
        throw platform::Error(platform::errors::DatabaseCommand, QStringLiteral("clave imposible"));
    });
    try {
        connection.query(QStringLiteral("SELECT CLAVE(:Valor)"), {{QStringLiteral(":Valor"), 1}});
        // Reached only when query() does not throw; without it a swallowed error would let the
        // test pass.
        QFAIL("the statement ran");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::DatabaseCommand);
        QVERIFY2(error.description().contains(QStringLiteral("clave imposible")), qPrintable(error.description()));
    }
    // The connection goes on working.
    QCOMPARE(connection.query(QStringLiteral("SELECT 2 AS Dos")).first().value(QStringLiteral("Dos")).toInt(), 2);
}
