#include "tests/platform/db/tst_db.h"

#include <QFileInfo>
#include <QSysInfo>

#include <optional>

#include <unistd.h>

using namespace platform::db;
using namespace dbtests;

// A running program's mark: there while the program has the database open, found with its workstation
// and process, gone at its end; each database of a folder has marks of its own.
void TestPlatformDb::presenceMarksTheProgramWhileItRuns()
{
    const QString other = createDatabase(QStringLiteral("Otra.qst"));
    QCOMPARE(programsPresent(m_database).size(), 0);
    QString markFile;
    {
        const Presence presence(m_database);
        QVERIFY(presence.isMarked());
        markFile = presence.markFile();
        QVERIFY(QFileInfo(markFile).isFile());
        QCOMPARE(QFileInfo(markFile).absolutePath(), QFileInfo(m_database).absolutePath());

        const QList<PresentProgram> present = programsPresent(m_database);
        QCOMPARE(present.size(), 1);
        QCOMPARE(present.first().host, QSysInfo::machineHostName());
        QCOMPARE(present.first().pid, qint64(::getpid()));
        QCOMPARE(present.first().markFile, markFile);
        QCOMPARE(programsPresent(other).size(), 0);
        // Looking does not take the mark for stale.
        QVERIFY(QFileInfo::exists(markFile));
        QCOMPARE(programsPresent(m_database).size(), 1);
    }
    QVERIFY(!QFileInfo::exists(markFile));
    QCOMPARE(programsPresent(m_database).size(), 0);
    QCOMPARE(folderEntries(m_dir->path()), (QStringList {QStringLiteral("Otra.qst"), QStringLiteral("Usuarios.qst")}));

    // A folder that is not there takes no mark; the program goes on without one.
    const Presence nowhere(path(QStringLiteral("no/Usuarios.qst")));
    QVERIFY(!nowhere.isMarked());
    QVERIFY(nowhere.markFile().isEmpty());
}

void TestPlatformDb::staleMarksAreRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");

    QTest::newRow("left by a program that crashed") << ".Usuarios.qst.otro-equipo.4242.abierto" << true;
    QTest::newRow("an empty one") << ".Usuarios.qst.x.1.abierto" << true;
    QTest::newRow("a draft, never a mark") << ".Usuarios.qst.otro-equipo.4242.nuevo" << false;
    QTest::newRow("another database's") << ".Otra.qst.otro-equipo.4242.abierto" << false;
}

// A mark that nobody holds is not a running program: it is not counted, and the look removes it;
// files that are no mark of this database are left alone.
void TestPlatformDb::staleMarksAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    const QString file = path(name);
    writeFile(file, name.contains(u".x.") ? QByteArray() : QByteArray("otro-equipo\n4242\n"));
    const Presence running(m_database);

    const QList<PresentProgram> present = programsPresent(m_database);

    QCOMPARE(present.size(), 1);
    QCOMPARE(present.first().markFile, running.markFile());
    QCOMPARE(QFileInfo::exists(file), !removed);
}

void TestPlatformDb::columnsReadFromCreateStatements_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("columns"); // of table "t", in order

    QTest::newRow("plain") << "CREATE TABLE t (a INTEGER PRIMARY KEY, b VARCHAR(10) NOT NULL, c);"
                           << QStringList {"a", "b", "c"};
    QTest::newRow("quoted names, a comma inside a type, table constraints")
        << "CREATE TABLE \"t\" ([Dirección Cli] TEXT, `x,y` NUMERIC(10, 2), \"q\"\"\" TEXT, "
           "CONSTRAINT k PRIMARY KEY (\"x,y\"), UNIQUE ([Dirección Cli]), CHECK (\"q\"\"\" <> ''), "
           "FOREIGN KEY (\"x,y\") REFERENCES o(e))"
        << QStringList {"Dirección Cli", "x,y", "q\"\""};
    QTest::newRow("comments, IF NOT EXISTS, a schema, other statements")
        << "-- CREATE TABLE t (no)\nCREATE INDEX i ON t (z); /* CREATE TABLE t (no) */\n"
           "create temp table if not exists main.T (a DEFAULT 'x, y', b DEFAULT (1 + 2)); INSERT INTO t VALUES (1, 2);"
        << QStringList {"a", "b"};
}

// What a schema's script defines is read from its text, as SQLite reads it: names with their case,
// without their quotes; table constraints, commas inside types, defaults and comments are no columns.
void TestPlatformDb::columnsReadFromCreateStatements()
{
    QFETCH(QString, script);
    QFETCH(QStringList, columns);

    const TableColumns read = tableColumnsOfScript(script);

    QCOMPARE(read.keys(), QStringList {QStringLiteral("t")});
    QCOMPARE(read.value(QStringLiteral("t")), columns);
    // The same statement, kept by a database, reads the same.
    writeFile(path(QStringLiteral("columnas.qst")), QByteArray());
    Connection connection;
    connection.open(connectionStringFor(path(QStringLiteral("columnas.qst"))));
    connection.executeScript(script.replace(QStringLiteral("temp "), QString())
                                 .replace(QStringLiteral("INSERT INTO t VALUES (1, 2);"), QString())
                                 .replace(QStringLiteral("CREATE INDEX i ON t (z);"), QString()));
    QCOMPARE(tableColumns(connection).value(QStringLiteral("t")), columns);
}
