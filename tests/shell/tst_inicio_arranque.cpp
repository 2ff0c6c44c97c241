/*
 * Tests the start of the program in its two phases. Form_Load reads "inicio.ini", finds and checks
 * the database and sees to the tax rates, taking the progress from 5 to 55; the handler of tmr_1
 * then compacts the database and opens the main window at 100. A test prepares the files, scripts
 * the dialogs before the start, runs the phases and then checks messages, log, progress, opened
 * windows and the bytes of the files. The last two tests run the program as a separate process, to
 * see how it really ends.
 */
#include "base/ficheroIni.h"
#include "base/sesion.h"
#include "tests/shell/tst_inicio.h"

#include <csignal>

#include <sys/stat.h>

using namespace pruebasInicio;

// ---- phase 1 ----

void TestInicio::otraCopia()
{
    ScopedDialogs dialogos;
    const auto inicio = nuevoInicio();
    // The answer is fixed here, so the test needs no second process.
    inicio->otraCopiaEnEjecucion = [] {
        return true;
    };
    // What this start was asked to open goes to the running copy before the end.
    int entregas = 0;
    // A failed QCOMPARE leaves just this lambda, before the count goes up, so a delivery made
    // after the end also shows as entregas being 0 below.
    inicio->entregarAOtraCopia = [&entregas, this] {
        QCOMPARE(m_terminaciones, 0);
        ++entregas;
    };

    inicio->Form_Load();

    QCOMPARE(entregas, 1);
    QCOMPARE(m_terminaciones, 1);
    // The progress stops at its first step: neither the ini file nor the database has been looked
    // at, and not even the splash is on screen.
    QCOMPARE(inicio->progresos(), QList<int>({5}));
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (const QWidget* ventana : ventanas)
        QVERIFY2(!ventana->isVisible(), qPrintable(ventana->objectName()));
    QVERIFY(!QFile::exists(m_programa->iniPath()));
    QCOMPARE(log(), QString());
}

// Each row gives an "inicio" that cannot be turned into a number, and the error number the message
// must carry.
void TestInicio::inicioNoValido_data()
{
    QTest::addColumn<std::optional<QByteArray>>("ini"); // nullopt: no "inicio.ini"
    // Text that is no number, empty or missing is a type mismatch, while 70000 is a number that no
    // 16-bit integer can hold, hence the overflow.
    QTest::addColumn<int>("numero");

    QTest::newRow("sin inicio.ini") << std::optional<QByteArray>() << int(platform::errors::TypeMismatch);
    QTest::newRow("inicio vacío") << std::optional<QByteArray>("[Opciones]\r\ninicio=\r\ncopia=0\r\n")
                                  << int(platform::errors::TypeMismatch);
    QTest::newRow("inicio no numérico") << std::optional<QByteArray>("[Opciones]\r\ninicio=sí\r\n")
                                        << int(platform::errors::TypeMismatch);
    // A database folder that would be fine is not read when "inicio" cannot be understood.
    QTest::newRow("inicio desbordado con ruta")
        << std::optional<QByteArray>("[Opciones]\r\ninicio=70000\r\n[BD]\r\nruta=@RUTA@\r\n")
        << int(platform::errors::Overflow);
}

void TestInicio::inicioNoValido()
{
    QFETCH(std::optional<QByteArray>, ini);
    QFETCH(int, numero);
    // A good database exists in every row, so the message about a missing one can come from
    // nothing but the unreadable "inicio".
    crearBaseDeDatos();
    // The replacement works on a copy, because the fetched value is const; rows without the
    // placeholder are written as they stand.
    if (ini)
        QVERIFY(m_programa->writeIni(QByteArray(*ini).replace("@RUTA@", m_carpetaBD->path().toUtf8() + '/')));
    ScopedDialogs dialogos;
    // Two messages in this order: first the error itself, then the notice that the database was
    // not found, after which the program ends.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Número: %1\r\n").arg(numero));
    dialogos->expectMessage(Button::Ok, sinBaseDatos);

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().at(0).title, QStringLiteral("Aviso"));
    QVERIFY(dialogos->shown().at(0).text.contains(QStringLiteral("Procedimiento: comprobarBD\r\n")));
    QCOMPARE(dialogos->shown().at(1).icon, Icon::Exclamation);
    QCOMPARE(m_terminaciones, 1);
    QCOMPARE(bloques(log()), 1);
    // The failed start stores 0, so that the next one asks where the database is. With no ini file
    // at all, one is created that holds this key and no other.
    QCOMPARE(modFunciones::leerIni(m_programa->iniPath(), QStringLiteral("Opciones"), QStringLiteral("inicio")),
             QStringLiteral("0"));
    if (!ini)
        QCOMPARE(clavesEnOrden(m_programa->iniPath()), QStringList({QStringLiteral("inicio=0")}));
    // A good start goes 5, 15, 25, 35, 45, 55. Here the steps 25 and 35 are missing and 55 is
    // never reached.
    QCOMPARE(inicio->progresos(), QList<int>({5, 15, 45}));
    // An idle timer means that the second phase will not run, so no main window opens after the
    // end was asked for.
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

void TestInicio::carpetaSinBaseDatos_data()
{
    QTest::addColumn<QString>("ruta"); // @BD@: the test's database folder

    QTest::newRow("carpeta vacía") << "@BD@/";
    QTest::newRow("carpeta inexistente") << "@BD@/no/existe/";
    // One slash, 9998 letters and one slash make the 10,000 characters, longer than any path Linux
    // accepts in a call.
    QTest::newRow("ruta de 10.000 caracteres") << QLatin1Char('/') + QString(9998, QLatin1Char('a')) + QLatin1Char('/');
}

