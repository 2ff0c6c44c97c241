#include "tests/platform/db/tst_db.h"

#include <QFileInfo>
#include <QSysInfo>

#include <list>
#include <optional>
#include <span>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::db;
using namespace dbtests;
using testsupport::InjectedMarkAccess;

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
    QTest::newRow("one with a random part") << ".Usuarios.qst.otro-equipo.4242.0123456789abcdef.abierto" << true;
    QTest::newRow("a draft of a start cut short") << ".Usuarios.qst.otro-equipo.4242.0123456789abcdef.nuevo" << true;
    QTest::newRow("another database's") << ".Otra.qst.otro-equipo.4242.abierto" << false;
    QTest::newRow("another database's draft") << ".Otra.qst.otro-equipo.4242.nuevo" << false;
}

// A mark or a draft that nobody holds is not a running program: it is not counted, and the next
// start removes it; files that are no mark of this database are left alone.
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

// A file under a write lock of an open file of its own for as long as the object lives, as a running
// program holds its mark or the draft of its mark.
class HeldFile
{
public:
    explicit HeldFile(const QString& file)
        : m_descriptor(::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC))
    {
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        m_held = m_descriptor >= 0 && ::fcntl(m_descriptor, F_OFD_SETLK, &lock) == 0;
    }
    ~HeldFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool held() const { return m_held; }

private:
    int m_descriptor;
    bool m_held = false;
};

const QString otherMark = QStringLiteral(".Usuarios.qst.otro-equipo.4242.0123456789abcdef.abierto");

} // namespace

void TestPlatformDb::marksAreJudgedThroughAnyDescriptor_data()
{
    QTest::addColumn<int>("access"); // InjectedMarkAccess::Access
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<bool>("judged");
    QTest::addColumn<bool>("kept");

    const int readOnly = int(InjectedMarkAccess::Access::ReadOnly);
    const int none = int(InjectedMarkAccess::Access::None);
    QTest::newRow("another account's mark, nobody holds it") << readOnly << false << false << false << false;
    QTest::newRow("another account's mark, held") << readOnly << true << true << true << true;
    QTest::newRow("a mark that may not be opened, held") << none << true << true << false << true;
    QTest::newRow("a mark that may not be opened, nobody holds it") << none << false << true << false << true;
    QTest::newRow("this account's mark, nobody holds it")
        << int(InjectedMarkAccess::Access::Normal) << false << false << false << false;
}

