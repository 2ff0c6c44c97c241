/*
 * Tests the backup and restore of the program's database and its inicio.ini. Before each test,
 * init builds a fresh data folder, backup folder, program folder and session; a test then makes or
 * damages a backup, changes the current files and asks comprobarCopia for a problem or
 * restaurarCopia for the restore. A refusal has two forms, a text returned by the check and a
 * platform::Error thrown by the restore, and several tests demand both. Successful restores are
 * mostly compared by rows, while refused ones are compared byte by byte, so that even a harmless
 * rewrite of a file counts as a change.
 */
#include "tests/shell/tst_copia.h"

#include "base/carpetas.h"
#include "base/finPrograma.h"
#include "base/sesion.h"
#include "tests/support/volcadoSqlite.h"

using namespace pruebasCopia;

// Qt Test runs this before every test function and every data row, so no row sees files left by
// another. The folders come first because the ini text, the session and the connection string are
// all built from their paths.
void TestCopia::init()
{
    m_datos = std::make_unique<QTemporaryDir>();
    m_copias = std::make_unique<QTemporaryDir>();
    QVERIFY(m_datos->isValid() && m_copias->isValid());
    llenar(baseDatos());
    // The ini names the same folder, with its closing slash, that the session is given below. A
    // backup of this ini therefore passes the check that ruta holds a usable database.
    const QByteArray ini = "[Opciones]\r\ninicio=1\r\ncopia=0\r\n[BD]\r\nruta=" + m_datos->path().toUtf8() + "/\r\n";
    m_carpeta = std::make_unique<testsupport::TemporaryProgramFolder>(ini);
    QVERIFY(m_carpeta->isValid());
    modFunciones::establecerCarpetaPrograma(m_carpeta->path());
    m_sesion = std::make_unique<Sesion>(m_carpeta->path());
    m_sesion->establecerRutaBD(m_datos->path() + QLatin1Char('/'));
    m_sesion->establecerCadenaConexion(platform::db::connectionStringFor(baseDatos()));
    m_terminaciones = 0;
    // A request to end the program is only counted, so it cannot take the test process down with
    // it. The handler it replaces is kept for cleanup to put back.
    m_manejadorAnterior = modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
}

// Undoes init from the users down to what they use: the menu holds a reference to the session, and
// the session's connection may hold the database open, so both are dealt with before the folders
// are removed.
void TestCopia::cleanup()
{
    m_menu.reset();
    if (m_sesion->conexion().isOpen())
        m_sesion->conexion().close();
    // The counting handler captures this test object, so it must not stay installed after the
    // test.
    modFunciones::establecerManejadorTerminar(m_manejadorAnterior);
    m_carpeta.reset();
    m_copias.reset();
    m_datos.reset();
}

// Makes the backup "copia", then changes both the database and the ini, and returns the contents
// on either side of that change. A test can then tell a restored file from one left alone, because
// the two states differ.
TestCopia::Estados TestCopia::copiarYCambiar()
{
    Estados estados;
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("copia"));
    // Read after the backup and before modificar: these are the rows a restore has to bring back.
    estados.filasCopia = filas(baseDatos());
    estados.iniCopia = contenido(m_carpeta->iniPath());
    modificar(baseDatos());
    // A failure only warns here because QVERIFY returns without a value, which does not compile in
    // a function that returns one.
    if (!m_carpeta->writeIni(estados.iniCopia + "[EXPORTACION]\r\nrutaExcel=/hojas/\r\n"))
        qWarning("inicio.ini could not be changed");
    // The current database is kept both as rows and as bytes: rows for a restore that leaves it
    // out, bytes for a refusal that must not touch the file at all.
    estados.filasActuales = filas(baseDatos());
    estados.baseActual = contenido(baseDatos());
    estados.iniActual = contenido(m_carpeta->iniPath());
    return estados;
}

// Builds the main window on the session that init prepared, and waits until it is really on
// screen, so that actions and clicks sent afterwards reach a shown window.
void TestCopia::abrirMenu()
{
    m_menu = std::make_unique<frmMenu>(*m_sesion);
    integrarServicios(*m_menu);
    m_menu->resize(1100, 850);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
}

// Opens the backup window through its menu action. Returns null when the action cannot be
// triggered, so callers have to check the result before using it.
QWidget* TestCopia::abrirCopia()
{
    ScopedDialogs dialogos;
    // The message appears while the action runs, so its answer has to be queued before the action
    // is triggered.
    dialogos->expectMessage(Button::Ok, CerrarPantallas + QStringLiteral("realizar la copia de seguridad"));
    if (!triggerAction(m_menu.get(), QStringLiteral("mnu_RealizarCopia")))
        return nullptr;
    return m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad"));
}

// The counterpart of abrirCopia for the restore window: the message is queued first in the same
// way, and null again means that the action could not be triggered.
QWidget* TestCopia::abrirRestaurar()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, CerrarPantallas + QStringLiteral("restaurar la copia de seguridad"));
    if (!triggerAction(m_menu.get(), QStringLiteral("mnu_RestaurarCopia")))
        return nullptr;
    return m_menu->gestorVentanas().buscar(QStringLiteral("frmRestaurarCopiaSeguridad"));
}

// Sends a real mouse click to the named button. If the button is not found, the test is marked as
// failed but only this method returns, and the caller carries on with its next line.
void TestCopia::clic(QWidget* ventana, const char* boton)
{
    auto* pulsado = control<QPushButton>(ventana, boton);
    QVERIFY(pulsado);
    QTest::mouseClick(pulsado, Qt::LeftButton);
}

// The data side.

