/*
 * Wraps the SQLite C API for platform/db: it opens files, prepares single statements, binds
 * QVariant values and steps through rows. A Statement is built, bound, then run by readAll,
 * forEachRow or run, which share step; nothing here resets a statement, so values must be bound
 * before the first step. A failed result code goes to throwSqliteError, which takes its number
 * from errorNumberOn and, beneath it, errorNumberFor. step and openFile also consult
 * faultsInForce, so an injected fault surfaces as the same kind of Error as a real one.
 */
#include "sqlitestatement.h"

#include "platform/core/error.h"
#include "platform/db/decimal.h"
#include "platform/db/faultsinforce.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QList>

#include <cerrno>

#include <sqlite3.h>

namespace platform::db::detail {

namespace {

// A high surrogate not followed by a low one, or a low one alone: half a character, which SQLite
// would store as bytes that are not UTF-8.
bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

int bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    // Only a program fault cuts a character in two: refused, so that nothing stores it.
    if (hasLoneSurrogate(text)) {
        qCritical("Refused to store a text holding half a character (parameter %d)", index);
        throw Error(errors::DatabaseCommand,
                    QStringLiteral("El texto contiene un carácter incompleto y no se puede guardar."));
    }
    // A null QString (an untouched text box) is stored as empty text, never as Null: a box left
    // empty and a box cleared read back the same.
    const void* data = text.isNull() ? static_cast<const void*>(u"") : text.utf16();
    // The length is in bytes, two per UTF-16 unit: "año" passes 6. SQLITE_TRANSIENT has SQLite
    // copy the text, since callers pass temporaries that are gone before the statement is stepped.
    return sqlite3_bind_text16(stmt, index, data, int(text.size() * 2), SQLITE_TRANSIENT);
}

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    // In Qt 6 a variant holding a null QString is not itself null, so it goes on to bindText and
    // becomes empty text instead of Null.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return sqlite3_bind_double(stmt, index, toDouble(value.value<Decimal>()));
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        bool fits = false;
        const qlonglong number = value.toLongLong(&fits);
        if (!fits)
            throw Error(errors::Overflow, QStringLiteral("Desbordamiento: %1").arg(value.toString()));
        return sqlite3_bind_int64(stmt, index, number);
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // A null data pointer would make SQLite bind Null, so a null array passes "" with length 0
        // and is stored as an empty blob.
        return sqlite3_bind_blob(stmt, index, bytes.isNull() ? "" : bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? bindText(stmt, index, date.toString(Qt::ISODate)) : sqlite3_bind_null(stmt, index);
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.isValid() ? bindText(stmt, index, moment.toString(Qt::ISODate)) : sqlite3_bind_null(stmt, index);
    }
    case QMetaType::QString:
        return bindText(stmt, index, value.toString());
    default:
        if (!value.canConvert<QString>())
            throw Error(errors::TypeMismatch,
                        QStringLiteral("No coinciden los tipos: no se puede guardar un valor de tipo %1.")
                            .arg(QString::fromLatin1(value.typeName())));
        return bindText(stmt, index, value.toString());
    }
}

} // namespace

qint32 errorNumberFor(int resultCode, int systemError)
{
    // What the system said when a file could not be opened, written or synced.
    const auto bySystemError = [systemError] {
        return systemError == ENOENT ? errors::DatabaseMissing
                                     : errors::forSystemError(systemError, errors::DatabaseCommand);
    };
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, masked
    // gives 19, SQLITE_CONSTRAINT. The read-only cases below still compare the whole code.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return errors::DatabaseBusy;
    case SQLITE_CONSTRAINT:
        return errors::IntegrityViolation;
    case SQLITE_CORRUPT:
        return errors::DatabaseDamaged;
    case SQLITE_TOOBIG:
        return errors::QueryTooComplex;
    case SQLITE_FULL:
        return errors::DatabaseFull;
    case SQLITE_READONLY:
        // The file was removed or replaced under an open connection; the folder refused the journal.
        if (resultCode == SQLITE_READONLY_DBMOVED)
            return errors::DatabaseMissing;
        return resultCode == SQLITE_READONLY_DIRECTORY ? errors::DatabaseFolderReadOnly : errors::DatabaseReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return bySystemError();
    default:
        return errors::DatabaseCommand;
    }
}

