#include "database/muestra/muestra.h"
#include "tests/updater/tst_updater.h"
#include "updater/modDefinicion.h"
#include "updater/modEscalera.h"

using namespace pruebasUpdater;

namespace {

using modEscalera::Escalera;
using modEscalera::TablaNecesaria;

const QString TablaNueva = QStringLiteral("Notas_Proyecto");
const QString ColumnaNueva = QStringLiteral("Referencia");

// The program's ladder with one version more, as the next version's raise adds it: a table and a
// column of an existing table.
Escalera escaleraConUnaVersionMas()
{
    const Escalera programa = Escalera::delPrograma();
    QList<modEscalera::Version> versiones = programa.versiones();
    versiones.append(
        {programa.ultima() + 1,
         {{QStringLiteral("Creando tabla Notas_Proyecto..."),
           {modEscalera::crear(10, TablaNueva,
                               QStringLiteral("Id INTEGER PRIMARY KEY AUTOINCREMENT, PryCod INTEGER, "
                                              "Nota TEXT")),
            modEscalera::anadir(20, QStringLiteral("Proyectos_A"), ColumnaNueva, QStringLiteral("VARCHAR(30)"))}}}});
    QList<TablaNecesaria> forma = programa.forma(programa.ultima());
    for (TablaNecesaria& tabla : forma) {
        if (tabla.nombre == u"Proyectos_A")
            tabla.columnas.append(ColumnaNueva);
    }
    forma.append({TablaNueva, {QStringLiteral("Id"), QStringLiteral("PryCod"), QStringLiteral("Nota")}});
    return Escalera(versiones, forma);
}

// A practice's database of the current version as it is after years of use: the sample practice, its
// own module M and reference costs, an index of its own and the statistics of ANALYZE.
void crearBaseDeUnaPractica(const QString& fichero, bool conNumero)
{
    database::crearBaseDeDatos(fichero);
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    muestra::cargar(conexion);
    conexion.executeScript(QStringLiteral(
        "UPDATE Config SET Modulo = 600;"
        "UPDATE Costes SET CC = 0.95 WHERE CODIGO = 'V1';"
        "INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES ('3.5', 'PROPIO', 'Naves de la práctica', 1.1, "
        "1.3);"
        "CREATE INDEX ix_proyectos_municipio ON Proyectos_A (Municipio);"
        "ANALYZE;"));
    if (!conNumero)
        conexion.setSchemaVersion(0);
    conexion.close();
}

QStringList objetosDelEsquema(const QString& fichero)
{
    return textos(fichero, QStringLiteral("SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name"));
}

QList<modMigracion::Fallo> subir(const QString& fichero, const Escalera& escalera)
{
    ExclusiveAccess bd(fichero);
    const auto fallos = modMigracion::migrar(
        bd, [](const QString&) {}, escalera);
    if (fallos.isEmpty())
        modMigracion::registrarVersion(bd, escalera.ultima());
    return fallos;
}

} // namespace

void tst_Updater::escalera_laProximaVersionConservaLaPractica_data()
{
    QTest::addColumn<bool>("conNumero");
    QTest::newRow("records its version") << true;
    // A copy rebuilt from an SQL dump: placed by its shape, it climbs from the same version.
    QTest::newRow("records none") << false;
}