void TestCopia::copiaYRestauracionDevuelvenLaMismaBase()
{
    const QStringList antes = filas(baseDatos());
    QVERIFY(antes.size() > 100); // the shipped provinces and the rows added
    const QByteArray ini = contenido(m_carpeta->iniPath());

    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("lunes"));
    const QString copia = carpetaCopias() + QStringLiteral("lunes.mee");
    QVERIFY(platform::db::isIntactDatabase(copia, database::tablas()));
    QCOMPARE(filas(copia), antes);
    // The ini copy has a fixed name whatever the backup is called, so a backup folder holds one
    // configuration, that of the latest backup made there.
    QCOMPARE(contenido(carpetaCopias() + QStringLiteral("inicio.ini.bak")), ini);

    modificar(baseDatos());
    // Proves that modificar really changed rows; otherwise the equality after the restore would
    // hold even if the restore did nothing.
    QVERIFY(filas(baseDatos()) != antes);
    // No value means no problem found: this is how the check says that the backup can be restored.
    QCOMPARE(copiaSeguridad::comprobarCopia(copia, Elementos::SoloBD), std::nullopt);
    copiaSeguridad::restaurarCopia(copia, Elementos::SoloBD, baseDatos(), m_carpeta->iniPath());
    QCOMPARE(filas(baseDatos()), antes);

    // A second backup under the same name replaces both files.
    modificar(baseDatos());
    // The ini changes as well, so the second backup's ini can be told from the first one's.
    QVERIFY(m_carpeta->writeIni(ini + "[EXPORTACION]\r\nrutaPdf=/pdf/\r\n"));
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("lunes"));
    QCOMPARE(filas(copia), filas(baseDatos()));
    QCOMPARE(contenido(carpetaCopias() + QStringLiteral("inicio.ini.bak")), contenido(m_carpeta->iniPath()));
}

// The two flags say which of the files must come back from the backup; the one marked false must
// keep its current contents.
void TestCopia::restauracionDeCadaElemento_data()
{
    QTest::addColumn<Elementos>("elementos");
    QTest::addColumn<bool>("base");
    QTest::addColumn<bool>("ini");

    QTest::newRow("database and configuration") << Elementos::BDeInicio << true << true;
    QTest::newRow("database only, configuration beside it untouched") << Elementos::SoloBD << true << false;
    QTest::newRow("configuration only") << Elementos::SoloInicio << false << true;
}

void TestCopia::restauracionDeCadaElemento()
{
    QFETCH(Elementos, elementos);
    QFETCH(bool, base);
    QFETCH(bool, ini);

    const Estados estados = copiarYCambiar();

    copiaSeguridad::restaurarCopia(carpetaCopias() + QStringLiteral("copia.mee"), elementos, baseDatos(),
                                   m_carpeta->iniPath());
    // With SoloInicio, for example, base is false and ini is true: the rows must still be those
    // written after the backup, while the ini returns to the text it had when the backup was made.
    QCOMPARE(filas(baseDatos()), base ? estados.filasCopia : estados.filasActuales);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini ? estados.iniCopia : estados.iniActual);
}

void TestCopia::sinCopiaDeLaSustituidaNoCambiaNada_data()
{
    QTest::addColumn<bool>("discoLleno");

    QTest::newRow("nothing can be written (full disk)") << true;
    QTest::newRow("no folder can be made there") << false;
}

// The database a restore replaces is copied aside first: when that copy cannot be made, nothing
// is restored, and no part of a copy is left behind.
void TestCopia::sinCopiaDeLaSustituidaNoCambiaNada()
{
    QFETCH(bool, discoLleno);

    // The backup is made before any limit is set, since making it needs to write files itself.
    const Estados estados = copiarYCambiar();
    // A file stands where the folder would have to be made.
    const QString carpeta = discoLleno ? m_datos->filePath(QStringLiteral("sustituidas/"))
                                       : m_carpeta->iniPath() + QStringLiteral("/sustituidas/");
    // The folder is made in both cases so that the listing at the end has a real folder to look
    // into. In the full-disk case it is also the destination, so there the failure comes from
    // writing and not from a missing folder.
    QVERIFY(QDir().mkpath(m_datos->filePath(QStringLiteral("sustituidas"))));
    {
        // Left empty, the optional sets no limit. When filled, the limit lasts until the block
        // ends, so it covers the restore alone and not the checks that follow.
        std::optional<testsupport::FileSizeLimit> limite;
        if (discoLleno)
            limite.emplace(0);
        QVERIFY_THROWS_EXCEPTION(platform::Error,
                                 copiaSeguridad::restaurarCopia(carpetaCopias() + QStringLiteral("copia.mee"),
                                                                Elementos::SoloBD, baseDatos(), m_carpeta->iniPath(),
                                                                carpeta));
    }
    QCOMPARE(contenido(baseDatos()), estados.baseActual);
    QCOMPARE(contenido(m_carpeta->iniPath()), estados.iniActual);
    // Hidden files are listed too, so a partial copy under a dotted name would also be found.
    QCOMPARE(QDir(m_datos->filePath(QStringLiteral("sustituidas"))).entryList(QDir::Files | QDir::Hidden),
             QStringList());
}

// The word is handed to OtroUsuario as the way it holds the database. All three rows expect the
// same refusal, so a mere reader is enough to stop both the backup and the restore.
void TestCopia::baseOcupadaNoCambiaNada_data()
{
    QTest::addColumn<QString>("modo");

    QTest::newRow("another user reading") << "read";
    QTest::newRow("another user writing") << "write";
    QTest::newRow("another user holding it exclusively") << "exclusive";
}

void TestCopia::baseOcupadaNoCambiaNada()
{
    QFETCH(QString, modo);

    const Estados estados = copiarYCambiar();

    // Lives until the end of the test, so the database is held through the backup, the restore and
    // the final comparisons.
    OtroUsuario otro(modo, baseDatos());
    // Without this wait the calls below could run before the other user has the database, and they
    // would go through.
    QVERIFY(otro.ready());
    // A plain try is used in place of the throwing macro because the error's number matters: the
    // database must be reported as busy, not as failing in some other way.
    try {
        copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("nueva"));
        QFAIL("the backup went ahead");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::DatabaseBusy);
    }
    QVERIFY(!QFile::exists(carpetaCopias() + QStringLiteral("nueva.mee")));
    try {
        copiaSeguridad::restaurarCopia(carpetaCopias() + QStringLiteral("copia.mee"), Elementos::BDeInicio, baseDatos(),
                                       m_carpeta->iniPath());
        QFAIL("the restore went ahead");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::DatabaseBusy);
    }
    QCOMPARE(contenido(baseDatos()), estados.baseActual);
    QCOMPARE(contenido(m_carpeta->iniPath()), estados.iniActual);
    // Only the two files from copiarYCambiar may be there. QDir sorts by name, which fixes the
    // order expected here, and a hidden temporary file left by the refused backup would make the
    // lists differ.
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("copia.mee"), QStringLiteral("inicio.ini.bak")}));
}

