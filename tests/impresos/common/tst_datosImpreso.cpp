/*
 * Runs the data helpers in datosImpreso and fechasProyecto against real databases and plain texts,
 * and checks both what they return and what they leave stored. The tests that need tables build a
 * FreshDatabase of their own and open a Connection on it, so no rows pass from one test to the
 * next. The two parsers, for dates and for codes, need no database and are driven by tables of
 * texts. The write-back of a project date is checked by its return value and then by reading the
 * project rows again.
 */
#include "impresos/common/datosImpreso.h"
#include "impresos/common/fechasProyecto.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "tests/support/freshdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The data aids of the impreso frame: the key of an added row and the project dates' write-back.
class TestDatosImpreso : public QObject
{
    Q_OBJECT

private slots:
    void insertar_devuelveLaClaveEnLaMismaTransaccion();
    void tieneFilas_deUnaTablaDeImpresion();
    void fechaDeCaja_data();
    void fechaDeCaja();
    void leerCodigo_data();
    void leerCodigo();
    void completarFecha_data();
    void completarFecha();
};

// The seeded row has Clave 41, so the two inserts must return 42 and 43, which no fixed or
// restarted count would give.
void TestDatosImpreso::insertar_devuelveLaClaveEnLaMismaTransaccion()
{
    testsupport::FreshDatabase bd;
    QVERIFY(bd.isValid());
    bd.execute(u"INSERT INTO datosA2 (Clave, PRYNOM) VALUES (41, 'anterior')"_s);
    platform::db::Connection conexion;
    conexion.open(bd.connectionString());
    {
        platform::db::Transaction transaccion(conexion);
        const qint32 primera = datosImpreso::insertar(conexion, u"datosA2"_s, {{u"PRYNOM"_s, u"uno"_s}});
        const qint32 segunda = datosImpreso::insertar(conexion, u"datosA2"_s, {{u"PRYNOM"_s, u"dos"_s}});
        QCOMPARE(primera, 42);
        QCOMPARE(segunda, 43);
        // Reading the row back by the returned key, before the commit, proves that 43 belongs to
        // the row just added and is not merely the next number.
        QCOMPARE(conexion.query(u"SELECT PRYNOM FROM datosA2 WHERE Clave = :Clave"_s, {{u":Clave"_s, segunda}})
                     .first()
                     .text(u"PRYNOM"_s),
                 u"dos"_s);
        transaccion.commit();
    }
    // A key is never given again, even after its row is deleted.
    conexion.execute(u"DELETE FROM datosA2 WHERE Clave = 43"_s);
    // With 43 deleted the highest key left is 42, so a key worked out as the maximum plus one
    // would be 43 again; 44 shows that the table remembers the keys it has given.
    QCOMPARE(datosImpreso::insertar(conexion, u"datosA2"_s, {{u"PRYNOM"_s, u"tres"_s}}), 44);
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             datosImpreso::insertar(conexion, u"Proyectos_A"_s, {{u"Trabajo"_s, u"x"_s}}));
}

// The table goes from empty to one row and back to empty, so each answer has to come from its
// current contents.
void TestDatosImpreso::tieneFilas_deUnaTablaDeImpresion()
{
    testsupport::FreshDatabase bd;
    QVERIFY(bd.isValid());
    platform::db::Connection conexion;
    conexion.open(bd.connectionString());
    QVERIFY(!datosImpreso::tieneFilas(conexion, u"FinObra"_s));
    conexion.execute(u"INSERT INTO FinObra (PRYNOM) VALUES ('impreso')"_s);
    QVERIFY(datosImpreso::tieneFilas(conexion, u"FinObra"_s));
    datosImpreso::vaciarTablas(conexion, {u"FinObra"_s});
    QVERIFY(!datosImpreso::tieneFilas(conexion, u"FinObra"_s));
    // Only the print tables are asked, as only they are emptied.
    QVERIFY_THROWS_EXCEPTION(platform::Error, datosImpreso::tieneFilas(conexion, u"datosFinObra"_s));
}

// An invalid QDate in the second column stands for a text that gives no date.
void TestDatosImpreso::fechaDeCaja_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("fecha");
    QTest::newRow("completa") << u"05/03/2024"_s << QDate(2024, 3, 5);
    // The unfilled places of the mask are skipped: 1_/5_/2005 is read as 1/5/2005, day first,
    // which is 1 May.
    QTest::newRow("con huecos, leída como la comprobación") << u"1_/5_/2005"_s << QDate(2005, 5, 1);
    QTest::newRow("sin tocar") << u"__/__/____"_s << QDate();
    QTest::newRow("imposible") << u"31/02/2024"_s << QDate();
    // A year of a single digit is an unfinished date, not the year 2.
    QTest::newRow("a medias") << u"05/03/2"_s << QDate();
}