void throwSqliteError(sqlite3* db, int resultCode)
{
    // The message belongs to the last call made on db, so this must run before another call on it
    // replaces the text.
    QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    if (text.isEmpty() || (db && sqlite3_errcode(db) == SQLITE_OK))
        text = QString::fromUtf8(sqlite3_errstr(resultCode));
    throw Error(errorNumberOn(db, resultCode, db ? sqlite3_system_errno(db) : 0), text);
}

qint32 errorNumberOn(sqlite3* db, int resultCode, int systemError)
{
    const qint32 number = errorNumberFor(resultCode, systemError);
    // A file not found while the database is in its place is the journal a write makes beside it: a
    // folder on a read-only mount or a share that refuses new files fails it so (SQLite then tries
    // to open an existing journal, and finds none).
    if (number == errors::DatabaseMissing && (resultCode & 0xff) != SQLITE_READONLY && db) {
        // An in-memory or temporary database has no file name and keeps DatabaseMissing.
        // SQLITE_READONLY was left out above because a moved database may have another file in its
        // place, which would pass this test.
        const char* database = sqlite3_db_filename(db, "main");
        if (database && *database && QFileInfo(QString::fromUtf8(database)).isFile())
            return errors::DatabaseFolderReadOnly;
    }
    return number;
}

void throwInjectedFault(int resultCode)
{
    throw Error(errorNumberFor(resultCode), QString::fromUtf8(sqlite3_errstr(resultCode)));
}

Statement::Statement(sqlite3* db, const QString& sql)
    : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    // On failure SQLite leaves m_stmt null, so throwing from the constructor leaks nothing. text
    // must stay alive until the second prepare, because tail points into it.
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc);
    if (!m_stmt)
        throw Error(errors::DatabaseCommand, QStringLiteral("La instrucción SQL está vacía."));

    // What follows the first statement may only be blanks, comments or ";".
    const char* end = text.constData() + text.size();
    sqlite3_stmt* extra = nullptr;
    // Compiling the tail lets SQLite's own parser judge it: "SELECT 1; -- end" yields no second
    // statement, "SELECT 1; DELETE FROM t" yields one and is refused.
    const int tailRc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &extra, nullptr);
    const bool hasExtra = extra != nullptr || tailRc != SQLITE_OK;
    sqlite3_finalize(extra);
    if (hasExtra) {
        // The destructor does not run when a constructor throws, so the good statement is
        // finalized here.
        sqlite3_finalize(m_stmt);
        throw Error(errors::DatabaseCommand,
                    QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL."));
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(const Params& params)
{
    const int count = sqlite3_bind_parameter_count(m_stmt);
    QList<bool> bound(count + 1, false);
    for (const auto& [name, value] : params) {
        // Names carry their prefix, as in ":c1". A name given twice resolves to the same index,
        // and its later value replaces the earlier.
        const int index = sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData());
        if (index == 0)
            throw Error(errors::DatabaseCommand,
                        QStringLiteral("El parámetro %1 no figura en la instrucción SQL.").arg(name));
        const int rc = bindValue(m_stmt, index, value);
        if (rc != SQLITE_OK)
            throwSqliteError(m_db, rc);
        bound[index] = true;
    }
    // SQLite would run an unbound parameter as Null without complaint; this pass turns the
    // omission into an error.
    for (int index = 1; index <= count; ++index) {
        if (!bound.at(index)) {
            const char* name = sqlite3_bind_parameter_name(m_stmt, index);
            throw Error(errors::DatabaseCommand,
                        QStringLiteral("No se han especificado valores para el parámetro %1.")
                            .arg(name ? QString::fromUtf8(name) : QString::number(index)));
        }
    }
}

bool Statement::step()
{
    // A full disk refuses the first page a statement would write; the settings read at every open
    // (PRAGMA) write nothing.
    const DiskFault fault = faultsInForce().disk;
    // The refusal comes before sqlite3_step, so the statement changes nothing. Full stops BEGIN
    // IMMEDIATE as well, while FolderReadOnly lets it through; later writes then get ENOENT, which
    // errorNumberOn turns into DatabaseFolderReadOnly when the database file is in place.
    if ((fault == DiskFault::Full || fault == DiskFault::FolderReadOnly) && !sqlite3_stmt_readonly(m_stmt)
        && !QString::fromUtf8(sqlite3_sql(m_stmt)).trimmed().startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive)) {
        if (fault == DiskFault::Full)
            throwInjectedFault(SQLITE_FULL);
        // BEGIN IMMEDIATE takes a lock and writes nothing yet; the first change needs the journal.
        if (!QString::fromUtf8(sqlite3_sql(m_stmt)).trimmed().startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive))
            throw Error(errorNumberOn(m_db, SQLITE_CANTOPEN, ENOENT),
                        QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)));
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwSqliteError(m_db, rc);
}

