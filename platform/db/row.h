#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace platform::db {

// One row of a result: columns in the order of the query, looked up without regard to case.
// A Null column holds an invalid QVariant; an empty text is a valid, empty QString.
class Row
{
public:
    void append(const QString& column, const QVariant& value);
    void reserve(int columns) { m_columns.reserve(columns); }

    int count() const { return int(m_columns.size()); }
    bool contains(const QString& column) const { return indexOf(column) >= 0; }
    int indexOf(const QString& column) const;
    const QString& columnName(int index) const { return m_columns.at(index).first; }

    // Throws platform::Error when the column is not part of the row.
    const QVariant& value(const QString& column) const;
    const QVariant& value(int index) const { return m_columns.at(index).second; }
    void setValue(const QString& column, const QVariant& value);

    bool isNull(const QString& column) const { return !value(column).isValid(); }
    // Null reads as empty text.
    QString text(const QString& column) const;
    // Yes/No columns: true when non-zero.
    bool flag(const QString& column) const;

private:
    QList<std::pair<QString, QVariant>> m_columns;
};

using Rows = QList<Row>;

// Named parameters exactly as they appear in the statement (":PryCod" → value); an invalid
// QVariant binds Null.
using Params = QList<std::pair<QString, QVariant>>;

} // namespace platform::db
