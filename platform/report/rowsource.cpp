#include "rowsource.h"

#include "platform/db/connection.h"
#include "rowsort.h"

namespace platform::report {

namespace {

const QString SortKeyFunction = QStringLiteral("REPORT_SORT_KEY");

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The query's rows with their position in its own order as one more, last column, sorted by keys
// and then by that position, as a stable sort of the query's rows would leave them. The database
// makes each row's keys once, as it reads the row, and sorts them as bytes.
QString orderedSql(const QString& sql, const QList<SortKey>& keys)
{
    const QString position = quoted(QStringLiteral("report row position"));
    QStringList terms;
    for (const SortKey& key : keys)
        terms.append(SortKeyFunction + u'(' + quoted(key.field) + u')'
                     + (key.descending ? QStringLiteral(" DESC") : QString()));
    terms.append(position);
    return QStringLiteral("SELECT * FROM (SELECT *, row_number() OVER () AS %1 FROM (%2)) ORDER BY %3")
        .arg(position, sql, terms.join(QStringLiteral(", ")));
}

} // namespace

QList<SortKey> mainOrder(const Layout& layout)
{
    QList<SortKey> keys;
    for (const Group& group : layout.groups)
        keys.append({group.field, false});
    keys.append(layout.sort);
    return keys;
}

HeldRows::HeldRows(const platform::db::Rows& rows, const QList<SortKey>& keys)
    : m_rows(rows)
    , m_keys(keys)
{ }

void HeldRows::forEach(const std::function<void(platform::db::Row&&)>& visit) const
{
    if (!m_order)
        m_order = sortedOrder(m_rows, m_keys);
    for (qsizetype row : std::as_const(*m_order))
        visit(platform::db::Row(m_rows.at(row)));
}

QueryRows::QueryRows(platform::db::Connection& connection, const QString& sql, const platform::db::Params& params,
                     const QList<SortKey>& keys)
    : m_connection(connection)
    , m_orderedSql(orderedSql(sql, keys))
    , m_params(params)
    , m_sample(connection.query(QStringLiteral("SELECT * FROM (%1) LIMIT 1").arg(sql), params))
{ }

void QueryRows::forEach(const std::function<void(platform::db::Row&&)>& visit) const
{
    m_connection.registerSortKey(
        SortKeyFunction, [](const platform::db::ValueView& value, QByteArray& key) { appendSortKey(value, key); });
    QStringList names;
    m_connection.forEachRow(m_orderedSql, m_params, [&](const platform::db::RowView& row) {
        if (names.isEmpty())
            names = row.names();
        // The last column is the position added for the order.
        visit(row.toRow(names, int(names.size()) - 1));
    });
}

} // namespace platform::report