void TestInicio::carpetaSinBaseDatos()
{
    QFETCH(QString, ruta);
    ruta.replace(QStringLiteral("@BD@"), m_carpetaBD->path());
    // The keys "copia" and "rutaExcel" play no part in the search; they are here to show that
    // resetting "inicio" leaves the rest of the file alone.
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=" + ruta.toUtf8()
                                 + "\r\n[EXPORTACION]\r\nrutaExcel=/home/u/Excel/\r\n"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, sinBaseDatos);

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().text,
             QStringLiteral("No se ha podido encontrar el fichero que contiene la base de datos del programa. Puede "
                            "que haya sido borrado o cambiado de su ubicación.\n\nA continuación el programa se "
                            "cerrará. Cuando lo vuelva a ejecutar se le solicitará que indique la ubicación de la "
                            "base de datos."));
    QCOMPARE(m_terminaciones, 1);
    // Just "inicio" goes from 1 to 0. The path stays whole in the file, even the one of 10,000
    // characters, and the keys keep their order.
    QCOMPARE(clavesEnOrden(m_programa->iniPath()),
             QStringList({QStringLiteral("inicio=0"), QStringLiteral("copia=1"), QStringLiteral("ruta=") + ruta,
                          QStringLiteral("rutaExcel=/home/u/Excel/")}));
    // The session keeps at most 254 characters of the path: a short path is kept whole, the one of
    // 10,000 is cut.
    QCOMPARE(m_sesion->rutaBD(), ruta.left(254));
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

void TestInicio::ficheroQueNoEsBaseDatos()
{
    const QString ruta = m_carpetaBD->path() + QLatin1Char('/');
    // 30 bytes repeated 200 times make 6000, well over the 100 bytes of an SQLite header, so the
    // file is refused for its content and not for being too short.
    const QByteArray basura = QByteArray("Esto no es una base de datos.\n").repeated(200);
    {
        QFile fichero(ruta + modFunciones::nombreBaseDatos);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write(basura);
    }
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + ruta.toUtf8() + "\r\n"));
    ScopedDialogs dialogos;
    // No declines the offer to restore a backup, and without a database that can be opened the
    // program has to end.
    dialogos->expectMessage(Button::No,
                            QStringLiteral("La base de datos del programa está dañada: no es un fichero de "
                                           "base de datos, así que el programa no puede abrirla."));

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().icon, Icon::Exclamation);
    QCOMPARE(m_terminaciones, 1);
    // The log keeps what SQLite said; the user is not shown it.
    QCOMPARE(bloques(log()), 1);
    // The block names Form_Load, so the failure was met in the first phase and not in the
    // compaction.
    QVERIFY(log().contains(QStringLiteral("Procedimiento: Form_Load\r\n")));
    QCOMPARE(leerFichero(ruta + modFunciones::nombreBaseDatos), basura);
    QVERIFY(!m_sesion->conexion().isOpen());
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    QCOMPARE(m_llamadas, QStringList());
}

// A database of the earlier Windows program gets one message of its own; neither the file nor
// "inicio.ini" is written, and nothing opens it.
void TestInicio::baseDeLaVersionWindows()
{
    const QString ruta = m_carpetaBD->path() + QLatin1Char('/');
    // The first bytes come from hexadecimal because a plain literal would end at its first zero
    // byte. They are followed by the name that marks a Jet file and by zeros, 4115 bytes in all.
    const QByteArray jet = QByteArray::fromHex("00010000") + "Standard Jet DB" + QByteArray(4096, '\0');
    {
        QFile fichero(ruta + modFunciones::nombreBaseDatos);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write(jet);
    }
    const QByteArray ini = "[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=" + ruta.toUtf8() + "\r\n";
    QVERIFY(m_programa->writeIni(ini));
    ScopedDialogs dialogos;
    // The message has just an Ok: unlike a damaged file, this one brings no offer to restore a
    // backup.
    dialogos->expectMessage(Button::Ok, QStringLiteral("versión para Windows"));

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().text,
             QStringLiteral("El fichero 'Usuarios.qst' de la carpeta de la base de datos es una base de datos de la "
                            "versión para Windows del programa, que esta versión no puede leer. No se ha modificado "
                            "nada.\n\nA continuación el programa se cerrará."));
    QCOMPARE(m_terminaciones, 1);
    // An old database is an expected case and not an error, so the log gets no block.
    QCOMPARE(bloques(log()), 0);
    QCOMPARE(leerFichero(ruta + modFunciones::nombreBaseDatos), jet);
    // "inicio" stays at 1, unlike when the database is missing, so the next start looks in the
    // same folder again.
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    QVERIFY(!m_sesion->conexion().isOpen());
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

// Each row changes a new database with SQL. Version 0 counts as older here with a table missing;
// baseVolcada_arrancaComoActual covers a database without its number that has all its tables, and
// finDelPrograma one with the current number and a table missing, which is called damaged.
void TestInicio::baseDeOtraVersion_data()
{
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("sinActualizar"); // the program the message names

    // An older database lacks tables this program reads; the schema version alone tells it.
    QTest::newRow("anterior") << QStringList {QStringLiteral("DROP TABLE Aparejadores_Proyecto"),
                                              QStringLiteral("PRAGMA user_version = 0")}
                              << QStringLiteral("versión anterior") << QStringLiteral("Planora_2");
    // A newer one may hold what this program would spoil: not even its missing rates are stored,
    // nor is it compacted.
    QTest::newRow("posterior") << QStringList {QStringLiteral("DELETE FROM Config"),
                                               QStringLiteral("PRAGMA user_version = %1").arg(versionEsquema + 1)}
                               << QStringLiteral("Este equipo debe actualizarse") << QStringLiteral("Planora_2");
}

// A database of another version than the program's: the start says so and names the updater,
// writes nothing to it, and ends before any window reads from it.
void TestInicio::baseDeOtraVersion()
{
    QFETCH(QStringList, cambios);
    QFETCH(QString, mensaje);
    QFETCH(QString, sinActualizar);
    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos, cambios);
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    // Both files are read after the changes and just before the start, so the comparison at the
    // end covers what the start did and nothing else.
    const QByteArray antes = leerFichero(baseDatos);
    const QByteArray ini = leerFichero(m_programa->iniPath());
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, mensaje);

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    const QString texto = dialogos->shown().first().text;
    QVERIFY2(texto.contains(sinActualizar) && texto.contains(QStringLiteral("No se ha modificado nada")),
             qPrintable(texto));
    // The missing table must not come out as SQLite's own error text, which would mean that
    // something had queried the database before its version was judged.
    QVERIFY2(!texto.contains(QStringLiteral("no such table")), qPrintable(texto));
    QCOMPARE(m_terminaciones, 1);
    QCOMPARE(bloques(log()), 0);
    QCOMPARE(leerFichero(baseDatos), antes);
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    // SQLite keeps a file of this name beside the database while a write is under way with a
    // rollback journal; one left here would betray a write that was begun.
    QVERIFY(!QFile::exists(baseDatos + QStringLiteral("-journal")));
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

