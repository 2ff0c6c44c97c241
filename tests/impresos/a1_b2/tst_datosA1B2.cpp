/*
 * Checks how forms A1 and B2 are stored in the history table datosA1B2 and read back, and which
 * sheet columns each form fills, without opening a window. The history tests save an impreso,
 * fetch the raw row with plain SQL and compare it with trimmed texts and X marks. The sheet tests
 * pass a hand-made project row straight to the column builders. QtTest runs init and cleanup
 * around every data row, so each one starts on a newly created database with three projects and an
 * empty history.
 */
#include "database/basedatos.h"
#include "impresos/a1_b2/datosA1B2.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "tests/support/freshdatabase.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::db::Row;
using platform::db::Rows;
using testsupport::textoDe;

namespace {

// Builds a project row in memory, so a sheet test can mix flags of 1, 0 and Null with any ARQSOC
// without storing a project. PryCod is fixed at 1, the project code the sheet tests give their
// impresos.
Row proyecto(const QVariant& f1, const QVariant& f2, const QVariant& f3, const QVariant& f4, const QVariant& arqsoc)
{
    Row fila;
    fila.append(u"PryCod"_s, 1);
    fila.append(u"PRYF1"_s, f1);
    fila.append(u"PRYF2"_s, f2);
    fila.append(u"PRYF3"_s, f3);
    fila.append(u"PRYF4"_s, f4);
    fila.append(u"ARQSOC"_s, arqsoc);
    return fila;
}

// Tells a column that was never written from one written empty: a name missing from the list gives
// <unset>, an empty value gives an empty text. The loop does not stop at a match, so if a column
// appears twice the last value counts.
QString valorDe(const datosImpreso::Columnas& columnas, const QString& nombre)
{
    QString encontrado = u"<unset>"_s;
    for (const auto& [columna, valor] : columnas) {
        if (columna == nombre)
            encontrado = textoDe(valor);
    }
    return encontrado;
}

} // namespace

// The history rows and each form's own sheet columns of forms A1 and B2, on a fresh database.
class TestDatosA1B2 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // QtTest pairs a slot ending in _data with the slot of the same name without that ending.
    // Rename both together, or the QFETCH calls find no table to read.
    void historicoA1_idaYVuelta_data();
    void historicoA1_idaYVuelta();
    void historicoB2_conservaLasColumnasDeA1();
    void historico_filaBorradaNoSeEscribe();
    void leer_marcasYNulos_data();
    void leer_marcasYNulos();

    void hojaA1_columnasDelFormulario_data();
    void hojaA1_columnasDelFormulario();
    void hojaB2_columnasDelFormulario_data();
    void hojaB2_columnasDelFormulario();

private:
    Row filaHistorico(qint32 clave);

    // One folder serves the whole run; the database file inside it is replaced before each test.
    QTemporaryDir m_carpeta;
    std::unique_ptr<platform::db::Connection> m_conexion;
};

// The folder outlives a single test, so the file left by the previous one has to go before a new
// database is created at the same path. The connection is opened only once that file exists.
void TestDatosA1B2::init()
{
    const QString ruta = m_carpeta.path() + u"/Usuarios.qst"_s;
    QFile::remove(ruta);
    database::crearBaseDeDatos(ruta);
    m_conexion = std::make_unique<platform::db::Connection>();
    m_conexion->open(platform::db::connectionStringFor(ruta));
    // The projects the impresos below name: a save stores only an impreso whose project exists.
    m_conexion->execute(
        u"INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (1, 'Casa'), (4, 'Nave'), (12, 'Vivienda')"_s);
}

// Closes the database before the next init deletes its file, since some platforms refuse to remove
// an open file.
void TestDatosA1B2::cleanup()
{
    m_conexion.reset();
}

// Returns the raw row for a key, or an empty Row when there is none. It bypasses leerA1 and
// leerB2, so what was written is checked apart from how it is read.
Row TestDatosA1B2::filaHistorico(qint32 clave)
{
    const Rows filas = m_conexion->query(u"SELECT * FROM datosA1B2 WHERE Clave = :Clave"_s, {{u":Clave"_s, clave}});
    return filas.isEmpty() ? Row() : filas.first();
}

