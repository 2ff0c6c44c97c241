/*
 * Exercises whole-file work on a SQLite database: taking it exclusively, running statements and
 * nested savepoints under that hold, compacting, backing up, restoring, checking for damage and
 * replacing a file beyond use. Tests work on m_database, and errorOf turns a thrown Error into a
 * value whose number is compared. Most tests put the ExclusiveAccess in a block of its own,
 * because the hold ends with the object and the checks after the block need the file free. Failure
 * cases compare file bytes or folder entries before and after, so a refusal that still altered
 * something is caught.
 */
#include "tests/platform/db/tst_db.h"

using namespace dbtests;

// Qt Test runs the function of the same name once per row, and QFETCH finds a value by its column
// name, so the two must be renamed together. The mode goes unchanged to OtherProcess.
void TestPlatformDb::exclusiveAccessRefusedWhileAnotherProcessUsesDatabase_data()
{
    QTest::addColumn<QString>("mode");

    QTest::newRow("reading") << "read";
    QTest::newRow("writing") << "write";
    QTest::newRow("holding it exclusively") << "exclusive";
}

void TestPlatformDb::exclusiveAccessRefusedWhileAnotherProcessUsesDatabase()
{
    QFETCH(QString, mode);

    {
        OtherProcess other(mode, m_database);
        // Without this wait the exclusive access could be tried before the other process holds its
        // lock. It would then succeed, and the test would fail by chance.
        QVERIFY(other.waitUntilLocked());
        const auto error = errorOf([&] { ExclusiveAccess access(m_database); });
        QVERIFY(error);
        QCOMPARE(error->number(), errors::DatabaseBusy);
        // The literal pins the value itself: the check against the constant would still pass if
        // the constant were changed.
        QCOMPARE(error->number(), -2147467259);
    }
    // Once the other process has let go, the test succeeds; an idle open connection is no obstacle.
    Connection idle;
    idle.open(connectionStringFor(m_database));
    ExclusiveAccess access(m_database);
}

void TestPlatformDb::exclusiveAccessRefusedDuringWriteTransaction()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    {
        Transaction transaction(connection);
        const auto error = errorOf([&] { ExclusiveAccess access(m_database); });
        QVERIFY(error);
        QCOMPARE(error->number(), errors::DatabaseBusy);
    }
    // The connection is still open here. Only its transaction has ended, without a commit, so this
    // shows that the transaction was the obstacle and not the connection.
    ExclusiveAccess access(m_database);
}

void TestPlatformDb::exclusiveAccessKeepsEveryoneOut()
{
    const auto missing = errorOf([&] { ExclusiveAccess access(path(QStringLiteral("no.qst"))); });
    QVERIFY(missing);
    QCOMPARE(missing->number(), errors::FileNotFound);
    // SQLite can create a database file on opening, so the error alone is not enough: the refused
    // attempt must not leave an empty file under that name.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("no.qst"))));

    {
        ExclusiveAccess access(m_database);
        QCOMPARE(probeFromOtherProcess(m_database), QByteArray("busy"));
        // The first access belongs to this same process, so the refusal must hold between two
        // accesses within one program too.
        const auto second = errorOf([&] { ExclusiveAccess again(m_database); });
        QVERIFY(second);
        QCOMPARE(second->number(), errors::DatabaseBusy);

        access.compact();
        access.backupTo(path(QStringLiteral("copia.mee")));
        // Probed again because compacting and backing up must not let go of the file, neither
        // midway nor once they are done.
        QCOMPARE(probeFromOtherProcess(m_database), QByteArray("busy"));

        // The shared connection cannot open meanwhile; it waits its busy time, then reports.
        Connection connection;
        const auto refused = errorOf([&] { connection.open(connectionStringFor(m_database)); });
        QVERIFY(refused);
        QCOMPARE(refused->number(), errors::DatabaseBusy);
        QCOMPARE(connection.state(), 0);
    }
    QCOMPARE(probeFromOtherProcess(m_database), QByteArray("ok"));
}