// A current database rebuilt from an SQL dump has lost its version number but none of its tables and
// columns: the start takes it as current, writes the number back, says so in the log (and nowhere
// else), and leaves the presence mark that tells the updater the program is open.
void TestInicio::baseVolcada_arrancaComoActual()
{
    // The original lives in a folder of its own, so the program's folder receives just the rebuilt
    // database.
    QTemporaryDir origen;
    const QString original = origen.filePath(modFunciones::nombreBaseDatos);
    database::crearBaseDeDatos(original);
    // The rates are given so that the start has no question to ask, and 550 is a value to
    // recognise once the database has been rebuilt.
    ejecutarSql(original, {QStringLiteral("INSERT INTO Config (IVA, IRPF, Modulo) VALUES (21, 15, 550)")});
    const QString baseDatos = m_carpetaBD->filePath(modFunciones::nombreBaseDatos);
    // An empty result means that the dump was replayed; any other text is the reason it failed,
    // which QCOMPARE then prints.
    QCOMPARE(testsupport::rehacerConVolcado(original, baseDatos), QString());
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;

    auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 0);
    QVERIFY(inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    QCOMPARE(m_terminaciones, 0);
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos));
    // Read over a separate connection, so this is the number stored in the file and not one that
    // the session merely remembers.
    QCOMPARE(conexion.query(QStringLiteral("PRAGMA user_version")).first().value(0).toInt(), versionEsquema);
    QCOMPARE(conexion.query(QStringLiteral("SELECT Modulo FROM Config")).first().value(0).toInt(), 550);
    conexion.close();
    QVERIFY2(log().contains(QStringLiteral("se le ha vuelto a poner la versión %1").arg(versionEsquema)),
             qPrintable(log()));
    const auto abiertos = platform::db::programsPresent(baseDatos);
    QCOMPARE(abiertos.size(), 1);
    // The start ran inside the test, so the mark carries the test's own process number.
    QCOMPARE(abiertos.first().pid, qint64(QCoreApplication::applicationPid()));
    // The mark lasts as long as the window and the session; with both destroyed, no program counts
    // as present.
    inicio.reset();
    m_sesion.reset();
    QCOMPARE(platform::db::programsPresent(baseDatos).size(), 0);
}

// Gives what Config holds before the start, the question expected, the answer to it and what
// Config must hold afterwards. The stored rates do not depend on the answer: Yes and No on the
// empty table both leave 16 and 15.
void TestInicio::tiposImpositivos_data()
{
    QTest::addColumn<QStringList>("preparacion");
    QTest::addColumn<QString>("mensaje"); // empty: no question
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<QVariant>("iva");
    QTest::addColumn<QVariant>("irpf");
    QTest::addColumn<QVariant>("municipio");

    const QStringList vacia;
    QTest::newRow("tabla vacía, No") << vacia << textoA << Button::No << QVariant(16) << QVariant(15) << QVariant();
    QTest::newRow("tabla vacía, Sí") << vacia << textoA << Button::Yes << QVariant(16) << QVariant(15) << QVariant();
    // A row that exists but has no rates must be filled in, not replaced: its municipality has to
    // survive.
    QTest::newRow("fila sin tipos") << QStringList({QStringLiteral("INSERT INTO Config (Municipio) VALUES ('Teruel')")})
                                    << textoA << Button::No << QVariant(16) << QVariant(15)
                                    << QVariant(QStringLiteral("Teruel"));
    // One rate missing asks about that one alone, and the other keeps its value: 7 stays 7 while
    // the IVA becomes 16.
    QTest::newRow("falta el IVA") << QStringList({QStringLiteral("INSERT INTO Config (IRPF) VALUES (7)")}) << textoB
                                  << Button::Yes << QVariant(16) << QVariant(7) << QVariant();
    QTest::newRow("falta el IRPF") << QStringList({QStringLiteral("INSERT INTO Config (IVA) VALUES (21)")}) << textoC
                                   << Button::No << QVariant(21) << QVariant(15) << QVariant();
    // Zero is a rate someone may have set and differs from no value: nothing is asked and nothing
    // replaced.
    QTest::newRow("IVA e IRPF a cero cuentan como valores")
        << QStringList({QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (0, 0)")}) << QString() << Button::None
        << QVariant(0) << QVariant(0) << QVariant();
}

void TestInicio::tiposImpositivos()
{
    QFETCH(QStringList, preparacion);
    QFETCH(QString, mensaje);
    QFETCH(Button, respuesta);
    QFETCH(QVariant, iva);
    QFETCH(QVariant, irpf);
    QFETCH(QVariant, municipio);
    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos, preparacion);
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;
    // With no message scripted, a question that did appear would be an unexpected dialog.
    if (!mensaje.isEmpty())
        dialogos->expectMessage(respuesta, mensaje);

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    if (!mensaje.isEmpty()) {
        const platform::ui::Message& mostrado = dialogos->shown().first();
        // The script matched a fragment; here the whole text counts, along with No as the default
        // button, so that pressing Enter changes nothing.
        QCOMPARE(mostrado.text, mensaje);
        QCOMPARE(mostrado.title, QStringLiteral("Aviso"));
        QCOMPARE(mostrado.icon, Icon::Question);
        QCOMPARE(mostrado.buttons, Buttons::YesNo);
        QCOMPARE(mostrado.defaultButton, Button::No);
    }
    const platform::db::Rows filas = leerConfig(baseDatos);
    // One row and no more: the defaults go into the existing row if there is one, and into a new
    // one if the table was empty.
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().value(QStringLiteral("IVA")).toInt(), iva.toInt());
    QCOMPARE(filas.first().value(QStringLiteral("IRPF")).toInt(), irpf.toInt());
    QCOMPARE(filas.first().value(QStringLiteral("Municipio")), municipio);
    QCOMPARE(inicio->progresos(), QList<int>({5, 15, 25, 35, 45, 55}));
    // The first phase gives its connection back before the compaction begins.
    QVERIFY(!m_sesion->conexion().isOpen());

    // The handler is called directly, so the test need not wait for the timer to fire.
    inicio->tmr_1_Timer();

    // Just Yes opens the settings, and after the main window; No and the case without a question
    // lead to the main window alone.
    const bool parametros = respuesta == Button::Yes;
    QCOMPARE(m_llamadas,
             parametros ? QStringList({QStringLiteral("menu"), QStringLiteral("parametros")})
                        : QStringList({QStringLiteral("menu")}));
    QCOMPARE(m_terminaciones, 0);
    QCOMPARE(log(), QString());
}

