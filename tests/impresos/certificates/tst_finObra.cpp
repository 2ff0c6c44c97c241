/*
 * Checks, without opening any window, how the end-of-work certificate is stored in history, read
 * back and laid out as a print row. Every test gets a new seeded database from init(); the fixture
 * function impreso() supplies the form's data, and the datosFinObra functions are called on it
 * directly. History tests look at the stored row together with the project's EXPFFO date, while
 * print tests go through imprimir(), which returns the one row written to FinObra along with any
 * warnings. The two text helpers, which join a place with a date and finish off a list, are tested
 * on their own because the print columns are built in the same way.
 */
#include "impresos/certificates/datosFinObra.h"
#include "impresos/common/datosImpreso.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "tests/support/freshdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;
using platform::db::Row;
using platform::db::Rows;

namespace {

// People of OTROS: architects 1 and 2 (2 without number), company 3, technical architects 4 and
// 5 (5 without name nor number), contractor 6, and 7, a contractor linked as an architect.
const char* const Semilla = R"(
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NumColegiado)
    VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez', ' 101 ');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NumColegiado)
    VALUES (2, 'ARQUITECTO', 0, 'Luis', 'Ruiz', NULL);
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NumColegiado)
    VALUES (3, 'ARQUITECTO', 1, 'Estudio Norte', NULL, 'S9');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NumColegiado)
    VALUES (4, 'Arquitecto Tecnico', 0, 'Marta', 'Gómez', '202');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NumColegiado)
    VALUES (5, 'ARQUITECTO TECNICO', 0, NULL, NULL, NULL);
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (6, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (7, 'CONSTRUCTOR', 0, 'Otra', 'Empresa');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (1, 'Promociones', NULL);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, Codigo_Cliente)
    VALUES (1, 'Vivienda', 'Calle Mayor 3', NULL, NULL, 1);
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente, EXPFFO) VALUES (2, 'Nave', 9, '2020-01-02');
)";

// The values are matched to the fields by position: code, title, APADEM, LUGAR1, ARQDEM, LUGAR2,
// end date, licence date and footer date. Several neighbours are plain strings, so swapping two
// would still compile. The stray blanks are there to be trimmed, and the empty ARQDEM tests an
// empty text against Null.
ImpresoFinObra impreso(const QString& codigo)
{
    return {datosImpreso::leerCodigo(codigo),
            u" Vivienda "_s,
            u" Toledo "_s,
            u" Madrid "_s,
            QString(),
            u"Cuenca"_s,
            QDate(2025, 6, 15),
            std::nullopt,
            u" 20 de junio de 2025 "_s,
            {}};
}

} // namespace

class TestFinObra : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no case sees
    // what another one wrote.
    void init();

    void lugarConFecha_data();
    void lugarConFecha();
    void terminarLista_data();
    void terminarLista();

    void historico_filaYFechaFinObra_data();
    void historico_filaYFechaFinObra();
    void historico_falloNoDejaNada();
    void historico_filaBorrada();

    void impresion_listas_data();
    void impresion_listas();
    void impresion_proyectoYFechas();
    void impresion_proyectoBorrado();
    void impresion_listaLargaEntera_data();
    void impresion_listaLargaEntera();

private:
    // The warnings are optional; a caller that passes no list simply doesn't see them.
    Row imprimir(const ImpresoFinObra& datos, QStringList* avisos = nullptr);

    // Declared before the connection on purpose of order: members are destroyed in reverse, so the
    // connection goes first and the database it uses after it.
    std::unique_ptr<testsupport::FreshDatabase> m_base;
    platform::db::Connection m_conexion;
};

void TestFinObra::init()
{
    // The connection must be closed before m_base is replaced below, because that assignment
    // destroys the database it is still open on.
    if (m_conexion.isOpen())
        m_conexion.close();
    m_base = std::make_unique<testsupport::FreshDatabase>();
    QVERIFY(m_base->isValid());
    // The seed is in place before m_conexion opens, so the tests start from complete data.
    m_base->run(QString::fromUtf8(Semilla));
    m_conexion.open(m_base->connectionString());
}

// Writes the certificate's print row and reads it back. An empty Row comes back unless the table
// holds exactly one row, so a caller can tell a failed print by a count of 0.
Row TestFinObra::imprimir(const ImpresoFinObra& datos, QStringList* avisos)
{
    QStringList recibidos;
    // Lets one test print several times and still find a single row after each call.
    m_conexion.execute(u"DELETE FROM FinObra"_s);
    // The callback keeps a reference to a local list, so it may only be used while this function
    // is running.
    datosFinObra::guardarImpresion(m_conexion, datos, [&recibidos](const QString& aviso) { recibidos.append(aviso); });
    if (avisos)
        *avisos = recibidos;
    const Rows filas = m_conexion.query(u"SELECT * FROM FinObra"_s);
    return filas.size() == 1 ? filas.first() : Row();
}

