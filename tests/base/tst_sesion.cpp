/*
 * Tests how a Sesion finds its database file, when it opens and closes the shared connection, and
 * how it reads and writes "inicio.ini". The connection tests start from sesionSobreBaseVacia(),
 * which returns a session that knows its paths but has opened nothing. They then look at
 * conexion().isOpen() after each step, with and without a transaction under way. The ini test
 * writes its own file first and makes the session afterwards.
 */
#include "base/sesion.h"
#include "platform/db/connection.h"
#include "versionEsquema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The program's session: the database folder and connection string it is given, the shared
// connection opened for one unit of work, and the program's "inicio.ini" in the folder it was
// opened for.
namespace {

// A session on the folder carpeta, its database there with no table yet, of the program's version.
std::unique_ptr<Sesion> sesionSobreBaseVacia(const QTemporaryDir& carpeta)
{
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    // The temporary QFile creates the empty file and closes it at the end of the statement, before
    // a connection opens the same path.
    QFile(fichero).open(QIODevice::WriteOnly);
    {
        // The version is written through a connection that lives only in this block, so it is gone
        // before the session exists.
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        conexion.setSchemaVersion(versionEsquema);
    }
    // The session works on files inside carpeta, so the caller's QTemporaryDir must outlive it:
    // destroying that object deletes the folder.
    auto sesion = std::make_unique<Sesion>(carpeta.path());
    sesion->establecerRutaBD(carpeta.path() + QLatin1Char('/'));
    sesion->establecerCadenaConexion(platform::db::connectionStringFor(fichero));
    return sesion;
}

} // namespace

class TestSesion : public QObject
{
    Q_OBJECT

private slots:
    void ficheroBaseDatosEnLaRutaBD();
    void conConexionAbreSoloParaElTrabajo();
    void cerrarConexionLibreRespetaUnaTransaccion();
    void iniEnLaCarpetaDelPrograma_data();
    void iniEnLaCarpetaDelPrograma();
};

void TestSesion::ficheroBaseDatosEnLaRutaBD()
{
    Sesion sesion(QStringLiteral("/programa/"));
    // The program folder is not taken as the database folder; rutaBD() stays empty until it is
    // set.
    QCOMPARE(sesion.rutaBD(), QString());
    sesion.establecerRutaBD(QStringLiteral("/datos/"));
    QCOMPARE(sesion.ficheroBaseDatos(), QStringLiteral("/datos/Usuarios.qst"));
    QVERIFY(!sesion.conexion().isOpen());
}

void TestSesion::conConexionAbreSoloParaElTrabajo()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    const std::unique_ptr<Sesion> sesion = sesionSobreBaseVacia(carpeta);
    // conConexion() hands back what the callable returns. The number is taken out of the row
    // inside the callable, while the connection is still open.
    const int leido = sesion->conConexion([](platform::db::Connection& conexion) {
        conexion.execute(QStringLiteral("CREATE TABLE T (N INTEGER)"));
        conexion.execute(QStringLiteral("INSERT INTO T (N) VALUES (7)"));
        return conexion.query(QStringLiteral("SELECT N FROM T")).first().value(QStringLiteral("N")).toInt();
    });
    QCOMPARE(leido, 7);
    QVERIFY(!sesion->conexion().isOpen());

    // A unit of work inside another procedure's transaction leaves the connection open for it.
    sesion->conexion().open(sesion->cadenaConexion());
    platform::db::Transaction transaccion(sesion->conexion());
    sesion->conConexion([](platform::db::Connection&) {});
    QVERIFY(sesion->conexion().isOpen());
}

void TestSesion::cerrarConexionLibreRespetaUnaTransaccion()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    const std::unique_ptr<Sesion> sesion = sesionSobreBaseVacia(carpeta);
    platform::db::Connection& conexion = sesion->conexion();
    conexion.open(sesion->cadenaConexion());
    {
        // The transaction ends with this block. The same call that must leave the connection open
        // inside it must close it afterwards.
        platform::db::Transaction transaccion(conexion);
        sesion->cerrarConexionLibre();
        QVERIFY(conexion.isOpen());
    }
    sesion->cerrarConexionLibre();
    QVERIFY(!conexion.isOpen());
}

void TestSesion::iniEnLaCarpetaDelPrograma_data()
{
    QTest::addColumn<bool>("conBarra");
    QTest::newRow("carpeta acabada en /") << true;
    QTest::newRow("carpeta sin / final") << false;
}

void TestSesion::iniEnLaCarpetaDelPrograma()
{
    QFETCH(bool, conBarra);
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    QFile fichero(carpeta.filePath(QStringLiteral("inicio.ini")));
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    // The value of 300 characters is longer than the 254 that a read returns, so the cut shows.
    fichero.write("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + QByteArray(300, 'x') + "\r\n");
    fichero.close();

    const Sesion sesion(carpeta.path() + (conBarra ? QStringLiteral("/") : QString()));
    // Both rows expect the same path, so a missing final slash has to be supplied and an existing
    // one not doubled.
    QCOMPARE(sesion.ini().ruta(), carpeta.filePath(QStringLiteral("inicio.ini")));
    QCOMPARE(sesion.ini().leer(modFunciones::claveIni::inicio), QStringLiteral("1"));
    // A missing key reads as empty text; a value is cut to its first 254 characters.
    QCOMPARE(sesion.ini().leer(modFunciones::claveIni::copia), QString());
    QCOMPARE(sesion.ini().leer(modFunciones::claveIni::ruta), QString(254, u'x'));

    QVERIFY(sesion.ini().escribir(modFunciones::claveIni::copia, QStringLiteral("0")));
    QCOMPARE(sesion.ini().leer(modFunciones::claveIni::copia), QStringLiteral("0"));
    // Writing one key must leave the others as they were.
    QCOMPARE(sesion.ini().leer(modFunciones::claveIni::inicio), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestSesion)
#include "tst_sesion.moc"