// The case word picks how the test prepares the file and also gives the file its name. The message
// is only a part of the expected text, looked for inside the whole problem.
void TestCopia::copiaNoValidaNoCambiaNada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<Elementos>("elementos");
    QTest::addColumn<QString>("mensaje");

    const QString noValida = QStringLiteral("no es una copia de seguridad de la base de datos del programa");
    QTest::newRow("text file renamed") << "texto" << Elementos::SoloBD << noValida;
    QTest::newRow("empty file") << "vacio" << Elementos::SoloBD << noValida;
    QTest::newRow("truncated database") << "truncada" << Elementos::BDeInicio << noValida;
    QTest::newRow("database of another program") << "ajena" << Elementos::SoloBD << noValida;
    QTest::newRow("CLIENTES holding only its key") << "soloClave" << Elementos::SoloBD << noValida;
    QTest::newRow("a table missing") << "sinTabla" << Elementos::BDeInicio << noValida;
    QTest::newRow("a column missing") << "sinColumna" << Elementos::SoloBD << noValida;
    QTest::newRow("a newer schema version")
        << "posterior" << Elementos::SoloBD
        << "es de una versión posterior a la de este programa: la ha hecho la versión nueva de otro equipo. Este "
           "equipo debe actualizarse antes de usarla";
    QTest::newRow("a database of the 2005 version whose update fails")
        << "antiguaSinFinObra" << Elementos::BDeInicio
        << "es de una versión anterior del programa y no se ha podido poner al día con esta versión";
    QTest::newRow("the database in use itself") << "enUso" << Elementos::SoloBD << "es la propia base de datos en uso";
    // No branch of the test prepares this case, so no file of that name is ever made.
    QTest::newRow("backup file missing") << "inexistente" << Elementos::SoloBD
                                         << "No se ha encontrado la copia de seguridad";
    // The same missing ini is tried with and without the database: either choice that includes the
    // configuration must be refused, even though the database beside it is good.
    QTest::newRow("configuration missing beside a good backup")
        << "sinIni" << Elementos::BDeInicio << "No se ha encontrado el fichero";
    QTest::newRow("configuration only, missing")
        << "sinIni" << Elementos::SoloInicio << "No se ha encontrado el fichero";
}

void TestCopia::copiaNoValidaNoCambiaNada()
{
    QFETCH(QString, caso);
    QFETCH(Elementos, elementos);
    QFETCH(QString, mensaje);

    // A sound backup of the program, then changed by hand.
    const QHash<QString, QByteArray> alteraciones {
        {QStringLiteral("soloClave"),
         "DROP TABLE CLIENTES; CREATE TABLE CLIENTES (Codigo_Cli INTEGER PRIMARY KEY AUTOINCREMENT);"},
        {QStringLiteral("sinTabla"), "DROP TABLE Contratos;"},
        {QStringLiteral("sinColumna"), "ALTER TABLE CLIENTES DROP COLUMN Correo_Cli;"},
        {QStringLiteral("posterior"), "PRAGMA user_version = " + QByteArray::number(versionEsquema + 1)},
    };
    // In the case enUso the backup offered is the very database in use; for the others it is a
    // file in the backup folder, for example texto.mee.
    const QString copia
        = caso == QLatin1String("enUso") ? baseDatos() : carpetaCopias() + caso + QStringLiteral(".mee");
    // An ini is put beside the backup so that its absence is not what gets reported. It lacks the
    // key inicio, and in the cases truncada and antiguaSinFinObra it stays in place: the
    // database's own problem must be reported there although this ini would be refused too.
    if (caso != QLatin1String("sinIni"))
        QVERIFY(escribir(carpetaCopias() + QStringLiteral("inicio.ini.bak"), "[BD]\r\nruta=/otra/\r\n"));
    if (caso == QLatin1String("texto")) {
        QVERIFY(escribir(copia, "Esto no es una base de datos.\r\n"));
    } else if (caso == QLatin1String("vacio")) {
        QVERIFY(escribir(copia, QByteArray()));
    } else if (caso == QLatin1String("truncada")) {
        const QByteArray entera = contenido(baseDatos());
        // The first half keeps the start of a real database, header included, so the file has to
        // be refused for more than its first bytes.
        QVERIFY(escribir(copia, entera.left(entera.size() / 2)));
    } else if (caso == QLatin1String("ajena")) {
        QVERIFY(baseAjena(copia));
    } else if (alteraciones.contains(caso)) {
        // The case serves as the backup's name, so the file written is the one copia points to; a
        // sound backup is then damaged by a single script.
        copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), caso);
        QVERIFY(alterar(copia, alteraciones.value(caso).constData()));
    } else if (caso == QLatin1String("antiguaSinFinObra")) {
        // Steps of the 2005 update widen columns of a table this copy has lost.
        QVERIFY(baseAntigua(copia));
        QVERIFY(alterar(copia, "DROP TABLE FinObra;"));
    } else if (caso == QLatin1String("sinIni")) {
        // The backup writes both files and the ini is then taken away, which leaves a good
        // database on its own.
        copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), caso);
        QVERIFY(QFile::remove(carpetaCopias() + QStringLiteral("inicio.ini.bak")));
    }
    // Changed after the backup was prepared, so a restore that went ahead would show in the bytes.
    // The three contents are read after this line because in the case enUso the backup is this
    // same file.
    modificar(baseDatos());
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());
    const QByteArray copiaAntes = contenido(copia);

    // The third argument is the database in use; the check needs it to notice that the backup
    // offered is that same file.
    const auto problema = copiaSeguridad::comprobarCopia(copia, elementos, baseDatos());
    QVERIFY(problema);
    QVERIFY2(problema->contains(mensaje), qPrintable(*problema));
    QVERIFY(problema->endsWith(QStringLiteral("\r\nNo se ha restaurado nada.")));
    // The restore is asked for in spite of the problem found: it has to refuse by itself and not
    // rely on its caller having heeded the check.
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             copiaSeguridad::restaurarCopia(copia, elementos, baseDatos(), m_carpeta->iniPath()));
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
    // The backup is only read, even where its check wrote a version number.
    QCOMPARE(contenido(copia), copiaAntes);
}

