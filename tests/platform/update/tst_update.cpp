/*
 * Checks how databaseCommitment judges a file against an expected version. Each data row names a
 * file, a version and the state that must come back. The test builds the whole set of files in a
 * fresh temporary folder for each row, so no row depends on another, and then asks about the one
 * named. The file gone.qst is named but never made, which stands for a path that cannot be
 * reached.
 */
#include "platform/update/interruptedupdate.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using platform::files::CommitmentState;

// What decides an interrupted update: the database it migrated, told apart from a file that is no
// database (never decidable: the update is set aside) and from one that cannot be reached now (the
// decision waits for a later start).
class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void databaseCommitment_data();
    void databaseCommitment();
};

void TestUpdate::databaseCommitment_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("version");
    QTest::addColumn<CommitmentState>("state");

    // The fixture's user_version is 3, so asking for 3 or 2 gives Reached and asking for 4 gives
    // NotReached.
    QTest::newRow("database at the version") << "db.qst" << qint64(3) << CommitmentState::Reached;
    QTest::newRow("database past the version") << "db.qst" << qint64(2) << CommitmentState::Reached;
    QTest::newRow("database before the version") << "db.qst" << qint64(4) << CommitmentState::NotReached;
    QTest::newRow("missing: a shared folder not mounted") << "gone.qst" << qint64(3) << CommitmentState::Unavailable;
    QTest::newRow("empty file") << "empty.qst" << qint64(3) << CommitmentState::Undecidable;
    QTest::newRow("text file") << "text.qst" << qint64(3) << CommitmentState::Undecidable;
    QTest::newRow("a folder") << "folder.qst" << qint64(3) << CommitmentState::Undecidable;
    // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
    // here.
    QTest::newRow("a named pipe") << "pipe.qst" << qint64(3) << CommitmentState::Undecidable;
}

void TestUpdate::databaseCommitment()
{
    QFETCH(QString, file);
    QFETCH(qint64, version);
    QFETCH(CommitmentState, state);

    QTemporaryDir dir;
    {
        // The inner scope destroys the connection and query objects before removeDatabase, which
        // Qt requires to be called with none of them left.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(dir.filePath(QStringLiteral("db.qst")));
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (a INTEGER)")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 3")));
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QFile empty(dir.filePath(QStringLiteral("empty.qst")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(dir.filePath(QStringLiteral("text.qst")));
    // 41 bytes repeated 4 times make 164, more than the 100 bytes of an SQLite header.
    QVERIFY(text.open(QIODevice::WriteOnly)
            && text.write(QByteArray("not a database, but long enough to tell: ").repeated(4)) > 0);
    text.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.qst")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.qst"))).constData(), 0600), 0);

    QCOMPARE(platform::update::databaseCommitment(dir.filePath(file), version), state);
    // Asking creates nothing.
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("gone.qst"))), false);
}

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
