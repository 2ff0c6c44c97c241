#include "report.h"

#include "bandrenderer.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "rowsort.h"
#include "rowsource.h"

#include <QImageReader>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform::report {

using platform::db::Row;
using platform::db::Rows;

namespace {

constexpr double Epsilon = 1e-6;

// Places rendered bands on pages: page header at the top and page footer at the bottom of every
// page, a band moved whole to the next page when it does not fit, a band taller than a page
// continued over the next ones. Each page goes to the sink once its footer is placed, with {page}
// resolved, and {pages} too when the number of pages is known beforehand.
// What a layout prints only when the report runs over more than one page.
void dropSeveralPagesOnly(Page& page)
{
    page.items.removeIf([](const PageItem& item) { return item.severalPagesOnly; });
}

class Paginator
{
public:
    Paginator(const Layout& layout, BandRenderer& renderer, PageSink sink, std::optional<qsizetype> pageCount)
        : m_layout(layout)
        , m_renderer(renderer)
        , m_sink(std::move(sink))
        , m_pageCount(pageCount)
        , m_bodyBottom(layout.pageSize().height() - layout.margins.bottom() - layout.pageFooter.height)
    { }

    void begin(const RecordContext& first)
    {
        m_current = first.row;
        m_pages = 1;
        m_y = m_layout.margins.top();
        m_bodyTop = m_y;
        placeBand(m_layout.reportHeader, first);
        // A report header that ran over page 1 already got the page header on the next page.
        if (m_pages == 1 && m_layout.pageHeader.present)
            place(m_renderer.render(m_layout.pageHeader, first, Overflows::BelowBox), first.row);
        m_bodyTop = m_y;
    }

    // keepWithNext: room that must remain below the band, so that a group header does not end
    // a page without its first record. last: nothing of its kind follows, so its new page after
    // would only leave the report footer alone on a page.
    void placeBand(const Band& band, const RecordContext& context, double keepWithNext = 0, bool last = false)
    {
        if (!band.present)
            return;
        m_current = context.row;
        if (band.newPageBefore && !atBodyTop())
            m_breakPending = true;
        RenderedBand rendered = m_renderer.render(band, context);
        if (m_breakPending) {
            newPage(false);
        } else if (!atBodyTop() && rendered.height <= available() + Epsilon
                   && rendered.height + keepWithNext > available() + Epsilon) {
            newPage();
        }
        const QList<Overflow> overflows = std::move(rendered.overflows);
        place(std::move(rendered), context.row);
        if (!overflows.isEmpty())
            continueOnSheet(overflows, context.row);
        if (band.newPageAfter && !last)
            m_breakPending = true;
    }

    // The groups open at the current row, outermost first: their headers repeat on a new page.
    void openGroup(qsizetype level, const Group& group, const RecordContext& context)
    {
        m_openGroups.resize(level);
        m_openGroups.append({&group, context});
    }
    void closeGroups(qsizetype fromLevel) { m_openGroups.resize(std::min(m_openGroups.size(), fromLevel)); }

    // The number of the page being filled.
    qsizetype pageNumber() const { return m_pages; }

    // Sends the last page; returns the number of pages.
    qsizetype finish()
    {
        closePage();
        return m_pages;
    }

    // Where {pages} is still to be resolved, when the number of pages was not known: page index
    // and item index.
    const QList<std::pair<qsizetype, qsizetype>>& unresolvedPageCounts() const { return m_unresolved; }

private:
    double available() const { return m_bodyBottom - m_y; }
    bool atBodyTop() const { return m_y <= m_bodyTop + Epsilon; }

    // What the band's boxes did not hold, on a sheet of its own right after the band: below the
    // headers that say whose it is, each text under its box's caption, over as many sheets as it
    // takes, and nothing else on them.
    void continueOnSheet(const QList<Overflow>& overflows, const Row* row)
    {
        newPage();
        place(m_renderer.continuation(overflows,
                                      m_layout.pageSize().width() - m_layout.margins.left() - m_layout.margins.right()),
              row);
        m_breakPending = true;
    }

