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
#include <optional>

namespace platform::report {

struct RenderData;

// Receives the pages of a rendering one at a time, each once complete.
using PageSink = std::function<void(Page&&)>;

// A layout bound to its data: the main data set (one detail band per row, in the layout's sort
// order) and the named data sets of its sub-reports. Rows are held in memory, so rendering reads
// no database. A sub-report data set that was never bound counts as empty.
class Report
{
public:
    explicit Report(Layout layout);

    const Layout& layout() const { return m_layout; }

    void setDataSource(platform::db::Rows rows);
    void setSubreportDataSource(const QString& dataSet, platform::db::Rows rows);
    const platform::db::Rows& dataSource() const { return m_rows; }
    // The rows bound to dataSet, empty when none were bound.
    platform::db::Rows subreportDataSource(const QString& dataSet) const;

    // The registry the layout's formats, formatters and conditions are looked up in; formatters()
    // unless set. The registry must outlive the report's renderings.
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
    qsizetype render(const PageSink& sink) const;

private:
    // What rendering reads beside the rows, once the layout has been checked against it.
    RenderData checkedData() const;

    Layout m_layout;
    platform::db::Rows m_rows;
    QHash<QString, platform::db::Rows> m_subreportRows;
    const FormatterRegistry* m_formatters;
    QDate m_printDate;
};

} // namespace platform::report
