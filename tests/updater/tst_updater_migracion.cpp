#include "tests/updater/tst_updater.h"

using namespace pruebasUpdater;

void tst_Updater::migracion_dejaElEsquemaDeUnaBaseNueva()
{
    QTemporaryDir carpeta;
    const QString antigua = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    const QString nueva = carpeta.filePath(QStringLiteral("Nueva.qst"));
    crearBaseAntigua(antigua);
    database::crearBaseDeDatos(nueva);

    QCOMPARE(migrarConAcceso(antigua), progresoDeLaMigracion());

    QCOMPARE(tablas(antigua), tablas(nueva));
    for (const QString& tabla : tablas(nueva))
        QCOMPARE(tabla + u':' + columnas(antigua, tabla).join(u','), tabla + u':' + columnas(nueva, tabla).join(u','));
    const QString otrosObjetos
        = QStringLiteral("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || sql AS o FROM "
                         "sqlite_master WHERE type IN ('index', 'trigger', 'view') ORDER BY name");
    QStringList objetosAntigua;
    QStringList objetosNueva;
    for (const auto& fila : consultar(antigua, otrosObjetos))
        objetosAntigua.append(fila.text(QStringLiteral("o")));
    for (const auto& fila : consultar(nueva, otrosObjetos))
        objetosNueva.append(fila.text(QStringLiteral("o")));
    QCOMPARE(objetosAntigua, objetosNueva);
    QCOMPARE(version(antigua), versionEsquema);
    for (const QString& tabla : {QStringLiteral("Aparejadores_Proyecto"), QStringLiteral("Constructores_Proyecto")})
        QCOMPARE(filas(antigua, tabla).size(), 0);
}

void tst_Updater::migracion_conservaCadaFila()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    crearBaseAntigua(fichero);
    QMap<QString, QList<QMap<QString, QString>>> antes;
    for (const QString& tabla : tablas(fichero))
        antes.insert(tabla, filas(fichero, tabla));
    auto secuenciasAntes = filas(fichero, QStringLiteral("sqlite_sequence"));
    std::sort(secuenciasAntes.begin(), secuenciasAntes.end(), porNombre);

    migrarConAcceso(fichero);

    for (auto tabla = antes.cbegin(); tabla != antes.cend(); ++tabla) {
        if (tabla.key() == u"Costes")
            continue; // edited by the update; checked on its own
        const auto despues = filas(fichero, tabla.key());
        QCOMPARE(despues.size(), tabla.value().size());
        for (qsizetype i = 0; i < despues.size(); ++i) {
            QMap<QString, QString> fila = despues.at(i);
            QMap<QString, QString> esperada = tabla.value().at(i);
            if (tabla.key() == u"Config")
                esperada.insert(QStringLiteral("Modulo"), QStringLiteral("485"));
            // Columns the update adds come empty.
            for (auto it = fila.begin(); it != fila.end();) {
                if (esperada.contains(it.key())) {
                    ++it;
                    continue;
                }
                QCOMPARE(tabla.key() + u'.' + it.key() + u'=' + it.value(),
                         tabla.key() + u'.' + it.key() + QStringLiteral("=NULL"));
                it = fila.erase(it);
            }
            QCOMPARE(fila, esperada);
        }
    }
    auto secuencias = filas(fichero, QStringLiteral("sqlite_sequence"));
    std::sort(secuencias.begin(), secuencias.end(), porNombre);
    QCOMPARE(secuencias, secuenciasAntes);

    // A deleted project's code is not given out again.
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    conexion.execute(QStringLiteral("INSERT INTO Proyectos_A (Trabajo) VALUES (:Trabajo)"),
                     {{QStringLiteral(":Trabajo"), QStringLiteral("Después de actualizar")}});
    QCOMPARE(conexion.lastInsertId(), 13);
    conexion.close();
}

void tst_Updater::migracion_costesYModulo()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    crearBaseAntigua(fichero);

    migrarConAcceso(fichero);

    QCOMPARE(costes(fichero), costesActualizados);
    const auto config = filas(fichero, QStringLiteral("Config"));
    QCOMPARE(config.size(), 2);
    for (const auto& fila : config)
        QCOMPARE(fila.value(QStringLiteral("Modulo")), QStringLiteral("485"));
}