void TestPlatformDb::exclusiveStatementsAndSavepoints()
{
    // Without a nif the null QVariant stores NULL. Carmen and Fernando are both added that way, so
    // repeated NULLs do not clash, whereas a repeated '3C' does.
    const auto insert = [](ExclusiveAccess& access, const QString& name, const QVariant& nif = QVariant()) {
        access.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre, NIF) VALUES (:Nombre, :NIF)"),
                       {{QStringLiteral(":Nombre"), name}, {QStringLiteral(":NIF"), nif}});
    };
    {
        ExclusiveAccess access(m_database);
        // The exclusive connection compares text as every other connection does.
        QCOMPARE(access.execute(QStringLiteral("UPDATE CLIENTES SET NIF = :NIF WHERE Nombre LIKE :Patron"),
                                {{QStringLiteral(":NIF"), QStringLiteral("3C")},
                                 {QStringLiteral(":Patron"), QStringLiteral("ANA LÓPEZ")}}),
                 1);

        access.inSavepoint([&] { insert(access, QStringLiteral("Carmen")); });
        // Diego's row is valid by itself but shares a savepoint with Elena's, whose NIF is already
        // Ana's. Her failure must take his row along, and leave Carmen's, whose savepoint had
        // already ended well.
        const auto failed = errorOf([&] {
            access.inSavepoint([&] {
                insert(access, QStringLiteral("Diego"));
                insert(access, QStringLiteral("Elena"), QStringLiteral("3C"));
            });
        });
        QVERIFY(failed);
        QCOMPARE(failed->number(), errors::IntegrityViolation);

        std::optional<Error> inner;
        access.inSavepoint([&] {
            insert(access, QStringLiteral("Fernando"));
            // The inner error is caught inside the outer savepoint's own function, so the outer
            // one ends normally. Gloria is undone and Fernando stays; had the error gone on
            // outwards, both would be lost.
            inner = errorOf([&] {
                access.inSavepoint([&] {
                    insert(access, QStringLiteral("Gloria"));
                    throw Error(errors::DatabaseCommand, QStringLiteral("parada"));
                });
            });
        });
        QVERIFY(inner);
        QCOMPARE(inner->description(), QStringLiteral("parada"));
        QCOMPARE(names(access), QStringList({"Ana López", "Benito Muñoz", "Carmen", "Fernando"}));
    }
    Connection connection;
    connection.open(connectionStringFor(m_database));
    // The same list as above, now read through a new connection after the access has ended: the
    // work was really stored, not just visible to the connection that did it.
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz", "Carmen", "Fernando"}));
    QCOMPARE(connection.query(QStringLiteral("SELECT NIF FROM CLIENTES WHERE Codigo_Cli = 1"))
                 .first()
                 .text(QStringLiteral("NIF")),
             QStringLiteral("3C"));
}

// Work undone by its outermost savepoint leaves the file as it was to the byte, its change counter
// included, so that a caller may promise "nothing was changed" by comparing bytes.
void TestPlatformDb::failedOutermostSavepointLeavesTheFileAsItWas()
{
    // Called only while no access is held: on POSIX systems, closing any descriptor of a file
    // drops the process's own record locks on it, which would undo the locking under test.
    const auto bytes = [this] {
        QFile file(m_database);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // The helper returns an empty array when the file cannot be opened, so without this check two
    // failed reads would compare as equal.
    QVERIFY(!before.isEmpty());
    {
        ExclusiveAccess access(m_database);
        const auto failed = errorOf([&] {
            access.inSavepoint([&] {
                access.execute(QStringLiteral("CREATE TABLE Nueva (Texto TEXT)"));
                // This inner savepoint ends well, yet its row must still go when the outer one
                // fails, together with the table created before it.
                access.inSavepoint([&] { access.execute(QStringLiteral("INSERT INTO Nueva VALUES ('a')")); });
                throw Error(errors::DatabaseCommand, QStringLiteral("parada"));
            });
        });
        QVERIFY(failed);
    }
    QCOMPARE(bytes(), before);
    QVERIFY(!QFile::exists(m_database + QStringLiteral("-journal")));
}

void TestPlatformDb::compactionKeepsDataAndLeavesNoFiles()
{
    {
        Connection connection;
        connection.open(connectionStringFor(m_database));
        Transaction transaction(connection);
        for (int i = 0; i < 500; ++i)
            connection.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (:Valor)"),
                               {{QStringLiteral(":Valor"), QString(1000, QChar(u'a' + i % 26))}});
        transaction.commit();
        // Leaves 10 of 500 rows. SQLite keeps the freed pages in the file for reuse, so the size
        // measured next is still about that of the full table.
        connection.execute(QStringLiteral("DELETE FROM VALORES WHERE rowid > 10"));
    }
    const qint64 before = QFileInfo(m_database).size();
    {
        ExclusiveAccess access(m_database);
        access.compact();
    }
    // About 10,000 of 500,000 characters remain, some 2 percent, so a quarter leaves ample room
    // for page overhead and the other tables.
    QVERIFY2(QFileInfo(m_database).size() < before / 4, "the free pages were not given back");
    QCOMPARE(folderEntries(m_dir->path()), QStringList {"Usuarios.qst"});
    QVERIFY(platform::db::isIntactDatabase(m_database, {QStringLiteral("CLIENTES"), QStringLiteral("VALORES")}));

    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
    const Rows rows = connection.query(QStringLiteral("SELECT count(*) AS n, sum(length(x)) AS total FROM VALORES"));
    QCOMPARE(rows.first().value(QStringLiteral("n")), QVariant(qlonglong(10)));
    // 10 rows of 1000 characters each: the rows that were kept came through the rebuild at full
    // length.
    QCOMPARE(rows.first().value(QStringLiteral("total")), QVariant(qlonglong(10000)));
}

