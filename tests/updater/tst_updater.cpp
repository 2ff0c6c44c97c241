#include "tests/updater/tst_updater.h"

using namespace pruebasUpdater;

void tst_Updater::definicionConAncho_data()
{
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("esperada");

    QTest::newRow("width of a plain column") << "CREATE TABLE t (a VARCHAR(5), b INTEGER)"
                                             << "a"
                                             << "CREATE TABLE t (a VARCHAR(10), b INTEGER)";
    QTest::newRow("name matched without regard to case") << "CREATE TABLE t (PRYNOM VARCHAR(50))"
                                                         << "prynom"
                                                         << "CREATE TABLE t (PRYNOM VARCHAR(10))";
    QTest::newRow("a longer name that begins with the column's is another column")
        << "CREATE TABLE t (PRYNOMBRE VARCHAR(5), PRYNOM VARCHAR(50))"
        << "PRYNOM"
        << "CREATE TABLE t (PRYNOMBRE VARCHAR(5), PRYNOM VARCHAR(10))";
    QTest::newRow("quoted name with an accent") << "CREATE TABLE t (\"Dirección_Cli\" VARCHAR(50), x TEXT)"
                                                << "Dirección_Cli"
                                                << "CREATE TABLE t (\"Dirección_Cli\" VARCHAR(10), x TEXT)";
    QTest::newRow("bracketed name") << "CREATE TABLE t ([A B] VARCHAR(5))"
                                    << "A B"
                                    << "CREATE TABLE t ([A B] VARCHAR(10))";
    QTest::newRow("spaces inside the width and constraints after it")
        << "CREATE TABLE t (a VARCHAR ( 5 ) NOT NULL DEFAULT 'x')"
        << "a"
        << "CREATE TABLE t (a VARCHAR (10) NOT NULL DEFAULT 'x')";
    QTest::newRow("type of two words") << "CREATE TABLE t (a CHARACTER VARYING(5))"
                                       << "a"
                                       << "CREATE TABLE t (a CHARACTER VARYING(10))";
    QTest::newRow("comment holding the name, a comma and parentheses")
        << "CREATE TABLE t (x TEXT, -- b (antes), c\n    b VARCHAR(5)\n)"
        << "b"
        << "CREATE TABLE t (x TEXT, -- b (antes), c\n    b VARCHAR(10)\n)";
    QTest::newRow("literal holding a comma and parentheses")
        << "CREATE TABLE t (a VARCHAR(5) DEFAULT 'x, (y)', b VARCHAR(5))"
        << "b"
        << "CREATE TABLE t (a VARCHAR(5) DEFAULT 'x, (y)', b VARCHAR(10))";
    QTest::newRow("parentheses of a constraint are no width") << "CREATE TABLE t (a INTEGER CHECK (a > 0))"
                                                              << "a" << QString();
    QTest::newRow("type without a width") << "CREATE TABLE t (a TEXT)"
                                          << "a" << QString();
    QTest::newRow("no such column") << "CREATE TABLE t (a VARCHAR(5))"
                                    << "b" << QString();
}

void tst_Updater::definicionConAncho()
{
    QFETCH(QString, sentencia);
    QFETCH(QString, columna);
    QFETCH(QString, esperada);

    QCOMPARE(modEsquema::definicionConAncho(sentencia, columna, 10).value_or(QString()), esperada);
}