Rows Statement::readAll()
{
    Rows rows;
    const RowView view(m_stmt);
    const QStringList names = view.names();
    const int columns = int(names.size());
    const ConnectionLock lock(m_db);
    while (step())
        rows.append(view.toRow(names, columns));
    return rows;
}

void Statement::forEachRow(const std::function<void(const RowView&)>& visit)
{
    const RowView row(m_stmt);
    const ConnectionLock lock(m_db);
    // visit gets the same RowView each time, showing the current row, so it must copy what it
    // wants to keep. It runs with the connection's lock held; the lock is recursive, so it may
    // call the connection itself.
    while (step())
        visit(row);
}

void Statement::run()
{
    while (step()) { }
}

bool Statement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

void run(sqlite3* db, const QString& sql)
{
    Statement(db, sql).run();
}

ConnectionLock::ConnectionLock(sqlite3* db)
    : m_mutex(sqlite3_db_mutex(db))
{
    // For a connection without locks the mutex is null, which SQLite's enter and leave ignore.
    sqlite3_mutex_enter(m_mutex);
}

ConnectionLock::~ConnectionLock()
{
    sqlite3_mutex_leave(m_mutex);
}

void SqliteCloser::operator()(sqlite3* db) const
{
    // sqlite3_close_v2 waits for statements still open: the connection is freed once the last is
    // finalized, where sqlite3_close would refuse with SQLITE_BUSY.
    sqlite3_close_v2(db);
}

SqliteHandle openFile(const QString& file, int flags)
{
    if (!QFileInfo(file).isFile())
        throw Error(errors::FileNotFound,
                    QStringLiteral("No se encuentra el archivo de base de datos '%1'.").arg(file));
    sqlite3* db = nullptr;
    // With SQLITE_OPEN_CREATE masked out, a file deleted since the check above makes the open fail
    // instead of leaving a new empty database.
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags & ~SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails. Owning it before the check
    // closes it on a throw, after throwSqliteError has read its message.
    SqliteHandle handle(db);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc);
    // errorNumberFor needs extended codes to tell SQLITE_READONLY_DBMOVED and
    // SQLITE_READONLY_DIRECTORY from plain SQLITE_READONLY.
    sqlite3_extended_result_codes(db, 1);
    if ((flags & SQLITE_OPEN_READWRITE) && faultsInForce().disk == DiskFault::ReadOnly)
        run(db, QStringLiteral("PRAGMA query_only=ON"));
    return handle;
}

} // namespace platform::db::detail
