/*
 * Keeps a row's columns as a list in the order they were appended and finds a name by scanning it
 * from the start. The accessors by name all go through indexOf(), whose -1 they turn into an
 * Error.
 */
#include "row.h"

#include "platform/core/error.h"

namespace platform::db {

namespace {

[[noreturn]] void throwUnknownColumn(const QString& column)
{
    throw Error(errors::ItemNotFound,
                QStringLiteral("No se encontró el elemento en la colección que corresponde con el nombre o el ordinal "
                               "pedido. (%1)")
                    .arg(column));
}

} // namespace

void Row::append(const QString& column, const QVariant& value)
{
    m_columns.append({column, value});
}

// The first match wins: with columns "Id" and "ID", "id" gives 0, and the second is reached only
// by its index.
int Row::indexOf(const QString& column) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_columns.at(i).first.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QVariant& Row::value(const QString& column) const
{
    const int index = indexOf(column);
    if (index < 0)
        throwUnknownColumn(column);
    return m_columns.at(index).second;
}

void Row::setValue(const QString& column, const QVariant& value)
{
    const int index = indexOf(column);
    if (index < 0)
        throwUnknownColumn(column);
    m_columns[index].second = value;
}

QString Row::text(const QString& column) const
{
    const QVariant& v = value(column);
    return v.isValid() ? v.toString() : QString();
}

bool Row::flag(const QString& column) const
{
    const QVariant& v = value(column);
    // Null is false, -1 and 1 are true, and a text that is no number converts to 0, so false.
    return v.isValid() && v.toDouble() != 0.0;
}

} // namespace platform::db
