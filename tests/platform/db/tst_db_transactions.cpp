/*
 * Checks what a connection promises around writes: nested transactions, the guard that opens and
 * closes a connection, the schema version required before writing, and the errors on reopening a
 * file. Transaction objects nest on one Connection, which counts them in transactionDepth(); an
 * inner commit becomes final only with the outer one. Scopes in the tests are deliberate, since
 * leaving one is what rolls back an unfinished transaction or makes a guard act. Failures are
 * caught with errorOf, and the tests then look at the connection and the file to see what was left
 * behind.
 */
#include "tests/platform/db/tst_db.h"

#include <sys/stat.h>

using namespace dbtests;

void TestPlatformDb::transactions_data()
{
    QTest::addColumn<QString>("innerEnd"); // empty: no inner transaction
    QTest::addColumn<QString>("outerEnd");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("commit") << ""
                            << "commit" << QStringList {"Carmen"};
    QTest::newRow("explicit rollback") << ""
                                       << "rollback" << QStringList();
    // "scope" means that neither commit nor rollback is called: the transaction is left to its
    // destructor, which must roll back.
    QTest::newRow("rollback on leaving the scope") << ""
                                                   << "scope" << QStringList();
    QTest::newRow("inner and outer committed") << "commit"
                                               << "commit" << QStringList {"Carmen", "Diego"};
    // Undoing the inner transaction removes Diego and keeps Carmen, inserted before it. Elena,
    // inserted after it, shows that the outer one still takes writes.
    QTest::newRow("inner rolled back, outer committed") << "rollback"
                                                        << "commit" << QStringList {"Carmen", "Elena"};
    QTest::newRow("inner left to its scope, outer committed") << "scope"
                                                              << "commit" << QStringList {"Carmen", "Elena"};
    // Diego was committed by the inner transaction, but the outer rollback takes him away too.
    QTest::newRow("inner committed, outer rolled back") << "commit"
                                                        << "rollback" << QStringList();
}

void TestPlatformDb::transactions()
{
    QFETCH(QString, innerEnd);
    QFETCH(QString, outerEnd);
    QFETCH(QStringList, expected);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    // Runs before any transaction begins, so it stays in force when the outer one is rolled back;
    // that is why those rows expect an empty list and not the original customers.
    connection.execute(QStringLiteral("DELETE FROM CLIENTES"));
    const auto insert = [&](const QString& name) {
        connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES (:Nombre)"),
                           {{QStringLiteral(":Nombre"), name}});
    };
    // Any other word, "scope" among them, does nothing here and leaves the end to the destructor.
    const auto end = [](Transaction& transaction, const QString& how) {
        if (how == QLatin1String("commit"))
            transaction.commit();
        else if (how == QLatin1String("rollback"))
            transaction.rollback();
    };

    {
        Transaction outer(connection);
        QVERIFY(outer.isActive());
        QCOMPARE(connection.transactionDepth(), 1);
        insert(QStringLiteral("Carmen"));
        if (!innerEnd.isEmpty()) {
            {
                Transaction inner(connection);
                QCOMPARE(connection.transactionDepth(), 2);
                insert(QStringLiteral("Diego"));
                end(inner, innerEnd);
            }
            // The depth is back to 1 whether the inner transaction was committed, rolled back or
            // simply left.
            QCOMPARE(connection.transactionDepth(), 1);
            if (innerEnd != QLatin1String("commit"))
                insert(QStringLiteral("Elena"));
        }
        end(outer, outerEnd);
        // After a commit or rollback the object is inactive. With "scope" it is still active here,
        // and the rollback comes at the closing brace below.
        QCOMPARE(outer.isActive(), outerEnd == QLatin1String("scope"));
    }
    QCOMPARE(connection.transactionDepth(), 0);
    QCOMPARE(names(connection), expected);

    // What was committed is on disk for every other connection.
    Connection other;
    other.open(connectionStringFor(m_database));
    QCOMPARE(names(other), expected);
}