void TestPlatformDb::damagedDatabaseIsNeitherCompactedNorCopied_data()
{
    QTest::addColumn<bool>("backup");

    QTest::newRow("compaction") << false;
    QTest::newRow("backup") << true;
}

// A rebuild keeps only what can still be read, so a damaged file is left exactly as it is.
void TestPlatformDb::damagedDatabaseIsNeitherCompactedNorCopied()
{
    QFETCH(bool, backup);
    QVERIFY(testsupport::damageTable(m_database, QStringLiteral("CLIENTES")));
    const QByteArray damaged = readFile(m_database);
    const QString target = path(QStringLiteral("copia.mee"));

    const auto error = errorOf([&] {
        ExclusiveAccess access(m_database);
        if (backup)
            access.backupTo(target);
        else
            access.compact();
    });

    QVERIFY(error);
    QCOMPARE(error->number(), errors::DatabaseDamaged);
    // The description has to carry the detail of what the check found, not just say that the file
    // is damaged.
    QVERIFY2(error->description().contains(QStringLiteral("out of order")), qPrintable(error->description()));
    QCOMPARE(readFile(m_database), damaged);
    // With the target inside this folder, the single entry shows that no copy was left, not even a
    // partial one, nor any working file.
    QCOMPARE(folderEntries(m_dir->path()), QStringList {"Usuarios.qst"});
}

void TestPlatformDb::backupAndRestoreRoundTrip()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("copias")));
    const QString backup = path(QStringLiteral("copias/PlanoraBrenix - lunes.mee"));
    // The backup's name is already taken by something that is no database, so the backup has to
    // replace the file rather than open it and write into it.
    writeFile(backup, "una copia anterior que no es una base de datos");
    {
        ExclusiveAccess access(m_database);
        access.backupTo(backup);
    }
    QCOMPARE(folderEntries(path(QStringLiteral("copias"))), QStringList {"PlanoraBrenix - lunes.mee"});
    QVERIFY(platform::db::isIntactDatabase(backup, {QStringLiteral("CLIENTES")}));

    Connection connection;
    connection.open(connectionStringFor(m_database));
    // Moves the database away from its backup in both directions: the restore must bring Ana back
    // and also remove Carmen, which merely adding the missing rows would not do.
    connection.execute(QStringLiteral("DELETE FROM CLIENTES WHERE NIF = '1A'"));
    connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES ('Carmen')"));
    QCOMPARE(names(connection), QStringList({"Benito Muñoz", "Carmen"}));

    {
        // The idle shared connection stays open through the restore, as between two units of work.
        ExclusiveAccess access(m_database);
        access.restoreFrom(backup, {QStringLiteral("CLIENTES")});
    }
    // Read through the connection opened before the restore, without reopening it: it must notice
    // that the content was changed beneath it and drop whatever it had cached.
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
    QCOMPARE(folderEntries(m_dir->path()), QStringList({"Usuarios.qst", "copias"}));

    // The backup must still be usable after serving as a source, so that it can be restored again.
    Connection fromBackup;
    fromBackup.open(connectionStringFor(backup));
    QCOMPARE(names(fromBackup), QStringList({"Ana López", "Benito Muñoz"}));
}