// Widening or adding a column rebuilds its table: the rows, the other columns' definitions, the
// indexes, the triggers and the key sequence must all come through.
void tst_Updater::reconstruccion()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("t.qst"));
    QVERIFY(escribir(fichero, {}));
    {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        conexion.executeScript(QStringLiteral(
            "CREATE TABLE T (\n"
            "    Id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
            "    \"Nombre largo\" VARCHAR(20) NOT NULL DEFAULT 'sin nombre', -- the name (as typed)\n"
            "    Codigo VARCHAR(5),\n"
            "    Otro TEXT\n"
            ");\n"
            "CREATE INDEX ix_T_Codigo ON T (Codigo);\n"
            "CREATE TABLE Registro (Codigo TEXT);\n"
            "CREATE TRIGGER tr_T AFTER INSERT ON T BEGIN INSERT INTO Registro VALUES (new.Codigo); END;\n"
            "CREATE VIEW vista_T AS SELECT Codigo FROM T;\n"
            "CREATE TRIGGER tr_Registro AFTER DELETE ON Registro BEGIN DELETE FROM T WHERE Codigo = old.Codigo; END;\n"
            "INSERT INTO T (\"Nombre largo\", Codigo, Otro) VALUES ('uno', 'A1', 'x');\n"
            "INSERT INTO T (\"Nombre largo\", Codigo, Otro) VALUES ('dos', 'B2', NULL);\n"
            "INSERT INTO T (\"Nombre largo\", Codigo, Otro) VALUES ('tres', 'C3', 'z');\n"
            "DELETE FROM T WHERE Id = 3;\n"));
        conexion.close();
    }
    const auto filasAntes = filas(fichero, QStringLiteral("T"));
    const auto columnasAntes = columnas(fichero, QStringLiteral("T"));

    {
        ExclusiveAccess bd(fichero);
        QVERIFY(modEsquema::ampliarColumna(bd, QStringLiteral("T"), QStringLiteral("Codigo"), 10));
        QVERIFY(!modEsquema::ampliarColumna(bd, QStringLiteral("T"), QStringLiteral("Codigo"), 8));
        QVERIFY(modEsquema::anadirColumna(bd, QStringLiteral("T"), QStringLiteral("Nuevo"),
                                          QStringLiteral("VARCHAR(30)"), QStringLiteral("Nombre largo")));
        QVERIFY(!modEsquema::anadirColumna(bd, QStringLiteral("T"), QStringLiteral("nuevo"), QStringLiteral("TEXT")));
        QVERIFY(
            fallaConError([&] { modEsquema::ampliarColumna(bd, QStringLiteral("T"), QStringLiteral("Falta"), 10); }));
        QVERIFY(fallaConError(
            [&] { modEsquema::ampliarColumna(bd, QStringLiteral("Falta"), QStringLiteral("Codigo"), 10); }));
    }

    QStringList esperadas = columnasAntes;
    esperadas[2].replace(QStringLiteral("VARCHAR(5)"), QStringLiteral("VARCHAR(10)"));
    esperadas.insert(2, QStringLiteral("2|Nuevo|VARCHAR(30)|0|NULL|0"));
    for (int i = 3; i < esperadas.size(); ++i)
        esperadas[i].replace(0, 1, QString::number(i));
    QCOMPARE(columnas(fichero, QStringLiteral("T")), esperadas);

    auto filasDespues = filas(fichero, QStringLiteral("T"));
    for (auto& fila : filasDespues)
        QCOMPARE(fila.take(QStringLiteral("Nuevo")), QStringLiteral("NULL"));
    QCOMPARE(filasDespues, filasAntes);

    const auto objetos = consultar(fichero,
                                   QStringLiteral("SELECT type, name FROM sqlite_master WHERE tbl_name = 'T' "
                                                  "ORDER BY name"));
    QStringList nombres;
    for (const auto& objeto : objetos)
        nombres.append(objeto.text(QStringLiteral("name")));
    QCOMPARE(nombres, (QStringList {QStringLiteral("T"), QStringLiteral("ix_T_Codigo"), QStringLiteral("tr_T")}));
    // The view and the other table's trigger that name the table still work on it.
    QCOMPARE(consultar(fichero, QStringLiteral("SELECT Codigo FROM vista_T")).size(), 2);

    // The deleted key 3 is not given out again, and the trigger still fires.
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    conexion.execute(QStringLiteral("INSERT INTO T (Codigo) VALUES (:Codigo)"),
                     {{QStringLiteral(":Codigo"), 1234567890}});
    QCOMPARE(conexion.lastInsertId(), 4);
    QCOMPARE(conexion.query(QStringLiteral("SELECT count(*) FROM Registro")).first().value(0).toInt(), 4);
    conexion.execute(QStringLiteral("DELETE FROM Registro WHERE Codigo = 'A1'"));
    QCOMPARE(conexion.query(QStringLiteral("SELECT count(*) FROM T")).first().value(0).toInt(), 2);
    conexion.close();
}