// A database that is current already is left exactly as it is: the practice's module M and
// reference costs edited since the first run stay, and the deleted codes stay deleted.
void tst_Updater::migracion_segundaEjecucion()
{
    Instalacion instalacion;
    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);
    {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(instalacion.baseDatos()));
        conexion.execute(QStringLiteral("UPDATE Config SET Modulo = 512.5"));
        conexion.execute(QStringLiteral("UPDATE Costes SET CC = 0.95 WHERE CODIGO = '2.4'"));
        conexion.execute(QStringLiteral("DELETE FROM Costes WHERE CODIGO = '3.6'"));
        conexion.close();
    }
    const QStringList antes = volcado(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::Correcto);
    QCOMPARE(volcado(instalacion.baseDatos()), antes);
    QCOMPARE(instalacion.progreso.mid(0, 4),
             (QStringList {QStringLiteral("Iniciando el proceso de actualización..."),
                           QStringLiteral("Realizando copia seguridad de la BD programa..."), cambiandoTamano,
                           QStringLiteral("Realizando copia seguridad Planora...")}));
}

// A new database is of the current version from the start: the update must leave it alone
// instead of adding the 2008 reference costs to the practice's own.
void tst_Updater::migracion_baseNuevaNoSeToca()
{
    Instalacion instalacion;
    QVERIFY(QFile::remove(instalacion.baseDatos()));
    database::crearBaseDeDatos(instalacion.baseDatos());
    QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
    const QStringList antes = volcado(instalacion.baseDatos());

    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QCOMPARE(volcado(instalacion.baseDatos()), antes);
}

// A database migrated in part: the changes that are there already pass silently, but statements on
// a missing table fail, and a program that reads that table must not be installed over it. The run
// names the failed steps and undoes everything: the database and the program stay as they were, and
// the version stays unrecorded so that a later run, once the database is mended, tries again.
void tst_Updater::migracion_cambiosYaHechosYFallos()
{
    Instalacion instalacion;
    QFile::remove(instalacion.baseDatos());
    crearBaseAntigua(instalacion.baseDatos(),
                     QStringLiteral("DROP TABLE A4;\n"
                                    "ALTER TABLE A2 ADD COLUMN CLIMUN VARCHAR(50);\n"
                                    "CREATE TABLE Aparejadores_Proyecto (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                    "PryCod INTEGER, Codigo_Apa INTEGER);\n"
                                    "INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 3);\n"
                                    "INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) "
                                    "VALUES ('3.5', 'PROPIO', 'Nave del estudio', 1, 1);\n"));
    {
        // A column declared wider than the update asks for is never narrowed.
        ExclusiveAccess bd(instalacion.baseDatos());
        modEsquema::ampliarColumna(bd, QStringLiteral("datosA2"), QStringLiteral("PRYNOM"), 120);
    }
    const QByteArray antes = leer(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::ConFallos);
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    const QString noExiste = QStringLiteral("No existe la tabla 'A4'");
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("No se ha podido actualizar PlanoraBrenix porque no se han podido realizar los siguientes "
                            "cambios en la base de datos del programa:\n"
                            "Línea 290: %1\nLínea 300: %1\nLínea 310: %1\nLínea 740: %1\n"
                            "No se ha cambiado nada: ni la base de datos ni los ficheros del programa.\n"
                            "Por favor, póngase en contacto con el Soporte Técnico del programa")
                 .arg(noExiste));
    QCOMPARE(instalacion.progreso.last(), QString());
    QCOMPARE(leer(instalacion.baseDatos()), antes);
    QCOMPARE(version(instalacion.baseDatos()), 0);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Documentos/LC_Anteproyecto.pdf"))));
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QVERIFY(leer(instalacion.en(QStringLiteral("Logs/Log.txt"))).contains("No existe la tabla 'A4'"));
}

void tst_Updater::migracion_dosVecesIgual_data()
{
    QTest::addColumn<bool>("de2005");
    QTest::newRow("a 2005 database") << true;
    QTest::newRow("a current database that records no version") << false;
}

// Migrating a database a second time finds every change made already and writes nothing: the file
// keeps every byte of the first migration.
void tst_Updater::migracion_dosVecesIgual()
{
    QFETCH(bool, de2005);
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    if (de2005) {
        crearBaseAntigua(fichero);
    } else {
        database::crearBaseDeDatos(fichero);
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        conexion.execute(QStringLiteral("INSERT INTO Config (Modulo) VALUES (550)"));
        conexion.execute(QStringLiteral("PRAGMA user_version = 0"));
        conexion.close();
    }

    migrarConAcceso(fichero);
    const QByteArray primera = leer(fichero);
    QCOMPARE(version(fichero), versionEsquema);
    migrarConAcceso(fichero);

    QCOMPARE(leer(fichero), primera);
}