void TestDatosA1B2::historicoA1_idaYVuelta_data()
{
    QTest::addColumn<bool>("cobro");
    QTest::addColumn<bool>("entrega");
    QTest::addColumn<QString>("condiciones");
    // The four marks are in the order OBS1SI, OBS1NO, OBS2SI, OBS2NO. Sí to the first question and
    // No to the second therefore gives X, empty, empty, X.
    QTest::addColumn<QStringList>("marcas");
    QTest::addColumn<QString>("condicionesGuardadas");
    QTest::newRow("Sí and No, empty conditions")
        << true << false << QString() << QStringList {u"X"_s, u""_s, u""_s, u"X"_s} << QString();
    // Only the outer blanks are expected to go; the line break between the two sentences must
    // survive the save.
    QTest::newRow("No and Sí, conditions with blanks and a line break")
        << false << true << u"  Pago a 30 días.\nEntrega en mano.  "_s << QStringList {u""_s, u"X"_s, u"X"_s, u""_s}
        << u"Pago a 30 días.\nEntrega en mano."_s;
}

void TestDatosA1B2::historicoA1_idaYVuelta()
{
    QFETCH(bool, cobro);
    QFETCH(bool, entrega);
    QFETCH(QString, condiciones);
    QFETCH(QStringList, marcas);
    QFETCH(QString, condicionesGuardadas);
    const ImpresoA1 impreso {12, u" Vivienda "_s, cobro, entrega, condiciones, u"  Toledo "_s, u"7 de mayo de 2025 "_s};
    // Passing no key asks for a new row; the later call with a key rewrites that row instead.
    QVERIFY(datosA1B2::guardarHistorico(*m_conexion, impreso, std::nullopt));
    // Read the new key straight after the save and on the same connection, because another insert
    // would replace it.
    const auto clave = qint32(m_conexion->lastInsertId());
    const Row fila = filaHistorico(clave);
    QCOMPARE(fila.value(u"PRYCOD"_s).toInt(), 12);
    QCOMPARE(textoDe(fila.value(u"PRYNOM"_s)), u"Vivienda"_s);
    QCOMPARE((QStringList {textoDe(fila.value(u"OBS1SI"_s)), textoDe(fila.value(u"OBS1NO"_s)),
                           textoDe(fila.value(u"OBS2SI"_s)), textoDe(fila.value(u"OBS2NO"_s))}),
             marcas);
    QCOMPARE(textoDe(fila.value(u"CONDICIONES"_s)), condicionesGuardadas);
    QCOMPARE(textoDe(fila.value(u"LUGAR_A1"_s)), u"Toledo"_s);
    QCOMPARE(textoDe(fila.value(u"FECHA_A1"_s)), u"7 de mayo de 2025"_s);
    // Saving an A1 writes B2's place and date as empty text, not as Null, which textoDe would show
    // as <Null>.
    QCOMPARE(textoDe(fila.value(u"LUGAR_B2"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"FECHA_B2"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"TIPODOC"_s)), u"A1"_s);

    const std::optional<ImpresoA1> leido = datosA1B2::leerA1(*m_conexion, clave);
    QVERIFY(leido);
    QCOMPARE(leido->codProyecto, std::optional<qint32>(12));
    QCOMPARE(leido->siGestionCobro, cobro);
    QCOMPARE(leido->siAutorizaEntrega, entrega);
    QCOMPARE(leido->condiciones, condicionesGuardadas);

    // Rewritten in place under the same key.
    ImpresoA1 otro = impreso;
    otro.lugar = u"Cuenca"_s;
    QVERIFY(datosA1B2::guardarHistorico(*m_conexion, otro, clave));
    // A single row proves that the second save updated the first one rather than adding a copy.
    QCOMPARE(m_conexion->query(u"SELECT * FROM datosA1B2"_s).size(), 1);
    QCOMPARE(filaHistorico(clave).text(u"LUGAR_A1"_s), u"Cuenca"_s);
}

