#include "exclusive.h"

#include "platform/core/error.h"
#include "platform/db/faultsinforce.h"
#include "sqlitestatement.h"
#include "textfunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <sqlite3.h>

namespace platform::db {

struct ExclusiveAccess::Handle
{
    detail::SqliteHandle db;
};

namespace {

// Runs a statement on the exclusive connection; a refused lock reads as the database being in use.
void runExclusive(sqlite3* db, const QString& sql)
{
    try {
        detail::run(db, sql);
    } catch (const Error& error) {
        if (error.number() != errors::DatabaseBusy)
            throw;
        throw Error(
            errors::DatabaseBusy,
            QStringLiteral("No se puede usar la base de datos en modo exclusivo: otro usuario la tiene abierta. (%1)")
                .arg(error.description()));
    }
}

// PRAGMA quick_check: the first problem it reports, or nothing when the file is sound.
std::optional<QString> integrityProblem(sqlite3* db)
{
    const Rows check = detail::Statement(db, QStringLiteral("PRAGMA quick_check")).readAll();
    if (check.size() == 1 && check.first().value(0).toString() == QLatin1String("ok"))
        return std::nullopt;
    return check.isEmpty() ? QString() : check.first().value(0).toString();
}

// Throws errors::DatabaseDamaged when the database fails its integrity check.
void requireIntact(sqlite3* db)
{
    if (const auto problem = integrityProblem(db)) {
        const char* file = sqlite3_db_filename(db, "main");
        throw Error(errors::DatabaseDamaged,
                    QStringLiteral("La base de datos '%1' está dañada y no se ha modificado (%2).")
                        .arg(QString::fromUtf8(file ? file : ""), problem->simplified()));
    }
}

// Copies every page of source's main database over target's, in one transaction of target.
void copyDatabase(sqlite3* source, sqlite3* target)
{
    switch (detail::faultsInForce().disk) {
    case DiskFault::Full:
        detail::throwInjectedFault(SQLITE_FULL);
    case DiskFault::ReadOnly:
    case DiskFault::FolderReadOnly:
        detail::throwInjectedFault(SQLITE_READONLY);
    case DiskFault::Sound:
        break;
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        detail::throwSqliteError(target, sqlite3_errcode(target));
    const int stepRc = sqlite3_backup_step(backup, -1);
    const int finishRc = sqlite3_backup_finish(backup);
    if (stepRc != SQLITE_DONE)
        detail::throwSqliteError(target, stepRc);
    if (finishRc != SQLITE_OK)
        detail::throwSqliteError(target, finishRc);
}

void requireFolderOf(const QString& targetFile)
{
    const QString folder = QFileInfo(targetFile).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw Error(errors::PathNotFound, QStringLiteral("No se ha encontrado la ruta de acceso '%1'.").arg(folder));
}

// A file the system would not write; a full disk and a folder that refuses writes keep their own
// numbers (the system's error number is still that of the failed call).
Error fileAccessError(const QString& file, const QString& reason)
{
    const qint32 byCause = detail::errorNumberFor(SQLITE_CANTOPEN, errno);
    return Error(byCause == errors::DatabaseFull || byCause == errors::DatabaseReadOnly ? byCause
                                                                                        : errors::PathFileAccess,
                 QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2").arg(file, reason));
}

// Writes a copy of source's database beside targetFile and renames it over targetFile, so that a
// failure leaves any old file there as it was.
void writeCopy(sqlite3* source, const QString& targetFile)
{
    const QFileInfo target(targetFile);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw fileAccessError(targetFile, temporary.errorString());
    temporary.setPermissions(target.exists()
                                 ? target.permissions()
                                 : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    temporary.close();
    {
        const detail::SqliteHandle copy = detail::openFile(temporary.fileName(), SQLITE_OPEN_READWRITE);
        copyDatabase(source, copy.get());
    }
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(targetFile).constData())
        != 0)
        throw fileAccessError(targetFile, QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false);
}

// SQLite's primary result code of a statement run on db.
// Whether the database holds a table of that name (without regard to case).
bool hasTable(sqlite3* db, const QString& table)
{
    detail::Statement lookup(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"));
    lookup.bind({{QStringLiteral(":name"), table}});
    return !lookup.readAll().isEmpty();
}

int resultOf(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) & 0xff;
}

} // namespace

ExclusiveAccess::ExclusiveAccess(const QString& databaseFile, std::source_location where)
    : m_handle(std::make_unique<Handle>())
{
    placedAt(where, [&] { lock(databaseFile); });
}

void ExclusiveAccess::lock(const QString& databaseFile)
{
    // No busy timeout: the test must answer at once, as the share-deny open of old did.
    m_handle->db = detail::openFile(databaseFile, SQLITE_OPEN_READWRITE);
    sqlite3* db = m_handle->db.get();
    detail::registerTextFunctions(db);
    // In exclusive locking mode the lock taken by the first write transaction is kept until the
    // connection closes, so nobody can come in between the test and the work.
    runExclusive(db, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    runExclusive(db, QStringLiteral("BEGIN EXCLUSIVE"));
    runExclusive(db, QStringLiteral("COMMIT"));
}

ExclusiveAccess::~ExclusiveAccess() = default;

void ExclusiveAccess::compactHere()
{
    requireIntact(m_handle->db.get());
    runExclusive(m_handle->db.get(), QStringLiteral("VACUUM"));
}

void ExclusiveAccess::backupToHere(const QString& targetFile)
{
    requireFolderOf(targetFile);
    requireIntact(m_handle->db.get());
    writeCopy(m_handle->db.get(), targetFile);
}

void ExclusiveAccess::restoreFromHere(const QString& sourceFile, const QStringList& requiredTables)
{
    if (!isIntactDatabase(sourceFile, requiredTables))
        throw Error(errors::DatabaseCommand,
                    QStringLiteral("El archivo '%1' no es una base de datos válida o está dañado.").arg(sourceFile));
    const detail::SqliteHandle source = detail::openFile(sourceFile, SQLITE_OPEN_READONLY);
    copyDatabase(source.get(), m_handle->db.get());
}

Rows ExclusiveAccess::queryHere(const QString& sql, const Params& params)
{
    detail::Statement statement(m_handle->db.get(), sql);
    statement.bind(params);
    return statement.readAll();
}

int ExclusiveAccess::executeHere(const QString& sql, const Params& params)
{
    sqlite3* db = m_handle->db.get();
    detail::Statement statement(db, sql);
    statement.bind(params);
    // As on Connection: only a statement that changed rows reports sqlite3_changes().
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    statement.run();
    return sqlite3_total_changes64(db) == before ? 0 : int(sqlite3_changes64(db));
}

void ExclusiveAccess::inSavepoint(const std::function<void()>& work)
{
    // SQLite resolves a savepoint name to the innermost one of that name, so one name serves every level.
    sqlite3* db = m_handle->db.get();
    // The outermost savepoint opens the transaction.
    const bool outermost = sqlite3_get_autocommit(db) != 0;
    detail::run(db, QStringLiteral("SAVEPOINT exclusive_work"));
    try {
        work();
    } catch (...) {
        // Undo and pass the error on; after some failures (disk full, I/O) SQLite has already
        // rolled everything back and the savepoint is gone. The outermost one is undone by rolling
        // the transaction back, which leaves the file as it was to the byte (releasing it would
        // commit an empty change and bump the file's change counter).
        if (!sqlite3_get_autocommit(db)) {
            if (outermost) {
                detail::run(db, QStringLiteral("ROLLBACK"));
            } else {
                detail::run(db, QStringLiteral("ROLLBACK TO exclusive_work"));
                detail::run(db, QStringLiteral("RELEASE exclusive_work"));
            }
        }
        throw;
    }
    detail::run(db, QStringLiteral("RELEASE exclusive_work"));
}

bool isIntactDatabase(const QString& file, const QStringList& requiredTables)
{
    // Every failure to open or read the file is the answer "not intact", not an error.
    try {
        const detail::SqliteHandle db = detail::openFile(file, SQLITE_OPEN_READONLY);
        if (integrityProblem(db.get()))
            return false;
        for (const QString& table : requiredTables) {
            if (!hasTable(db.get(), table))
                return false;
        }
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::optional<QString> damageOf(const QString& file, const QStringList& requiredTables)
{
    const QFileInfo info(file);
    if (info.isDir())
        return QStringLiteral("es una carpeta, no un fichero");
    if (!info.isFile())
        return std::nullopt;
    if (info.size() == 0)
        return QStringLiteral("es un fichero vacío");
    const QString damaged = QStringLiteral("su contenido está dañado o incompleto");
    sqlite3* opened = nullptr;
    const int openRc = sqlite3_open_v2(file.toUtf8().constData(), &opened, SQLITE_OPEN_READONLY, nullptr) & 0xff;
    const detail::SqliteHandle db(opened);
    if (openRc != SQLITE_OK)
        return openRc == SQLITE_NOTADB ? std::optional(QStringLiteral("no es un fichero de base de datos"))
                                       : std::nullopt;
    switch (resultOf(db.get(), "SELECT count(*) FROM sqlite_master")) {
    case SQLITE_OK:
        break;
    case SQLITE_NOTADB:
        return QStringLiteral("no es un fichero de base de datos");
    case SQLITE_CORRUPT:
        return damaged;
    default:
        return std::nullopt;
    }
    try {
        QStringList missing;
        for (const QString& table : requiredTables) {
            if (!hasTable(db.get(), table))
                missing.append(table);
        }
        if (!missing.isEmpty() && missing.size() == requiredTables.size())
            return QStringLiteral("no tiene ninguna de las tablas del programa");
        if (!missing.isEmpty()) {
            constexpr qsizetype named = 3;
            return QStringLiteral("le faltan tablas del programa (%1%2)")
                .arg(missing.mid(0, named).join(QStringLiteral(", ")),
                     missing.size() > named ? QStringLiteral(", …") : QString());
        }
        if (integrityProblem(db.get()))
            return damaged;
    } catch (const Error& error) {
        if (error.number() == errors::DatabaseDamaged)
            return damaged;
    }
    return std::nullopt;
}

void replaceDamagedDatabase(const QString& databaseFile, const QString& sourceFile, const QStringList& requiredTables)
{
    if (!isIntactDatabase(sourceFile, requiredTables))
        throw Error(errors::DatabaseCommand,
                    QStringLiteral("El archivo '%1' no es una base de datos válida o está dañado.").arg(sourceFile));
    // A damaged file moved aside by the caller leaves nothing to protect either.
    if (QFileInfo::exists(databaseFile) && !damageOf(databaseFile))
        throw Error(
            errors::DatabaseCommand,
            QStringLiteral("La base de datos '%1' no está dañada: se restaura sobre ella misma.").arg(databaseFile));
    requireFolderOf(databaseFile);
    const QString journal = databaseFile + QStringLiteral("-journal");
    if (QFileInfo::exists(journal) && !QFile::remove(journal))
        throw fileAccessError(journal, QStringLiteral("no se ha podido borrar"));
    const detail::SqliteHandle source = detail::openFile(sourceFile, SQLITE_OPEN_READONLY);
    writeCopy(source.get(), databaseFile);
}

bool isHeldByAnother(const QString& file)
{
    try {
        // No busy timeout: a read that would have to wait fails at once.
        const detail::SqliteHandle db = detail::openFile(file, SQLITE_OPEN_READONLY);
        detail::Statement(db.get(), QStringLiteral("SELECT count(*) FROM sqlite_master")).readAll();
        return false;
    } catch (const Error& error) {
        return error.number() == errors::DatabaseBusy;
    }
}

} // namespace platform::db