    void place(RenderedBand&& band, const Row* row)
    {
        if (band.height > available() + Epsilon && !atBodyTop() && band.height <= m_bodyBottom - pageBodyTop())
            newPage();
        if (row)
            m_lastOnPage = row;
        if (band.height <= available() + Epsilon) {
            for (Unit& unit : band.units)
                put(std::move(unit), m_y);
            m_y += band.height;
            return;
        }
        flow(std::move(band));
    }

    // A band taller than the room left: unit by unit, breaking the page where one does not fit.
    void flow(RenderedBand&& band)
    {
        double delta = m_y;
        for (Unit& original : band.units) {
            Unit unit = std::move(original);
            for (;;) {
                const double top = unit.top + delta;
                if (top < m_bodyTop - Epsilon) {
                    // Beside a unit that moved to this page: keep it below the page header.
                    put(std::move(unit), delta + m_bodyTop - top);
                    break;
                }
                if (unit.bottom + delta <= m_bodyBottom + Epsilon) {
                    put(std::move(unit), delta);
                    break;
                }
                if (auto parts = BandRenderer::split(unit, m_bodyBottom - top)) {
                    put(std::move(parts->first), delta);
                    unit = std::move(parts->second);
                } else if (top <= m_bodyTop + Epsilon) {
                    // Taller than a whole page: it overruns the page rather than being lost.
                    put(std::move(unit), delta);
                    break;
                }
                newPage();
                delta = m_y - unit.top;
            }
        }
        m_y = std::max(m_y, band.height + delta);
    }

    void put(Unit&& unit, double delta)
    {
        const qsizetype first = m_page.items.size();
        for (PageItem& item : unit.items) {
            translate(item, m_layout.margins.left(), delta);
            m_page.items.append(std::move(item));
        }
        for (qsizetype index : unit.pageTokenItems)
            m_tokens.append(first + index);
    }

    // Where the body of a page after the first starts.
    double pageBodyTop() const
    {
        double top = m_layout.margins.top();
        for (const Band* band : {&m_layout.pageHeader, &m_layout.continuationHeader})
            top += band->present ? band->height : 0;
        return top;
    }

    // continuing: the page goes on with what the one before began, and says so under the page
    // header (the continuation header); a page a band asked for starts afresh.
    void newPage(bool continuing = true)
    {
        m_breakPending = false;
        // Pages of a listing hold about as many items as the one before.
        const qsizetype itemsBefore = m_page.items.size();
        closePage();
        m_page.items.reserve(itemsBefore);
        ++m_pages;
        m_y = m_layout.margins.top();
        m_bodyTop = m_y;
        m_lastOnPage = nullptr;
        for (const Band* band : {&m_layout.pageHeader, &m_layout.continuationHeader}) {
            if (!band->present || (band == &m_layout.continuationHeader && !continuing))
                continue;
            RenderedBand header = m_renderer.render(*band, {m_current, 0}, Overflows::BelowBox);
            for (Unit& unit : header.units)
                put(std::move(unit), m_y);
            m_y += header.height;
        }
        for (const auto& [group, context] : std::as_const(m_openGroups)) {
            if (group->continuedSuffix.isEmpty() || !group->header.present)
                continue;
            RenderedBand header = m_renderer.render(group->header, context, Overflows::BelowBox);
            appendToLastText(header, group->continuedSuffix);
            for (Unit& unit : header.units)
                put(std::move(unit), m_y);
            m_y += header.height;
        }
        m_bodyTop = m_y;
    }

    // The page footer, the page's numbers, and the page to the sink.
    void closePage()
    {
        if (m_layout.pageFooter.present) {
            const Row* row = m_lastOnPage ? m_lastOnPage : m_current;
            RenderedBand footer = m_renderer.render(m_layout.pageFooter, {row, 0}, Overflows::BelowBox);
            for (Unit& unit : footer.units)
                put(std::move(unit), m_bodyBottom);
        }
        const QString page = QString::number(m_pages);
        for (qsizetype index : std::as_const(m_tokens)) {
            for (TextLine& line : m_page.items[index].lines) {
                line.text.replace(QStringLiteral("{page}"), page);
                if (m_pageCount)
                    line.text.replace(QStringLiteral("{pages}"), QString::number(*m_pageCount));
            }
            if (!m_pageCount)
                m_unresolved.append({m_pages - 1, index});
        }
        m_tokens.clear();
        if (m_pageCount == 1)
            dropSeveralPagesOnly(m_page);
        m_sink(std::exchange(m_page, Page()));
    }