// A database of the program with objects of the practice's own or of SQLite's beside the schema's
// tables and columns: the start-up opens it every day, so its backup restores, every object with it.
void TestCopia::copiaConObjetosPropiosSeRestaura_data()
{
    QTest::addColumn<QByteArray>("guion");
    QTest::addColumn<QByteArray>("cambiado"); // what the restored database holds of it

    // Definitions changed in place, as a hand editing the file can.
    const QByteArray cambiarClientes = "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = %1 "
                                       "WHERE name = 'CLIENTES'; PRAGMA writable_schema = OFF;";
    // The second value is looked for in the raw bytes of the file. SQLite stores the text of each
    // definition in the database, so the name of an index or the words of a constraint can be
    // found there.
    QTest::newRow("index") << QByteArray("CREATE INDEX ix_nif ON CLIENTES (NIF);") << QByteArray("ix_nif");
    QTest::newRow("unique index on CLIENTES(esR)")
        << QByteArray("CREATE UNIQUE INDEX ux_representante ON CLIENTES (esR);") << QByteArray("ux_representante");
    QTest::newRow("partial index") << QByteArray("CREATE INDEX ix_parcial ON CLIENTES (NIF) WHERE NIF IS NOT NULL;")
                                   << QByteArray("ix_parcial");
    // ANALYZE makes SQLite add its own table sqlite_stat1, so a table outside the program's schema
    // need not come from a user.
    QTest::newRow("ANALYZE") << QByteArray("CREATE INDEX ix_nif ON CLIENTES (NIF); ANALYZE;")
                             << QByteArray("sqlite_stat1");
    // The substr drops the closing parenthesis of the stored definition, and the appended text
    // adds the constraint and closes it again: "(a, b)" becomes "(a, b, CHECK (esR > 0))".
    QTest::newRow("CHECK on CLIENTES")
        << QByteArray(cambiarClientes).replace("%1", "substr(sql, 1, length(sql) - 1) || ', CHECK (esR > 0))'")
        << QByteArray("CHECK (esR > 0)");
    // The doubled quotes belong to the SQL string: ''x'' is stored as 'x', which is the form
    // looked for in the file.
    QTest::newRow("DEFAULT changed")
        << QByteArray(cambiarClientes).replace("%1", "replace(sql, 'VARCHAR(255)', 'VARCHAR(255) DEFAULT ''x''')")
        << QByteArray("DEFAULT 'x'");
    // The old column keeps its values under the name Viejo, and the new Nombre_Cli starts out as
    // NULL in the existing rows. The expected name is present, only its type differs, and that
    // must not be a reason to refuse.
    QTest::newRow("a column of another type") << QByteArray("ALTER TABLE CLIENTES RENAME COLUMN Nombre_Cli TO Viejo; "
                                                            "ALTER TABLE CLIENTES ADD COLUMN Nombre_Cli BLOB;")
                                              << QByteArray("Nombre_Cli BLOB");
    QTest::newRow("extra column") << QByteArray("ALTER TABLE Proyectos_A ADD COLUMN Archivo TEXT;")
                                  << QByteArray("Archivo TEXT");
    QTest::newRow("extra table") << QByteArray("CREATE TABLE Notas (Texto TEXT);") << QByteArray("Notas");
    QTest::newRow("extra view") << QByteArray("CREATE VIEW Todos AS SELECT * FROM OTROS;") << QByteArray("Todos");
    // This trigger silently skips the updates of Config rows, so any step that relied on updating
    // that table in the backup would have no effect.
    QTest::newRow("extra trigger") << QByteArray(
        "CREATE TRIGGER sinCambios BEFORE UPDATE ON Config BEGIN SELECT RAISE(IGNORE); END;")
                                   << QByteArray("sinCambios");
}

void TestCopia::copiaConObjetosPropiosSeRestaura()
{
    QFETCH(QByteArray, guion);
    QFETCH(QByteArray, cambiado);

    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("copia"));
    const QString copia = carpetaCopias() + QStringLiteral("copia.mee");
    QVERIFY(alterar(copia, guion.constData()));
    // Makes sure that the script took effect; without this, a script that did nothing would let
    // the test pass without trying anything.
    QVERIFY(contenido(copia).contains(cambiado));
    // Read after the script, because some scripts change what the rows hold, such as the one that
    // replaces a column.
    const QStringList filasCopia = filas(copia);
    modificar(baseDatos());
    const QByteArray copiaAntes = contenido(copia);

    // The second round restores over the database that the first one has just put in place, so the
    // restore must also work on a file that already holds the extra objects.
    for (const Elementos elementos : {Elementos::SoloBD, Elementos::BDeInicio}) {
        QCOMPARE(copiaSeguridad::comprobarCopia(copia, elementos, baseDatos()), std::nullopt);
        copiaSeguridad::restaurarCopia(copia, elementos, baseDatos(), m_carpeta->iniPath());
        QVERIFY(contenido(baseDatos()).contains(cambiado));
        QCOMPARE(filas(baseDatos()), filasCopia);
    }
    // Compared after both restores: neither the checks nor the restores may write to the backup.
    QCOMPARE(contenido(copia), copiaAntes);
}