void TestPlatformDb::backupIntoMissingFolderFails()
{
    ExclusiveAccess access(m_database);
    const QString target = path(QStringLiteral("no/existe/copia.mee"));
    const auto error = errorOf([&] { access.backupTo(target); });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::PathNotFound);
    // The missing folders must not be created on the way to the error.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("no"))));
}

void TestPlatformDb::restoreRefusesBrokenSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("requiredTables");

    QTest::newRow("text file") << "text" << QStringList();
    QTest::newRow("missing file") << "missing" << QStringList();
    // The one source here that is a sound database; it is refused only because the required table
    // is not in it. The other rows must fail with no table asked for.
    QTest::newRow("database of another program") << "other" << QStringList {"CLIENTES"};
    QTest::newRow("cut-off copy") << "truncated" << QStringList();
}

void TestPlatformDb::restoreRefusesBrokenSource()
{
    QFETCH(QString, source);
    QFETCH(QStringList, requiredTables);

    const QString file = path(QStringLiteral("elegida.mee"));
    // "missing" matches no branch, so the chosen file is simply not written.
    if (source == QLatin1String("text")) {
        writeFile(file, "Esto no es una copia.\n");
    } else if (source == QLatin1String("other")) {
        // SQLite takes an empty file for an empty database, so the connection can open it and
        // create its table there.
        writeFile(file, QByteArray());
        Connection other;
        other.open(connectionStringFor(file));
        other.execute(QStringLiteral("CREATE TABLE Facturas (n)"));
    } else if (source == QLatin1String("truncated")) {
        {
            Connection connection;
            connection.open(connectionStringFor(m_database));
            // Adds about 100,000 bytes, so that cutting the file in half removes pages the
            // database still counts on.
            connection.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (zeroblob(100000))"));
        }
        const QByteArray whole = readFile(m_database);
        writeFile(file, whole.left(whole.size() / 2));
    }
    // Taken after the branches above, since the truncated case has itself changed the database.
    const QByteArray original = readFile(m_database);
    const QStringList entries = folderEntries(m_dir->path());

    {
        ExclusiveAccess access(m_database);
        const auto error = errorOf([&] { access.restoreFrom(file, requiredTables); });
        QVERIFY(error);
        // A busy error would mean that a lock stopped the restore before the source was judged,
        // and the row would pass without testing anything.
        QVERIFY(error->number() != errors::DatabaseBusy);
    }
    QCOMPARE(readFile(m_database), original);
    QCOMPARE(folderEntries(m_dir->path()), entries);
    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
}

void TestPlatformDb::isIntactDatabase_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("requiredTables");
    QTest::addColumn<bool>("intact");
    QTest::addColumn<QString>("damage"); // what damageOf says; empty: nothing

    const QString damaged = QStringLiteral("su contenido está dañado o incompleto");
    QTest::newRow("our database") << "Usuarios.qst" << QStringList {"CLIENTES", "VALORES"} << true << QString();
    QTest::newRow("table names without regard to case")
        << "Usuarios.qst" << QStringList {"clientes"} << true << QString();
    // Of the two required tables only the absent one may be named in the text.
    QTest::newRow("a required table missing")
        << "Usuarios.qst" << QStringList {"CLIENTES", "Config"} << false << "le faltan tablas del programa (Config)";
    QTest::newRow("text file") << "texto.txt" << QStringList() << false << "no es un fichero de base de datos";
    QTest::newRow("missing file") << "no.qst" << QStringList() << false << QString();
    QTest::newRow("empty file has none of the tables")
        << "vacio.qst" << QStringList {"CLIENTES"} << false << "es un fichero vacío";
    QTest::newRow("damaged page") << "dañada.qst" << QStringList() << false << damaged;
    // Same text as for a text file: SQLite recognises its files by their first bytes, and those
    // are gone.
    QTest::newRow("damaged first page") << "cabecera.qst" << QStringList() << false
                                        << "no es un fichero de base de datos";
    QTest::newRow("truncated") << "truncada.qst" << QStringList {"CLIENTES"} << false << damaged;
}