// The place decides: without one the result is empty even if there is a date, and without a date
// the place stands alone. Both parts are trimmed.
void TestFinObra::lugarConFecha_data()
{
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("texto");
    QTest::newRow("place and date") << u" Madrid "_s << u" 1 de mayo "_s << u"Madrid, a 1 de mayo"_s;
    QTest::newRow("place alone") << u"Madrid"_s << u"  "_s << u"Madrid"_s;
    QTest::newRow("no place, a date") << u"   "_s << u"1 de mayo"_s << QString();
    // 200 and 120 characters plus the 4 of ", a " make 324, and none of them may be cut.
    QTest::newRow("a long stored place and date, whole")
        << QString(200, u'm') << QString(120, u'd') << QString(200, u'm') + u", a "_s + QString(120, u'd');
}

void TestFinObra::lugarConFecha()
{
    QFETCH(QString, lugar);
    QFETCH(QString, fecha);
    QFETCH(QString, texto);
    QCOMPARE(datosFinObra::lugarConFecha(lugar, fecha), texto);
}

void TestFinObra::terminarLista_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("separador");
    QTest::addColumn<QString>("terminada");
    QTest::newRow("empty") << QString() << u", "_s << u"<none>"_s;
    QTest::newRow("a nameless item alone") << u", "_s << u", "_s << u"<none>"_s;
    QTest::newRow("one empty number") << u","_s << u","_s << u"<none>"_s;
    // Two empty items give ",,"; removing one comma leaves ",", which is not empty and so is kept.
    // One empty item leaves nothing.
    QTest::newRow("two empty numbers") << u",,"_s << u","_s << u","_s;
    QTest::newRow("two numbers") << u"101,202,"_s << u","_s << u"101,202"_s;
    // Only the last ", " goes, so "101, , " becomes "101, ". The gap still shows that there is a
    // second person without a number.
    QTest::newRow("the second without number") << u"101, , "_s << u", "_s << u"101, "_s;
    QTest::newRow("the first without name") << u", Marta Gómez, "_s << u", "_s << u", Marta Gómez"_s;
}

void TestFinObra::terminarLista()
{
    QFETCH(QString, lista);
    QFETCH(QString, separador);
    QFETCH(QString, terminada);
    QCOMPARE(datosFinObra::terminarLista(lista, separador).value_or(u"<none>"_s), terminada);
}

// Crosses a project with and without a stored date with a certificate with and without one. As
// long as the project has its own date, that date wins there, while the history row takes the
// certificate's.
void TestFinObra::historico_filaYFechaFinObra_data()
{
    QTest::addColumn<int>("proyecto");
    QTest::addColumn<std::optional<QDate>>("finObra");
    QTest::addColumn<QString>("ffin");
    QTest::addColumn<QString>("expffo");
    const std::optional<QDate> junio = QDate(2025, 6, 15);
    QTest::newRow("a date for a project without one") << 1 << junio << u"15/06/2025"_s << u"2025-06-15"_s;
    QTest::newRow("no date") << 1 << std::optional<QDate>() << u"<Null>"_s << u"<Null>"_s;
    QTest::newRow("a project's date is kept") << 2 << junio << u"15/06/2025"_s << u"2020-01-02"_s;
}

void TestFinObra::historico_filaYFechaFinObra()
{
    QFETCH(int, proyecto);
    QFETCH(std::optional<QDate>, finObra);
    QFETCH(QString, ffin);
    QFETCH(QString, expffo);
    ImpresoFinObra datos = impreso(QString::number(proyecto));
    datos.fechaFinObra = finObra;
    datos.fechaLicencia = QDate(2025, 1, 2);
    // An empty key asks for a new history row; the result is true when the row was written.
    QVERIFY(datosFinObra::guardarHistorico(m_conexion, datos, std::nullopt));
    const Row fila = m_conexion.query(u"SELECT * FROM datosFinObra"_s).first();
    // Tells Null from an empty text, which toString() alone would turn into the same thing.
    const auto texto = [](const QVariant& v) {
        return v.isValid() ? v.toString() : u"<Null>"_s;
    };
    QCOMPARE(fila.text(u"PRYNOM"_s), u"Vivienda"_s);
    QCOMPARE(fila.value(u"PRYCOD"_s).toInt(), proyecto);
    QCOMPARE(texto(fila.value(u"APADEM"_s)), u"Toledo"_s);
    // A demarcation left empty is stored as an empty text, not as Null, unlike a missing date.
    QCOMPARE(texto(fila.value(u"ARQDEM"_s)), QString());
    QCOMPARE(texto(fila.value(u"LUGAR1"_s)), u"Madrid"_s);
    QCOMPARE(texto(fila.value(u"FFIN"_s)), ffin);
    // Dates are stored as the day's text, with both places of day and month.
    QCOMPARE(texto(fila.value(u"FECHALICENCIA"_s)), u"02/01/2025"_s);
    QCOMPARE(fila.text(u"FECHA"_s), u"20 de junio de 2025"_s);
    QCOMPARE(fila.text(u"TIPODOC"_s), u"CFO"_s);
    const QVariant actual
        = m_conexion.query(u"SELECT EXPFFO FROM Proyectos_A WHERE PryCod = %1"_s.arg(proyecto)).first().value(0);
    QCOMPARE(texto(actual), expffo);

    // The stored certificate reads back as the window showed it.
    const std::optional<ImpresoFinObra> leido = datosFinObra::leer(m_conexion, fila.value(u"Clave"_s).toInt());
    QVERIFY(leido);
    // The dates were stored as text, so this also proves that they parse back to the same day and
    // that Null comes back as no date.
    QCOMPARE(leido->fechaFinObra, finObra);
    QCOMPARE(leido->fechaLicencia, std::optional<QDate>(QDate(2025, 1, 2)));
    QCOMPARE(leido->arqDemarcacion, QString());
}

