/*
 * Checks the project data that bloqueProyecto prepares for printing: the architects' line, the
 * columns written into a print row and the location line. The database cases each seed a fresh
 * database, open their own connection to it and call the function under test; the location cases
 * need no database. Some data rows pack several values into one string, with N standing for Null,
 * and the test bodies unpack it before inserting.
 */
#include "impresos/common/bloqueProyecto.h"
#include "platform/db/connection.h"
#include "tests/support/freshdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::textoDe;

namespace {

// Architects 1 (Ana López), 2 (Null first name, Gil), 3 (no name at all), 4 the practice's company,
// 5 a contractor; client 1 with a Null first name.
const char* const Personas = R"(
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES
    (1, 'ARQUITECTO', 0, 'Ana', 'López'), (2, 'arquitecto', 0, NULL, 'Gil'), (3, 'ARQUITECTO', 0, NULL, NULL),
    (4, 'ARQUITECTO', 1, ' Estudio Norte SLP ', 'x'), (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (1, NULL, 'Promociones SA');
)";

} // namespace

// The project block of the one-row forms and the location line of their reports.
class TestBloqueProyecto : public QObject
{
    Q_OBJECT

private slots:
    void lineaArquitectos_data();
    void lineaArquitectos();
    void escribir_columnasDelProyecto_data();
    void escribir_columnasDelProyecto();
    void escribir_proyectoBorradoNoEscribeNada();
    void ubicacion_data();
    void ubicacion();
};

void TestBloqueProyecto::lineaArquitectos_data()
{
    QTest::addColumn<QString>("enlaces"); // code:own, in saving order
    QTest::addColumn<QString>("linea");
    QTest::addColumn<bool>("sociedadHallada");

    // Architect 2 has only a surname, contractor 5 is left out and architect 1 follows, giving
    // "Gil, Ana López" in insertion order, not code order. Architect 2 is stored as 'arquitecto',
    // so the category must match whatever its case.
    QTest::newRow("arquitectos en orden de guardado, sin nombre propio y un contratista")
        << u"2:0 5:0 1:0"_s << u"Gil, Ana López"_s << true;
    // Architect 3 contributes an empty name that is still joined, hence the trailing comma and
    // blank.
    QTest::newRow("una persona sin nombre deja su separador") << u"1:0 3:0"_s << u"Ana López, "_s << true;
    // One link marked as the own company replaces the whole line, even between two ordinary
    // architects. The surname 'x' stored for record 4 is not added.
    QTest::newRow("la propia sociedad sola, su nombre recortado y sin apellido")
        << u"1:0 4:1 2:0"_s << u"Estudio Norte SLP"_s << true;
    // The first own-company link has a Null code, so the text is empty and the later link to
    // record 4 is not tried. The flag stays true here; it turns false in the next row, where code
    // 99 is given but has no record.
    QTest::newRow("dos filas de propia sociedad: cuenta la primera") << u"N:1 4:1"_s << QString() << true;
    QTest::newRow("propia sociedad sin registro") << u"99:1 1:0"_s << QString() << false;
    QTest::newRow("sin arquitectos") << QString() << QString() << true;
}

void TestBloqueProyecto::lineaArquitectos()
{
    QFETCH(QString, enlaces);
    QFETCH(QString, linea);
    QFETCH(bool, sociedadHallada);
    testsupport::FreshDatabase bd;
    QVERIFY(bd.isValid());
    bd.run(QString::fromUtf8(Personas));
    // Skipping empty parts makes the case without architects insert nothing; a plain split would
    // yield one empty part with no second field to read.
    for (const QString& enlace : enlaces.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList partes = enlace.split(u':');
        bd.execute(
            u"INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (7, :Codigo, :Propia)"_s,
            {{u":Codigo"_s, partes.at(0) == u"N"_s ? QVariant() : QVariant(partes.at(0).toInt())},
             {u":Propia"_s, partes.at(1).toInt()}});
    }
    platform::db::Connection conexion;
    conexion.open(bd.connectionString());
    const bloqueProyecto::LineaArquitectos resultado = bloqueProyecto::lineaArquitectos(conexion, 7);
    QCOMPARE(resultado.texto, linea);
    // QCOMPARE takes a null and an empty QString as equal, so a separate check is needed to
    // require a text that is empty but not null.
    QVERIFY(!resultado.texto.isNull());
    QCOMPARE(resultado.sociedadHallada, sociedadHallada);
}

void TestBloqueProyecto::escribir_columnasDelProyecto_data()
{
    QTest::addColumn<QString>("proyecto"); // Trabajo|Emplazamiento|Municipio|Provincia|Codigo_Cliente, N for Null
    QTest::addColumn<QString>("esperado"); // PRYNOM|PRYDOM|CLIMUN|CLIPRO|CLINOM

    // Client 1 has a Null first name, and the surname comes out alone, without a leading blank.
    QTest::newRow("todo guardado") << u"Nave|Calle 1|Yepes|Toledo|1"_s << u"Nave|Calle 1|Yepes|Toledo|Promociones SA"_s;
    // Null is treated per column: work and site stay Null, while town and province become empty
    // strings, which is why three bars run together in the expected text.
    QTest::newRow("nulos: el sitio sigue nulo, municipio y provincia vacíos, sin cliente")
        << u"N|N|N|N|N"_s << u"<Null>|<Null>|||<Null>"_s;
    // Code 9 matches no client, and the name is Null just as when the project has no client at
    // all.
    QTest::newRow("cliente borrado") << u"Nave|N|Yepes|N|9"_s << u"Nave|<Null>|Yepes||<Null>"_s;
}

