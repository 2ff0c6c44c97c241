#include "rowview.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

QString textOf(QByteArrayView utf8)
{
    // An empty text must stay a (non-null) empty QString: only SQL NULL reads as Null.
    if (utf8.isEmpty())
        return QStringLiteral("");
    return QString::fromUtf8(utf8);
}

ColumnType typeOf(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

QByteArrayView viewOf(const unsigned char* text, int bytes)
{
    return text ? QByteArrayView(reinterpret_cast<const char*>(text), bytes) : QByteArrayView();
}

// The column's class and value into cell, the members of other classes left as they were. The
// statement's own value of the column: the sqlite3_value_* calls on it take no lock, which the row
// view, used by the one thread stepping the statement, does not need. Inlined: a call per cell
// would cost as much as the work.
Q_ALWAYS_INLINE void readCell(sqlite3_stmt* statement, int column, Cell& cell)
{
    sqlite3_value* value = sqlite3_column_value(statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        cell.type = ColumnType::Integer;
        cell.integer = sqlite3_value_int64(value);
        return;
    case SQLITE_FLOAT:
        cell.type = ColumnType::Real;
        cell.real = sqlite3_value_double(value);
        return;
    case SQLITE_TEXT: {
        cell.type = ColumnType::Text;
        const unsigned char* text = sqlite3_value_text(value);
        cell.bytes = QByteArrayView(reinterpret_cast<const char*>(text), sqlite3_value_bytes(value));
        return;
    }
    case SQLITE_BLOB: {
        cell.type = ColumnType::Blob;
        const void* data = sqlite3_value_blob(value);
        cell.bytes = QByteArrayView(static_cast<const char*>(data), sqlite3_value_bytes(value));
        return;
    }
    default:
        cell.type = ColumnType::Null;
        return;
    }
}

} // namespace

int RowView::count() const
{
    return sqlite3_column_count(m_statement);
}

ColumnType RowView::type(int column) const
{
    return typeOf(sqlite3_column_type(m_statement, column));
}

QByteArrayView RowView::utf8(int column) const
{
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    // The length is asked after the text, so that it counts the bytes of that form of the value.
    return viewOf(text, sqlite3_column_bytes(m_statement, column));
}

qint64 RowView::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double RowView::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

Cell RowView::cell(int column) const
{
    Cell cell;
    readCell(m_statement, column, cell);
    return cell;
}

void RowView::cells(std::span<Cell> cells) const
{
    for (std::size_t column = 0; column < cells.size(); ++column)
        readCell(m_statement, int(column), cells[column]);
}

QVariant RowView::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT:
        // Decoded from the bytes the file holds: SQLite's own UTF-16 form would be one more copy.
        return QVariant(textOf(utf8(column)));
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(m_statement, column);
        return QVariant(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_statement, column)));
    }
    default:
        return QVariant();
    }
}

QStringList RowView::names() const
{
    const int columns = sqlite3_column_count(m_statement);
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        const void* name = sqlite3_column_name16(m_statement, i);
        names.append(name ? QString::fromUtf16(static_cast<const char16_t*>(name)) : QString());
    }
    return names;
}

Row RowView::toRow(const QStringList& names, int columns) const
{
    Row row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row.append(names.at(i), value(i));
    return row;
}

ColumnType ValueView::type() const
{
    return typeOf(sqlite3_value_type(m_value));
}

QByteArrayView ValueView::utf8() const
{
    const unsigned char* text = sqlite3_value_text(m_value);
    return viewOf(text, sqlite3_value_bytes(m_value));
}

qint64 ValueView::integer() const
{
    return sqlite3_value_int64(m_value);
}

double ValueView::real() const
{
    return sqlite3_value_double(m_value);
}

} // namespace platform::db
