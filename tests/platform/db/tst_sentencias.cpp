/*
 * Checks the statements built from a table name and a list of columns and values. The first test
 * runs the generated INSERT and UPDATE against a real database and reads the row back; the second
 * passes bad names and expects an exception from both builders. Values travel as bound parameters,
 * while names become part of the SQL text and so must be checked and quoted.
 */
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/statements.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::db::Params;

// INSERT and UPDATE generated from a column list: names quoted, values bound, bad names refused.
class TestSentencias : public QObject
{
    Q_OBJECT

private slots:
    void insertarYActualizar();
    void nombresNoValidos_data();
    void nombresNoValidos();
};

void TestSentencias::insertarYActualizar()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    QFile vacio(carpeta.filePath(u"prueba.qst"_s));
    QVERIFY(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(vacio.fileName()));
    conexion.execute(u"CREATE TABLE OTROS (Codigo INTEGER PRIMARY KEY, Nombre TEXT, \"Dirección_Cli\" TEXT)"_s);

    // The value would end the statement if it were pasted into the SQL; bound, it is stored as
    // plain text. The invalid QVariant goes in as Null.
    const Params fila {{u"Nombre"_s, u"Ana'; DROP TABLE OTROS; --"_s}, {u"Dirección_Cli"_s, QVariant()}};
    const auto insercion = platform::db::insertStatement(u"OTROS"_s, fila);
    // Placeholders are numbered in column order, so :c1 holds Nombre and :c2 Dirección_Cli.
    QCOMPARE(insercion.sql, u"INSERT INTO OTROS (\"Nombre\", \"Dirección_Cli\") VALUES (:c1, :c2)"_s);
    conexion.execute(insercion.sql, insercion.params);

    // The condition keeps its own placeholder, :Codigo, beside the generated :c1; its parameter is
    // passed on with the column values.
    const auto actualizacion = platform::db::updateStatement(u"OTROS"_s, {{u"Dirección_Cli"_s, u"Calle Mayor 1"_s}},
                                                             u"Codigo = :Codigo"_s, {{u":Codigo"_s, 1}});
    QCOMPARE(actualizacion.sql, u"UPDATE OTROS SET \"Dirección_Cli\" = :c1 WHERE Codigo = :Codigo"_s);
    // execute() returns the rows changed. The first row of an empty table gets Codigo 1, so
    // exactly one matches.
    QCOMPARE(conexion.execute(actualizacion.sql, actualizacion.params), 1);

    const platform::db::Row guardada = conexion.query(u"SELECT * FROM OTROS"_s).first();
    // The text comes back character for character, and the UPDATE left this column alone.
    QCOMPARE(guardada.value(u"Nombre"_s), QVariant(u"Ana'; DROP TABLE OTROS; --"_s));
    QCOMPARE(guardada.value(u"Dirección_Cli"_s), QVariant(u"Calle Mayor 1"_s));
    conexion.close();
}

void TestSentencias::nombresNoValidos_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columna");
    // The quote inside the name would close the quoted identifier, and the rest would run as SQL.
    QTest::newRow("columna con comillas") << u"OTROS"_s << u"Nombre\" = 1; --"_s;
    QTest::newRow("columna vacía") << u"OTROS"_s << QString();
    QTest::newRow("tabla con espacio") << u"OTROS; DROP"_s << u"Nombre"_s;
    QTest::newRow("empieza por cifra") << u"OTROS"_s << u"1Nombre"_s;
}

void TestSentencias::nombresNoValidos()
{
    QFETCH(QString, tabla);
    QFETCH(QString, columna);
    QVERIFY_THROWS_EXCEPTION(platform::Error, platform::db::insertStatement(tabla, {{columna, 1}}));
    // The condition is valid, so the exception can only come from the table or column name.
    QVERIFY_THROWS_EXCEPTION(platform::Error, platform::db::updateStatement(tabla, {{columna, 1}}, u"1 = 1"_s));
}

QTEST_GUILESS_MAIN(TestSentencias)
#include "tst_sentencias.moc"