    const Layout& m_layout;
    BandRenderer& m_renderer;
    const PageSink m_sink;
    const std::optional<qsizetype> m_pageCount;
    const double m_bodyBottom;
    Page m_page;
    qsizetype m_pages = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    bool m_breakPending = false;
    const Row* m_current = nullptr;
    const Row* m_lastOnPage = nullptr;
    QList<qsizetype> m_tokens; // items of the page being filled that hold {page} or {pages}
    QList<std::pair<qsizetype, qsizetype>> m_unresolved;
    QList<std::pair<const Group*, RecordContext>> m_openGroups;
};

// Every name a layout uses, checked before anything is laid out so that a fault shows whatever
// the data.
class LayoutCheck
{
public:
    // sample: a row of the main data, nullptr when there is none.
    LayoutCheck(const Layout& layout, const RenderData& data, const Row* sample)
        : m_layout(layout)
        , m_data(data)
    {
        QStringList fields;
        for (const SortKey& key : layout.sort)
            fields.append(key.field);
        for (const Group& group : layout.groups)
            fields.append(group.field);
        checkFields(fields, sample, QStringLiteral("the report's data"));
        for (const Band* band : {&layout.reportHeader, &layout.pageHeader, &layout.continuationHeader, &layout.detail,
                                 &layout.pageFooter, &layout.reportFooter})
            checkBand(*band, sample, QStringLiteral("the report's data"));
        for (const Group& group : layout.groups) {
            checkBand(group.header, sample, QStringLiteral("the report's data"));
            checkBand(group.footer, sample, QStringLiteral("the report's data"));
        }
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(InvalidLayout, QStringLiteral("Layout \"%1\": %2").arg(m_layout.name, what));
    }

    void checkFields(const QStringList& fields, const Row* sample, const QString& dataName) const
    {
        // The columns are those of the first row; with no rows there is nothing to look up.
        if (!sample)
            return;
        for (const QString& field : fields) {
            if (!sample->contains(field))
                fail(QStringLiteral("field \"%1\" is not in %2").arg(field, dataName));
        }
    }

    void checkBand(const Band& band, const Row* sample, const QString& dataName) const
    {
        QStringList fields;
        for (const LayoutItem& item : band.items) {
            if (!item.field.isEmpty())
                fields.append(item.field);
            if (!item.showIfNotEmpty.isEmpty())
                fields.append(item.showIfNotEmpty);
            if (!item.format.isEmpty() && !m_data.formatters->format(item.format))
                fail(QStringLiteral("format \"%1\" is not registered").arg(item.format));
            if (!item.formatter.isEmpty() && !m_data.formatters->formatter(item.formatter))
                fail(QStringLiteral("formatter \"%1\" is not registered").arg(item.formatter));
            if (!item.showIf.isEmpty() && !m_data.formatters->condition(item.showIf))
                fail(QStringLiteral("condition \"%1\" is not registered").arg(item.showIf));
            if (item.kind == LayoutItem::Kind::Picture && !QImageReader(item.source).canRead())
                fail(QStringLiteral("picture \"%1\" cannot be read").arg(item.source));
            if (item.kind == LayoutItem::Kind::Subreport) {
                const SubreportLayout& definition = *item.subreport;
                if (!definition.linkField.isEmpty())
                    fields.append(definition.linkField);
                checkSubreport(definition);
            }
        }
        checkFields(fields, sample, dataName);
    }

    void checkSubreport(const SubreportLayout& definition) const
    {
        const Rows rows = m_data.subreportRows.value(definition.dataSet);
        const Row* sample = rows.isEmpty() ? nullptr : &rows.first();
        const QString dataName = QStringLiteral("data set \"%1\"").arg(definition.dataSet);
        QStringList fields;
        for (const SortKey& key : definition.sort)
            fields.append(key.field);
        if (!definition.subLinkField.isEmpty())
            fields.append(definition.subLinkField);
        checkFields(fields, sample, dataName);
        for (const Band* band : {&definition.header, &definition.detail, &definition.footer})
            checkBand(*band, sample, dataName);
    }