// ---- phase 2 ----

void TestInicio::arranqueCompleto()
{
    const QString baseDatos = crearBaseDeDatos();
    // Space freed by a dropped table is what the compaction gives back.
    ejecutarSql(baseDatos,
                {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)"),
                 QStringLiteral("CREATE TABLE Relleno (Texto VARCHAR(255))")});
    {
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(baseDatos));
        // One transaction for the 2000 inserts; without it SQLite would commit, and sync to disk,
        // after every row.
        platform::db::Transaction transaccion(conexion);
        for (int i = 0; i < 2000; ++i)
            conexion.execute(QStringLiteral("INSERT INTO Relleno (Texto) VALUES (:Texto)"),
                             {{QStringLiteral(":Texto"), QString(250, QLatin1Char('x'))}});
        transaccion.commit();
        // SQLite keeps the pages of a dropped table in the file as free space, here more than
        // 500,000 bytes of text, so the size measured next still includes them.
        conexion.execute(QStringLiteral("DROP TABLE Relleno"));
        conexion.close();
    }
    const qint64 tamanoAntes = QFileInfo(baseDatos).size();
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;

    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    QVERIFY(inicio->isVisible());
    QCOMPARE(m_llamadas, QStringList());

    // Here the real timer starts the second phase: the macro keeps the event loop running until
    // "menu" appears or its time runs out.
    QTRY_COMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    // The steps 65 to 95 belong to a compaction that is carried out; when it is skipped because
    // the database is busy, the progress jumps from 55 to 100.
    QCOMPARE(inicio->progresos(), QList<int>({5, 15, 25, 35, 45, 55, 65, 75, 85, 95, 100}));
    QVERIFY(!inicio->isVisible());
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    QVERIFY(QFileInfo(baseDatos).size() < tamanoAntes);
    // No journal or temporary copy may stay behind. The filter does not ask for hidden files, so
    // they would not show here; finPedidoPorElSistema lists them too.
    QCOMPARE(QDir(m_carpetaBD->path()).entryList(QDir::Files), QStringList({modFunciones::nombreBaseDatos}));
    QCOMPARE(leerConfig(baseDatos).first().value(QStringLiteral("IVA")).toInt(), 21);
    QCOMPARE(log(), QString());
    QCOMPARE(m_terminaciones, 0);
}

void TestInicio::compactacionOcupada_data()
{
    QTest::addColumn<bool>("accesoExclusivo");

    QTest::newRow("otra conexión escribiendo") << false;
    QTest::newRow("otro acceso exclusivo") << true;
}

void TestInicio::compactacionOcupada()
{
    QFETCH(bool, accesoExclusivo);
    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos, {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)")});
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;
    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    // The first phase has to be over before the lock is taken below, so that it is the compaction,
    // and not the opening, that finds the database busy.
    QCOMPARE(inicio->progreso(), 55);

    platform::db::Connection otra;
    // Declared after the connection so that it is destroyed before it: the open transaction must
    // end while its connection still exists.
    std::unique_ptr<platform::db::Transaction> escritura;
    std::unique_ptr<platform::db::ExclusiveAccess> exclusivo;
    if (accesoExclusivo) {
        exclusivo = std::make_unique<platform::db::ExclusiveAccess>(baseDatos);
    } else {
        otra.open(platform::db::connectionStringFor(baseDatos));
        escritura = std::make_unique<platform::db::Transaction>(otra);
        // The change is left uncommitted, which keeps the write lock held while the compaction
        // tries its turn.
        otra.execute(QStringLiteral("UPDATE Config SET Municipio = :Municipio"),
                     {{QStringLiteral(":Municipio"), QStringLiteral("Soria")}});
    }

    inicio->tmr_1_Timer();

    QCOMPARE(dialogos->shown().size(), 0);
    // Another workstation at work is no failure: one line, with the day and the time, and no error block.
    const QString texto = log();
    QCOMPARE(bloques(texto), 0);
    // The pattern is anchored at both ends, so the log must hold this one line and nothing else;
    // the remark is escaped because it contains full stops.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d ")
                                + QRegularExpression::escape(comentarioOcupada) + QStringLiteral("\r\n$"))
                 .match(texto)
                 .hasMatch(),
             qPrintable(texto));
    QCOMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(inicio->progresos(), QList<int>({5, 15, 25, 35, 45, 55, 100}));
    QVERIFY(!inicio->isVisible());
    QCOMPARE(m_terminaciones, 0);
}

// Each row names a way for the disk to refuse writes and the reason the log must give for it.
void TestInicio::compactacionSinEscritura_data()
{
    QTest::addColumn<bool>("discoLleno");
    QTest::addColumn<QString>("comentario");

    QTest::newRow("disco lleno") << true << QStringLiteral("el disco donde está la base de datos está lleno");
    QTest::newRow("carpeta de solo lectura")
        << false << QStringLiteral("la base de datos o su carpeta son de solo lectura y no admiten cambios");
}

// Compaction is housekeeping: a disk that takes no writes skips it with a line in the log, the
// user is not bothered, and the main window opens.
void TestInicio::compactacionSinEscritura()
{
    QFETCH(bool, discoLleno);
    QFETCH(QString, comentario);
    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos, {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)")});
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    const QByteArray antes = leerFichero(baseDatos);
    ScopedDialogs dialogos;
    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    QCOMPARE(inicio->progreso(), 55);
    {
        // The fault lasts just for this block, so the first phase has run on a working disk and
        // the checks below read the files normally.
        const testsupport::InjectedFaults disco(discoLleno ? testsupport::InjectedFaults::Disk::Full
                                                           : testsupport::InjectedFaults::Disk::ReadOnly);
        inicio->tmr_1_Timer();
    }

    QCOMPARE(dialogos->shown().size(), 0);
    const QString texto = log();
    // Unlike a database in use elsewhere, a disk without writes does count as an error: one block
    // in the log, though still no dialog.
    QCOMPARE(bloques(texto), 1);
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: compactarBD\r\n")));
    QVERIFY2(texto.contains(QStringLiteral("No se ha realizado la compactación: ") + comentario), qPrintable(texto));
    QCOMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(m_terminaciones, 0);
    // A compaction that fails halfway must leave the original file in place, byte for byte.
    QCOMPARE(leerFichero(baseDatos), antes);
}

