/*
 * Reads a record's rows in full and keeps them, then runs the same queries again later and
 * compares the two results cell by cell. take() must come first: it sets the key and the first
 * part, and addOwnedRows() appends further parts read with that same key. changedSince() and
 * retaken() both repeat the stored parts through read().
 */
#include "recordsnapshot.h"

namespace platform::db {

namespace {

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b".
QString quoted(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Rows are matched by position, so both lists must come in the same order; column names are not
// compared.
bool sameRows(const Rows& a, const Rows& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row) {
        if (a.at(row).count() != b.at(row).count())
            return false;
        for (int column = 0; column < a.at(row).count(); ++column) {
            const QVariant& before = a.at(row).value(column);
            const QVariant& now = b.at(row).value(column);
            // The validity test keeps Null apart from an empty text, whatever QVariant's own
            // comparison makes of the pair.
            if (before.isValid() != now.isValid() || before != now)
                return false;
        }
    }
    return true;
}

} // namespace

RecordSnapshot RecordSnapshot::take(Connection& connection, const QString& table, const QString& keyColumn,
                                    const QVariant& key)
{
    RecordSnapshot snapshot;
    // Set before read(), which binds it.
    snapshot.m_key = key;
    Part record {table, keyColumn, {}};
    record.rows = snapshot.read(connection, record);
    snapshot.m_parts.append(std::move(record));
    return snapshot;
}

void RecordSnapshot::addOwnedRows(Connection& connection, const QString& table, const QString& keyColumn)
{
    if (isEmpty())
        return;
    Part owned {table, keyColumn, {}};
    owned.rows = read(connection, owned);
    m_parts.append(std::move(owned));
}

Rows RecordSnapshot::read(Connection& connection, const Part& part) const
{
    // The rowid orders the rows the same way at every read.
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(part.table);
    if (part.keyColumn.isEmpty())
        return connection.query(sql + QStringLiteral(" ORDER BY rowid"));
    sql += QStringLiteral(" WHERE ") + quoted(part.keyColumn) + QStringLiteral(" = :Clave ORDER BY rowid");
    // An invalid key binds Null, and "= Null" matches no row.
    return connection.query(sql, {{QStringLiteral(":Clave"), m_key}});
}

bool RecordSnapshot::changedSince(Connection& connection) const
{
    if (isEmpty())
        return false;
    const Rows record = read(connection, m_parts.first());
    // Returns before the owned rows are compared.
    if (record.isEmpty())
        return false;
    if (!sameRows(m_parts.first().rows, record))
        return true;
    // Here no rows is a difference: three lines then and none now gives true.
    for (qsizetype part = 1; part < m_parts.size(); ++part) {
        if (!sameRows(m_parts.at(part).rows, read(connection, m_parts.at(part))))
            return true;
    }
    return false;
}

RecordSnapshot RecordSnapshot::retaken(Connection& connection) const
{
    RecordSnapshot snapshot;
    snapshot.m_key = m_key;
    for (const Part& part : m_parts)
        snapshot.m_parts.append({part.table, part.keyColumn, read(connection, part)});
    return snapshot;
}

} // namespace platform::db