    const Layout& m_layout;
    const RenderData& m_data;
};

// Whether what a page prints depends on the number of pages: "{pages}" in a text, or an item
// printed only when there are several.
bool needsPageCount(const Band& band)
{
    return std::any_of(band.items.cbegin(), band.items.cend(), [](const LayoutItem& item) {
        if (item.kind == LayoutItem::Kind::Subreport) {
            const SubreportLayout& subreport = *item.subreport;
            return needsPageCount(subreport.header) || needsPageCount(subreport.detail)
                || needsPageCount(subreport.footer);
        }
        return item.severalPagesOnly || item.text.contains(QStringLiteral("{pages}"));
    });
}

bool needsPageCount(const Layout& layout)
{
    for (const Band* band : {&layout.reportHeader, &layout.pageHeader, &layout.continuationHeader, &layout.detail,
                             &layout.pageFooter, &layout.reportFooter}) {
        if (needsPageCount(*band))
            return true;
    }
    return std::any_of(layout.groups.cbegin(), layout.groups.cend(),
                       [](const Group& group) { return needsPageCount(group.header) || needsPageCount(group.footer); });
}

// Whether a band prints the number of rows of its scope.
bool printsCount(const Band& band)
{
    return std::any_of(band.items.cbegin(), band.items.cend(),
                       [](const LayoutItem& item) { return item.text.contains(QStringLiteral("{count}")); });
}

// Whether laying out needs the number of rows before it reaches them: the report header and the
// detail band print the total, a group header the size of its group.
bool needsCounts(const Layout& layout)
{
    return printsCount(layout.reportHeader) || printsCount(layout.detail)
        || std::any_of(layout.groups.cbegin(), layout.groups.cend(),
                       [](const Group& group) { return printsCount(group.header); });
}

// The values of the group fields of a row, outermost first.
QList<SortValue> groupValues(const Layout& layout, const Row& row)
{
    QList<SortValue> values;
    values.reserve(layout.groups.size());
    for (const Group& group : layout.groups)
        values.append(SortValue::of(row.value(group.field)));
    return values;
}

// The outermost level whose values differ; the number of levels when none does.
qsizetype firstDifference(const QList<SortValue>& a, const QList<SortValue>& b)
{
    for (qsizetype level = 0; level < a.size(); ++level) {
        if (a.at(level).compare(b.at(level)) != 0)
            return level;
    }
    return a.size();
}

// How many rows there are and how many each group holds, each level's groups in order.
struct Counts
{
    qsizetype rows = 0;
    QList<QList<qsizetype>> groupSizes;
};

Counts countRows(const Layout& layout, const RowSource& rows)
{
    Counts counts;
    counts.groupSizes.resize(layout.groups.size());
    QList<SortValue> previous;
    rows.forEach([&](Row&& row) {
        QList<SortValue> values = groupValues(layout, row);
        const qsizetype changed = counts.rows == 0 ? 0 : firstDifference(previous, values);
        for (qsizetype level = 0; level < values.size(); ++level) {
            if (level >= changed)
                counts.groupSizes[level].append(0);
            ++counts.groupSizes[level].last();
        }
        previous = std::move(values);
        ++counts.rows;
    });
    return counts;
}

// Lays out the main rows as they come: groups open and close around the detail bands, the report
// header and footer frame them all. Only the rows the page being filled may still print are held:
// the rows of that page and the heading rows of the open groups.
class Renderer
{
public:
    Renderer(const Layout& layout, const RowSource& rows, const RenderData& data)
        : m_layout(layout)
        , m_rows(rows)
        , m_bands(data)
    {
        if (needsCounts(layout))
            m_counts = countRows(layout, rows);
    }

    PageModel render()
    {
        PageModel model;
        model.orientation = m_layout.orientation;
        model.pageSize = m_layout.pageSize();
        Unresolved pageCounts;
        paginate([&model](Page&& page) { model.pages.append(std::move(page)); }, std::nullopt, &pageCounts);
        const QString total = QString::number(model.pages.size());
        for (const auto& [page, index] : std::as_const(pageCounts)) {
            for (TextLine& line : model.pages[page].items[index].lines)
                line.text.replace(QStringLiteral("{pages}"), total);
        }
        if (model.pages.size() == 1)
            dropSeveralPagesOnly(model.pages.first());
        return model;
    }