// A damaged database is not rebuilt from what can still be read: the file keeps every row, the
// user is told once, the log has the details, and the program opens.
void TestInicio::compactacionBDDanada()
{
    const QString baseDatos = crearBaseDeDatos();
    // The rates are there so that the first phase asks nothing, and the one message scripted below
    // is the one about the damage.
    QStringList clientes {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)")};
    for (int i = 1; i <= 20; ++i)
        clientes.append(QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli) VALUES ('Cliente %1')").arg(i));
    ejecutarSql(baseDatos, clientes);
    QVERIFY(testsupport::damageTable(baseDatos, QStringLiteral("CLIENTES")));
    // Makes sure that the damage can be detected; otherwise the test would pass through an
    // ordinary compaction.
    QVERIFY(!platform::db::isIntactDatabase(baseDatos));
    const QByteArray danada = leerFichero(baseDatos);
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;
    // The No turns down the restore. In this phase the program goes on with the database it has,
    // whereas in ficheroQueNoEsBaseDatos the same answer ends it.
    dialogos->expectMessage(Button::No, QStringLiteral("La base de datos del programa está dañada."));

    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    inicio->tmr_1_Timer();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().icon, Icon::Exclamation);
    QCOMPARE(leerFichero(baseDatos), danada);
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos));
    // All 20 clients can still be read although the file fails the integrity check, so a rebuild
    // that lost some would be worse than leaving it alone.
    QCOMPARE(conexion.query(QStringLiteral("SELECT Codigo_Cli FROM CLIENTES")).size(), 20);
    conexion.close();
    const QString texto = log();
    QCOMPARE(bloques(texto), 1);
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: compactarBD\r\n")));
    QVERIFY(texto.contains(QStringLiteral("Número: 3049\r\n")));
    QCOMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(inicio->progreso(), 100);
    QCOMPARE(m_terminaciones, 0);
}

// Another workstation holds the database for itself for 100 s, well beyond the wait's own limit:
// the splash says at once that the program waits, and the user may give up; once the database is
// free the start goes on.
void TestInicio::esperaBDEnUsoExclusivo_data()
{
    QTest::addColumn<bool>("cancelar");

    QTest::newRow("el usuario deja de esperar") << true;
    QTest::newRow("el otro equipo deja libre la base de datos") << false;
}

// Form_Load does not return while it waits, so whatever happens during the wait has to come from
// timers that run inside it.
void TestInicio::esperaBDEnUsoExclusivo()
{
    QFETCH(bool, cancelar);
    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos, {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)")});
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    const QByteArray base = leerFichero(baseDatos);
    const QByteArray ini = leerFichero(m_programa->iniPath());
    auto otro = std::make_unique<testsupport::OtherWorkstation>(QStringLiteral(DB_LOCK_HOLDER),
                                                                QStringLiteral("exclusive"), baseDatos);
    // The lock has to be held before the start begins, or the start would find the database free
    // and show no notice.
    QVERIFY(otro->ready());
    ScopedDialogs dialogos;
    const auto inicio = nuevoInicio();
    // Longer than the 30 seconds after which the fallback below presses Cancel, so the wait does
    // not run out by itself during the test.
    inicio->esperaBDOcupada = std::chrono::seconds(100);
    auto* espera = inicio->findChild<QLabel*>(QStringLiteral("lbl_Espera"));
    auto* boton = inicio->findChild<QPushButton*>(QStringLiteral("cmd_Cancelar"));
    QVERIFY(espera && boton);

    // While the start waits, the notice is looked for; a start that never shows it is given up
    // after a while, and the test fails.
    QString avisado;
    QTimer sondeo;
    sondeo.setInterval(20);
    connect(&sondeo, &QTimer::timeout, inicio.get(), [&] {
        if (!espera->isVisible())
            return;
        // Stopped first, so that the notice is handled once and the button is not clicked again at
        // the next tick.
        sondeo.stop();
        avisado = espera->text();
        // If this fails it leaves just the lambda, with the lock still held; the fallback click is
        // then what lets Form_Load return.
        QVERIFY(boton->isVisible());
        if (cancelar)
            QTest::mouseClick(boton, Qt::LeftButton);
        else
            otro.reset();
    });
    sondeo.start();
    // The button is the context object, so a click still pending when the window is destroyed is
    // dropped.
    QTimer::singleShot(30000, boton, &QPushButton::click);
    inicio->Form_Load();

    // Stays empty if the notice never appeared, which makes this check fail.
    QVERIFY2(avisado.contains(QStringLiteral("Otro equipo está usando la base de datos en exclusiva")),
             qPrintable(avisado));
    QVERIFY(avisado.contains(QStringLiteral("Esperando a que quede libre")));
    QVERIFY(!espera->isVisible());
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 0);
    QCOMPARE(log(), QString());
    // Giving up stops at 45, with the database not yet opened, and ends the program; once the lock
    // is released the start reaches 55 and leaves the timer running.
    if (cancelar) {
        QCOMPARE(m_terminaciones, 1);
        QCOMPARE(inicio->progreso(), 45);
        QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
        otro.reset();
    } else {
        QCOMPARE(m_terminaciones, 0);
        QCOMPARE(inicio->progreso(), 55);
        QVERIFY(inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    }
    // Neither outcome writes anything: the wait, and giving it up, leave the database and the ini
    // file as they were.
    QCOMPARE(leerFichero(baseDatos), base);
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    QVERIFY(!m_sesion->conexion().isOpen());
}

// Pages that a failing disk or a broken copy left zeroed or filled with noise, in the middle of
// the file or where table Config lives: the user is told once, in our words, that the database is
// damaged, the file is left as it was, and the program opens so that the last backup can be put back.
void TestInicio::bdDanada_data()
{
    QTest::addColumn<QString>("pagina"); // "medio" or "Config"
    QTest::addColumn<testsupport::PageDamage>("dano");

    QTest::newRow("páginas a cero en medio") << "medio" << testsupport::PageDamage::Zeros;
    QTest::newRow("páginas aleatorias en medio") << "medio" << testsupport::PageDamage::Random;
    QTest::newRow("página de Config a cero") << "Config" << testsupport::PageDamage::Zeros;
    QTest::newRow("página de Config aleatoria") << "Config" << testsupport::PageDamage::Random;
}