// A backup of an earlier version climbs the updater's ladder in the restore's private copy: restored
// at this version with every row, the backup itself untouched, the log saying so.
void TestCopia::copiaAntiguaSeActualizaAlRestaurar()
{
    // No ini is written beside this backup. The restore below takes the database only, which does
    // not need one.
    const QString antigua = m_copias->filePath(QStringLiteral("antigua.mee"));
    QVERIFY(baseAntigua(antigua));
    // A recognisable row, looked for after the restore to show that the update kept the data.
    QVERIFY(alterar(antigua, "INSERT INTO CLIENTES (Nombre_Cli) VALUES ('Cliente de 2005');"));
    const QByteArray antes = contenido(antigua);
    modificar(baseDatos());

    // An older version is not a problem in itself; the check reports one only when the update
    // cannot be carried out, as in the case antiguaSinFinObra above.
    QCOMPARE(copiaSeguridad::comprobarCopia(antigua, Elementos::SoloBD, baseDatos()), std::nullopt);
    copiaSeguridad::restaurarCopia(antigua, Elementos::SoloBD, baseDatos(), m_carpeta->iniPath());

    QCOMPARE(contenido(antigua), antes);
    platform::db::Connection conexion;
    // Opened on its own connection, apart from the session, to read the restored file directly:
    // its version number, its schema and the row added above.
    conexion.open(platform::db::connectionStringFor(baseDatos()));
    QCOMPARE(conexion.query(QStringLiteral("PRAGMA user_version")).first().value(0).toInt(), versionEsquema);
    QCOMPARE(database::faltaEnEsquema(conexion), std::nullopt);
    QCOMPARE(
        conexion.query(QStringLiteral("SELECT Nombre_Cli FROM CLIENTES WHERE Nombre_Cli = 'Cliente de 2005'")).size(),
        1);
    conexion.close();
    // The backup changed version on its way in, and the log is where that is recorded, so the
    // words and the number are both checked.
    QVERIFY(log().contains(
        QStringLiteral("se ha puesto al día con la versión %1 antes de restaurarla").arg(versionEsquema)));
}

// A workstation not yet updated puts no backup of its version over a database another one has
// updated: refused with the newer-version words, nothing replaced.
void TestCopia::restauracionSobreUnaBasePosterior()
{
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("copia"));
    const QString copia = carpetaCopias() + QStringLiteral("copia.mee");
    // Raised after the backup was made, so the backup has this program's version and the database
    // in use has the next one. It is the reverse of the case posterior, where the backup is the
    // newer of the two.
    QVERIFY(alterar(baseDatos(),
                    QByteArray("PRAGMA user_version = " + QByteArray::number(versionEsquema + 1)).constData()));
    const QByteArray base = contenido(baseDatos());
    try {
        copiaSeguridad::restaurarCopia(copia, Elementos::SoloBD, baseDatos(), m_carpeta->iniPath());
        QFAIL("restored over a newer database");
    } catch (const platform::Error& error) {
        // The number is checked because a refusal for any other reason, such as a busy database,
        // would also leave the file unchanged.
        QCOMPARE(error.number(), platform::errors::DatabaseNewer);
    }
    QCOMPARE(contenido(baseDatos()), base);
}

// Another workstation with the program open would write its windows over the restored rows: the
// restore is refused naming it, nothing replaced; this workstation's own mark does not count.
void TestCopia::restauracionConOtroEquipoAbierto()
{
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("copia"));
    const QString copia = carpetaCopias() + QStringLiteral("copia.mee");
    modificar(baseDatos());
    // Read after modificar, so these bytes differ from the backup's; the last check of this test
    // relies on that difference to show that the restore took place.
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());

    // A mark made in this process plays the part of the other workstation. The optional lets it be
    // dropped on request at the end of the test.
    std::optional<platform::db::Presence> otro(std::in_place, baseDatos());
    QVERIFY(otro->isMarked());
    // The text by which the mark is reported: host name and process number. They are this
    // machine's and this process's because the mark was made here.
    const QString equipo
        = QStringLiteral("%1 (proceso %2)").arg(QSysInfo::machineHostName()).arg(QCoreApplication::applicationPid());
    // The database is involved in both choices, so both must be refused, by the check and by the
    // restore, and both must name the workstation.
    for (const Elementos elementos : {Elementos::SoloBD, Elementos::BDeInicio}) {
        const auto problema = copiaSeguridad::comprobarCopia(copia, elementos, baseDatos());
        QVERIFY(problema);
        QVERIFY2(problema->contains(equipo) && problema->endsWith(QStringLiteral("No se ha restaurado nada.")),
                 qPrintable(*problema));
        try {
            copiaSeguridad::restaurarCopia(copia, elementos, baseDatos(), m_carpeta->iniPath());
            QFAIL("restored under another workstation");
        } catch (const platform::Error& error) {
            // The error has to name the workstation as well, so that whoever asks for the restore
            // learns which one to close.
            QVERIFY2(error.description().contains(equipo), qPrintable(error.description()));
        }
        QCOMPARE(contenido(baseDatos()), base);
        QCOMPARE(contenido(m_carpeta->iniPath()), ini);
    }
    // The configuration alone is this workstation's own.
    QCOMPARE(copiaSeguridad::comprobarCopia(copia, Elementos::SoloInicio, baseDatos()), std::nullopt);

    // The mark is this workstation's own: restored.
    QCOMPARE(copiaSeguridad::comprobarCopia(copia, Elementos::SoloBD, baseDatos(), otro->markFile()), std::nullopt);
    // The empty fifth argument is the folder for the database being replaced, the one that
    // sinCopiaDeLaSustituidaNoCambiaNada passes; it is given here only to reach the mark after it.
    copiaSeguridad::restaurarCopia(copia, Elementos::SoloBD, baseDatos(), m_carpeta->iniPath(), {}, otro->markFile());
    QVERIFY(contenido(baseDatos()) != base);
    otro.reset();
}

// A database the updater brought from the 2005 version to this one was written by other
// statements than a new one (narrower columns widened, tables added), yet it is the program's own.
void TestCopia::copiaDeUnaBaseActualizadaSeRestaura()
{
    const QString antigua = m_copias->filePath(QStringLiteral("antigua.mee"));
    QVERIFY(baseAntigua(antigua));
    {
        // Exclusive access lasts for this block only. It has to be released before the check and
        // the restore open the same file.
        platform::db::ExclusiveAccess acceso(antigua);
        // An empty result means that the update ran with nothing to report. The version is
        // recorded by a separate call, so leaving that out would keep the file's old number.
        QVERIFY(modMigracion::migrar(acceso, [](const QString&) {}).isEmpty());
        modMigracion::registrarVersion(acceso);
    }
    // No call to realizarCopia made this backup, so the ini that would stand beside it is written
    // by hand.
    QVERIFY(escribir(carpetaCopias() + QStringLiteral("inicio.ini.bak"), contenido(m_carpeta->iniPath())));

    QCOMPARE(copiaSeguridad::comprobarCopia(antigua, Elementos::SoloBD, baseDatos()), std::nullopt);
    copiaSeguridad::restaurarCopia(antigua, Elementos::SoloBD, baseDatos(), m_carpeta->iniPath());
    // Compared with the updated file itself, since these rows were never in the database in use.
    QCOMPARE(filas(baseDatos()), filas(antigua));
}