    // Every page to the sink as soon as it is complete. A layout that prints the number of pages
    // is paginated once before, to count them, keeping nothing.
    qsizetype render(const PageSink& sink)
    {
        std::optional<qsizetype> pageCount;
        if (needsPageCount(m_layout)) {
            // Nothing is drawn while counting: texts are measured without being shaped for the
            // painter (to the same widths).
            m_bands.shapeForPainter(false);
            pageCount = paginate([](Page&&) {}, std::nullopt);
            m_bands.shapeForPainter(true);
        }
        return paginate(sink, pageCount);
    }

private:
    using Unresolved = QList<std::pair<qsizetype, qsizetype>>;

    // One pass over the rows. Each row is laid out once the next one has come (or none did), so
    // that the last one is known as such.
    class Pass
    {
    public:
        Pass(const Renderer& renderer, Paginator& pages)
            : m_layout(renderer.m_layout)
            , m_counts(renderer.m_counts)
            , m_pages(pages)
            , m_groupStart(m_layout.groups.size(), 0)
            , m_groupIndex(m_layout.groups.size(), -1)
            , m_headings(size_t(m_layout.groups.size()))
        { }

        void add(Row&& row)
        {
            m_window.push_back(std::move(row));
            if (m_window.size() > 1)
                place(false);
        }

        void finish()
        {
            if (!m_window.empty())
                place(true);
            else
                m_pages.begin({nullptr, 0});
            const qsizetype count = m_placed;
            const Row* last = count > 0 ? &m_window.back() : nullptr;
            for (qsizetype level = m_layout.groups.size() - 1; level >= 0 && count > 0; --level)
                m_pages.placeBand(m_layout.groups.at(level).footer, {last, count - m_groupStart.at(level)}, 0, true);
            m_pages.closeGroups(0);

            if (count == 0 && m_layout.detail.blankWhenNoRows)
                m_pages.placeBand(m_layout.detail, {nullptr, 0}, 0, true);
            m_pages.placeBand(m_layout.reportFooter, {last, count});
        }

    private:
        // Lays out the row before the newest one, or the newest when it is the last.
        void place(bool last)
        {
            const qsizetype i = m_placed;
            const size_t at = m_window.size() - (last ? 1 : 2);
            const Row* current = &m_window[at];
            const Row* previous = at > 0 ? &m_window[at - 1] : nullptr;
            const qsizetype total = m_counts ? m_counts->rows : 0;
            const qsizetype before = m_pages.pageNumber();
            if (i == 0)
                m_pages.begin({current, total});

            QList<SortValue> values = groupValues(m_layout, *current);
            const qsizetype changed = i == 0 ? 0 : firstDifference(m_previousValues, values);
            const qsizetype levels = m_layout.groups.size();
            if (i > 0) {
                for (qsizetype level = levels - 1; level >= changed; --level)
                    m_pages.placeBand(m_layout.groups.at(level).footer, {previous, i - m_groupStart.at(level)});
                m_pages.closeGroups(changed);
            }
            for (qsizetype level = changed; level < levels; ++level) {
                m_groupStart[level] = i;
                ++m_groupIndex[level];
                const qsizetype size = m_counts ? m_counts->groupSizes.at(level).at(m_groupIndex.at(level)) : 0;
                const double keep = level == levels - 1 && m_layout.detail.present ? m_layout.detail.height : 0;
                m_pages.placeBand(m_layout.groups.at(level).header, {current, size}, keep);
                // Continuation pages repeat the heading long after its row has gone: a copy of it.
                m_headings[size_t(level)] = *current;
                m_pages.openGroup(level, m_layout.groups.at(level), {&*m_headings[size_t(level)], size});
            }
            m_pages.placeBand(m_layout.detail, {current, total}, 0, last);
            m_previousValues = std::move(values);
            ++m_placed;

            // Past a page break only this row and the one before may still be printed (footers),
            // besides the newest, which is yet to be laid out.
            if (m_pages.pageNumber() != before) {
                while (m_window.size() > 3)
                    m_window.pop_front();
            }
        }

        const Layout& m_layout;
        const std::optional<Counts>& m_counts;
        Paginator& m_pages;
        // The rows that may still print, oldest first; the newest is not laid out yet, except at
        // the end. A deque keeps every row in place while rows come and go at its ends.
        std::deque<Row> m_window;
        qsizetype m_placed = 0;
        QList<SortValue> m_previousValues;
        QList<qsizetype> m_groupStart;
        QList<qsizetype> m_groupIndex;
        std::vector<std::optional<Row>> m_headings;
    };