// Project 1 has no end date and the certificate brings one, so the update is attempted and the
// trigger rejects it. The history row of the same save must vanish with it.
void TestFinObra::historico_falloNoDejaNada()
{
    m_base->run(u"CREATE TRIGGER rechazo BEFORE UPDATE OF EXPFFO ON Proyectos_A "
                "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"_s);
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             datosFinObra::guardarHistorico(m_conexion, impreso(u"1"_s), std::nullopt));
    QCOMPARE(m_conexion.query(u"SELECT * FROM datosFinObra"_s).size(), 0);
    QVERIFY(m_conexion.query(u"SELECT EXPFFO FROM Proyectos_A WHERE PryCod = 1"_s).first().isNull(u"EXPFFO"_s));
}

// Key 77 belongs to no row. The save answers false without inserting a new row in its place, and
// leaves the project's date unwritten.
void TestFinObra::historico_filaBorrada()
{
    QVERIFY(!datosFinObra::guardarHistorico(m_conexion, impreso(u"1"_s), 77));
    QCOMPARE(m_conexion.query(u"SELECT * FROM datosFinObra"_s).size(), 0);
    QVERIFY(m_conexion.query(u"SELECT EXPFFO FROM Proyectos_A WHERE PryCod = 1"_s).first().isNull(u"EXPFFO"_s));
}

void TestFinObra::impresion_listas_data()
{
    QTest::addColumn<QString>("enlaces");
    QTest::addColumn<QStringList>("esperado");
    const QString nulo = u"<Null>"_s;
    // APACOL, APANOM, CONNOM, ARQSNOM, ARQSCOL, AUTOR.
    QTest::newRow("nobody") << QString() << QStringList {nulo, nulo, nulo, nulo, nulo, nulo};
    // Links are read in the order they were inserted, not by person code: contractor 7 comes
    // before 6. A person without name or number keeps an empty place, so "202,," is finished as
    // "202," and ", 101, " as ", 101". That way the n-th number still belongs to the n-th name.
    QTest::newRow("two of each, in saved order")
        << u"INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 4), (1, 5);"
           "INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (1, 7), (1, 6);"
           "INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 2, 0), (1, 1, 0);"
           "INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (1, 1);"_s
        << QStringList {u"202,"_s,  u"Marta Gómez, "_s, u"Otra Empresa, Obras Sur"_s, u"Luis Ruiz, Ana Pérez"_s,
                        u", 101"_s, u"Ana Pérez"_s};
    // The technical architect has neither name nor number, which leaves an empty list and so Null.
    // Of the four architect links only company 3 counts: 99 doesn't exist, 7 is a contractor and
    // the last has no code. The author is a contractor too, hence Null.
    QTest::newRow("the own company counts; gone and other categories skipped")
        << u"INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 5);"
           "INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 3, 1), (1, 99, 0),"
           " (1, 7, 0), (1, NULL, 0);"
           "INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (1, 6);"_s
        << QStringList {nulo, nulo, nulo, u"Estudio Norte"_s, u"S9"_s, nulo};
}