// A mark this account may only read (another account's, mode 0444) is judged by its lock all the
// same: a stale one neither counts nor stays. One that may not be opened at all counts, named with
// its file and what to do, and is kept for whoever looks after the installation.
void TestPlatformDb::marksAreJudgedThroughAnyDescriptor()
{
    QFETCH(int, access);
    QFETCH(bool, held);
    QFETCH(bool, counted);
    QFETCH(bool, judged);
    QFETCH(bool, kept);
    const QString mark = path(otherMark);
    writeFile(mark, "otro-equipo\n4242\n");
    QVERIFY(QFile::setPermissions(mark, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    std::optional<HeldFile> running;
    if (held) {
        running.emplace(mark);
        QVERIFY(running->held());
    }
    const InjectedMarkAccess injected {InjectedMarkAccess::Access(access)};

    const QList<PresentProgram> present = programsPresent(m_database);

    QCOMPARE(present.size(), counted ? 1 : 0);
    QCOMPARE(QFileInfo::exists(mark), kept);
    if (!counted)
        return;
    const PresentProgram& program = present.first();
    QCOMPARE(program.markFile, mark);
    QCOMPARE(program.judged(), judged);
    QCOMPARE(program.host, judged ? QStringLiteral("otro-equipo") : QString());
    QCOMPARE(program.pid, judged ? 4242 : 0);
    const QString described = describedForUser(program);
    const QString advice = adviceForUnjudged(present, QStringLiteral("vuelva a ejecutar la actualización"));
    if (judged) {
        QCOMPARE(described, QStringLiteral("otro-equipo (proceso 4242)"));
        QCOMPARE(advice, QString());
    } else {
        QVERIFY2(described.contains(mark) && described.contains(program.notJudgedBecause), qPrintable(described));
        QCOMPARE(advice,
                 QStringLiteral("La marca '%1' no dice qué equipo la dejó ni si el programa sigue abierto en él. Si "
                                "está seguro de que el programa está cerrado en todos los equipos, borre ese fichero "
                                "y vuelva a ejecutar la actualización.")
                     .arg(mark));
    }
}

// Two programs of one workstation name and process number (cloned machines, containers) have a mark
// each: the second never replaces the first, and its end leaves the first's in place.
void TestPlatformDb::marksOfOneHostAndProcessAreTwo()
{
    const Presence first(m_database);
    QVERIFY(first.isMarked());
    {
        const Presence second(m_database);
        QVERIFY(second.isMarked());
        QVERIFY(second.markFile() != first.markFile());
        const QList<PresentProgram> present = programsPresent(m_database);
        QCOMPARE(present.size(), 2);
        for (const PresentProgram& program : present) {
            QCOMPARE(program.host, QSysInfo::machineHostName());
            QCOMPARE(program.pid, qint64(::getpid()));
        }
    }
    QVERIFY(QFileInfo::exists(first.markFile()));
    const QList<PresentProgram> present = programsPresent(m_database);
    QCOMPARE(present.size(), 1);
    QCOMPARE(present.first().markFile, first.markFile());
}

// The draft of a start cut short is cleared by the next start; one being made now (held) is left
// to its start, and is no mark.
void TestPlatformDb::draftsOfStartsCutShortAreCleared()
{
    const QString cutShort = path(QStringLiteral(".Usuarios.qst.otro-equipo.4242.0123456789abcdef.nuevo"));
    const QString starting = path(QStringLiteral(".Usuarios.qst.otro-equipo.4243.fedcba9876543210.nuevo"));
    writeFile(cutShort, "otro-equipo\n4242\n");
    writeFile(starting, "otro-equipo\n4243\n");
    const HeldFile startingHeld(starting);
    QVERIFY(startingHeld.held());

    const Presence presence(m_database);

    QVERIFY(presence.isMarked());
    QVERIFY(!QFileInfo::exists(cutShort));
    QVERIFY(QFileInfo::exists(starting));
    const QList<PresentProgram> present = programsPresent(m_database);
    QCOMPARE(present.size(), 1);
    QCOMPARE(present.first().markFile, presence.markFile());
}

void TestPlatformDb::linksAndOtherFilesAreNoMarks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("counted");

    QTest::newRow("a symbolic link to the database") << "symlink" << false;
    QTest::newRow("a second name of the database") << "hard link" << false;
    QTest::newRow("a named pipe") << "fifo" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a held file holding a database's bytes") << "copy" << true;
}

// While another process reads the database (its locks held), a link to it under a mark's name is no
// program: neither counted nor followed nor removed, and no file's bytes are ever taken for a
// workstation's name.
void TestPlatformDb::linksAndOtherFilesAreNoMarks()
{
    QFETCH(QString, kind);
    QFETCH(bool, counted);
    const QString mark = path(otherMark);
    const QByteArray markBytes = QFile::encodeName(mark);
    const QByteArray databaseBytes = QFile::encodeName(m_database);
    OtherProcess reader(QStringLiteral("read"), m_database);
    QVERIFY(reader.waitUntilLocked());
    std::optional<HeldFile> held;
    if (kind == QLatin1String("symlink"))
        QCOMPARE(::symlink(databaseBytes.constData(), markBytes.constData()), 0);
    else if (kind == QLatin1String("hard link"))
        QCOMPARE(::link(databaseBytes.constData(), markBytes.constData()), 0);
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(markBytes.constData(), 0644), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(mark));
    else {
        QVERIFY(QFile::copy(m_database, mark));
        held.emplace(mark);
        QVERIFY(held->held());
    }

    const QList<PresentProgram> present = programsPresent(m_database);

    QCOMPARE(present.size(), counted ? 1 : 0);
    for (const PresentProgram& program : present) {
        QCOMPARE(program.host, QString());
        QVERIFY(program.judged());
        QVERIFY(describedForUser(program).contains(mark));
    }
    struct stat info = {};
    QCOMPARE(::lstat(markBytes.constData(), &info), 0);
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