// A current database rebuilt from an SQL dump (as an administrator mending or moving it does) has
// every table, column and row but no version number: it is restored as this version's, with every
// row, its number written back (the log says so), so that the saves that follow are taken; the
// backup itself stays as it was.
void TestCopia::copiaVolcadaSeRestauraConSuVersion()
{
    // Written straight into the backup folder, as if someone had put a rebuilt database there in
    // place of a backup.
    const QString volcada = carpetaCopias() + QStringLiteral("volcada.mee");
    QCOMPARE(testsupport::rehacerConVolcado(baseDatos(), volcada), QString());
    // Opens and closes a connection of its own on each call. One left open would count as another
    // user of the file and could make the restore refuse it as busy.
    const auto version = [](const QString& fichero) {
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        const int numero = conexion.query(QStringLiteral("PRAGMA user_version")).first().value(0).toInt();
        conexion.close();
        return numero;
    };
    // SQL statements rebuild tables and rows but not the number held in user_version, which is 0
    // in a new SQLite file. This confirms that the backup really lacks it.
    QCOMPARE(version(volcada), 0);
    // Taken from the database that was dumped, so the later comparison covers the dump as well as
    // the restore.
    const QStringList antes = filas(baseDatos());
    const QByteArray copiaAntes = contenido(volcada);
    modificar(baseDatos());

    QCOMPARE(copiaSeguridad::comprobarCopia(volcada, Elementos::SoloBD, baseDatos()), std::nullopt);
    copiaSeguridad::restaurarCopia(volcada, Elementos::SoloBD, baseDatos(), m_carpeta->iniPath());

    QCOMPARE(filas(baseDatos()), antes);
    QCOMPARE(version(baseDatos()), versionEsquema);
    QVERIFY2(log().contains(QStringLiteral("se le ha vuelto a poner la versión %1").arg(versionEsquema)),
             qPrintable(log()));
    QCOMPARE(contenido(volcada), copiaAntes);
    // The session's writes check the version they find.
    platform::db::Connection& conexion = m_sesion->conexion();
    // The session's connection is opened only now, after the restore, which needs the database to
    // itself.
    conexion.open(m_sesion->cadenaConexion());
    {
        // Goes through the program's own transaction and not through a test helper: if the
        // restored file had kept the number 0, this save is where it would be refused.
        platform::db::Transaction escritura(conexion);
        conexion.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli) VALUES ('Tras la restauración')"));
        escritura.commit();
    }
    conexion.close();
    // One row inserted, one entry more: the save went in and nothing else changed in number.
    QCOMPARE(filas(baseDatos()).size(), antes.size() + 1);
}

