#include "rowview.h"

#include <sqlite3.h>

namespace platform::db {

int RowView::count() const
{
    return sqlite3_column_count(m_statement);
}

ColumnType RowView::type(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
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

QByteArrayView RowView::utf8(int column) const
{
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    // The length is asked after the text, so that it counts the bytes of that form of the value.
    const int bytes = sqlite3_column_bytes(m_statement, column);
    return text ? QByteArrayView(reinterpret_cast<const char*>(text), bytes) : QByteArrayView();
}

qint64 RowView::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double RowView::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

} // namespace platform::db