void TestPlatformDb::transactionMisuse()
{
    Connection connection;
    // Beginning on a closed connection throws from the constructor, and the depth must not be left
    // raised by the failed attempt.
    const auto closed = errorOf([&] { Transaction transaction(connection); });
    QVERIFY(closed);
    QCOMPARE(closed->number(), errors::ObjectClosed);
    QCOMPARE(connection.transactionDepth(), 0);

    connection.open(connectionStringFor(m_database));
    Transaction outer(connection);
    connection.execute(QStringLiteral("DELETE FROM CLIENTES"));
    {
        Transaction inner(connection);
        // Committing the outer one first would commit the inner one's work behind its back.
        const auto early = errorOf([&] { outer.commit(); });
        QVERIFY(early);
        // The refused commit leaves the outer transaction active, so it can still be committed
        // once the inner one has ended.
        QVERIFY(outer.isActive());
        inner.commit();
    }
    outer.commit();
    // A second commit is an error, not a silent success; the deletion made by the first one
    // stands.
    const auto twice = errorOf([&] { outer.commit(); });
    QVERIFY(twice);
    QVERIFY(names(connection).isEmpty());
}

void TestPlatformDb::closingRollsBackOpenTransaction()
{
    Connection connection;
    const QString connectionString = connectionStringFor(m_database);
    connection.open(connectionString);
    // Held by pointer so that the object can outlive close() and be destroyed at a chosen moment,
    // while a later transaction is running.
    auto stale = std::make_unique<Transaction>(connection);
    connection.execute(QStringLiteral("DELETE FROM CLIENTES"));
    connection.close();
    QCOMPARE(connection.transactionDepth(), 0);

    connection.open(connectionString);
    // Both customers are back: close() undid the DELETE that was never committed.
    QCOMPARE(names(connection).size(), 2);
    {
        Transaction current(connection);
        connection.execute(QStringLiteral("DELETE FROM CLIENTES WHERE NIF = '1A'"));
        // The transaction of the earlier open must leave this one alone.
        stale.reset();
        // Had the stale object's destructor rolled back, the depth would be 0 here and the
        // deletion of 1A would be lost.
        QCOMPARE(connection.transactionDepth(), 1);
        current.commit();
    }
    QCOMPARE(names(connection), QStringList {"Benito Muñoz"});
}

void TestPlatformDb::connectionGuard_data()
{
    QTest::addColumn<bool>("startsOpen");
    QTest::addColumn<bool>("closeAtEnd");
    QTest::addColumn<bool>("keepOpen");
    QTest::addColumn<bool>("transactionOpen");
    QTest::addColumn<bool>("openAfterwards");

    QTest::newRow("opens a closed connection and closes it") << false << true << false << false << false;
    QTest::newRow("closes a connection it found open") << true << true << false << false << false;
    QTest::newRow("leaves it open when not asked to close") << false << false << false << false << true;
    QTest::newRow("keepOpen leaves it open") << false << true << true << false << true;
    // A running transaction outweighs closeAtEnd, because closing would roll it back.
    QTest::newRow("leaves it open while a transaction runs") << false << true << false << true << true;
}

void TestPlatformDb::connectionGuard()
{
    QFETCH(bool, startsOpen);
    QFETCH(bool, closeAtEnd);
    QFETCH(bool, keepOpen);
    QFETCH(bool, transactionOpen);
    QFETCH(bool, openAfterwards);

    const QString connectionString = connectionStringFor(m_database);
    Connection connection;
    if (startsOpen)
        connection.open(connectionString);
    // Declared outside the guard's block so that the transaction is still running when the guard
    // is destroyed, and is committed afterwards.
    std::optional<Transaction> transaction;
    {
        ConnectionGuard guard(connection, connectionString, closeAtEnd);
        QCOMPARE(connection.state(), 1);
        QCOMPARE(names(connection).size(), 2);
        if (keepOpen)
            guard.keepOpen();
        if (transactionOpen)
            transaction.emplace(connection);
    }
    QCOMPARE(connection.isOpen(), openAfterwards);
    if (transaction)
        transaction->commit();

    Connection closedOne;
    // When the file does not exist the guard's constructor throws, and the error number of the
    // failed open reaches the caller.
    const auto error = errorOf([&] { ConnectionGuard guard(closedOne, connectionStringFor(path("no.qst"))); });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::FileNotFound);
}