void TestInicio::bdDanada()
{
    QFETCH(QString, pagina);
    QFETCH(testsupport::PageDamage, dano);

    const QString baseDatos = crearBaseDeDatos();
    // Enough clients for the middle of the file to be theirs, far from the schema's pages.
    ejecutarSql(baseDatos,
                {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)"),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                "INSERT INTO CLIENTES (Nombre_Cli, Ape_Cli) "
                                "SELECT 'Cliente ' || i, 'Apellidos del cliente ' || i FROM n")});
    // The first page to damage: the root page of Config, or the page halfway through the file,
    // which the 20,000 clients added above fill.
    const qint64 primera = pagina == QLatin1String("Config")
        ? testsupport::rootPageOf(baseDatos, QStringLiteral("Config"))
        : testsupport::pageCountOf(baseDatos) / 2;
    // Page 1 holds SQLite's header and the schema. Damage there keeps the database from opening at
    // all, a case that bdDanadaSeRestaura covers.
    QVERIFY(primera > 1);
    // A single page for Config, so that the damage stays within that table, and three in a row in
    // the middle of the file.
    QVERIFY(testsupport::damagePages(baseDatos, primera, pagina == QLatin1String("Config") ? 1 : 3, dano));
    const QByteArray danada = leerFichero(baseDatos);
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    const QByteArray ini = leerFichero(m_programa->iniPath());
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::No, QStringLiteral("La base de datos del programa está dañada."));

    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    // The first phase must let the start go on, even when it is Config, the table with the rates,
    // that is damaged.
    QVERIFY(inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    inicio->tmr_1_Timer();

    QVERIFY(dialogos->verifyAllConsumed());
    // Both phases work on the damaged file, yet the user sees one message and the log below gets
    // one block.
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().icon, Icon::Exclamation);
    QCOMPARE(leerFichero(baseDatos), danada);
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    const QString texto = log();
    QCOMPARE(bloques(texto), 1);
    QVERIFY2(texto.contains(QStringLiteral("Número: 3049\r\n")), qPrintable(texto));
    QCOMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(inicio->progreso(), 100);
    QCOMPARE(m_terminaciones, 0);
}

// A database the program cannot open, or can no longer read whole, is called damaged in our words
// and a backup may be restored from there; a backup the restore refuses is told, and the offer
// comes again. Once one is restored the start goes on with it; when the user declines, the damaged
// file is left as it was to the byte.
void TestInicio::bdDanadaSeRestaura_data()
{
    // Each row says how the file is spoilt, whether the user restores, and the reason in the
    // message. The one readable in part has no reason, and its message says that the database was
    // not compacted.
    QTest::addColumn<QString>("dano");
    QTest::addColumn<bool>("restaurar");
    QTest::addColumn<QString>("motivo"); // the damage as the message names it; empty: readable, not named

    QTest::newRow("primera página dañada") << "cabecera" << true << "no es un fichero de base de datos";
    QTest::newRow("truncada") << "truncada" << true << "su contenido está dañado o incompleto";
    QTest::newRow("vacía") << "vacia" << true << "es un fichero vacío";
    QTest::newRow("página de Config a cero, legible en parte") << "config" << true << "";
    QTest::newRow("primera página dañada, sin restaurar") << "cabecera" << false << "no es un fichero de base de datos";
    QTest::newRow("vacía, sin restaurar") << "vacia" << false << "es un fichero vacío";
}