void TestDatosA1B2::historicoB2_conservaLasColumnasDeA1()
{
    // Seeds by SQL a row marked B2 that also carries A1 answers and conditions, a mix that saving
    // a B2 as new does not produce.
    m_conexion->execute(u"INSERT INTO datosA1B2 (Clave, PRYCOD, OBS1SI, OBS1NO, CONDICIONES, LUGAR_A1, TIPODOC) "
                        "VALUES (5, 3, 'X', '', 'Migradas', 'Toledo', 'B2')"_s);
    const ImpresoB2 impreso {4, u"Nave"_s, u" Cuenca "_s, u" 1 de junio de 2025"_s};
    QVERIFY(datosA1B2::guardarHistorico(*m_conexion, impreso, 5));
    const Row fila = filaHistorico(5);
    QCOMPARE(fila.value(u"PRYCOD"_s).toInt(), 4);
    // Rewriting as B2 moves the project from 3 to 4 and empties A1's place and date, but leaves
    // A1's answers and conditions as they were.
    QCOMPARE(textoDe(fila.value(u"OBS1SI"_s)), u"X"_s);
    QCOMPARE(textoDe(fila.value(u"CONDICIONES"_s)), u"Migradas"_s);
    QCOMPARE(textoDe(fila.value(u"LUGAR_A1"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"FECHA_A1"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"LUGAR_B2"_s)), u"Cuenca"_s);
    QCOMPARE(textoDe(fila.value(u"FECHA_B2"_s)), u"1 de junio de 2025"_s);
    QCOMPARE(textoDe(fila.value(u"TIPODOC"_s)), u"B2"_s);

    // A new B2 leaves the A1 columns unset.
    QVERIFY(datosA1B2::guardarHistorico(*m_conexion, impreso, std::nullopt));
    const Row nueva = filaHistorico(qint32(m_conexion->lastInsertId()));
    QCOMPARE(textoDe(nueva.value(u"OBS1SI"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(nueva.value(u"CONDICIONES"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(nueva.value(u"LUGAR_A1"_s)), QString());
}

void TestDatosA1B2::historico_filaBorradaNoSeEscribe()
{
    // Project 1 exists, so the refusal can only come from key 40 having no row. A save with an
    // unknown key must not fall back to an insert, which the count of zero below confirms.
    QVERIFY(!datosA1B2::guardarHistorico(*m_conexion, ImpresoA1 {1, {}, true, true, {}, u"a"_s, u"b"_s}, 40));
    QVERIFY(!datosA1B2::guardarHistorico(*m_conexion, ImpresoB2 {1, {}, u"a"_s, u"b"_s}, 40));
    QCOMPARE(m_conexion->query(u"SELECT * FROM datosA1B2"_s).size(), 0);
    QVERIFY(!datosA1B2::leerA1(*m_conexion, 40));
    QVERIFY(!datosA1B2::leerB2(*m_conexion, 40));
}

void TestDatosA1B2::leer_marcasYNulos_data()
{
    // The values are SQL literals carrying their own quotes, because they are spliced into the
    // INSERT text; that lets one row say NULL and another say ''.
    QTest::addColumn<QString>("obs1si");
    QTest::addColumn<bool>("si");
    QTest::newRow("exactly X") << u"'X'"_s << true;
    QTest::newRow("a small x") << u"'x'"_s << false;
    QTest::newRow("X with a blank") << u"'X '"_s << false;
    QTest::newRow("empty") << u"''"_s << false;
    QTest::newRow("Null") << u"NULL"_s << false;
}

void TestDatosA1B2::leer_marcasYNulos()
{
    QFETCH(QString, obs1si);
    QFETCH(bool, si);
    // OBS2SI stays at X in every data row, so a wrong reading of the first question cannot be
    // masked by the second.
    m_conexion->execute(u"INSERT INTO datosA1B2 (Clave, OBS1SI, OBS2SI) VALUES (8, %1, 'X')"_s.arg(obs1si));
    const std::optional<ImpresoA1> a1 = datosA1B2::leerA1(*m_conexion, 8);
    QVERIFY(a1);
    QCOMPARE(a1->siGestionCobro, si);
    QVERIFY(a1->siAutorizaEntrega);
    // A Null project code comes back as an empty optional, not as 0, while Null texts come back as
    // empty strings.
    QCOMPARE(a1->codProyecto, std::optional<qint32>());
    QCOMPARE(a1->condiciones, QString());
    const std::optional<ImpresoB2> b2 = datosA1B2::leerB2(*m_conexion, 8);
    QVERIFY(b2);
    QCOMPARE(b2->lugar, QString());
}

void TestDatosA1B2::hojaA1_columnasDelFormulario_data()
{
    QTest::addColumn<bool>("cobro");
    QTest::addColumn<QStringList>("esperadas");
    // PRYF1..4, OBS1SI, OBS1NO, OBS2SI, OBS2NO, CONDICIONES, LUGAR_A1, FECHA_A1, LUGAR_B2, FECHA_B2, ARQSOC
    QTest::newRow("Sí to collection") << true << QStringList {u"X"_s,      u""_s,          u""_s,
                                                              u""_s,       u"X"_s,         u""_s,
                                                              u""_s,       u"X"_s,         u"Pago\nfinal"_s,
                                                              u"Toledo"_s, u"1 de mayo"_s, u""_s,
                                                              u""_s,       u"<unset>"_s};
    QTest::newRow("neither answer prints No")
        << false
        << QStringList {u"X"_s,           u""_s,       u""_s,          u""_s, u""_s, u"X"_s,      u""_s, u"X"_s,
                        u"Pago\nfinal"_s, u"Toledo"_s, u"1 de mayo"_s, u""_s, u""_s, u"<unset>"_s};
}

void TestDatosA1B2::hojaA1_columnasDelFormulario()
{
    QFETCH(bool, cobro);
    QFETCH(QStringList, esperadas);
    const ImpresoA1 impreso {1, u"Vivienda"_s, cobro, false, u" Pago\nfinal "_s, u" Toledo"_s, u"1 de mayo "_s};
    // Flags 1, 0, Null and 0 must print as X, empty, empty and empty. The project has an ARQSOC
    // here, yet A1 is expected to leave that column unset.
    const datosImpreso::Columnas columnas
        = datosA1B2::columnasHojaA1(proyecto(1, 0, QVariant(), 0, u"Antigua"_s), impreso);
    QStringList obtenidas;
    for (const QString& nombre :
         {u"PRYF1"_s, u"PRYF2"_s, u"PRYF3"_s, u"PRYF4"_s, u"OBS1SI"_s, u"OBS1NO"_s, u"OBS2SI"_s, u"OBS2NO"_s,
          u"CONDICIONES"_s, u"LUGAR_A1"_s, u"FECHA_A1"_s, u"LUGAR_B2"_s, u"FECHA_B2"_s, u"ARQSOC"_s})
        obtenidas.append(valorDe(columnas, nombre));
    QCOMPARE(obtenidas, esperadas);
}

void TestDatosA1B2::hojaB2_columnasDelFormulario_data()
{
    QTest::addColumn<QVariant>("arqsoc");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("the project's ARQSOC as stored") << QVariant(u"Sociedad antigua"_s) << u"Sociedad antigua"_s;
    // Null and empty are kept apart: a Null ARQSOC reaches the sheet as Null and is not turned
    // into an empty text.
    QTest::newRow("a Null ARQSOC stays Null") << QVariant() << u"<Null>"_s;
    QTest::newRow("an empty ARQSOC stays empty") << QVariant(u""_s) << QString();
}

void TestDatosA1B2::hojaB2_columnasDelFormulario()
{
    QFETCH(QVariant, arqsoc);
    QFETCH(QString, esperado);
    const ImpresoB2 impreso {1, u"Vivienda"_s, u" Cuenca "_s, u" 2 de junio"_s};
    const datosImpreso::Columnas columnas = datosA1B2::columnasHojaB2(proyecto(QVariant(), 1, 1, 0, arqsoc), impreso);
    QCOMPARE(valorDe(columnas, u"ARQSOC"_s), esperado);
    QCOMPARE(valorDe(columnas, u"PRYF1"_s), QString());
    QCOMPARE(valorDe(columnas, u"PRYF2"_s), u"X"_s);
    QCOMPARE(valorDe(columnas, u"PRYF3"_s), u"X"_s);
    QCOMPARE(valorDe(columnas, u"LUGAR_A1"_s), QString());
    QCOMPARE(valorDe(columnas, u"FECHA_A1"_s), QString());
    QCOMPARE(valorDe(columnas, u"LUGAR_B2"_s), u"Cuenca"_s);
    QCOMPARE(valorDe(columnas, u"FECHA_B2"_s), u"2 de junio"_s);
    // B2 never writes A1's answers or conditions.
    for (const QString& deA1 : {u"OBS1SI"_s, u"OBS1NO"_s, u"OBS2SI"_s, u"OBS2NO"_s, u"CONDICIONES"_s})
        QCOMPARE(valorDe(columnas, deA1), u"<unset>"_s);
}

// No widget is created here, so the test runs on a core application and needs no display. The moc
// include below is required because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDatosA1B2)
#include "tst_datosA1B2.moc"