// The next version's update on a practice's database of the current one: every row stays as it was,
// the module M and the reference costs the practice set among them, its own index and statistics are
// kept, only the new table and column appear, and a second run changes nothing to the byte.
void tst_Updater::escalera_laProximaVersionConservaLaPractica()
{
    QFETCH(bool, conNumero);
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    crearBaseDeUnaPractica(fichero, conNumero);
    const QStringList tablasAntes = tablas(fichero);
    QMap<QString, QList<QMap<QString, QString>>> antes;
    for (const QString& tabla : tablasAntes)
        antes.insert(tabla, filas(fichero, tabla));
    const QStringList objetosAntes = objetosDelEsquema(fichero);
    const Escalera escalera = escaleraConUnaVersionMas();

    QCOMPARE(subir(fichero, escalera).size(), 0);

    QCOMPARE(version(fichero), versionEsquema + 1);
    QStringList tablasEsperadas = tablasAntes;
    tablasEsperadas.append(TablaNueva);
    tablasEsperadas.sort();
    QCOMPARE(tablas(fichero), tablasEsperadas);
    QStringList objetosEsperados = objetosAntes;
    objetosEsperados.append(QStringLiteral("table ") + TablaNueva);
    objetosEsperados.sort();
    QStringList objetos = objetosDelEsquema(fichero);
    objetos.sort();
    QCOMPARE(objetos, objetosEsperados);
    QVERIFY(objetos.contains(QStringLiteral("index ix_proyectos_municipio")));
    QVERIFY(objetos.contains(QStringLiteral("table sqlite_stat1")));
    for (auto tabla = antes.cbegin(); tabla != antes.cend(); ++tabla) {
        auto despues = filas(fichero, tabla.key());
        if (tabla.key() == u"Proyectos_A") {
            for (auto& fila : despues)
                QCOMPARE(fila.take(ColumnaNueva), QStringLiteral("NULL"));
        }
        QCOMPARE(tabla.key() + u':' + QString::number(despues.size()),
                 tabla.key() + u':' + QString::number(tabla.value().size()));
        QCOMPARE(despues, tabla.value());
    }
    QCOMPARE(consultar(fichero, QStringLiteral("SELECT Modulo FROM Config")).first().value(0).toInt(), 600);
    QCOMPARE(filas(fichero, TablaNueva).size(), 0);
    {
        ExclusiveAccess bd(fichero);
        QCOMPARE(modDefinicion::faltaEn(bd, escalera.forma(escalera.ultima())).has_value(), false);
    }

    const QByteArray actualizada = leer(fichero);
    QCOMPARE(subir(fichero, escalera).size(), 0);
    QCOMPARE(leer(fichero), actualizada);
}

// The data statements of the 2005 update belong to version 1: a database of version 1 (recorded or
// placed by its shape) keeps its own module M and reference costs through an update that only adds a
// table, whatever table the new version adds that no database of version 1 has.
void tst_Updater::escalera_losDatosDe2005SoloParaUnaBaseDe2005()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    crearBaseDeUnaPractica(fichero, false);
    const QStringList costesAntes = costes(fichero);

    QCOMPARE(subir(fichero, escaleraConUnaVersionMas()).size(), 0);

    QCOMPARE(consultar(fichero, QStringLiteral("SELECT Modulo FROM Config")).first().value(0).toInt(), 600);
    QCOMPARE(costes(fichero), costesAntes);

    // The 2005 database climbs both versions, and only it gets the 2008 module M.
    const QString antigua = carpeta.filePath(QStringLiteral("Antigua.qst"));
    crearBaseAntigua(antigua);
    QCOMPARE(subir(antigua, escaleraConUnaVersionMas()).size(), 0);
    QCOMPARE(consultar(antigua, QStringLiteral("SELECT Modulo FROM Config")).first().value(0).toInt(), 485);
    QCOMPARE(version(antigua), versionEsquema + 1);
    QVERIFY(tablas(antigua).contains(TablaNueva));
}

void tst_Updater::escalera_situaPorLaForma_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("esperada");
    QTest::newRow("2005 database") << QStringLiteral("2005") << 0;
    QTest::newRow("current database without its number") << QStringLiteral("actual") << versionEsquema;
    QTest::newRow("next version's shape without its number") << QStringLiteral("siguiente") << versionEsquema + 1;
    // A practice's additions do not make a database of another version.
    QTest::newRow("current database with tables and indexes of its own") << QStringLiteral("propia") << versionEsquema;
}

void tst_Updater::escalera_situaPorLaForma()
{
    QFETCH(QString, base);
    QFETCH(int, esperada);
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    if (base == u"2005") {
        crearBaseAntigua(fichero);
    } else {
        crearBaseDeUnaPractica(fichero, false);
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        if (base == u"siguiente")
            conexion.executeScript(QStringLiteral("CREATE TABLE Notas_Proyecto (Id INTEGER, PryCod INTEGER, Nota "
                                                  "TEXT); ALTER TABLE Proyectos_A ADD COLUMN Referencia VARCHAR(30);"));
        if (base == u"propia")
            conexion.executeScript(QStringLiteral("CREATE TABLE Notas_Proyecto (Otra TEXT); ALTER TABLE "
                                                  "Proyectos_A ADD COLUMN Propia TEXT; CREATE VIEW v AS SELECT 1;"));
        conexion.close();
    }
    ExclusiveAccess bd(fichero);
    QCOMPARE(escaleraConUnaVersionMas().situar(bd), esperada);
    QCOMPARE(modMigracion::versionDePartida(bd, escaleraConUnaVersionMas()), esperada);
}
