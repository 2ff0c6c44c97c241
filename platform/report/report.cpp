#include "report.h"

#include "bandrenderer.h"
#include "platform/core/error.h"
#include "rowsort.h"

#include <QImageReader>

#include <algorithm>
#include <functional>
#include <optional>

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
            place(m_renderer.render(m_layout.pageHeader, first), first.row);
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
            newPage();
        } else if (!atBodyTop() && rendered.height <= available() + Epsilon
                   && rendered.height + keepWithNext > available() + Epsilon) {
            newPage();
        }
        place(std::move(rendered), context.row);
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

    void newPage()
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
            if (!band->present)
                continue;
            RenderedBand header = m_renderer.render(*band, {m_current, 0});
            for (Unit& unit : header.units)
                put(std::move(unit), m_y);
            m_y += header.height;
        }
        for (const auto& [group, context] : std::as_const(m_openGroups)) {
            if (group->continuedSuffix.isEmpty() || !group->header.present)
                continue;
            RenderedBand header = m_renderer.render(group->header, context);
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
            RenderedBand footer = m_renderer.render(m_layout.pageFooter, {row, 0});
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
    LayoutCheck(const Layout& layout, const RenderData& data, const Rows& rows)
        : m_layout(layout)
        , m_data(data)
    {
        QStringList fields;
        for (const SortKey& key : layout.sort)
            fields.append(key.field);
        for (const Group& group : layout.groups)
            fields.append(group.field);
        checkFields(fields, rows, QStringLiteral("the report's data"));
        for (const Band* band : {&layout.reportHeader, &layout.pageHeader, &layout.continuationHeader, &layout.detail,
                                 &layout.pageFooter, &layout.reportFooter})
            checkBand(*band, rows, QStringLiteral("the report's data"));
        for (const Group& group : layout.groups) {
            checkBand(group.header, rows, QStringLiteral("the report's data"));
            checkBand(group.footer, rows, QStringLiteral("the report's data"));
        }
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(InvalidLayout, QStringLiteral("Layout \"%1\": %2").arg(m_layout.name, what));
    }

    void checkFields(const QStringList& fields, const Rows& rows, const QString& dataName) const
    {
        // The columns are those of the first row; with no rows there is nothing to look up.
        if (rows.isEmpty())
            return;
        for (const QString& field : fields) {
            if (!rows.first().contains(field))
                fail(QStringLiteral("field \"%1\" is not in %2").arg(field, dataName));
        }
    }

    void checkBand(const Band& band, const Rows& rows, const QString& dataName) const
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
        checkFields(fields, rows, dataName);
    }

    void checkSubreport(const SubreportLayout& definition) const
    {
        const Rows rows = m_data.subreportRows.value(definition.dataSet);
        const QString dataName = QStringLiteral("data set \"%1\"").arg(definition.dataSet);
        QStringList fields;
        for (const SortKey& key : definition.sort)
            fields.append(key.field);
        if (!definition.subLinkField.isEmpty())
            fields.append(definition.subLinkField);
        checkFields(fields, rows, dataName);
        for (const Band* band : {&definition.header, &definition.detail, &definition.footer})
            checkBand(*band, rows, dataName);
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

// Lays out the main rows: groups open and close around the detail bands, the report header and
// footer frame them all.
class Renderer
{
public:
    Renderer(const Layout& layout, const Rows& rows, const RenderData& data)
        : m_layout(layout)
        , m_rows(rows)
        , m_bands(data)
    {
        QList<SortKey> keys;
        for (const Group& group : layout.groups)
            keys.append({group.field, false});
        keys.append(layout.sort);
        m_order = sortedOrder(rows, keys);
        // Where each group level changes, kept as one small number per row: the group values
        // themselves (a collation key each) would be held for the whole rendering.
        if (layout.groups.isEmpty())
            return;
        m_changedLevel.reserve(m_order.size());
        QList<SortValue> previous;
        for (qsizetype row : std::as_const(m_order)) {
            QList<SortValue> values;
            values.reserve(layout.groups.size());
            for (const Group& group : layout.groups)
                values.append(SortValue::of(rows.at(row).value(group.field)));
            m_changedLevel.append(previous.isEmpty() ? 0 : qint32(firstDifference(previous, values)));
            previous = std::move(values);
        }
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
        if (needsPageCount(m_layout))
            pageCount = paginate([](Page&&) {}, std::nullopt);
        return paginate(sink, pageCount);
    }

private:
    using Unresolved = QList<std::pair<qsizetype, qsizetype>>;

    // unresolved: where {pages} is left when the number of pages is not known beforehand.
    qsizetype paginate(const PageSink& sink, std::optional<qsizetype> pageCount, Unresolved* unresolved = nullptr)
    {
        Paginator pages(m_layout, m_bands, sink, pageCount);

        const qsizetype count = m_order.size();
        const Row* first = count > 0 ? rowAt(0) : nullptr;
        const Row* last = count > 0 ? rowAt(count - 1) : nullptr;
        pages.begin({first, count});

        const qsizetype levels = m_layout.groups.size();
        QList<qsizetype> groupStart(levels, 0);
        for (qsizetype i = 0; i < count; ++i) {
            const qsizetype changed = firstChangedLevel(i);
            if (i > 0) {
                for (qsizetype level = levels - 1; level >= changed; --level)
                    pages.placeBand(m_layout.groups.at(level).footer, {rowAt(i - 1), i - groupStart.at(level)});
                pages.closeGroups(changed);
            }
            for (qsizetype level = changed; level < levels; ++level) {
                groupStart[level] = i;
                const double keep = level == levels - 1 && m_layout.detail.present ? m_layout.detail.height : 0;
                const RecordContext heading {rowAt(i), groupSize(i, level)};
                pages.placeBand(m_layout.groups.at(level).header, heading, keep);
                pages.openGroup(level, m_layout.groups.at(level), heading);
            }
            pages.placeBand(m_layout.detail, {rowAt(i), count}, 0, i == count - 1);
        }
        for (qsizetype level = levels - 1; level >= 0 && count > 0; --level)
            pages.placeBand(m_layout.groups.at(level).footer, {last, count - groupStart.at(level)}, 0, true);
        pages.closeGroups(0);

        if (count == 0 && m_layout.detail.blankWhenNoRows)
            pages.placeBand(m_layout.detail, {nullptr, 0}, 0, true);
        pages.placeBand(m_layout.reportFooter, {last, count});
        const qsizetype total = pages.finish();
        if (unresolved)
            *unresolved = pages.unresolvedPageCounts();
        return total;
    }

    const Row* rowAt(qsizetype position) const { return &m_rows.at(m_order.at(position)); }

    // The outermost level whose values differ; the number of levels when none does.
    static qsizetype firstDifference(const QList<SortValue>& a, const QList<SortValue>& b)
    {
        for (qsizetype level = 0; level < a.size(); ++level) {
            if (a.at(level).compare(b.at(level)) != 0)
                return level;
        }
        return a.size();
    }

    // The outermost group level whose value differs between a sorted position and the one before.
    qsizetype firstChangedLevel(qsizetype position) const
    {
        return position == 0 || m_changedLevel.isEmpty() ? 0 : m_changedLevel.at(position);
    }

    qsizetype groupSize(qsizetype start, qsizetype level) const
    {
        qsizetype end = start + 1;
        while (end < m_order.size() && firstChangedLevel(end) > level)
            ++end;
        return end - start;
    }

    const Layout& m_layout;
    const Rows& m_rows;
    BandRenderer m_bands;
    QList<qsizetype> m_order;
    QList<qint32> m_changedLevel; // by sorted position; empty without groups
};

} // namespace

Report::Report(Layout layout)
    : m_layout(std::move(layout))
    , m_formatters(&formatters())
{ }

void Report::setDataSource(Rows rows)
{
    m_rows = std::move(rows);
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

RenderData Report::checkedData() const
{
    RenderData data;
    data.formatters = m_formatters;
    data.subreportRows = m_subreportRows;
    data.printDate = m_printDate.isValid() ? m_printDate : QDate::currentDate();
    LayoutCheck(m_layout, data, m_rows);
    return data;
}

PageModel Report::render() const
{
    const RenderData data = checkedData();
    return Renderer(m_layout, m_rows, data).render();
}

qsizetype Report::render(const PageSink& sink) const
{
    const RenderData data = checkedData();
    return Renderer(m_layout, m_rows, data).render(sink);
}

} // namespace platform::report
