#pragma once

#include "platform/db/row.h"
#include "platform/db/rowview.h"

#include <QString>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_mutex;
struct sqlite3_stmt;

// Internal to platform/db: the few things every use of the SQLite C API here needs.
namespace platform::db {
class Connection;
}

namespace platform::db::detail {

// The SQLite handle of an open connection; throws errors::ObjectClosed when it is closed.
sqlite3* openHandle(const Connection& connection);

// The connection's own lock held for a scope. SQLite takes it in every call on the connection; taken
// again by the thread that holds it, it costs a count instead of an atomic operation, which a read
// of many rows (or many calls in a row) pays for every row and every column. Nothing changes for
// other threads: they wait for the work as they would for each of its calls. A connection opened
// without locks has none.
class ConnectionLock
{
public:
    explicit ConnectionLock(sqlite3* db);
    ~ConnectionLock();
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

// The error number the program reports for an SQLite result code (extended codes included) and the
// system's error number behind it (errno; 0 when none), which tells a full disk, a file or folder
// that refuses writes and a file that is gone from any other failure to open, write or sync a file.
qint32 errorNumberFor(int resultCode, int systemError = 0);
// errorNumberFor() of a failure on db: a file not found while db's database is in its place is the
// journal its folder refused (errors::DatabaseFolderReadOnly).
qint32 errorNumberOn(sqlite3* db, int resultCode, int systemError);
// Throws platform::Error for a failed call on db, with SQLite's own text as description.
[[noreturn]] void throwSqliteError(sqlite3* db, int resultCode);
// Throws the error SQLite reports for resultCode, for a fault a test put in force (faultsinforce.h).
[[noreturn]] void throwInjectedFault(int resultCode);

// One prepared statement, finalized when it goes out of scope. The text must hold exactly one
// statement, so that a value can never smuggle a second one in behind a ";".
class Statement
{
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds every named parameter; a parameter of the statement left without a value, or a value
    // for a name the statement does not have, is an error.
    void bind(const Params& params);
    // Runs the statement to its end and returns all of its rows.
    Rows readAll();
    // Runs the statement to its end, handing each row to visit as it is stepped.
    void forEachRow(const std::function<void(const RowView&)>& visit);
    // Runs the statement to its end; any rows it yields are dropped.
    void run();
    // True when the statement writes nothing to the database (a query, BEGIN, COMMIT, SAVEPOINT).
    bool isReadOnly() const;

private:
    bool step();

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Runs a statement without parameters.
void run(sqlite3* db, const QString& sql);

struct SqliteCloser
{
    void operator()(sqlite3* db) const;
};
// A connection of the C API of its own, closed when it goes out of scope.
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens an existing database file with the sqlite3_open_v2 flags given (never creating it) and
// extended result codes; throws platform::Error when that fails.
SqliteHandle openFile(const QString& file, int flags);

} // namespace platform::db::detail
