#include "connection.h"

#include "platform/core/error.h"
#include "platform/db/faultsinforce.h"
#include "sqlitestatement.h"
#include "textfunctions.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QtDebug>

#include <atomic>
#include <memory>
#include <optional>

#include <sqlite3.h>

namespace platform::db {

namespace {

const QString providerName = QStringLiteral("SQLite");

std::atomic<quint64> connectionCount {0};

// The value of one key of an OLE DB style connection string ("Key=Value;..."): keys without regard
// to case, values optionally quoted with " or ' (a doubled quote standing for itself).
QString connectionStringValue(const QString& connectionString, const QString& key)
{
    const qsizetype length = connectionString.size();
    qsizetype pos = 0;
    while (pos < length) {
        const qsizetype equals = connectionString.indexOf(u'=', pos);
        const qsizetype semicolon = connectionString.indexOf(u';', pos);
        if (equals < 0)
            break;
        if (semicolon >= 0 && semicolon < equals) {
            pos = semicolon + 1; // a part without value
            continue;
        }
        const QString name = connectionString.mid(pos, equals - pos).trimmed();
        pos = equals + 1;
        while (pos < length && connectionString.at(pos).isSpace())
            ++pos;
        QString value;
        if (pos < length && (connectionString.at(pos) == u'"' || connectionString.at(pos) == u'\'')) {
            const QChar quote = connectionString.at(pos++);
            while (pos < length) {
                const QChar c = connectionString.at(pos++);
                if (c == quote) {
                    if (pos < length && connectionString.at(pos) == quote) {
                        value.append(quote);
                        ++pos;
                        continue;
                    }
                    break;
                }
                value.append(c);
            }
            const qsizetype next = connectionString.indexOf(u';', pos);
            pos = next < 0 ? length : next + 1;
        } else {
            const qsizetype next = connectionString.indexOf(u';', pos);
            const qsizetype end = next < 0 ? length : next;
            value = connectionString.mid(pos, end - pos).trimmed();
            pos = end + 1;
        }
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

// The driver is given a URI so that SQLite opens the file read-write without ever creating it.
QString sqliteUri(const QString& file)
{
    const QString absolute = QFileInfo(file).absoluteFilePath();
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(absolute, "/"))
        + QStringLiteral("?mode=rw");
}

sqlite3* handleOf(const QSqlDatabase& database)
{
    if (!database.isValid() || !database.isOpen())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

sqlite3* detail::openHandle(const Connection& connection)
{
    sqlite3* handle = handleOf(connection.database());
    if (!handle)
        throw Error(errors::ObjectClosed,
                    QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."));
    return handle;
}

QString connectionStringFor(const QString& databaseFile)
{
    QString source = databaseFile;
    const bool needsQuotes
        = source.contains(u';') || source.startsWith(u'"') || source.startsWith(u'\'') || source != source.trimmed();
    if (needsQuotes)
        source = u'"' + source.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return QStringLiteral("Provider=%1;Data Source=%2;").arg(providerName, source);
}

QString dataSourceOf(const QString& connectionString)
{
    return connectionStringValue(connectionString, QStringLiteral("Data Source"));
}

Connection::Connection()
    : m_name(QStringLiteral("platform.db.connection.%1").arg(++connectionCount))
{ }

Connection::~Connection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

void Connection::openHere(const QString& connectionString)
{
    if (isOpen())
        throw Error(errors::ObjectOpen,
                    QStringLiteral("No se permite realizar esta operación si el objeto está abierto."));
    m_connectionString = connectionString;

    const QString provider = connectionStringValue(connectionString, QStringLiteral("Provider"));
    if (!provider.isEmpty() && provider.compare(providerName, Qt::CaseInsensitive) != 0)
        throw Error(errors::DatabaseCommand,
                    QStringLiteral("No se encontró el proveedor especificado: %1").arg(provider));
    const QString file = dataSourceOf(connectionString);
    if (file.isEmpty())
        throw Error(errors::DatabaseCommand, QStringLiteral("La cadena de conexión no indica el origen de datos."));
    const QFileInfo found(file);
    if (!found.isFile()) {
        // A file this connection has worked on is gone from its place, or something that is no file
        // (a folder, a named pipe, a device) stands there now; any other was never there.
        const bool gone = found.absoluteFilePath() == m_openedFile;
        throw Error(
            gone ? errors::DatabaseMissing : errors::FileNotFound,
            gone && found.exists()
                ? QStringLiteral("En el lugar del archivo de base de datos '%1' ya no hay un fichero.").arg(file)
                : QStringLiteral("No se encuentra el archivo de base de datos '%1'.").arg(file));
    }

    QSqlDatabase database = QSqlDatabase::contains(m_name)
        ? QSqlDatabase::database(m_name, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    if (!database.isValid())
        throw Error(errors::DatabaseCommand, QStringLiteral("El controlador de SQLite no está disponible."));
    database.setDatabaseName(sqliteUri(file));
    database.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(detail::faultsInForce().busyTimeoutMs));
    if (!database.open()) {
        const QSqlError error = database.lastError();
        throw Error(detail::errorNumberFor(error.nativeErrorCode().toInt()),
                    error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }

    try {
        sqlite3* handle = handleOf(database);
        if (!handle)
            throw Error(errors::DatabaseCommand,
                        QStringLiteral("El controlador de SQLite no da acceso a la conexión."));
        // Extended codes tell a file removed under the connection from any other refused write.
        sqlite3_extended_result_codes(handle, 1);
        detail::registerTextFunctions(handle);
        // SQLite reads the file lazily: a file that is not a database must fail here, not later. One
        // whose schema cannot be read at all is refused like any other file that is no database;
        // damage found past that point reads as a damaged database.
        try {
            detail::run(handle, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const Error& error) {
            if (error.number() != errors::DatabaseDamaged)
                throw;
            throw Error(errors::DatabaseCommand, error.description());
        }
        // The file may lie on a network share: no WAL, every commit on disk.
        detail::run(handle, QStringLiteral("PRAGMA journal_mode=DELETE"));
        detail::run(handle, QStringLiteral("PRAGMA synchronous=FULL"));
        if (detail::faultsInForce().disk == DiskFault::ReadOnly)
            detail::run(handle, QStringLiteral("PRAGMA query_only=ON"));
    } catch (const Error&) {
        database.close();
        throw;
    }
    m_transactionDepth = 0;
    ++m_openCount;
    m_openedFile = found.absoluteFilePath();
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase database = QSqlDatabase::database(m_name, false);
    if (!database.isOpen())
        return;
    if (m_transactionDepth > 0) {
        sqlite3* handle = handleOf(database);
        if (handle && !sqlite3_get_autocommit(handle))
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        m_transactionDepth = 0;
    }
    database.close();
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QString Connection::databaseFile() const
{
    return dataSourceOf(m_connectionString);
}

Rows Connection::queryHere(const QString& sql, const Params& params)
{
    detail::Statement statement(detail::openHandle(*this), sql);
    statement.bind(params);
    return statement.readAll();
}

void Connection::forEachRowHere(const QString& sql, const Params& params,
                                const std::function<void(const RowView&)>& visit)
{
    detail::Statement statement(detail::openHandle(*this), sql);
    statement.bind(params);
    statement.forEachRow(visit);
}

namespace {

// A key writer registered as a function, with the buffer its keys are written into: a key is
// copied by SQLite as soon as it is made, so one buffer serves every row.
struct SortKeyFunction
{
    Connection::SortKeyWriter write;
    QByteArray key;
};

void writeSortKey(sqlite3_context* context, int, sqlite3_value** arguments)
{
    auto& function = *static_cast<SortKeyFunction*>(sqlite3_user_data(context));
    // Emptied without giving its room back.
    function.key.resize(0);
    try {
        function.write(ValueView(arguments[0]), function.key);
    } catch (const std::exception& error) {
        // Nothing may cross SQLite's C frames: the statement fails with the message instead.
        sqlite3_result_error(context, error.what(), -1);
        return;
    }
    sqlite3_result_blob64(context, function.key.constData(), sqlite3_uint64(function.key.size()), SQLITE_TRANSIENT);
}

} // namespace

void Connection::registerSortKey(const QString& name, SortKeyWriter write)
{
    sqlite3* handle = detail::openHandle(*this);
    const QByteArray utf8Name = name.toUtf8();
    auto function = std::make_unique<SortKeyFunction>(SortKeyFunction {std::move(write), {}});
    // SQLite owns the function from here: it deletes it when the name is registered again, when
    // the connection closes, or at once when it refuses it.
    const int rc = sqlite3_create_function_v2(
        handle, utf8Name.constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, function.release(),
        writeSortKey, nullptr, nullptr, [](void* owned) { delete static_cast<SortKeyFunction*>(owned); });
    if (rc != SQLITE_OK)
        detail::throwSqliteError(handle, rc);
}

int Connection::executeHere(const QString& sql, const Params& params)
{
    return executeStatement(sql, params, true);
}

int Connection::executeStatement(const QString& sql, const Params& params, bool checked)
{
    sqlite3* handle = detail::openHandle(*this);
    detail::Statement statement(handle, sql);
    statement.bind(params);
    // A write outside any transaction is a transaction of its own, so that it meets the check of the
    // schema version too.
    std::optional<Transaction> own;
    if (checked && m_requiredSchemaVersion != 0 && m_transactionDepth == 0 && !statement.isReadOnly())
        own.emplace(*this);
    // sqlite3_changes() keeps the count of the last INSERT/UPDATE/DELETE, so a statement of any
    // other kind must not report it.
    const sqlite3_int64 before = sqlite3_total_changes64(handle);
    statement.run();
    const int changed = sqlite3_total_changes64(handle) == before ? 0 : int(sqlite3_changes64(handle));
    if (own)
        own->commit();
    return changed;
}

void Connection::executeScriptHere(const QString& sql)
{
    sqlite3* handle = detail::openHandle(*this);
    char* message = nullptr;
    const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        throw Error(detail::errorNumberFor(rc), text);
    }
}

qint64 Connection::lastInsertId()
{
    return sqlite3_last_insert_rowid(detail::openHandle(*this));
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void Transaction::begin()
{
    if (m_connection.m_transactionDepth == 0) {
        // IMMEDIATE takes the write lock now, so a save never fails half-way for want of it.
        m_connection.executeStatement(QStringLiteral("BEGIN IMMEDIATE"), {}, false);
        if (m_connection.m_requiredSchemaVersion != 0)
            requireSchemaVersion();
    } else {
        m_savepoint = QStringLiteral("sp%1").arg(m_connection.m_transactionDepth);
        m_connection.executeStatement(QStringLiteral("SAVEPOINT ") + m_savepoint, {}, false);
    }
    m_level = ++m_connection.m_transactionDepth;
    m_openCount = m_connection.m_openCount;
    m_active = true;
}

void Transaction::requireSchemaVersion()
{
    // Read under the write lock: no update can change it before this transaction ends.
    sqlite3* handle = detail::openHandle(m_connection);
    const int required = m_connection.m_requiredSchemaVersion;
    int recorded = 0;
    try {
        recorded = m_connection.query(QStringLiteral("PRAGMA user_version")).first().value(0).toInt();
    } catch (const Error&) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (recorded == required)
        return;
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    throw Error(recorded > required ? errors::DatabaseNewer : errors::DatabaseOlder,
                QStringLiteral("La base de datos '%1' es de la versión %2 del esquema y este programa escribe en la "
                               "versión %3: no se escribe nada.")
                    .arg(m_connection.databaseFile())
                    .arg(recorded)
                    .arg(required));
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const Error& error) {
        // A destructor must not throw; the connection stays usable and the next BEGIN reports trouble.
        qWarning("Transaction rollback failed: %s", error.what());
    }
}

bool Transaction::isCurrent() const
{
    // Closing the connection or ending an enclosing transaction has already ended this one.
    return m_connection.m_openCount == m_openCount && m_connection.m_transactionDepth >= m_level;
}

void Transaction::commitHere()
{
    if (!m_active)
        throw Error(errors::DatabaseCommand, QStringLiteral("No hay ninguna transacción activa."));
    if (m_connection.m_transactionDepth > m_level)
        throw Error(errors::DatabaseCommand, QStringLiteral("Hay una transacción interna sin terminar."));
    if (!isCurrent()) {
        m_active = false;
        throw Error(errors::DatabaseCommand, QStringLiteral("La transacción ya se había deshecho."));
    }
    m_connection.executeStatement(
        m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint, {}, false);
    m_active = false;
    m_connection.m_transactionDepth = m_level - 1;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (!isCurrent())
        return;
    m_connection.m_transactionDepth = m_level - 1;
    if (!m_connection.isOpen())
        return;
    sqlite3* handle = detail::openHandle(m_connection);
    // After some failures (disk full, I/O) SQLite has already rolled the whole transaction back.
    if (sqlite3_get_autocommit(handle))
        return;
    if (m_savepoint.isEmpty()) {
        detail::run(handle, QStringLiteral("ROLLBACK"));
    } else {
        detail::run(handle, QStringLiteral("ROLLBACK TO ") + m_savepoint);
        detail::run(handle, QStringLiteral("RELEASE ") + m_savepoint);
    }
}

ConnectionGuard::ConnectionGuard(Connection& connection, const QString& connectionString, bool closeAtEnd,
                                 std::source_location where)
    : m_connection(connection)
    , m_closeAtEnd(closeAtEnd)
{
    if (!m_connection.isOpen())
        m_connection.open(connectionString, where);
}

ConnectionGuard::~ConnectionGuard()
{
    if (m_closeAtEnd && m_connection.transactionDepth() == 0)
        m_connection.close();
}

void Connection::setSchemaVersion(int version)
{
    // A pragma takes no bound parameters; the value is a number formatted here, never outside text.
    // It is the one write that changes the version, so it does not meet the check of it.
    detail::run(detail::openHandle(*this), QStringLiteral("PRAGMA user_version = %1").arg(version));
}

} // namespace platform::db