void TestBloqueProyecto::escribir_columnasDelProyecto()
{
    QFETCH(QString, proyecto);
    QFETCH(QString, esperado);
    testsupport::FreshDatabase bd;
    QVERIFY(bd.isValid());
    bd.run(QString::fromUtf8(Personas));
    const QStringList valores = proyecto.split(u'|');
    const auto valor = [&valores](int i) {
        return valores.at(i) == u"N"_s ? QVariant() : QVariant(valores.at(i));
    };
    bd.execute(
        u"INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, Codigo_Cliente, EXPNUM)"
        " VALUES (3, :T, :E, :M, :P, :C, '2024/1')"_s,
        {{u":T"_s, valor(0)}, {u":E"_s, valor(1)}, {u":M"_s, valor(2)}, {u":P"_s, valor(3)}, {u":C"_s, valor(4)}});

    platform::db::Connection conexion;
    conexion.open(bd.connectionString());
    FilaImpresion fila;
    const auto resultado = bloqueProyecto::escribir(conexion, 3, fila);
    QVERIFY(resultado);
    // Uses the project that escribir() returned, so it can run only after that call has succeeded.
    bloqueProyecto::escribirExpediente(resultado->proyecto, fila);

    QStringList escritos;
    for (const QString& columna : {u"PRYNOM"_s, u"PRYDOM"_s, u"CLIMUN"_s, u"CLIPRO"_s, u"CLINOM"_s})
        escritos.append(textoDe(fila.valor(columna)));
    QCOMPARE(escritos.join(u'|'), esperado);
    // No architect is linked to project 3, and the column holds an empty string, which as a
    // QVariant differs from Null.
    QCOMPARE(fila.valor(u"ARQ1NOM"_s), QVariant(u""_s));
    QCOMPARE(fila.valor(u"EXPNUM"_s), QVariant(u"2024/1"_s));
    QCOMPARE(fila.valor(u"EXPFV"_s), QVariant());
    // A null value alone would not prove that the column was written, so its presence is checked
    // too.
    QVERIFY(fila.contiene(u"EXPFV"_s));
}

void TestBloqueProyecto::escribir_proyectoBorradoNoEscribeNada()
{
    testsupport::FreshDatabase bd;
    QVERIFY(bd.isValid());
    platform::db::Connection conexion;
    conexion.open(bd.connectionString());
    FilaImpresion fila;
    QVERIFY(!bloqueProyecto::escribir(conexion, 3, fila));
    // A missing project must leave the row without a single column, not partly filled.
    QVERIFY(fila.columnas().isEmpty());
}

void TestBloqueProyecto::ubicacion_data()
{
    QTest::addColumn<QVariant>("sitio");
    QTest::addColumn<QVariant>("municipio");
    QTest::addColumn<QVariant>("provincia");
    QTest::addColumn<QString>("linea");
    const QVariant nulo;
    QTest::newRow("los tres") << QVariant(u"Plaza Mayor 1"_s) << QVariant(u"Villanueva"_s) << QVariant(u"Toledo"_s)
                              << u"Plaza Mayor 1 - Villanueva - Toledo"_s;
    QTest::newRow("todo nulo") << nulo << nulo << nulo << QString();
    // A line that comes down to one dash or to "--" counts as empty; "- -", with a blank between,
    // is kept as it is.
    QTest::newRow("un guion solo") << QVariant(u" - "_s) << nulo << nulo << QString();
    QTest::newRow("dos guiones") << QVariant(u"--"_s) << nulo << nulo << QString();
    QTest::newRow("sitio y municipio vacíos") << QVariant(u""_s) << QVariant(u""_s) << nulo << QString();
    QTest::newRow("guion, blanco, guion") << QVariant(u"- -"_s) << nulo << nulo << u"- -"_s;
    // A Null part drops out with its separator, but the dash before the town stays even without a
    // site, and so does the leading blank.
    QTest::newRow("solo el municipio") << nulo << QVariant(u"Villanueva"_s) << nulo << u" - Villanueva"_s;
    // Empty parts, unlike Null ones, keep their separators: the site is trimmed, then " - " is
    // added twice.
    QTest::newRow("municipio y provincia vacíos")
        << QVariant(u" Calle Mayor 3 "_s) << QVariant(u""_s) << QVariant(u""_s) << u"Calle Mayor 3 -  - "_s;
}

void TestBloqueProyecto::ubicacion()
{
    QFETCH(QVariant, sitio);
    QFETCH(QVariant, municipio);
    QFETCH(QVariant, provincia);
    QFETCH(QString, linea);
    QCOMPARE(bloqueProyecto::ubicacion(sitio, municipio, provincia), linea);
    platform::db::Row fila;
    // The columns are appended in a different order from the arguments above, so this overload has
    // to find them by name.
    fila.append(u"CLIPRO"_s, provincia);
    fila.append(u"PRYDOM"_s, sitio);
    fila.append(u"CLIMUN"_s, municipio);
    QCOMPARE(bloqueProyecto::ubicacion(fila), linea);
}

QTEST_GUILESS_MAIN(TestBloqueProyecto)
#include "tst_bloqueProyecto.moc"