void TestDatosImpreso::fechaDeCaja()
{
    QFETCH(QString, texto);
    QFETCH(QDate, fecha);
    QCOMPARE(datosImpreso::fechaDeCaja(texto).value_or(QDate()), fecha);
}

void TestDatosImpreso::leerCodigo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<std::optional<qint32>>("codigo");
    QTest::newRow("a code") << u"12"_s << std::optional<qint32>(12);
    QTest::newRow("blanks around it") << u" 3 "_s << std::optional<qint32>(3);
    QTest::newRow("the largest 32-bit code") << u"2147483647"_s << std::optional<qint32>(2147483647);
    QTest::newRow("past 32 bits") << u"99999999999"_s << std::optional<qint32>();
    // The whole text has to be the number, so the leading 1 is not taken as a code.
    QTest::newRow("text after the digits") << u"1; DROP TABLE datosA1B2"_s << std::optional<qint32>();
    QTest::newRow("empty") << QString() << std::optional<qint32>();
}

// A code box's text is read once: a text that is no 32-bit whole number is no code.
void TestDatosImpreso::leerCodigo()
{
    QFETCH(QString, texto);
    QFETCH(std::optional<qint32>, codigo);
    // Comparing the optionals themselves keeps no code apart from a code of 0.
    QCOMPARE(datosImpreso::leerCodigo(texto), codigo);
}

// Here guardada is the date stored beforehand, escrita the result expected from completar, and
// despues the date stored afterwards. A date is written only where there was none.
void TestDatosImpreso::completarFecha_data()
{
    QTest::addColumn<int>("fecha");
    QTest::addColumn<QVariant>("guardada");
    QTest::addColumn<bool>("proyectoBorrado");
    QTest::addColumn<bool>("escrita");
    QTest::addColumn<QVariant>("despues");
    const int visado = int(fechasProyecto::Fecha::Visado);
    const int finObra = int(fechasProyecto::Fecha::FinObra);
    QTest::newRow("visado: sin fecha") << visado << QVariant() << false << true << QVariant(u"2024-03-05"_s);
    QTest::newRow("visado: con fecha, no se sobrescribe")
        << visado << QVariant(u"2020-01-31"_s) << false << false << QVariant(u"2020-01-31"_s);
    // The last value of this row is not compared, since no project is left to read.
    QTest::newRow("visado: proyecto borrado") << visado << QVariant() << true << false << QVariant();
    QTest::newRow("fin de obra: sin fecha") << finObra << QVariant() << false << true << QVariant(u"2024-03-05"_s);
    QTest::newRow("fin de obra: con fecha, no se sobrescribe")
        << finObra << QVariant(u"2020-01-31"_s) << false << false << QVariant(u"2020-01-31"_s);
}

void TestDatosImpreso::completarFecha()
{
    QFETCH(int, fecha);
    QFETCH(QVariant, guardada);
    QFETCH(bool, proyectoBorrado);
    QFETCH(bool, escrita);
    QFETCH(QVariant, despues);
    const auto cual = fechasProyecto::Fecha(fecha);
    const QString columna = cual == fechasProyecto::Fecha::Visado ? u"EXPFV"_s : u"EXPFFO"_s;
    const QString otra = cual == fechasProyecto::Fecha::Visado ? u"EXPFFO"_s : u"EXPFV"_s;
    testsupport::FreshDatabase bd;
    QVERIFY(bd.isValid());
    // Project 8 is the one completed and project 9 the control that must stay NULL. A column name
    // cannot be bound as a parameter, so it goes into the text, while the date is bound.
    bd.execute(u"INSERT INTO Proyectos_A (PryCod, %1) VALUES (8, :Fecha), (9, NULL)"_s.arg(columna),
               {{u":Fecha"_s, guardada}});
    if (proyectoBorrado)
        bd.execute(u"DELETE FROM Proyectos_A WHERE PryCod = 8"_s);

    platform::db::Connection conexion;
    conexion.open(bd.connectionString());
    QCOMPARE(fechasProyecto::completar(conexion, cual, 8, QDate(2024, 3, 5)), escrita);
    // Closing first means that the date read back through bd has outlived the connection that
    // wrote it.
    conexion.close();

    const platform::db::Rows filas = bd.query(u"SELECT * FROM Proyectos_A ORDER BY PryCod"_s);
    QCOMPARE(filas.size(), proyectoBorrado ? 1 : 2);
    // With project 8 deleted, first() would be project 9, so its columns are compared only when
    // both rows exist.
    if (!proyectoBorrado) {
        QCOMPARE(filas.first().value(columna), despues);
        // The project's other date is never touched.
        QCOMPARE(filas.first().value(otra), QVariant());
    }
    // Another project is never touched.
    QCOMPARE(filas.last().value(columna), QVariant());
}

// Nothing here needs a widget, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestDatosImpreso)
#include "tst_datosImpreso.moc"