// A current database rebuilt from an SQL dump (which drops the version number) is current for the
// update: the practice's module M and its one reference cost stay, no 2008 cost is added, and only
// the version is written back.
void tst_Updater::migracion_volcadoDeUnaBaseActual()
{
    Instalacion instalacion;
    QVERIFY(QFile::remove(instalacion.baseDatos()));
    QTemporaryDir carpeta;
    const QString original = carpeta.filePath(QStringLiteral("original.qst"));
    database::crearBaseDeDatos(original);
    {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(original));
        conexion.execute(QStringLiteral("INSERT INTO Config (Modulo) VALUES (550)"));
        conexion.execute(QStringLiteral("INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) "
                                        "VALUES ('9.4', 'PROPIO', 'Coste del estudio', 1, 1.2)"));
        conexion.close();
    }
    QCOMPARE(testsupport::rehacerConVolcado(original, instalacion.baseDatos()), QString());
    QCOMPARE(version(instalacion.baseDatos()), 0);
    const QStringList antes = volcado(instalacion.baseDatos());

    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QCOMPARE(volcado(instalacion.baseDatos()).mid(1), antes.mid(1));
    QCOMPARE(costes(instalacion.baseDatos()), QStringList {QStringLiteral("9.4|PROPIO|Coste del estudio|1|1.2")});
    QCOMPARE(filas(instalacion.baseDatos(), QStringLiteral("Config")).first().value(QStringLiteral("Modulo")),
             QStringLiteral("550"));
    QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
}

namespace {

// Where the program that has the database open runs, and how it lets it go.
enum class Abierto {
    // A session's mark held by this process, let go.
    EnEsteProceso,
    // Planora in a process of its own, closed.
    EnOtroProcesoCerrado,
    // Planora in a process of its own, killed: its mark stays behind, held by nobody.
    EnOtroProcesoMatado,
};

} // namespace

Q_DECLARE_METATYPE(Abierto)

void tst_Updater::actualizar_conElProgramaAbiertoEnOtroEquipo_data()
{
    QTest::addColumn<Abierto>("abierto");
    QTest::newRow("a mark of this process, let go") << Abierto::EnEsteProceso;
    QTest::newRow("Planora open in another process, then closed") << Abierto::EnOtroProcesoCerrado;
    QTest::newRow("Planora open in another process, then killed") << Abierto::EnOtroProcesoMatado;
}

// The program open on another workstation (its mark beside the database, held; the lock a process
// holds is seen from every other): the run names the workstation and changes nothing. Once the
// program has ended, the run goes through; a mark nobody holds any more (its program crashed, here or
// on another workstation) stops nothing and is cleared.
void tst_Updater::actualizar_conElProgramaAbiertoEnOtroEquipo()
{
    QFETCH(Abierto, abierto);
    Instalacion instalacion;
    const QByteArray antes = leer(instalacion.baseDatos());
    std::optional<platform::db::Presence> esteProceso;
    QProcess otroProceso;
    qint64 proceso = 0;
    if (abierto == Abierto::EnEsteProceso) {
        esteProceso.emplace(instalacion.baseDatos());
        QVERIFY(esteProceso->isMarked());
        proceso = ::getpid();
    } else {
        otroProceso.start(QStringLiteral(PLANORA_ABIERTO), {instalacion.carpeta()});
        QVERIFY(otroProceso.waitForStarted() && otroProceso.waitForReadyRead(10000));
        QCOMPARE(otroProceso.readLine().trimmed(), QByteArray("abierto"));
        proceso = otroProceso.processId();
    }
    const QList<platform::db::PresentProgram> presentes = platform::db::programsPresent(instalacion.baseDatos());
    QCOMPARE(presentes.size(), 1);
    QCOMPARE(presentes.first().pid, proceso);
    const QString marca = presentes.first().markFile;

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::BaseAbierta);
    QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    const QString equipo = QStringLiteral("%1 (proceso %2)").arg(QSysInfo::machineHostName()).arg(proceso);
    QVERIFY2(resultado.mensaje.text.contains(equipo) && resultado.mensaje.text.contains(u"No se ha modificado nada"),
             qPrintable(resultado.mensaje.text));
    QCOMPARE(leer(instalacion.baseDatos()), antes);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QVERIFY(QFileInfo::exists(marca));

    switch (abierto) {
    case Abierto::EnEsteProceso:
        esteProceso.reset();
        break;
    case Abierto::EnOtroProcesoCerrado:
        otroProceso.closeWriteChannel();
        QVERIFY(otroProceso.waitForFinished(10000));
        QCOMPARE(otroProceso.exitCode(), 0);
        break;
    case Abierto::EnOtroProcesoMatado:
        otroProceso.kill();
        QVERIFY(otroProceso.waitForFinished(10000));
        break;
    }
    QCOMPARE(QFileInfo::exists(marca), abierto == Abierto::EnOtroProcesoMatado);
    const QString abandonada = instalacion.datos.filePath(QStringLiteral(".Usuarios.qst.otro-equipo.4242.abierto"));
    QVERIFY(escribir(abandonada, "otro-equipo\n4242\n"));

    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QVERIFY(!QFileInfo::exists(abandonada));
    QVERIFY(!QFileInfo::exists(marca));
    QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
}
