#pragma once

#include "layout.h"
#include "platform/db/row.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform::db {
class Connection;
}

namespace platform::report {

// The sort keys the main rows are laid out in: the group fields, outermost first and ascending,
// then the layout's own sort.
QList<SortKey> mainOrder(const Layout& layout);

// The main rows of a report in its order, handed out one at a time (and again for each pass of
// the layout).
class RowSource
{
public:
    virtual ~RowSource() = default;

    // A row that shows the columns: the first, or nullptr when there are none.
    virtual const platform::db::Row* sample() const = 0;
    virtual void forEach(const std::function<void(platform::db::Row&&)>& visit) const = 0;
};

// Rows held in memory, sorted there.
class HeldRows final : public RowSource
{
public:
    HeldRows(const platform::db::Rows& rows, const QList<SortKey>& keys);

    const platform::db::Row* sample() const override { return m_rows.isEmpty() ? nullptr : &m_rows.first(); }
    void forEach(const std::function<void(platform::db::Row&&)>& visit) const override;

private:
    const platform::db::Rows& m_rows;
    const QList<SortKey> m_keys;
    // Sorted at the first pass, once the layout has been checked against the rows.
    mutable std::optional<QList<qsizetype>> m_order;
};

// A query's rows, sorted by the database and read as they are laid out, so that none is held: the
// database sorts them by the keys SortValue compares, and rows of equal keys keep the query's order.
class QueryRows final : public RowSource
{
public:
    QueryRows(platform::db::Connection& connection, const QString& sql, const platform::db::Params& params,
              const QList<SortKey>& keys);

    const platform::db::Row* sample() const override { return m_sample.isEmpty() ? nullptr : &m_sample.first(); }
    void forEach(const std::function<void(platform::db::Row&&)>& visit) const override;

private:
    platform::db::Connection& m_connection;
    QString m_orderedSql;
    platform::db::Params m_params;
    platform::db::Rows m_sample;
};

} // namespace platform::report