void TestCopia::copiaIni_data()
{
    QTest::addColumn<QByteArray>("ini"); // "@DATOS@" stands for the database folder, "<...>" for a special file
    QTest::addColumn<QString>("problema"); // empty: the file is restored

    const QByteArray opciones = "[Opciones]\r\ninicio=1\r\ncopia=0\r\n";
    const QByteArray bd = "[BD]\r\nruta=@DATOS@/\r\n";
    QByteArray binario;
    // The factor 37 is odd, so the values 0, 37, 74 and so on run through all 256 bytes once each
    // before repeating, NUL and line ends included. The garbage is the same in every run.
    for (int i = 0; i < 256; ++i)
        binario.append(char((i * 37) % 256));

    // Nothing in the test makes the export folders or the template named here, and the file is
    // still accepted. Only the folder in ruta has to exist.
    QTest::newRow("as the first run and the settings write it")
        << QByteArray(opciones + bd
                      + "ruta_instalacion=/opt/Planora/\r\n[EXPORTACION]\r\nrutaExcel=/hojas/\r\n"
                        "rutaPdf=\r\n[PLANTILLAS_CONTRATOS]\r\nP1=/opt/Planora/Contratos/Nota_encargo.doc\r\n")
        << QString();
    // Line ends without a carriage return and spaces around the equals sign are accepted along
    // with the other case.
    QTest::newRow("sections and keys in other case, comments and blank lines")
        << QByteArray("; copia del puesto 2\n\n[opciones]\nINICIO = 1\n\n[bd]\nRuta=@DATOS@/\n") << QString();
    // With inicio=0 the key ruta may be missing. With inicio=1 the same absence is refused, as the
    // row "ruta missing" shows.
    QTest::newRow("asking for the folder at the next start, without one")
        << QByteArray("[Opciones]\r\ninicio=0\r\n") << QString();

    QTest::newRow("binary garbage") << binario << "la línea 1 no es ni una sección ni una clave";
    QTest::newRow("empty file") << QByteArray() << "falta la clave inicio de la sección [Opciones]";
    // The number in the message is 300 times 1048576, the size that the test gives the file.
    QTest::newRow("300 MB of NULs") << QByteArray("<ceros>")
                                    << "ocupa 314572800 bytes, mucho más que un fichero de inicio del programa";
    // The link is followed and the file behind it is read as an ini, so it is refused for what it
    // holds.
    QTest::newRow("a link to a system file")
        << QByteArray("<enlace>") << "la línea 1 no es ni una sección ni una clave";
    QTest::newRow("a named pipe") << QByteArray("<tubería>")
                                  << "no es un fichero normal (es un dispositivo, una tubería o un socket)";
    QTest::newRow("a folder") << QByteArray("<carpeta>") << "es una carpeta";
    // Without the closing slash the value is refused for its form. The next row adds the slash,
    // and the refusal then comes from looking at the disk, where a pipe is no folder.
    QTest::newRow("ruta naming a named pipe")
        << QByteArray(opciones + "[BD]\r\nruta=@DATOS@/tuberia\r\n")
        << "la clave ruta de la sección [BD] debe ser una carpeta completa acabada en '/', y es '@DATOS@/tuberia'";
    QTest::newRow("ruta naming a named pipe, as a folder")
        << QByteArray(opciones + "[BD]\r\nruta=@DATOS@/tuberia/\r\n")
        << "la carpeta de la base de datos '@DATOS@/tuberia/' no existe";
    QTest::newRow("ruta naming a file") << QByteArray(opciones + "[BD]\r\nruta=@DATOS@/Usuarios.qst/\r\n")
                                        << "la carpeta de la base de datos '@DATOS@/Usuarios.qst/' no existe";
    QTest::newRow("ruta naming a folder without the database")
        << QByteArray(opciones + "[BD]\r\nruta=@DATOS@/vacia/\r\n")
        << "la carpeta de la base de datos '@DATOS@/vacia/' no contiene el fichero 'Usuarios.qst'";
    // The folder exists, so the refusal must come from the database it does not hold.
    QTest::newRow("ruta naming a system folder") << QByteArray(opciones + "[BD]\r\nruta=/dev/\r\n")
                                                 << "la carpeta de la base de datos '/dev/' no contiene el fichero "
                                                    "'Usuarios.qst'";
    QTest::newRow("ruta naming a folder whose database is no database")
        << QByteArray(opciones + "[BD]\r\nruta=@DATOS@/danada/\r\n")
        << "la base de datos de la carpeta '@DATOS@/danada/' está dañada: no es un fichero de base de datos";
    QTest::newRow("ruta relative") << QByteArray(opciones + "[BD]\r\nruta=datos/\r\n")
                                   << "la clave ruta de la sección [BD] debe ser una carpeta completa acabada en "
                                      "'/', y es 'datos/'";
    QTest::newRow("ruta missing") << QByteArray(opciones) << "falta la clave ruta de la sección [BD]";
    QTest::newRow("inicio missing") << QByteArray(bd) << "falta la clave inicio de la sección [Opciones]";
    QTest::newRow("inicio not a number") << QByteArray(
        "[Opciones]\r\ninicio=sí\r\n"
        + bd) << "la clave inicio de la sección [Opciones] debe ser un número entero, y es 'sí'";
    // 70000 is a whole number, but it is above 65535, the most that 16 bits can hold, and it gets
    // the same message as a text that is no number.
    QTest::newRow("copia beyond 16 bits")
        << QByteArray("[Opciones]\r\ninicio=1\r\ncopia=70000\r\n" + bd)
        << "la clave copia de la sección [Opciones] debe ser un número entero, y es '70000'";
    QTest::newRow("a section the program does not write")
        << QByteArray(opciones + bd + "[Otra]\r\n") << "la sección [Otra] no es del programa";
    QTest::newRow("a key the program does not write")
        << QByteArray(opciones + bd + "clave=1\r\n") << "la clave clave de la sección [BD] no es del programa";
    QTest::newRow("a key before any section")
        << QByteArray("inicio=1\r\n" + opciones + bd) << "la línea 1 es una clave fuera de toda sección";
    QTest::newRow("a line without =") << QByteArray(opciones + "hola\r\n" + bd)
                                      << "la línea 4 no es ni una sección ni una clave";
    QTest::newRow("a NUL in a value") << QByteArray(opciones + bd + "ruta_instalacion=/opt/" + '\0' + "/\r\n")
                                      << "la línea 6 no es ni una sección ni una clave";
    // The value has 302 characters, the 300 letters and two slashes. It is refused because the
    // program would read only part of it and work with another path.
    QTest::newRow("a value longer than the reader keeps")
        << QByteArray(opciones + bd + "ruta_instalacion=/" + QByteArray(300, 'a') + "/\r\n")
        << "el valor de la clave ruta_instalacion de la sección [BD] es más largo de lo que el programa lee";
    QTest::newRow("an export folder that is a file")
        << QByteArray(opciones + bd + "[EXPORTACION]\r\nrutaPdf=@DATOS@/Usuarios.qst\r\n")
        << "la clave rutaPdf de la sección [EXPORTACION] debe ser una carpeta completa acabada en '/', y es "
           "'@DATOS@/Usuarios.qst'";
    // The closing slash makes it a folder, the opposite of the export keys, where the slash is
    // required.
    QTest::newRow("a template that is a folder")
        << QByteArray(opciones + bd + "[PLANTILLAS_CONTRATOS]\r\nP3=/opt/Planora/Contratos/\r\n")
        << "la clave P3 de la sección [PLANTILLAS_CONTRATOS] debe ser la ruta completa de un documento, y es "
           "'/opt/Planora/Contratos/'";
}

