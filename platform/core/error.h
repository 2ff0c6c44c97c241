#pragma once

#include <QString>

#include <exception>
#include <source_location>
#include <utility>

namespace platform {

// Error numbers the error log records. The database numbers are the ones the provider reported,
// so that callers can tell a database held by another user from any other failure.
namespace errors {
inline constexpr qint32 Overflow = 6;
inline constexpr qint32 TypeMismatch = 13;
inline constexpr qint32 FileNotFound = 53;
inline constexpr qint32 FileAlreadyExists = 58;
inline constexpr qint32 PermissionDenied = 70;
inline constexpr qint32 PathFileAccess = 75;
inline constexpr qint32 PathNotFound = 76;
inline constexpr qint32 DatabaseMissing = 3024; // the database file is gone from where it was opened
inline constexpr qint32 DatabaseFull = 3026; // no room left on the disk for the database or a copy of it
inline constexpr qint32 DatabaseReadOnly = 3027; // the database, a copy of it or their folder refuses writes
// The database's folder takes no new file: a write cannot make the journal it needs beside the database.
inline constexpr qint32 DatabaseFolderReadOnly = 3051;
inline constexpr qint32 DatabaseDamaged = 3049; // the file fails its integrity check or a read finds it damaged
inline constexpr qint32 ItemNotFound = 3265;
inline constexpr qint32 DatabaseNewer = 3343; // the database records a later schema version than the program's
inline constexpr qint32 DatabaseOlder = 3344; // the database records an earlier schema version than the program's
inline constexpr qint32 QueryTooComplex
    = 3360; // a search pattern beyond what the database evaluates // no column of that name in a row
inline constexpr qint32 ObjectClosed = 3704; // operation on a closed connection
inline constexpr qint32 ObjectOpen = 3705; // opening a connection that is already open
inline constexpr qint32 DatabaseBusy = -2147467259; // 0x80004005: refused exclusive or locked open
inline constexpr qint32 DatabaseCommand = -2147217900; // 0x80040E14: any other database failure
inline constexpr qint32 IntegrityViolation = -2147217873; // 0x80040E2F: constraint failed

// A write the system refused (systemError is its errno) told apart: DatabaseFull for want of room,
// DatabaseReadOnly for a file or folder that refuses writes, otherwise for any other cause.
qint32 forSystemError(int systemError, qint32 otherwise);
} // namespace errors

// The one error type of the program: a failing database or file operation, with the number and
// description that the error log records and the place that raised it.
class Error : public std::exception
{
public:
    Error(qint32 number, QString description, std::source_location where = std::source_location::current());

    qint32 number() const { return m_number; }
    const QString& description() const { return m_description; }
    const std::source_location& where() const { return m_where; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    qint32 m_number;
    QString m_description;
    std::source_location m_where;
    QByteArray m_what;
};

// Runs work and gives an Error it throws the place where instead of the one inside the layer that
// raised it: a layer's public functions take their caller's place as a defaulted argument, so the
// error log names the line of the procedure whose statement failed.
template<typename Work> decltype(auto) placedAt(const std::source_location& where, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const Error& error) {
        throw Error(error.number(), error.description(), where);
    }
}

} // namespace platform
