#include "tests/platform/db/tst_db.h"

#include <QFileInfo>
#include <QSysInfo>

#include <list>
#include <optional>
#include <span>
#include <vector>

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

namespace {

// Required tables written "table:column,column", kept as the UTF-8 text firstMissing reads.
class Required
{
public:
    explicit Required(const QStringList& tables)
    {
        for (const QString& table : tables) {
            const QStringList parts = table.split(u':');
            m_names.push_back(parts.at(0).toUtf8());
            std::list<QByteArray>& columns = m_columnTexts.emplace_back();
            std::vector<const char*>& pointers = m_columns.emplace_back();
            for (const QString& column : parts.at(1).split(u',', Qt::SkipEmptyParts))
                pointers.push_back(columns.emplace_back(column.toUtf8()).constData());
        }
        auto name = m_names.cbegin();
        auto columns = m_columns.cbegin();
        for (; name != m_names.cend(); ++name, ++columns)
            m_tables.push_back({name->constData(), *columns});
    }
    std::span<const RequiredTable> tables() const { return m_tables; }

private:
    std::list<QByteArray> m_names;
    std::list<std::list<QByteArray>> m_columnTexts;
    std::list<std::vector<const char*>> m_columns;
    std::vector<RequiredTable> m_tables;
};

QString missingText(const std::optional<MissingFromSchema>& missing)
{
    if (!missing)
        return QString();
    return missing->column.isEmpty() ? missing->table : missing->table + u'.' + missing->column;
}

} // namespace

void TestPlatformDb::firstMissingFindsNamesAsStatementsDo_data()
{
    QTest::addColumn<QString>("script"); // run on an empty database
    QTest::addColumn<QStringList>("required"); // "table:column,column"
    QTest::addColumn<QString>("missing"); // "table" or "table.column", empty for nothing

    const QStringList tu {"t:a,b", "u:c"};
    QTest::newRow("every table and column") << "CREATE TABLE t (a, b); CREATE TABLE u (c);" << tu << "";
    QTest::newRow("tables and columns of its own beside them")
        << "CREATE TABLE z (y); CREATE TABLE u (x, c); CREATE TABLE t (b, q, a);" << tu << "";
    QTest::newRow("letters A to Z in another case") << "CREATE TABLE T (A, B); CREATE TABLE U (C);" << tu << "";
    QTest::newRow("a column added later")
        << "CREATE TABLE t (a); ALTER TABLE t ADD COLUMN b; CREATE TABLE u (c);" << tu << "";
    QTest::newRow("quoted names, an accent")
        << "CREATE TABLE \"t x\" (\"Dirección Cli\", [b\"q]);" << QStringList {"t x:Dirección Cli,b\"q"} << "";
    QTest::newRow("an accented letter in another case is another name, as in a statement")
        << "CREATE TABLE t (\"DIRECCIÓN\");" << QStringList {"t:Dirección"} << "t.Dirección";
    QTest::newRow("a table missing: the first in order")
        << "CREATE TABLE t (a, b);" << QStringList {"t:a,b", "u:c", "v:d"} << "u";
    QTest::newRow("a column missing: the first in order")
        << "CREATE TABLE t (a); CREATE TABLE u (c);" << QStringList {"t:a,b,e", "u:c"} << "t.b";
    QTest::newRow("a table before a column of a later table") << "CREATE TABLE u (c);" << tu << "t";
    QTest::newRow("a view of the name is no table")
        << "CREATE TABLE x (a, b); CREATE VIEW t AS SELECT a, b FROM x; CREATE TABLE u (c);" << tu << "t";
    QTest::newRow("an empty database") << "" << tu << "t";
}

void TestPlatformDb::firstMissingFindsNamesAsStatementsDo()
{
    QFETCH(QString, script);
    QFETCH(QStringList, required);
    QFETCH(QString, missing);
    const QString file = path(QStringLiteral("forma.qst"));
    writeFile(file, QByteArray());
    Connection connection;
    connection.open(connectionStringFor(file));
    if (!script.isEmpty())
        connection.executeScript(script);
    const Required tables(required);

    QCOMPARE(missingText(firstMissing(connection, tables.tables())), missing);
}

// Another connection changes the schema after this one has read it: the names are looked up in the
// schema as it is now.
void TestPlatformDb::firstMissingReadsTheSchemaAsItIsNow()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    const Required tables({QStringLiteral("CLIENTES:Nombre,NIF,Alta"), QStringLiteral("VALORES:x")});
    QCOMPARE(missingText(firstMissing(connection, tables.tables())), QStringLiteral("CLIENTES.Alta"));

    Connection other;
    other.open(connectionStringFor(m_database));
    other.execute(QStringLiteral("ALTER TABLE CLIENTES ADD COLUMN Alta TEXT"));
    QCOMPARE(missingText(firstMissing(connection, tables.tables())), QString());
    other.execute(QStringLiteral("ALTER TABLE CLIENTES DROP COLUMN Nombre"));
    QCOMPARE(missingText(firstMissing(connection, tables.tables())), QStringLiteral("CLIENTES.Nombre"));
    other.execute(QStringLiteral("ALTER TABLE CLIENTES ADD COLUMN Nombre TEXT"));
    other.execute(QStringLiteral("DROP TABLE VALORES"));
    QCOMPARE(missingText(firstMissing(connection, tables.tables())), QStringLiteral("VALORES"));

    connection.close();
    const auto closed = errorOf([&] { firstMissing(connection, tables.tables()); });
    QVERIFY(closed);
    QCOMPARE(closed->number(), errors::ObjectClosed);
}
