#pragma once

#include "row.h"

#include <QByteArrayView>
#include <QStringList>
#include <QtGlobal>

#include <span>

struct sqlite3_stmt;
struct sqlite3_value;

namespace platform::db {

// The storage class of one column of a row, as the database holds it.
enum class ColumnType { Null, Integer, Real, Text, Blob };

// One column of the current row as the database holds it: its storage class, then its value in the
// member of that class (a text's or a blob's bytes in place, valid until the next row).
struct Cell
{
    ColumnType type = ColumnType::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;
};

// The current row of a statement being stepped, read in place without copying it into variants.
// Valid only during the call that receives it; what utf8() returns is valid until the next read
// of the same column or the next row.
class RowView
{
public:
    explicit RowView(sqlite3_stmt* statement)
        : m_statement(statement)
    { }

    int count() const;
    ColumnType type(int column) const;
    // The column as UTF-8 text: a number in its decimal form, a blob's bytes as they are, Null empty.
    QByteArrayView utf8(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // The column's class and value read at once, for callers that read every cell of many rows: one
    // call into the statement instead of one for the class and more for the value, and a number
    // left a number (its decimal text is not made).
    Cell cell(int column) const;
    // The first cells.size() columns as cell() reads them, one after the other in one call; a cell
    // keeps whatever its earlier reads left in the members of the other classes.
    void cells(std::span<Cell> cells) const;

    // The column as Connection::query values it: Null invalid, integers as qlonglong, reals as
    // double, texts as (never null) QString, blobs as QByteArray.
    QVariant value(int column) const;
    // The names of the columns, as the statement gives them.
    QStringList names() const;
    // The first `columns` columns copied into a Row under names (from names()), valued as value().
    Row toRow(const QStringList& names, int columns) const;

private:
    sqlite3_stmt* m_statement;
};

// One value handed to a function registered on a connection, read in place. Valid only during
// the call that receives it.
class ValueView
{
public:
    explicit ValueView(sqlite3_value* value)
        : m_value(value)
    { }

    ColumnType type() const;
    // As RowView reads a column: a number in its decimal form, a blob's bytes as they are, Null empty.
    QByteArrayView utf8() const;
    qint64 integer() const;
    double real() const;

private:
    sqlite3_value* m_value;
};

} // namespace platform::db