void TestInicio::bdDanadaSeRestaura()
{
    QFETCH(QString, dano);
    QFETCH(bool, restaurar);
    QFETCH(QString, motivo);

    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos,
                {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)"),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                "2000) INSERT INTO CLIENTES (Nombre_Cli) SELECT 'Cliente ' || i FROM n")});
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    QTemporaryDir copias;
    // The copy is taken while the database is whole and has 2000 clients. The one added after it
    // must be gone once the copy is restored, which tells a real restore from a repaired file.
    copiaSeguridad::realizarCopia(baseDatos, m_programa->iniPath(), copias.path(), QStringLiteral("lunes"));
    const QString copia = copias.filePath(QStringLiteral("lunes.mee"));
    const QString noValida = copias.filePath(QStringLiteral("notas.mee"));
    // Creates an empty file with the extension of a backup, for the restore to refuse.
    QFile(noValida).open(QIODevice::WriteOnly);
    ejecutarSql(baseDatos, {QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli) VALUES ('Después de la copia')")});

    const QByteArray entera = leerFichero(baseDatos);
    // Stays empty for "vacia", which has no branch below: writing it over the database leaves a
    // file of 0 bytes.
    QByteArray danada;
    if (dano == QLatin1String("cabecera")) {
        // Exactly the 100 bytes of SQLite's header are overwritten and the rest is kept, so the
        // file has its full size but is not recognised as a database.
        danada = QByteArray(100, '\x5A') + entera.mid(100);
    } else if (dano == QLatin1String("truncada")) {
        // A third of the file keeps the header, so it still looks like a database but lacks most
        // of its pages.
        danada = entera.left(entera.size() / 3);
    } else if (dano == QLatin1String("config")) {
        // This damage is done in the file itself and read back, so that the common write below
        // stores the same bytes again.
        QVERIFY(testsupport::damagePages(baseDatos, testsupport::rootPageOf(baseDatos, QStringLiteral("Config")), 1,
                                         testsupport::PageDamage::Zeros));
        danada = leerFichero(baseDatos);
    }
    {
        QFile fichero(baseDatos);
        QVERIFY(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(fichero.write(danada), danada.size());
    }
    const QByteArray ini = leerFichero(m_programa->iniPath());

    const QString pregunta = motivo.isEmpty()
        ? QStringLiteral("La base de datos del programa está dañada. No se ha compactado")
        : QStringLiteral("La base de datos del programa está dañada: %1, así que el programa no puede abrirla. No "
                         "se ha modificado.\n\n¿Desea restaurar ahora una copia de seguridad de la base de datos? Si "
                         "no la restaura, el programa se cerrará.")
              .arg(motivo);
    ScopedDialogs dialogos;
    if (restaurar) {
        // The dialogs must come in this order: the offer, the file that is no backup, its refusal,
        // the same offer again, the good copy and the confirmation.
        dialogos->expectMessage(Button::Yes, pregunta);
        dialogos->expectOpenFile(noValida, QStringLiteral("Seleccione la copia de seguridad que desee restaurar"));
        dialogos->expectMessage(Button::Ok,
                                QStringLiteral("no es una copia de seguridad de la base de datos del "
                                               "programa"));
        dialogos->expectMessage(Button::Yes, pregunta);
        dialogos->expectOpenFile(copia);
        dialogos->expectMessage(Button::Ok, QStringLiteral("Copia de seguridad restaurada correctamente"));
    } else {
        dialogos->expectMessage(Button::No, pregunta);
    }

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    // "Procedimiento:" belongs to the error block, which is for the log; the user must not be
    // shown it in any of the messages.
    for (const auto& mensaje : dialogos->shown())
        QVERIFY2(!mensaje.text.contains(QStringLiteral("Procedimiento:")), qPrintable(mensaje.text));
    const QString texto = log();
    // One block even when the offer came twice: the damage is logged once, and the refused backup
    // adds none.
    QCOMPARE(bloques(texto), 1);
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    if (!restaurar) {
        QCOMPARE(leerFichero(baseDatos), danada);
        QCOMPARE(m_terminaciones, 1);
        QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
        return;
    }
    QCOMPARE(m_terminaciones, 0);
    QCOMPARE(inicio->progreso(), 55);
    QVERIFY(inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    // Passing the list of tables asks for more than a sound file: the program's own tables have to
    // be in it.
    QVERIFY(platform::db::isIntactDatabase(baseDatos, database::tablas()));
    // Opens and closes its own connection at each call, so it can count before the compaction and
    // again after it without standing in its way.
    const auto clientes = [&] {
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(baseDatos));
        const int total = conexion.query(QStringLiteral("SELECT Codigo_Cli FROM CLIENTES")).size();
        conexion.close();
        return total;
    };
    // 2000 and not 2001: the client added after the backup is gone, so this is the backup's
    // content.
    QCOMPARE(clientes(), 2000);

    inicio->tmr_1_Timer();
    QCOMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(inicio->progreso(), 100);
    // Still the block from the first phase: compacting the restored database finds nothing wrong.
    QCOMPARE(bloques(log()), 1);
    QCOMPARE(clientes(), 2000);
}

// ---- how the program ends after a failed start ----

void TestInicio::finDelPrograma_data()
{
    QTest::addColumn<QByteArray>("contenido"); // of "Usuarios.qst"; "<carpeta>" makes it a folder
    QTest::addColumn<QString>("ocupadaEn"); // the lock another workstation holds, if any
    QTest::addColumn<QString>("mensaje"); // a fragment of the last message shown

    // Databases are built in folders that vanish at the end of their block, so what goes into the
    // rows is their bytes, not their paths.
    QByteArray completa;
    {
        QTemporaryDir carpeta;
        database::crearBaseDeDatos(carpeta.filePath(QStringLiteral("bd")));
        completa = leerFichero(carpeta.filePath(QStringLiteral("bd")));
    }
    QByteArray otroPrograma;
    {
        QTemporaryDir carpeta;
        const QString fichero = carpeta.filePath(QStringLiteral("bd"));
        // An empty file is a valid SQLite database without tables, so the table can be created in
        // it.
        QFile(fichero).open(QIODevice::WriteOnly);
        ejecutarSql(fichero, {QStringLiteral("CREATE TABLE Notas (Texto TEXT)")});
        otroPrograma = leerFichero(fichero);
    }
    // The program's database changed by sentencias; its settings row has no rates, so that a start
    // that went on would store them.
    const auto cambiada = [](const QStringList& sentencias) {
        // The folder is removed on return, after the file's bytes have been read into the result.
        QTemporaryDir carpeta;
        const QString fichero = carpeta.filePath(QStringLiteral("bd"));
        database::crearBaseDeDatos(fichero);
        ejecutarSql(fichero, sentencias);
        return leerFichero(fichero);
    };
    const QString danada = QStringLiteral("La base de datos del programa está dañada: ");
    QTest::newRow("texto que no es una base de datos") << QByteArray("Esto no es una base de datos.\n").repeated(200)
                                                       << QString() << danada + "no es un fichero de base de datos";
    QTest::newRow("fichero vacío") << QByteArray() << QString() << danada + "es un fichero vacío";
    // The first 3000 bytes include the header, so the message speaks of incomplete content and not
    // of a file that is no database.
    QTest::newRow("base de datos truncada")
        << completa.left(3000) << QString() << danada + "su contenido está dañado o incompleto";
    QTest::newRow("base de datos de otro programa")
        << otroPrograma << QString() << danada + "no tiene ninguna de las tablas del programa";
    QTest::newRow("una carpeta con el nombre del fichero: dañada, no ausente")
        << QByteArray("<carpeta>") << QString() << danada + "es una carpeta, no un fichero";
    // The version number is still the current one, so a missing table means damage here and not an
    // older database.
    QTest::newRow("a la base le falta una tabla")
        << cambiada({QStringLiteral("DROP TABLE Aparejadores_Proyecto")}) << QString()
        << danada + "le faltan tablas del programa (Aparejadores_Proyecto), así que el programa no puede abrirla";
    QTest::newRow("a una tabla le falta una columna")
        << cambiada({QStringLiteral("ALTER TABLE CLIENTES DROP COLUMN TelMovil")}) << QString()
        << danada + "a la tabla 'CLIENTES' le falta la columna 'TelMovil', así que el programa no puede abrirla";
    QTest::newRow("base de una versión posterior")
        << cambiada({QStringLiteral("PRAGMA user_version = %1").arg(versionEsquema + 1)}) << QString()
        << QStringLiteral("es de una versión posterior a la de este programa");
    // Neither is opened: a named pipe would hold the start for ever at its first read.
    QTest::newRow("una tubería con nombre (FIFO)")
        << QByteArray("<fifo>") << QString() << QStringLiteral("no es un fichero sino un dispositivo, una tubería");
    QTest::newRow("un dispositivo (enlace a /dev/zero)")
        << QByteArray("<dispositivo>") << QString()
        << QStringLiteral("no es un fichero sino un dispositivo, una tubería");
    // The file itself is whole: the failure comes from the lock alone, and the message must speak
    // of the other workstation and not of damage.
    QTest::newRow("en uso exclusivo por otro equipo")
        << completa << QStringLiteral("exclusive")
        << QStringLiteral("No se ha podido abrir la base de datos porque otro equipo la está usando en exclusiva");
}

// The program, started in a process of its own, shows the failure and ends normally, leaving the
// database file as it was.
void TestInicio::finDelPrograma()
{
    QFETCH(QByteArray, contenido);
    QFETCH(QString, ocupadaEn);
    QFETCH(QString, mensaje);
    const QString baseDatos = m_carpetaBD->filePath(modFunciones::nombreBaseDatos);
    // Three contents are not written but stand for something that is no regular file: a folder, a
    // named pipe and a link to a device.
    if (contenido == "<carpeta>") {
        QVERIFY(QDir().mkpath(baseDatos));
    } else if (contenido == "<fifo>") {
        QCOMPARE(::mkfifo(QFile::encodeName(baseDatos).constData(), 0600), 0);
    } else if (contenido == "<dispositivo>") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), baseDatos));
    } else {
        QFile fichero(baseDatos);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write(contenido);
    }
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    std::unique_ptr<testsupport::OtherWorkstation> otro;
    if (!ocupadaEn.isEmpty()) {
        otro = std::make_unique<testsupport::OtherWorkstation>(QStringLiteral(DB_LOCK_HOLDER), ocupadaEn, baseDatos);
        // The program must not start until the lock is held, or it could open the database first.
        QVERIFY(otro->ready());
    }

    QProcess programa;
    programa.start(QStringLiteral(SHELL_ARRANQUE), {m_programa->path(), QStringLiteral("200")});
    // A start that hangs, for instance reading from the pipe, shows up here as a failure after two
    // minutes.
    QVERIFY(programa.waitForFinished(120000));
    const QString salida = QString::fromUtf8(programa.readAllStandardOutput());

    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    // A start that fails with a message is still an orderly end, so the exit code is 0.
    QCOMPARE(programa.exitCode(), 0);
    // The program writes its messages to standard output with this separator. The last one has to
    // give the reason; those before it are free.
    const QStringList mensajes = salida.split(QStringLiteral("\n----\n"), Qt::SkipEmptyParts);
    QVERIFY2(!mensajes.isEmpty() && mensajes.last().contains(mensaje), qPrintable(salida));
    QVERIFY2(!salida.contains(QStringLiteral("database is locked")), qPrintable(salida));
    // "menu" in the output would mean that the main window was opened, the sign that
    // finPedidoPorElSistema waits for.
    QVERIFY(!salida.contains(QStringLiteral("menu")));
    // The pipe and the device are checked without being read: opening a pipe nobody writes to
    // blocks, and /dev/zero has no end.
    if (contenido == "<fifo>")
        QVERIFY(QFileInfo(baseDatos).exists() && !QFileInfo(baseDatos).isFile() && !QFileInfo(baseDatos).isDir());
    else if (contenido == "<dispositivo>")
        QCOMPARE(QFileInfo(baseDatos).symLinkTarget(), QStringLiteral("/dev/zero"));
    else if (contenido != "<carpeta>")
        QCOMPARE(leerFichero(baseDatos), contenido);
    // Nothing beside it either: no journal, no copy.
    QCOMPARE(QDir(m_carpetaBD->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList {modFunciones::nombreBaseDatos});
    // The workstation keeps its folder: the next start offers the restore again.
    QVERIFY(leerFichero(m_programa->iniPath()).contains("inicio=1"));
}

