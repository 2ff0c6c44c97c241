#include "recordsnapshot.h"

namespace platform::db {

namespace {

QString quoted(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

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
    snapshot.m_table = table;
    snapshot.m_keyColumn = keyColumn;
    snapshot.m_key = key;
    snapshot.m_rows = snapshot.read(connection);
    return snapshot;
}

Rows RecordSnapshot::read(Connection& connection) const
{
    // The rowid orders the rows of a whole table the same way at every read.
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(m_table);
    if (m_keyColumn.isEmpty())
        return connection.query(sql + QStringLiteral(" ORDER BY rowid"));
    sql += QStringLiteral(" WHERE ") + quoted(m_keyColumn) + QStringLiteral(" = :Clave");
    return connection.query(sql, {{QStringLiteral(":Clave"), m_key}});
}

bool RecordSnapshot::changedSince(Connection& connection) const
{
    if (isEmpty())
        return false;
    const Rows now = read(connection);
    return !now.isEmpty() && !sameRows(m_rows, now);
}

RecordSnapshot RecordSnapshot::retaken(Connection& connection) const
{
    if (isEmpty())
        return {};
    return take(connection, m_table, m_keyColumn, m_key);
}

} // namespace platform::db
