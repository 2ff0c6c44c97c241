#include "tests/support/filesizelimit.h"
#include "tests/updater/tst_updater.h"

#include <QCryptographicHash>

using namespace pruebasUpdater;

namespace {

// The SHA-256 of every file under each folder, by path: what a failed run must leave as it found.
// The run's log is left out: a failure is written there.
QMap<QString, QByteArray> huellas(const QStringList& carpetas)
{
    QMap<QString, QByteArray> resultado;
    for (const QString& carpeta : carpetas) {
        QDirIterator entradas(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (entradas.hasNext()) {
            const QString fichero = entradas.next();
            if (!fichero.endsWith(QStringLiteral("/Logs/Log.txt")))
                resultado.insert(fichero, QCryptographicHash::hash(leer(fichero), QCryptographicHash::Sha256));
        }
    }
    return resultado;
}

enum class Estorbo {
    // The database or its folder refuses writes (injected: file permissions do not stop the superuser).
    BaseSoloLectura,
    CarpetaDeLaBaseLlena,
    BaseAbiertaEnOtroPuesto,
    // The program is installed, then "Contratos" turns out to be a file where its folder goes.
    FicheroPosteriorNoInstalable,
};

} // namespace

void tst_Updater::actualizar_todoONada_data()
{
    QTest::addColumn<int>("estorbo");
    QTest::addColumn<QString>("mensaje");

    const QString soloLectura = QStringLiteral(
        "^No se ha podido actualizar el programa porque su carpeta o su base de datos son de solo lectura: pida "
        "permiso de escritura en ellas y vuelva a ejecutar la actualización\\.\nNo se ha cambiado nada");
    QTest::newRow("read-only database or folder") << int(Estorbo::BaseSoloLectura) << soloLectura;
    QTest::newRow("no room left for the database to grow")
        << int(Estorbo::CarpetaDeLaBaseLlena)
        << QStringLiteral("^No se ha podido actualizar el programa porque el disco está lleno: libere espacio en él y "
                          "vuelva a ejecutar la actualización\\.\nNo se ha cambiado nada");
    QTest::newRow("database open on another workstation")
        << int(Estorbo::BaseAbiertaEnOtroPuesto)
        << QStringLiteral("^No se ha podido actualizar el programa porque su base de datos está abierta en otro "
                          "puesto de trabajo: cierre el programa en todos los puestos y vuelva a ejecutar la "
                          "actualización\\.\nNo se ha cambiado nada");
    QTest::newRow("a later file cannot be installed: the program put back, the migration undone")
        << int(Estorbo::FicheroPosteriorNoInstalable)
        << QStringLiteral("^Ha ocurrido el siguiente error: .*Contratos.* \\(Línea: 1620\\)\nNo se ha cambiado nada");
}

// A run that cannot finish leaves every program file and the database as they were, to the byte,
// and says why in one plain sentence: never what SQLite said, nor a savepoint.
void tst_Updater::actualizar_todoONada()
{
    QFETCH(int, estorbo);
    QFETCH(QString, mensaje);

    Instalacion instalacion;
    const QString carpetaBase = instalacion.datos.path();
    std::optional<Connection> otra;
    std::optional<platform::db::Transaction> transaccion;
    switch (Estorbo(estorbo)) {
    case Estorbo::BaseAbiertaEnOtroPuesto:
        otra.emplace();
        otra->open(platform::db::connectionStringFor(instalacion.baseDatos()));
        transaccion.emplace(*otra);
        otra->execute(QStringLiteral("UPDATE Config SET IVA = IVA"));
        break;
    case Estorbo::FicheroPosteriorNoInstalable:
        QVERIFY(QDir(instalacion.en(QStringLiteral("Contratos"))).removeRecursively());
        QVERIFY(escribir(instalacion.en(QStringLiteral("Contratos")), "un fichero donde va la carpeta"));
        break;
    case Estorbo::BaseSoloLectura:
    case Estorbo::CarpetaDeLaBaseLlena:
        break;
    }
    const QStringList carpetas {instalacion.carpeta(), carpetaBase};
    const auto antes = huellas(carpetas);
    QVERIFY(antes.contains(instalacion.baseDatos()));

    modActualizacion::Resultado resultado;
    {
        // Room for the copy of the database, none for it to grow.
        std::optional<testsupport::FileSizeLimit> disco;
        if (Estorbo(estorbo) == Estorbo::CarpetaDeLaBaseLlena)
            disco.emplace(QFileInfo(instalacion.baseDatos()).size() + 4096);
        std::optional<testsupport::InjectedFaults> soloLectura;
        if (Estorbo(estorbo) == Estorbo::BaseSoloLectura)
            soloLectura.emplace(testsupport::InjectedFaults::Disk::ReadOnly);
        resultado = instalacion.actualizar();
    }
    transaccion.reset();

    QCOMPARE(resultado.fin, Fin::Error);
    QVERIFY2(QRegularExpression(mensaje).match(resultado.mensaje.text).hasMatch(), qPrintable(resultado.mensaje.text));
    for (const char* deSqlite : {"savepoint", "readonly", "database", "locked", "disk is full"})
        QVERIFY2(!resultado.mensaje.text.contains(QLatin1String(deSqlite), Qt::CaseInsensitive),
                 qPrintable(resultado.mensaje.text));
    QCOMPARE(huellas(carpetas), antes);
    QCOMPARE(version(instalacion.baseDatos()), 0);
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Documentos/LC_Anteproyecto.pdf"))));
}

// A full disk met by the migration itself stops it whole, the database as it was, instead of one
// failure for each statement after it.
void tst_Updater::migracion_paraSiElDiscoSeLlena()
{
    Instalacion instalacion;
    const QByteArray antes = leer(instalacion.baseDatos());
    qint32 encontrado = 0;
    {
        ExclusiveAccess bd(instalacion.baseDatos());
        const testsupport::InjectedFaults lleno {testsupport::InjectedFaults::Disk::Full};
        try {
            bd.inSavepoint([&] {
                const auto fallos = modMigracion::migrar(bd, [](const QString&) {});
                QFAIL(qPrintable(QStringLiteral("%1 statements failed one by one").arg(fallos.size())));
            });
        } catch (const platform::Error& error) {
            encontrado = error.number();
        }
    }
    QCOMPARE(encontrado, platform::errors::DatabaseFull);
    QCOMPARE(leer(instalacion.baseDatos()), antes);
}