// Each step of the migration runs in a savepoint of the exclusive connection: a step that fails
// half-way leaves nothing of itself behind, and the steps before it stay.
void tst_Updater::puntoDeGuardado()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("t.qst"));
    QVERIFY(escribir(fichero, {}));
    ExclusiveAccess bd(fichero);
    bd.execute(QStringLiteral("CREATE TABLE T (Codigo TEXT)"));
    const auto insertar = [&](const QString& codigo) {
        bd.execute(QStringLiteral("INSERT INTO T (Codigo) VALUES (:Codigo)"), {{QStringLiteral(":Codigo"), codigo}});
    };

    bd.inSavepoint([&] { insertar(QStringLiteral("kept")); });
    QVERIFY(fallaConError([&] {
        bd.inSavepoint([&] {
            insertar(QStringLiteral("undone"));
            bd.execute(QStringLiteral("ALTER TABLE Falta ADD COLUMN x TEXT"));
        });
    }));
    bd.inSavepoint([&] {
        insertar(QStringLiteral("outer"));
        QVERIFY(fallaConError([&] {
            bd.inSavepoint([&] {
                insertar(QStringLiteral("inner"));
                throw platform::Error(platform::errors::DatabaseCommand, QStringLiteral("inner step refused"));
            });
        }));
    });

    QStringList codigos;
    for (const auto& fila : bd.query(QStringLiteral("SELECT Codigo FROM T ORDER BY rowid")))
        codigos.append(fila.text(QStringLiteral("Codigo")));
    QCOMPARE(codigos, (QStringList {QStringLiteral("kept"), QStringLiteral("outer")}));
}

void tst_Updater::version_programas_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("nombre");

    QTest::newRow("Planora") << QStringLiteral(PLANORA_BUILD_DIR "/app/Planora") << QStringLiteral("Planora");
    QTest::newRow("Planora_2") << QStringLiteral(PLANORA_BUILD_DIR "/updater/Planora_2") << QStringLiteral("Planora_2");
}

// "--version" is answered before anything of the program starts: with no display at all, and
// while a Planora is running.
void tst_Updater::version_programas()
{
    QFETCH(QString, programa);
    QFETCH(QString, nombre);

    const QString esperada = versionDelProyecto();
    QVERIFY(!esperada.isEmpty());
    CarpetaDeBloqueos bloqueos;
    platform::ui::SingleInstance planora(nombrePrograma);
    QVERIFY(planora.tryLock());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("ninguna"));
    entorno.remove(QStringLiteral("DISPLAY"));
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.start(programa, {QStringLiteral("--version")});
    QVERIFY(proceso.waitForFinished(30000));
    QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proceso.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(proceso.readAllStandardOutput()), nombre + u' ' + esperada + u'\n');
}

// The line Planora writes when it starts names its version (here a second copy, which then ends).
void tst_Updater::version_lineaDeInicio()
{
    CarpetaDeBloqueos bloqueos;
    platform::ui::SingleInstance planora(nombrePrograma);
    QVERIFY(planora.tryLock());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.start(QStringLiteral(PLANORA_BUILD_DIR "/app/Planora"), QStringList());
    QVERIFY(proceso.waitForFinished(30000));
    const QString salida = QString::fromUtf8(proceso.readAllStandardError());
    QVERIFY2(salida.contains(QStringLiteral("Planora %1, carpeta del programa ").arg(versionDelProyecto())),
             qPrintable(salida));
}

// Planora_2 refuses to start while Planora runs on the workstation; otherwise it holds Planora's
// lock while its window is open, so that Planora cannot start during the update.
void tst_Updater::arranque_conPlanoraAbierto()
{
    CarpetaDeBloqueos bloqueos;
    Instalacion instalacion;
    const QByteArray base = leer(instalacion.baseDatos());
    testsupport::ScopedDialogs dialogos;
    {
        platform::ui::SingleInstance planora(nombrePrograma);
        QVERIFY(planora.tryLock());
        dialogos->expectMessage(Button::Ok, QStringLiteral("está abierto en este equipo. Ciérrelo"));
        QCOMPARE(modArranque::ejecutar(instalacion.actualizador.path()), 1);
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos->shown().last().icon, Icon::Exclamation);
    }

    bool planoraRechazado = false;
    QTimer::singleShot(0, [&] {
        planoraRechazado = !platform::ui::SingleInstance(nombrePrograma).tryLock();
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmPrincipal*>(ventana) && ventana->isVisible())
                ventana->close();
        }
        // Ends the loop even if a window of an earlier test were still about.
        QCoreApplication::exit(0);
    });
    QCOMPARE(modArranque::ejecutar(instalacion.actualizador.path()), 0);
    QVERIFY(planoraRechazado);
    QVERIFY(platform::ui::SingleInstance(nombrePrograma).tryLock());

    QCOMPARE(leer(instalacion.baseDatos()), base);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    QCOMPARE(QDir(instalacion.en(QStringLiteral("Logs"))).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(tst_Updater)