void TestPlatformDb::isIntactDatabase()
{
    QFETCH(QString, file);
    QFETCH(QStringList, requiredTables);
    QFETCH(bool, intact);
    QFETCH(QString, damage);

    // Every row prepares the whole set of files and then looks at just the one its "file" column
    // names.
    writeFile(path(QStringLiteral("texto.txt")), "hola\n");
    writeFile(path(QStringLiteral("vacio.qst")), QByteArray());
    {
        Connection connection;
        connection.open(connectionStringFor(m_database));
        connection.execute(QStringLiteral("CREATE INDEX ix_valores ON VALORES (x)"));
        Transaction transaction(connection);
        for (int i = 0; i < 200; ++i)
            connection.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (:Valor)"),
                               {{QStringLiteral(":Valor"), QStringLiteral("valor %1").arg(i, 60)}});
        transaction.commit();
    }
    // Scribble over the last page, which holds index or table rows, keeping the header intact.
    QByteArray damaged = readFile(m_database);
    // Keeps the overwritten stretch well clear of the header. In a file of 40,960 bytes, for
    // example, the loop changes bytes 37,960 to 39,959.
    QVERIFY(damaged.size() > 8192);
    for (qsizetype i = damaged.size() - 3000; i < damaged.size() - 1000; ++i)
        damaged[i] = char(0x5A);
    writeFile(path(QStringLiteral("dañada.qst")), damaged);
    const QByteArray whole = readFile(m_database);
    // SQLite's file header is 100 bytes long. Only that part is replaced, so the size and the
    // remaining pages stay as they were.
    writeFile(path(QStringLiteral("cabecera.qst")), QByteArray(100, '\x5A') + whole.mid(100));
    writeFile(path(QStringLiteral("truncada.qst")), whole.left(whole.size() / 2));

    QCOMPARE(platform::db::isIntactDatabase(path(file), requiredTables), intact);
    // A sound file and damage reported with an empty text look alike here; the comparison with
    // "intact" above tells them apart.
    QCOMPARE(platform::db::damageOf(path(file), requiredTables).value_or(QString()), damage);
}

void TestPlatformDb::replaceDamagedDatabase_data()
{
    QTest::addColumn<QString>("target"); // how the database is damaged
    QTest::addColumn<bool>("replaced");

    QTest::newRow("first page scribbled over") << "cabecera" << true;
    QTest::newRow("cut in half, with a spent journal left behind") << "truncada" << true;
    // "sana" matches no branch of the test, so the database stays sound and has to be refused for
    // that reason alone.
    QTest::newRow("a sound database is not replaced") << "sana" << false;
    QTest::newRow("a damaged source is refused") << "fuenteDañada" << false;
}

// A database SQLite cannot even lock any more is replaced whole by a sound copy; nothing else is.
void TestPlatformDb::replaceDamagedDatabase()
{
    QFETCH(QString, target);
    QFETCH(bool, replaced);

    const QString source = path(QStringLiteral("copia.mee"));
    {
        // The copy is made while the database is still sound and before the large row goes in, so
        // source and target differ.
        ExclusiveAccess access(m_database);
        access.backupTo(source);
    }
    {
        Connection connection;
        connection.open(connectionStringFor(m_database));
        connection.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (zeroblob(100000))"));
    }
    const QByteArray whole = readFile(m_database);
    const QString journal = m_database + QStringLiteral("-journal");
    if (target == QLatin1String("cabecera")) {
        writeFile(m_database, QByteArray(100, '\x5A') + whole.mid(100));
    } else if (target == QLatin1String("truncada")) {
        writeFile(m_database, whole.left(whole.size() / 2));
        // SQLite ties a journal to its database by name alone, so one left here would lie beside
        // the new content as if it belonged to it. The replacement has to remove it.
        writeFile(journal, QByteArray(4096, '\0'));
    } else if (target == QLatin1String("fuenteDañada")) {
        // The target is damaged as well, so it would qualify for replacement: only the source, cut
        // to 2048 bytes, can cause the refusal.
        writeFile(m_database, whole.left(whole.size() / 2));
        writeFile(source, readFile(source).left(2048));
    }
    // Read after the damage was done: a refusal must leave even a broken file exactly as found.
    const QByteArray before = readFile(m_database);

    const auto error = errorOf([&] { platform::db::replaceDamagedDatabase(m_database, source, {"CLIENTES"}); });

    QCOMPARE(!error, replaced);
    if (!replaced) {
        QCOMPARE(readFile(m_database), before);
        return;
    }
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(folderEntries(m_dir->path()), QStringList({"Usuarios.qst", "copia.mee"}));
    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
}
