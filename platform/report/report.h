#pragma once

#include "formatters.h"
#include "layout.h"
#include "pagemodel.h"
#include "platform/db/row.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform::db {
class Connection;
}

namespace platform::report {

struct RenderData;
class RowSource;
class TextShaper;

// Receives the pages of a rendering one at a time, each once complete.
using PageSink = std::function<void(Page&&)>;

// A layout bound to its data: the main data set (one detail band per row, in the layout's sort
// order) and the named data sets of its sub-reports. Sub-report rows are held in memory; the main
// rows are too, or come from a query as they are laid out. A sub-report data set that was never
// bound counts as empty.
class Report
{
public:
    explicit Report(Layout layout);

    const Layout& layout() const { return m_layout; }

    void setDataSource(platform::db::Rows rows);
    // The main data set as a query, run on connection each time the report is laid out (the
    // database sorting its rows), so that laying out holds no more than a page's rows. The
    // connection must stay open while the report renders.
    void setDataQuery(platform::db::Connection& connection, const QString& sql, const platform::db::Params& params);
    void setSubreportDataSource(const QString& dataSet, platform::db::Rows rows);
    // The main rows as bound: those held, or the query's rows read now.
    platform::db::Rows dataSource() const;
    // The rows bound to dataSet, empty when none were bound.
    platform::db::Rows subreportDataSource(const QString& dataSet) const;

    // The registry the layout's formats, formatters and conditions are looked up in; one naming
    // nothing unless set. The registry must outlive the report's renderings.
    void setFormatters(const FormatterRegistry& registry) { m_formatters = &registry; }
    // The date {date} prints; today unless set.
    void setPrintDate(const QDate& date) { m_printDate = date; }

    // The columns of the main data set that laying out reads: its sort and group fields, the
    // fields its bands print or test and the columns their formatters and conditions read.
    // std::nullopt when a formatter or condition it uses may read any column.
    std::optional<QStringList> columnsRead() const;

    // Lays out every page. Throws platform::Error (InvalidLayout) when the layout names a field the
    // data lack or a format, formatter or condition the registry lacks, or a picture that cannot
    // be read.
    PageModel render() const;
    // Lays out the same pages, handing each to sink as soon as it is complete and keeping none,
    // so that memory does not grow with the rows. A layout that prints the number of pages is
    // laid out twice: first to count them. Returns the number of pages; throws as render() does.
    // shaper: the one the sink's painter draws with, so that texts measured for the layout are
    // shaped once for both.
    qsizetype render(const PageSink& sink, TextShaper* shaper = nullptr) const;

private:
    struct DataQuery
    {
        platform::db::Connection* connection = nullptr;
        QString sql;
        platform::db::Params params;
    };

    std::unique_ptr<RowSource> rowSource() const;
    // What rendering reads beside the rows, once the layout has been checked against them.
    RenderData checkedData(const RowSource& rows) const;

    Layout m_layout;
    platform::db::Rows m_rows;
    std::optional<DataQuery> m_query;
    QHash<QString, platform::db::Rows> m_subreportRows;
    const FormatterRegistry* m_formatters;
    QDate m_printDate;
};

} // namespace platform::report