void TestPlatformDb::writesRequireTheSchemaVersion_data()
{
    QTest::addColumn<int>("recorded");
    QTest::addColumn<qint32>("number"); // 0: the write goes through

    // The test requires version 3, so 3 is accepted, 4 is refused as newer, and 2 as older. A
    // database with no version reads as 0 and falls under older.
    QTest::newRow("the version required") << 3 << 0;
    QTest::newRow("a later version (updated from another workstation)") << 4 << errors::DatabaseNewer;
    QTest::newRow("an earlier version") << 2 << errors::DatabaseOlder;
    QTest::newRow("no version") << 0 << errors::DatabaseOlder;
}

// A connection that requires a schema version checks it at the start of every outermost write
// transaction: another version refuses the transaction before anything is written, the file keeps
// every byte, and the connection is left usable, with no transaction open.
void TestPlatformDb::writesRequireTheSchemaVersion()
{
    QFETCH(int, recorded);
    QFETCH(qint32, number);
    Connection connection;
    // Set before opening, while the version in the file is changed only afterwards: a check made
    // just once at open would miss the change.
    connection.requireSchemaVersion(3);
    connection.open(connectionStringFor(m_database));
    // The version changes under an open connection, as an update run elsewhere changes it.
    {
        Connection elsewhere;
        elsewhere.open(connectionStringFor(m_database));
        elsewhere.setSchemaVersion(recorded);
    }
    // Taken after the version was changed, so any later difference comes from the refused writes.
    const QByteArray before = readFile(m_database);

    // The inner transaction and the insert are there for the accepted case. With a wrong version
    // the outer constructor throws first and none of them runs.
    const auto error = errorOf([&] {
        Transaction transaction(connection);
        Transaction inner(connection);
        connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES ('Nueva')"));
        inner.commit();
        transaction.commit();
    });

    if (number == 0) {
        QVERIFY2(!error, error ? error->what() : "");
        // The two customers of the test database plus the one just inserted.
        QCOMPARE(names(connection).size(), 3);
        return;
    }
    QVERIFY(error);
    QCOMPARE(error->number(), number);
    // The message names the version found in the file, for example "versión 4", not the one
    // required.
    QVERIFY(error->description().contains(QStringLiteral("versión %1").arg(recorded)));
    QCOMPARE(connection.transactionDepth(), 0);
    QCOMPARE(readFile(m_database), before);
    QCOMPARE(names(connection).size(), 2);
    // A write outside any transaction meets the same check.
    const auto alone = errorOf([&] { connection.execute(QStringLiteral("DELETE FROM CLIENTES")); });
    QVERIFY(alone);
    QCOMPARE(alone->number(), number);
    QCOMPARE(readFile(m_database), before);
    // Reads go on, and a connection that requires nothing writes.
    connection.requireSchemaVersion(0);
    Transaction transaction(connection);
    connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES ('Nueva')"));
    transaction.commit();
    QCOMPARE(names(connection).size(), 3);
}

// The file a connection worked on, gone when it opens again (removed, moved away, or something that
// is no file in its place), is told apart from a file that was never there.
void TestPlatformDb::reopeningAFileThatIsGone()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    connection.close();
    // Moves the file away and frees its path, which the named pipe takes further down.
    QVERIFY(QFile::rename(m_database, path(QStringLiteral("elsewhere.qst"))));

    // The same Connection object must be used again: having opened this path before is what turns
    // "not found" into "missing".
    const auto gone = errorOf([&] { connection.open(connectionStringFor(m_database)); });
    QVERIFY(gone);
    QCOMPARE(gone->number(), errors::DatabaseMissing);
    // The same connection with a path it never opened gets the ordinary error, so the distinction
    // goes by path.
    const auto never = errorOf([&] { connection.open(connectionStringFor(path(QStringLiteral("never.qst")))); });
    QVERIFY(never);
    QCOMPARE(never->number(), errors::FileNotFound);
    QCOMPARE(connection.state(), 0);

    // A named pipe put in its place is no database come back: the file is still gone, and the open
    // never waits on the pipe.
    QCOMPARE(::mkfifo(QFile::encodeName(m_database).constData(), 0600), 0);
    // Opening a pipe for reading normally blocks until someone writes to it, so an open that
    // treated it as a file would hang the test instead of failing.
    const auto pipe = errorOf([&] { connection.open(connectionStringFor(m_database)); });
    QVERIFY(pipe);
    QCOMPARE(pipe->number(), errors::DatabaseMissing);
    QCOMPARE(connection.state(), 0);
}