    // unresolved: where {pages} is left when the number of pages is not known beforehand.
    qsizetype paginate(const PageSink& sink, std::optional<qsizetype> pageCount, Unresolved* unresolved = nullptr)
    {
        Paginator pages(m_layout, m_bands, sink, pageCount);
        Pass pass(*this, pages);
        m_rows.forEach([&pass](Row&& row) { pass.add(std::move(row)); });
        pass.finish();
        const qsizetype total = pages.finish();
        if (unresolved)
            *unresolved = pages.unresolvedPageCounts();
        return total;
    }

    const Layout& m_layout;
    const RowSource& m_rows;
    BandRenderer m_bands;
    std::optional<Counts> m_counts;
};

} // namespace

Report::Report(Layout layout)
    : m_layout(std::move(layout))
    , m_formatters(&noFormatters())
{ }

void Report::setDataSource(Rows rows)
{
    m_rows = std::move(rows);
    m_query.reset();
}

void Report::setDataQuery(platform::db::Connection& connection, const QString& sql, const platform::db::Params& params)
{
    m_rows.clear();
    m_query = DataQuery {&connection, sql, params};
}

Rows Report::dataSource() const
{
    return m_query ? m_query->connection->query(m_query->sql, m_query->params) : m_rows;
}

void Report::setSubreportDataSource(const QString& dataSet, Rows rows)
{
    m_subreportRows.insert(dataSet, std::move(rows));
}

Rows Report::subreportDataSource(const QString& dataSet) const
{
    return m_subreportRows.value(dataSet);
}

std::optional<QStringList> Report::columnsRead() const
{
    QStringList columns;
    for (const SortKey& key : m_layout.sort)
        columns.append(key.field);
    QList<const Band*> bands {&m_layout.reportHeader, &m_layout.pageHeader, &m_layout.continuationHeader,
                              &m_layout.detail,       &m_layout.pageFooter, &m_layout.reportFooter};
    for (const Group& group : m_layout.groups) {
        columns.append(group.field);
        bands.append({&group.header, &group.footer});
    }
    for (const Band* band : std::as_const(bands)) {
        for (const LayoutItem& item : band->items) {
            for (const QString& field : {item.field, item.showIfNotEmpty}) {
                if (!field.isEmpty())
                    columns.append(field);
            }
            if (item.kind == LayoutItem::Kind::Subreport && !item.subreport->linkField.isEmpty())
                columns.append(item.subreport->linkField);
            const std::optional<QStringList> formatter
                = item.formatter.isEmpty() ? QStringList() : m_formatters->formatterColumns(item.formatter);
            const std::optional<QStringList> condition
                = item.showIf.isEmpty() ? QStringList() : m_formatters->conditionColumns(item.showIf);
            if (!formatter || !condition)
                return std::nullopt;
            columns.append(*formatter);
            columns.append(*condition);
        }
    }
    columns.removeDuplicates();
    return columns;
}

std::unique_ptr<RowSource> Report::rowSource() const
{
    if (m_query)
        return std::make_unique<QueryRows>(*m_query->connection, m_query->sql, m_query->params, mainOrder(m_layout));
    return std::make_unique<HeldRows>(m_rows, mainOrder(m_layout));
}

RenderData Report::checkedData(const RowSource& rows) const
{
    RenderData data;
    data.formatters = m_formatters;
    data.subreportRows = m_subreportRows;
    data.printDate = m_printDate.isValid() ? m_printDate : QDate::currentDate();
    LayoutCheck(m_layout, data, rows.sample());
    return data;
}

PageModel Report::render() const
{
    const std::unique_ptr<RowSource> rows = rowSource();
    const RenderData data = checkedData(*rows);
    return Renderer(m_layout, *rows, data).render();
}

qsizetype Report::render(const PageSink& sink, TextShaper* shaper) const
{
    const std::unique_ptr<RowSource> rows = rowSource();
    RenderData data = checkedData(*rows);
    data.shaper = shaper;
    return Renderer(m_layout, *rows, data).render(sink);
}

} // namespace platform::report
