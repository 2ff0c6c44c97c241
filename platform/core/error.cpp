/*
 * Maps system error numbers to the program's own and builds the text an Error carries.
 */
#include "error.h"

#include <cerrno>

namespace platform {

qint32 errors::forSystemError(int systemError, qint32 otherwise)
{
    switch (systemError) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return DatabaseFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return DatabaseReadOnly;
    default:
        return otherwise;
    }
}

// m_what reads the member, as the parameter is already moved from; storing it keeps what()'s
// pointer valid.
Error::Error(qint32 number, QString description, std::source_location where)
    : m_number(number)
    , m_description(std::move(description))
    , m_where(where)
    , m_what(QString(QString::number(number) + QStringLiteral(": ") + m_description).toUtf8())
{ }

} // namespace platform