void TestInicio::finPedidoPorElSistema_data()
{
    QTest::addColumn<int>("senal");

    QTest::newRow("fin de la sesión (SIGTERM)") << SIGTERM;
    QTest::newRow("Ctrl+C en su terminal (SIGINT)") << SIGINT;
    QTest::newRow("su terminal cerrado (SIGHUP)") << SIGHUP;
}

// The system asks the open program to end (a logout, a shutdown): it ends by its own way out, and its
// mark beside the database goes with its session, leaving nothing behind.
void TestInicio::finPedidoPorElSistema()
{
    QFETCH(int, senal);
    const QString baseDatos = crearBaseDeDatos();
    // With the rates stored, the start has nothing to ask and reaches the main window unattended.
    ejecutarSql(baseDatos, {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)")});
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    QProcess programa;
    // As a desktop starts it, whatever this test's own runner ignores.
    programa.setChildProcessModifier([] {
        // A signal ignored by the parent stays ignored in the program it starts, as happens under
        // nohup. This runs in the child before the program is loaded, so it has to be set before
        // start.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
    });
    programa.start(QStringLiteral(SHELL_ARRANQUE),
                   {m_programa->path(), QStringLiteral("200"), QStringLiteral("abierto")});
    QVERIFY(programa.waitForStarted());
    QByteArray salida;
    // Up to 1200 waits of 100 ms, two minutes in all. The loop ends early once the main window is
    // open, or if the program has died.
    for (int i = 0; i < 1200 && !salida.contains("menu") && programa.state() == QProcess::Running; ++i) {
        programa.waitForReadyRead(100);
        salida += programa.readAllStandardOutput();
    }
    QVERIFY2(salida.contains("menu"), salida.constData());
    const QStringList antes
        = QDir(m_carpetaBD->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // Lists the folder, the system's locks and the program's open files while it is running; the
    // result is used just as the message if the next check fails.
    QProcess ls;
    ls.start("sh",
             {"-c",
              "ls -la " + m_carpetaBD->path() + "; cat /proc/locks; ls -l /proc/"
                  + QString::number(programa.processId()) + "/fd"});
    ls.waitForFinished();
    const QByteArray lsOut = ls.readAll();
    const auto abiertos = platform::db::programsPresent(baseDatos);
    QVERIFY2(abiertos.size() == 1, lsOut.constData());
    // The mark names the child process, not the test, since here the program runs on its own.
    QCOMPARE(abiertos.first().pid, programa.processId());
    // Kept now because the mark can no longer be looked up through the list once the program has
    // ended.
    const QString marca = abiertos.first().markFile;

    // The result 0 just says that the signal was sent; how the program takes it is checked below.
    QCOMPARE(::kill(pid_t(programa.processId()), senal), 0);

    QVERIFY(programa.waitForFinished(60000));
    // A process killed by the signal would count as a crash, so a normal exit with code 0 shows
    // that the program caught it and ended by itself.
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(marca));
    QCOMPARE(platform::db::programsPresent(baseDatos).size(), 0);
    // Hidden files are listed too, so neither a mark, a journal nor any other file may remain
    // beside the database.
    QCOMPARE(QDir(m_carpetaBD->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList {modFunciones::nombreBaseDatos});
}