// The configuration file beside a backup must read as the program reads its own: anything else is
// refused, the configuration only and with the database alike, and nothing is changed.
void TestCopia::copiaIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, problema);

    // The database of this backup is sound, so any problem reported comes from the ini put beside
    // it.
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("copia"));
    const QString copia = carpetaCopias() + QStringLiteral("copia.mee");
    const QString copiaIni = carpetaCopias() + QStringLiteral("inicio.ini.bak");
    // The pipe, the empty folder and the folder with a false database are made for every row,
    // whether its ini names them or not.
    const QString tuberia = m_datos->filePath(QStringLiteral("tuberia"));
    QCOMPARE(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    QVERIFY(QDir().mkpath(m_datos->filePath(QStringLiteral("vacia"))));
    QVERIFY(QDir().mkpath(m_datos->filePath(QStringLiteral("danada"))));
    QVERIFY(escribir(m_datos->filePath(QStringLiteral("danada/Usuarios.qst")),
                     QByteArray("Esto no es una base de datos.\n").repeated(200)));
    // The good ini has to go first: a link, a pipe or a folder cannot be created under a name
    // already in use.
    QVERIFY(QFile::remove(copiaIni));
    if (ini == "<ceros>") {
        QFile ceros(copiaIni);
        // Growing an empty file fills it with zeros: 300 shifted left by 20 bits is 314572800
        // bytes, with no need to hold them in memory.
        QVERIFY(ceros.open(QIODevice::WriteOnly) && ceros.resize(qint64(300) << 20));
    } else if (ini == "<enlace>") {
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), copiaIni));
    } else if (ini == "<tubería>") {
        QCOMPARE(::mkfifo(QFile::encodeName(copiaIni).constData(), 0600), 0);
    } else if (ini == "<carpeta>") {
        QVERIFY(QDir().mkdir(copiaIni));
    } else {
        // The row's text was written before the folder existed, so its real path is filled in now;
        // the expected message gets the same replacement below.
        QVERIFY(escribir(copiaIni, QByteArray(ini).replace("@DATOS@", QFile::encodeName(m_datos->path()))));
    }
    problema.replace(QStringLiteral("@DATOS@"), m_datos->path());
    modificar(baseDatos());
    const QByteArray base = contenido(baseDatos());
    const QByteArray iniActual = contenido(m_carpeta->iniPath());

    // The ini is part of both choices, so both must give the same verdict.
    for (const Elementos elementos : {Elementos::SoloInicio, Elementos::BDeInicio}) {
        const auto encontrado = copiaSeguridad::comprobarCopia(copia, elementos, baseDatos());
        if (problema.isEmpty()) {
            QCOMPARE(encontrado, std::nullopt);
            // An accepted ini is not restored inside the loop, so that both checks see the same
            // current files; the restore follows after it.
            continue;
        }
        QVERIFY(encontrado);
        // The whole text is compared, unlike in copiaNoValidaNoCambiaNada. Both markers are filled
        // by one call to arg, so a percent sign in the path could not be taken for a marker.
        QCOMPARE(*encontrado,
                 QStringLiteral("El fichero '%1' junto a la copia de seguridad no se puede restaurar "
                                "como fichero de inicio del programa: %2.\r\nNo se ha restaurado nada.")
                     .arg(copiaIni, problema));
        QVERIFY_THROWS_EXCEPTION(platform::Error,
                                 copiaSeguridad::restaurarCopia(copia, elementos, baseDatos(), m_carpeta->iniPath()));
        QCOMPARE(contenido(baseDatos()), base);
        QCOMPARE(contenido(m_carpeta->iniPath()), iniActual);
    }
    if (problema.isEmpty()) {
        // Read before the restore, so the comparison is with what the backup held at that time.
        const QByteArray restaurado = contenido(copiaIni);
        copiaSeguridad::restaurarCopia(copia, Elementos::SoloInicio, baseDatos(), m_carpeta->iniPath());
        QCOMPARE(contenido(m_carpeta->iniPath()), restaurado);
        // Restoring the configuration alone must leave the database's bytes as they were.
        QCOMPARE(contenido(baseDatos()), base);
    }
}

void TestCopia::destinoNoValidoNoEscribeNada_data()
{
    QTest::addColumn<QString>("carpeta"); // relative to the backup folder; "*" a folder nobody can write
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("explicacion"); // our own words the description holds, if any

    QTest::newRow("read-only folder") << "*"
                                      << "copia" << platform::errors::PathFileAccess << "";
    QTest::newRow("missing folder") << "no/existe"
                                    << "copia" << platform::errors::PathNotFound << "";
    QTest::newRow("name with a slash") << ""
                                       << "copias/lunes" << qint32(52) << "no puede contener los caracteres";
    QTest::newRow("name with a backslash") << ""
                                           << "copias\\lunes" << qint32(52) << "no puede contener los caracteres";
    QTest::newRow("name of 300 characters") << "" << QString(300, u'x') << qint32(52) << "es demasiado largo";
    // The backup adds .mee to the name, so this one collides with a folder that the test makes
    // beforehand.
    QTest::newRow("a folder named like the backup file") << ""
                                                         << "carpeta existente" << platform::errors::PathFileAccess
                                                         << "Ya existe una carpeta llamada 'carpeta existente.mee'";
}

void TestCopia::destinoNoValidoNoEscribeNada()
{
    QFETCH(QString, carpeta);
    QFETCH(QString, nombre);
    QFETCH(qint32, numero);
    QFETCH(QString, explicacion);

    // With this folder in place, the name copias/lunes would be a path that can be written. Only a
    // check of the name itself can refuse it, and the folder must still be empty at the end.
    QDir().mkpath(carpetaCopias() + QStringLiteral("copias"));
    QDir().mkpath(carpetaCopias() + QStringLiteral("carpeta existente.mee"));
    // The part from the row is joined to the backup folder's path, so no/existe becomes a missing
    // folder inside it; the asterisk is exchanged for a folder that cannot be written.
    const QString destino = carpeta == QLatin1String("*") ? carpetaSoloLectura(*m_copias) : carpetaCopias() + carpeta;
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());
    try {
        copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), destino, nombre);
        QFAIL("the backup was written");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), numero);
        QVERIFY(!error.description().isEmpty());
        QVERIFY2(error.description().contains(explicacion), qPrintable(error.description()));
    }
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
    QVERIFY(QDir(carpetaCopias() + QStringLiteral("copias")).isEmpty());
    // Only files are listed, so the folders made above do not count; a backup begun and abandoned,
    // even a hidden one, would.
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestCopia::iniNoReemplazableNoCambiaLaBase_data()
{
    QTest::addColumn<bool>("discoLleno");

    QTest::newRow("nothing can be written (full disk)") << true;
    QTest::newRow("a folder where inicio.ini should be") << false;
}

void TestCopia::iniNoReemplazableNoCambiaLaBase()
{
    QFETCH(bool, discoLleno);

    // Made before the limit is set, because it has to write the backup and change both current
    // files.
    const Estados estados = copiarYCambiar();
    // In the second case the path given for the ini is that of a folder, which a file cannot
    // replace, while the real inicio.ini stays where it is and must not change.
    const QString ini = discoLleno ? m_carpeta->iniPath() : m_carpeta->filePath(QStringLiteral("Logs"));
    std::optional<testsupport::FileSizeLimit> limite;
    if (discoLleno)
        limite.emplace(0);

    // "inicio.ini" cannot be replaced: the database is not restored on its own either.
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             copiaSeguridad::restaurarCopia(carpetaCopias() + QStringLiteral("copia.mee"),
                                                            Elementos::BDeInicio, baseDatos(), ini));
    // Lifted before the comparisons, so that only the restore ran under the limit; in the other
    // case there is nothing to lift.
    limite.reset();
    // The backup's database is good and could have been restored. It must stay out because the two
    // files are replaced together or not at all.
    QCOMPARE(contenido(baseDatos()), estados.baseActual);
    QCOMPARE(contenido(m_carpeta->iniPath()), estados.iniActual);
}

QTEST_MAIN(TestCopia)
