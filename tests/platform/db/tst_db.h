/*
 * Gives the database tests their common ground: sample tables, small helpers for errors, files and
 * folders, a way to bring in a second process, and the Qt Test class that declares the test slots.
 * Locks are tested against a real child process, started from the program named by DB_LOCK_HOLDER:
 * OtherProcess keeps one running with a given mode and file, while probeFromOtherProcess runs one
 * to its end and returns its answer. A test that depends on the child's lock has to call
 * waitUntilLocked first, because starting the process doesn't wait for the lock. The test class
 * keeps a temporary folder, and path() places names inside it.
 */
#pragma once

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "platform/db/presence.h"
#include "platform/db/schema.h"
#include "tests/support/damageddatabase.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/injectedfaults.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using platform::Error;
using namespace platform::db;
namespace errors = platform::errors;

namespace dbtests {

// The semicolon inside 'C/ Mayor; 1' belongs to the text, so a script runner that cut at every
// semicolon would break that insert. In a new file Ana gets Codigo_Cli 1 and Benito 2. NIF is
// UNIQUE, so a second '1A' is refused, though several NULLs are allowed. Column x has no declared
// type, so SQLite stores values there without converting them.
const QString schema = QStringLiteral(R"(
CREATE TABLE CLIENTES (
    Codigo_Cli INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre TEXT NOT NULL,
    NIF TEXT UNIQUE,
    "Dirección_Cli" TEXT
);
CREATE TABLE VALORES (x);
INSERT INTO CLIENTES (Nombre, NIF, "Dirección_Cli") VALUES ('Ana López', '1A', 'C/ Mayor; 1');
INSERT INTO CLIENTES (Nombre, NIF, "Dirección_Cli") VALUES ('Benito Muñoz', '2B', NULL);
)");

// The error a piece of work throws, if any.
template<typename Work> std::optional<Error> errorOf(Work&& work)
{
    // Only platform::Error is turned into a result; an exception of another type passes through to
    // the caller.
    try {
        work();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// Being a template, it takes any object whose query() returns Rows. Ordering by key makes the list
// comparable as a whole: straight after the schema script it is Ana López, Benito Muñoz.
template<typename Database> QStringList names(Database& connection)
{
    QStringList result;
    const Rows rows = connection.query(QStringLiteral("SELECT Nombre FROM CLIENTES ORDER BY Codigo_Cli"));
    for (const Row& row : rows)
        result.append(row.text(QStringLiteral("Nombre")));
    return result;
}

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // QVERIFY2 records the failure and returns from this helper only, so the calling test goes on
    // running. WriteOnly empties a file that already exists.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write(content);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList folderEntries(const QString& folder)
{
    // Hidden and System entries are included so that leftovers such as dot files show up in a
    // comparison, and sorting by name keeps the order fixed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Another process holding the database for as long as the object lives.
class OtherProcess
{
public:
    OtherProcess(const QString& mode, const QString& file)
    {
        m_process.start(QStringLiteral(DB_LOCK_HOLDER), {mode, file});
    }
    ~OtherProcess()
    {
        // Closing the channel gives the child end of input. If it is still running after 10
        // seconds, the QProcess destructor kills it.
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    bool waitUntilLocked()
    {
        QByteArray output;
        // Output is gathered across reads because the word may arrive in pieces, such as "loc" and
        // then "ked". The loop gives up after 100 waits of up to 100 ms, about 10 seconds.
        for (int i = 0; i < 100 && !output.contains("locked"); ++i) {
            m_process.waitForReadyRead(100);
            output += m_process.readAllStandardOutput();
        }
        return output.contains("locked");
    }

private:
    QProcess m_process;
};

// What another process sees when it tries to read the file now: "ok" or "busy".
inline QByteArray probeFromOtherProcess(const QString& file)
{
    QProcess probe;
    probe.start(QStringLiteral(DB_LOCK_HOLDER), {QStringLiteral("probe"), file});
    probe.waitForFinished(10000);
    // Trimming removes the line ending so the answer compares exactly. A probe that fails to start
    // gives an empty array, which is neither answer.
    return probe.readAllStandardOutput().trimmed();
}

} // namespace dbtests

// TestPlatformDb's slots are defined by theme in tst_db.cpp, tst_db_maintenance.cpp, tst_db_search.cpp and
// tst_db_transactions.cpp.
class TestPlatformDb : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, and again for each data row, with cleanup
    // after it, even when the test failed.
    void init();
    void cleanup();

    // Qt Test pairs slots by name: the _data slot fills a table, then the slot without the suffix
    // runs once per row. Renaming one means renaming the other.
    void connectionStringRoundTrip_data();
    void connectionStringRoundTrip();
    void dataSourceOfParses_data();
    void dataSourceOfParses();

    void openCloseAndReopen();
    void openFailures_data();
    void openFailures();
    void refusedWriteIsReported_data();
    void refusedWriteIsReported();
    void openingHeldFileIsBusy();

    void rowValues_data();
    void rowValues();
    void rowColumnLookup();
    void rowsSteppedInPlace_data();
    void rowsSteppedInPlace();
    void rowsSteppedInPlaceStopAtAnError();
    void boundParameters_data();
    void boundParameters();
    void repeatedParameterName();
    void parameterMistakes_data();
    void parameterMistakes();
    void executeCountsChangedRows();
    void executeScriptKeepsSemicolonsInText();
    void lastInsertIdIsPerConnection();
    void errorNumbers_data();
    void errorNumbers();
    void errorsArePlacedAtTheCallersStatement_data();
    void errorsArePlacedAtTheCallersStatement();

    void ucase_data();
    void ucase();
    void like_data();
    void like();
    void searchAndOrderLikeSpanishLists();
    void collationComparesLikeSpanishLists_data();
    void collationComparesLikeSpanishLists();
    void sortKeyWriterReadsTheValue_data();
    void sortKeyWriterReadsTheValue();
    void sortKeysAreMadeOncePerRow();
    void sortKeyWriterFailureFailsTheStatement();

    void transactions_data();
    void transactions();
    void transactionMisuse();
    void closingRollsBackOpenTransaction();
    void connectionGuard_data();
    void connectionGuard();
    void writesRequireTheSchemaVersion_data();
    void writesRequireTheSchemaVersion();
    void reopeningAFileThatIsGone();
    void presenceMarksTheProgramWhileItRuns();
    void staleMarksAreRemoved_data();
    void staleMarksAreRemoved();
    void marksAreJudgedThroughAnyDescriptor_data();
    void marksAreJudgedThroughAnyDescriptor();
    void marksOfOneHostAndProcessAreTwo();
    void draftsOfStartsCutShortAreCleared();
    void linksAndOtherFilesAreNoMarks_data();
    void linksAndOtherFilesAreNoMarks();
    void firstMissingFindsNamesAsStatementsDo_data();
    void firstMissingFindsNamesAsStatementsDo();
    void firstMissingReadsTheSchemaAsItIsNow();

    void exclusiveAccessRefusedWhileAnotherProcessUsesDatabase_data();
    void exclusiveAccessRefusedWhileAnotherProcessUsesDatabase();
    void exclusiveAccessRefusedDuringWriteTransaction();
    void exclusiveAccessKeepsEveryoneOut();
    void exclusiveStatementsAndSavepoints();
    void failedOutermostSavepointLeavesTheFileAsItWas();
    void compactionKeepsDataAndLeavesNoFiles();
    void damagedDatabaseIsNeitherCompactedNorCopied_data();
    void damagedDatabaseIsNeitherCompactedNorCopied();
    void backupAndRestoreRoundTrip();
    void backupIntoMissingFolderFails();
    void restoreRefusesBrokenSource_data();
    void restoreRefusesBrokenSource();
    void isIntactDatabase_data();
    void isIntactDatabase();
    void replaceDamagedDatabase_data();
    void replaceDamagedDatabase();

private:
    // A fresh database in the test folder, made the way the program makes one: an empty file
    // opened and given its schema.
    QString createDatabase(const QString& name = QStringLiteral("Usuarios.qst"));
    // Only builds the name and creates nothing; m_dir must be set before the call.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Destroying a QTemporaryDir deletes the folder with its contents by default, so resetting
    // this pointer also removes the files a test left there.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_database;
};