void TestFinObra::impresion_listas()
{
    QFETCH(QString, enlaces);
    QFETCH(QStringList, esperado);
    if (!enlaces.isEmpty())
        m_base->run(enlaces);
    QStringList avisos;
    const Row fila = imprimir(impreso(u"1"_s), &avisos);
    // Guards against the empty Row that imprimir() gives on failure, whose columns would say
    // nothing about the lists.
    QVERIFY(fila.count() > 0);
    QStringList obtenido;
    for (const QString& columna : {u"APACOL"_s, u"APANOM"_s, u"CONNOM"_s, u"ARQSNOM"_s, u"ARQSCOL"_s, u"AUTOR"_s})
        obtenido.append(fila.isNull(columna) ? u"<Null>"_s : fila.text(columna));
    QCOMPARE(obtenido, esperado);
    // A skipped link is no reason to warn; the lists are just shorter.
    QVERIFY(avisos.isEmpty());
}

// Project data missing from the database stays Null in some columns and becomes an empty text in
// others: PRYMUN is Null, but CLIPRO must be present and empty.
void TestFinObra::impresion_proyectoYFechas()
{
    const Row fila = imprimir(impreso(u"1"_s));
    QCOMPARE(fila.text(u"PRYNOM"_s), u"Vivienda"_s);
    QCOMPARE(fila.text(u"PRYDOM"_s), u"Calle Mayor 3"_s);
    QVERIFY(fila.isNull(u"PRYMUN"_s));
    QVERIFY(!fila.isNull(u"CLIPRO"_s));
    QCOMPARE(fila.text(u"CLIPRO"_s), QString());
    QCOMPARE(fila.text(u"CLINOM"_s), u"Promociones"_s);
    QCOMPARE(fila.text(u"APADEM"_s), u"Toledo"_s);
    QVERIFY(!fila.isNull(u"ARQDEM"_s));
    // The one footer date is joined to each of the two places, after the blanks around "Madrid"
    // and the date have been removed.
    QCOMPARE(fila.text(u"LUGAR1"_s), u"Madrid, a 20 de junio de 2025"_s);
    QCOMPARE(fila.text(u"LUGAR2"_s), u"Cuenca, a 20 de junio de 2025"_s);
    QCOMPARE(fila.text(u"FFIN"_s), u"15/06/2025"_s);
    QVERIFY(fila.isNull(u"FECHALICENCIA"_s));
    QCOMPARE(fila.text(u"FECHA"_s), u"20 de junio de 2025"_s);

    // A client that is gone leaves its name Null.
    const Row nave = imprimir(impreso(u"2"_s));
    QVERIFY(nave.isNull(u"CLINOM"_s));
}

// Project 8 doesn't exist, though an architect is linked to it. The certificate is still printed,
// with one warning.
void TestFinObra::impresion_proyectoBorrado()
{
    m_base->run(u"INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (8, 1, 0)"_s);
    QStringList avisos;
    const Row fila = imprimir(impreso(u"8"_s), &avisos);
    QCOMPARE(avisos,
             QStringList {u"No se han podido cargar los datos del proyecto asociado al certificado fin de obra"_s});
    // PRYNOM is Null even though the form's data carry the title "Vivienda": the printed title is
    // taken from the project, not from the form.
    for (const QString& columna : {u"PRYNOM"_s, u"PRYDOM"_s, u"PRYMUN"_s, u"CLIPRO"_s, u"CLINOM"_s})
        QVERIFY2(fila.isNull(columna), qPrintable(columna));
    // Link rows left behind still print.
    QCOMPARE(fila.text(u"ARQSNOM"_s), u"Ana Pérez"_s);
}

// Lengths just at, just over and far over 255 characters, to show that the text isn't cut at that
// size.
void TestFinObra::impresion_listaLargaEntera_data()
{
    QTest::addColumn<int>("largo");
    QTest::newRow("255") << 255;
    QTest::newRow("256") << 256;
    QTest::newRow("1000") << 1000;
}

// A joined list prints whole, however long, and nothing is said: the certificate's box holds it or
// continues it on a continuation sheet, so that no name is cut away from its collegiate number.
void TestFinObra::impresion_listaLargaEntera()
{
    QFETCH(int, largo);
    // Two contractors joined by ", ": the name of the second fills the rest.
    const int resto = largo - QStringLiteral("Obras Sur, ").size() - 1;
    // Contractor 7 gets the long name and is linked after 6, so it is the second in the list and
    // its end is where a cut would show.
    m_base->run(u"UPDATE OTROS SET Nombre_Cli = '%1', Ape_Cli = 'Z' WHERE Codigo_Cli = 7;"
                "INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (1, 6), (1, 7);"_s.arg(
                    QString(resto - 1, u'n')));
    QStringList avisos;
    const Row fila = imprimir(impreso(u"1"_s), &avisos);
    QCOMPARE(fila.text(u"CONNOM"_s), u"Obras Sur, "_s + QString(resto - 1, u'n') + u" Z"_s);
    QCOMPARE(avisos, QStringList());
}

QTEST_MAIN(TestFinObra)
#include "tst_finObra.moc"
