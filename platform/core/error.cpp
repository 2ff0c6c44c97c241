#include "error.h"

namespace platform {

Error::Error(qint32 number, QString description, std::source_location where)
    : m_number(number)
    , m_description(std::move(description))
    , m_where(where)
    , m_what(QString(QString::number(number) + QStringLiteral(": ") + m_description).toUtf8())
{ }

} // namespace platform
