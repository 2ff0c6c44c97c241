/*
 * Turns a band of a report layout, with a record where there is one, into positioned page items
 * grouped in units that go onto a page whole or are cut by split(). render() settles the font
 * sizes of fit groups, places each item as if it began at height zero, works out how far grown
 * items push others down, and only then moves the units to their final place. The bands of a
 * sub-report pass through render() again and become one unit, whose row table tells split() where
 * it may cut. Text that outgrows its box even at the smallest size can leave as an Overflow, which
 * continuation() lays out as a band of its own. Sub-report row orders are cached in m_linkIndexes,
 * so the data must stay the same while a renderer is in use.
 */
#include "bandrenderer.h"

#include "rowsort.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

// Slack for comparing lengths and font sizes, so that rounding in a division does not cost a box
// of exactly three line heights its third line.
constexpr double Epsilon = 1e-6;
// A text too long for a box that cannot grow shrinks in these steps down to the larger floor.
constexpr double FontSizeStep = 0.5;
constexpr double MinimumFontSize = 5.0;
constexpr double MinimumFontShrink = 0.6;
// Below the floor a text steps down only to keep every line inside its box, and never below the
// smallest size a reader can read on paper: what does not fit there continues below the box.
constexpr double LastResortFontSize = MinimumFontSize;

// On a continuation sheet: the room between one box's text and the next box's caption, and the
// name of the captions.
constexpr double ContinuedTextGap = 3.0;
const QString ContinuedCaptionName = QStringLiteral("Continuacion_Casilla");

// The text of lines again: a soft break was a blank, a hard one a line break.
QString joinedLines(const QList<TextLine>& lines)
{
    // The break after the last line is left out. The result can be wrapped afresh at another
    // width, as continuation() does with the lines fitInBox() did not keep.
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lines.at(i).text;
        if (i + 1 < lines.size())
            text += lines.at(i).endsParagraph ? u'\n' : u' ';
    }
    return text;
}

bool isEmptyValue(const QVariant& value)
{
    // A zero is not empty, since its text is "0". A value that has no text form counts as empty.
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// Joins the units of a band into one that goes onto a page whole, moved by (dx, dy).
Unit mergedUnit(const RenderedBand& band, double dx, double dy)
{
    Unit merged;
    merged.top = dy;
    // The bottom comes from the band's height and not from its last unit, so blank room designed
    // below the items stays between the rows of a sub-report.
    merged.bottom = dy + band.height;
    // Token indexes count within their own unit, so they are raised by the items merged so far,
    // before this unit's items join them: after three items, index 0 becomes 3.
    for (const Unit& unit : band.units) {
        for (qsizetype index : unit.pageTokenItems)
            merged.pageTokenItems.append(merged.items.size() + index);
        for (PageItem item : unit.items) {
            translate(item, dx, dy);
            merged.items.append(item);
        }
    }
    return merged;
}

// Joins units kept together into one, their items in the order of the units' tops.
Unit joined(QList<Unit> units)
{
    // The list must hold at least one unit. After sorting, the first unit has the smallest top,
    // but the bottom needs a maximum, because a unit that starts higher may also reach lower.
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.top < b.top; });
    Unit result;
    result.top = units.first().top;
    result.bottom = units.first().bottom;
    for (Unit& unit : units) {
        result.bottom = std::max(result.bottom, unit.bottom);
        for (qsizetype index : std::as_const(unit.pageTokenItems))
            result.pageTokenItems.append(result.items.size() + index);
        result.items.append(std::move(unit.items));
    }
    return result;
}

} // namespace

QString defaultText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case QMetaType::Double:
        // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3 and not as
        // 0.30000000000000004.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString linkKey(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Seventeen digits keep different doubles apart. The prefixes keep numbers and texts apart, so
    // the number 5 ("#5") never links to the text "5" ("$5"). An empty text still gives the key
    // "$"; only a missing value gives an empty key.
    if (isNumber(value))
        return u'#' + QString::number(value.toDouble(), 'g', 17);
    return u'$' + value.toString();
}

void appendToLastText(RenderedBand& band, const QString& suffix)
{
    // Searches from the end for the last text item that has lines. The suffix is added without
    // measuring again, so it neither wraps nor shrinks the line, and a band without text stays as
    // it is.
    for (auto unit = band.units.rbegin(); unit != band.units.rend(); ++unit) {
        for (auto item = unit->items.rbegin(); item != unit->items.rend(); ++item) {
            if (item->kind == PageItem::Kind::Text && !item->lines.isEmpty()) {
                item->lines.last().text += suffix;
                return;
            }
        }
    }
}

void translate(PageItem& item, double dx, double dy)
{
    // Shapes drawn as lines use line and the other kinds use rect; moving both spares a check of
    // the kind.
    item.rect.translate(dx, dy);
    item.line.translate(dx, dy);
}

BandRenderer::BandRenderer(const RenderData& data)
    : m_data(data)
    , m_measure(data.shaper)
{ }

bool BandRenderer::isVisible(const LayoutItem& item, const RecordContext& context) const
{
    if (item.hidden)
        return false;
    // Without a record this test hides the item, whereas showIf below is then not asked at all.
    if (!item.showIfNotEmpty.isEmpty() && (!context.row || isEmptyValue(context.row->value(item.showIfNotEmpty))))
        return false;
    // Without a record nothing is formatted: the item prints as designed.
    if (!item.showIf.isEmpty() && context.row)
        return (*m_data.formatters->condition(item.showIf))(*context.row);
    return true;
}

QString BandRenderer::textOf(const LayoutItem& item, const RecordContext& context, bool& pageTokens) const
{
    pageTokens = false;
    // A field comes before a formatter, and a formatter before the fixed text. The fixed text also
    // serves when there is no record to format or the formatter returns no text.
    if (!item.field.isEmpty()) {
        if (!context.row)
            return {};
        const QVariant& value = context.row->value(item.field);
        // Null prints as nothing whatever the format, so formats only ever see values.
        if (item.format.isEmpty() || !value.isValid() || value.isNull())
            return defaultText(value);
        return (*m_data.formatters->format(item.format))(value);
    }
    if (!item.formatter.isEmpty() && context.row) {
        if (const std::optional<QString> text = (*m_data.formatters->formatter(item.formatter))(*context.row))
            return *text;
    }
    QString text = item.text;
    if (text.contains(u'{')) {
        text.replace(QStringLiteral("{date}"), m_data.printDate.toString(QStringLiteral("dd/MM/yyyy")));
        text.replace(QStringLiteral("{count}"), QString::number(context.count));
        // The page tokens stay in the text, and the flag lets the caller record which item holds
        // them. Only fixed text gets here, so a field value that happens to contain "{page}" is
        // not marked.
        pageTokens = text.contains(QStringLiteral("{page}")) || text.contains(QStringLiteral("{pages}"));
    }
    return text;
}

BandRenderer::Placed BandRenderer::placeText(const LayoutItem& item, const RecordContext& context,
                                             std::optional<double> groupSize, Overflows overflows)
{
    bool pageTokens = false;
    const QString text = textOf(item, context, pageTokens);

    std::optional<Overflow> overflow;
    PageItem page;
    page.kind = PageItem::Kind::Text;
    page.name = item.name;
    page.font = item.font;
    page.align = item.align;
    page.valign = item.valign;
    page.severalPagesOnly = item.severalPagesOnly;
    page.lineHeight = m_measure.lineHeight(item.font);
    page.lines = m_measure.lines(text, item.font, item.rect.width(), item.wrap);

    double height = item.rect.height();
    // A box that can grow keeps its design font and takes the height of its lines, but never less
    // than its designed height. Any other box keeps its height and changes its font, where the
    // size of its fit group comes before its own.
    if (item.canGrow) {
        height = std::max(height, page.lines.size() * page.lineHeight);
    } else {
        double size = item.font.size;
        if (groupSize)
            size = *groupSize;
        else if (!fits(page.lines, page.font, item))
            size = fittingSize(text, item);
        overflow = fitInBox(page, text, item, size, overflows);
    }
    page.rect = QRectF(item.rect.x(), 0, item.rect.width(), height);

    Unit unit;
    unit.top = 0;
    unit.bottom = height;
    // Only text in a growing box may continue on the next page, and it needs two lines, because
    // splitText() leaves at least one on each side.
    unit.splittable = item.canGrow && page.lines.size() > 1;
    if (pageTokens)
        unit.pageTokenItems.append(0);
    unit.items.append(std::move(page));
    // The unit starts at zero and the designed top travels separately, since the final position is
    // known only once render() has worked out the offsets.
    Placed placed {item.rect.y(), item.rect.height(), height, 0, false, {}, item.keepTogether, {}};
    placed.units.append(std::move(unit));
    if (overflow)
        placed.overflows.append(std::move(*overflow));
    return placed;
}

bool BandRenderer::fits(const QList<TextLine>& lines, const Font& font, const LayoutItem& item)
{
    // Lines kept apart by hard breaks in a box without wrapping print as designed, below each other.
    if (item.wrap && lines.size() > 1 && lines.size() * m_measure.lineHeight(font) > item.rect.height() + Epsilon)
        return false;
    // Wrapping alone does not ensure the width: one word wider than the box still makes a line
    // that is too long. A single line is not checked against the box height.
    return std::all_of(lines.cbegin(), lines.cend(), [&](const TextLine& line) {
        return m_measure.width(line.text, font) <= item.rect.width() + Epsilon;
    });
}

double BandRenderer::floorSize(const LayoutItem& item) const
{
    // A 10 point font may shrink to 6 and a 9 point font to 5.4, while a 7 point font stops at 5
    // because 4.2 would be below the minimum.
    return std::max(MinimumFontSize, item.font.size * MinimumFontShrink);
}

double BandRenderer::fittingSize(const QString& text, const LayoutItem& item)
{
    // A box that cannot grow never cuts a value: its font shrinks step by step down to a floor.
    const double floor = floorSize(item);
    Font smaller = item.font;
    // For 9 points this tries 9, 8.5 and so on to 5.5, then returns the floor of 5.4 without
    // testing it; fitInBox() checks the text again there. A font designed below 5 points skips the
    // loop, and fitInBox() takes the returned 5 as the design size.
    for (; smaller.size >= floor - Epsilon; smaller.size -= FontSizeStep) {
        if (fits(m_measure.lines(text, smaller, item.rect.width(), item.wrap), smaller, item))
            return smaller.size;
    }
    return floor;
}

QHash<QString, double> BandRenderer::groupSizes(const Band& band, const RecordContext& context)
{
    QHash<QString, double> sizes;
    for (const LayoutItem& item : band.items) {
        // Hidden items do not count, so a long text that is not printed cannot shrink its group.
        if (item.kind != LayoutItem::Kind::Text || item.fitGroup.isEmpty() || !isVisible(item, context))
            continue;
        bool pageTokens = false;
        const double size = fittingSize(textOf(item, context, pageTokens), item);
        const auto found = sizes.constFind(item.fitGroup);
        // The smallest size wins: when the members fit at 9, 7.5 and 8 points, all those that
        // cannot grow print at 7.5.
        sizes.insert(item.fitGroup, found == sizes.cend() ? size : std::min(*found, size));
    }
    return sizes;
}

std::optional<Overflow> BandRenderer::fitInBox(PageItem& page, const QString& text, const LayoutItem& item, double size,
                                               Overflows overflows)
{
    // At its design size the text fits as it was laid out.
    if (size >= item.font.size - Epsilon)
        return std::nullopt;
    Font smaller = item.font;
    smaller.size = size;
    QList<TextLine> lines = m_measure.lines(text, smaller, item.rect.width(), item.wrap);
    // Must be read before page.lines is replaced below, as page still holds the lines laid out at
    // the design size.
    const qsizetype designLines = page.lines.size();
    // The lines a box holds at a size: those that fit its height, or, without wrapping, as many as
    // its hard breaks made.
    const auto held = [&](const Font& font) {
        const auto fitting = qsizetype(std::floor(item.rect.height() / m_measure.lineHeight(font) + Epsilon));
        // At least one line is kept however low the box is. A box 12 high with lines of 5 holds
        // two.
        return std::max(fitting, item.wrap ? qsizetype(1) : designLines);
    };
    // A text still too long at the floor wraps inside the box, and steps on down until every line
    // fits: a value is never cut. What does not fit even at the last size (5 points) is left for a
    // continuation sheet, where it overlaps nothing.
    std::optional<Overflow> overflow;
    if (size <= floorSize(item) + Epsilon && !fits(lines, smaller, item)) {
        // Wraps even where the item asks for no wrapping, since at the floor a line that is too
        // wide has no other way to stay inside the box.
        lines = m_measure.lines(text, smaller, item.rect.width(), true);
        while (lines.size() > held(smaller) && smaller.size > LastResortFontSize + Epsilon) {
            // The last step lands on the last size itself, wherever the floor left the steps.
            smaller.size = std::max(LastResortFontSize, smaller.size - FontSizeStep);
            lines = m_measure.lines(text, smaller, item.rect.width(), true);
        }
        const qsizetype kept = held(smaller);
        // Without OnSheet the surplus lines stay in the item and run on below the box. The
        // overflow carries the design font, so the continuation prints at full size again.
        if (lines.size() > kept && overflows == Overflows::OnSheet) {
            overflow = Overflow {item.name, item.label.isEmpty() ? item.name : item.label,
                                 joinedLines(lines.sliced(kept)), item.font};
            lines.resize(kept);
        }
    }
    page.font = smaller;
    page.lineHeight = m_measure.lineHeight(smaller);
    page.lines = lines;
    return overflow;
}

RenderedBand BandRenderer::continuation(const QList<Overflow>& overflows, double width)
{
    RenderedBand band;
    double y = 0;
    // Stacks a text below the previous one and advances y. Positions here are already those within
    // the band, as these units do not pass through the placing steps of render().
    const auto add = [&](const QString& name, const QString& text, const Font& font) {
        PageItem page;
        page.kind = PageItem::Kind::Text;
        page.name = name;
        page.font = font;
        page.lineHeight = m_measure.lineHeight(font);
        page.lines = m_measure.lines(text, font, width, true);
        page.rect = QRectF(0, y, width, page.lines.size() * page.lineHeight);
        Unit unit;
        unit.top = y;
        unit.bottom = y + page.rect.height();
        unit.splittable = page.lines.size() > 1;
        y = unit.bottom;
        unit.items.append(std::move(page));
        band.units.append(std::move(unit));
    };
    for (const Overflow& overflow : overflows) {
        if (!band.units.isEmpty())
            y += ContinuedTextGap;
        Font caption = overflow.font;
        caption.bold = true;
        add(ContinuedCaptionName, overflow.label, caption);
        add(overflow.name, overflow.text, overflow.font);
    }
    band.height = y;
    return band;
}

BandRenderer::Placed BandRenderer::placeShape(const LayoutItem& item)
{
    PageItem page;
    page.name = item.name;
    page.thickness = item.thickness;
    double top = item.rect.y();
    double height = item.rect.height();
    switch (item.kind) {
    case LayoutItem::Kind::Line:
        page.kind = PageItem::Kind::Line;
        // A line may be drawn upwards, with a negative height. With y 10 and height -4 the top
        // becomes 6 and the height 4, and the line runs from 4 up to 0 within its unit.
        top = std::min(item.rect.top(), item.rect.bottom());
        height = std::abs(item.rect.height());
        page.line = QLineF(item.rect.topLeft(), item.rect.bottomRight()).translated(0, -top);
        break;
    case LayoutItem::Kind::Box:
        page.kind = PageItem::Kind::Box;
        page.fill = item.fill;
        page.rect = QRectF(item.rect.x(), 0, item.rect.width(), height);
        break;
    default:
        page.kind = PageItem::Kind::Picture;
        page.source = item.source;
        page.keepAspect = item.keepAspect;
        page.rect = QRectF(item.rect.x(), 0, item.rect.width(), height);
        break;
    }
    Unit unit;
    unit.bottom = height;
    unit.items.append(std::move(page));
    Placed placed {top, height, height, 0, item.extendToBottom, {}, item.keepTogether, {}};
    placed.units.append(std::move(unit));
    return placed;
}

BandRenderer::Placed BandRenderer::placeSubreport(const LayoutItem& item, const RecordContext& context,
                                                  Overflows overflows)
{
    const SubreportLayout& definition = *item.subreport;
    const platform::db::Rows empty;
    const auto found = m_data.subreportRows.constFind(definition.dataSet);
    // Refers to the stored rows without copying them; empty is a named local because rows may
    // refer to it until the end of the method.
    const platform::db::Rows& rows = found == m_data.subreportRows.cend() ? empty : found.value();

    // Rows in the sub-report's order, grouped by link value, computed once per rendering.
    auto index = m_linkIndexes.find(&definition);
    // The key is the address of the definition, so the layout must stay in place while the
    // renderer is used. Appending in sorted order leaves the rows of each link value sorted too.
    if (index == m_linkIndexes.end()) {
        QHash<QString, QList<qsizetype>> byLink;
        for (qsizetype row : sortedOrder(rows, definition.sort))
            byLink[definition.linkField.isEmpty() ? QString() : linkKey(rows.at(row).value(definition.subLinkField))]
                .append(row);
        index = m_linkIndexes.insert(&definition, byLink);
    }
    QList<qsizetype> selected;
    if (definition.linkField.isEmpty()) {
        // A sub-report without a link field has all its rows under the empty key. The list is
        // copied out before any band is rendered, because a nested sub-report may add to
        // m_linkIndexes.
        selected = index->value(QString());
    } else if (context.row) {
        const QString key = linkKey(context.row->value(definition.linkField));
        // Rows whose link value is null also lie under the empty key, so this check keeps a record
        // without a link value from collecting them.
        if (!key.isEmpty())
            selected = index->value(key);
    }

    // Header, rows and footer make one unit; the frame, when there is one, comes first and
    // reaches the sub-report's bottom.
    Unit table;
    UnitRows& ends = table.rows;
    // The frame has to be the first item, because its height is set through items.first() here and
    // again in splitRows(). It counts among the header items, so each part of a split sub-report
    // gets a frame.
    if (definition.frame) {
        PageItem frame;
        frame.kind = PageItem::Kind::Box;
        frame.thickness = *definition.frame;
        frame.rect = QRectF(item.rect.x(), 0, item.rect.width(), 0);
        table.items.append(std::move(frame));
        ends.framed = true;
    }
    double y = 0;
    QList<Overflow> rowOverflows;
    const auto addBand = [&](const Band& band, const RecordContext& bandContext) {
        if (!band.present)
            return;
        RenderedBand rendered = render(band, bandContext, overflows);
        rowOverflows.append(std::move(rendered.overflows));
        const Unit merged = mergedUnit(rendered, item.rect.x(), y);
        for (qsizetype index : merged.pageTokenItems)
            table.pageTokenItems.append(table.items.size() + index);
        table.items.append(merged.items);
        y = merged.bottom;
    };
    // The header is filled from the first selected row and the footer from the last. With no rows
    // selected both get no record and a count of 0.
    const platform::db::Row* first = selected.isEmpty() ? nullptr : &rows.at(selected.first());
    const platform::db::Row* last = selected.isEmpty() ? nullptr : &rows.at(selected.last());
    addBand(definition.header, {first, selected.size()});
    ends.headerItems = table.items.size();
    ends.headerHeight = y;
    for (qsizetype row : std::as_const(selected)) {
        addBand(definition.detail, {&rows.at(row), selected.size()});
        // Each entry holds the number of items up to the end of a row and that row's bottom,
        // measured from the unit's top. A header of 2 items and height 10, then rows of 4 items
        // and height 5, give {6, 15}, {10, 20}, {14, 25}.
        ends.ends.append({table.items.size(), y});
    }
    addBand(definition.footer, {last, selected.size()});
    // With no rows, header and footer together count as the header and there is nowhere to cut.
    if (ends.ends.isEmpty()) {
        ends.headerItems = table.items.size();
        ends.headerHeight = y;
    } else {
        // The footer belongs to the last row, so a cut never leaves it alone on a page. A footer
        // of 3 items and height 8 turns {14, 25} into {17, 33}.
        ends.ends.last() = {table.items.size(), y};
    }

    Placed placed {item.rect.y(), item.rect.height(), std::max(y, item.rect.height()), 0, false, {}, {}, rowOverflows};
    table.bottom = placed.height;
    if (ends.framed) {
        table.items.first().rect.setHeight(placed.height);
        // The frame reaches the sub-report's bottom: the last row takes the room below it along.
        if (!ends.ends.isEmpty())
            ends.ends.last().bottom = placed.height;
    }
    placed.units.append(std::move(table));
    return placed;
}

RenderedBand BandRenderer::render(const Band& band, const RecordContext& context, Overflows overflows)
{
    QList<Placed> placed;
    placed.reserve(band.items.size());
    // Needs a pass of its own before any item is placed, because the last member of a group can
    // still shrink the first.
    const QHash<QString, double> fitGroups = groupSizes(band, context);
    for (const LayoutItem& item : band.items) {
        if (item.kind == LayoutItem::Kind::Subreport) {
            placed.append(placeSubreport(item, context, overflows));
            continue;
        }
        if (!isVisible(item, context))
            continue;
        if (item.kind != LayoutItem::Kind::Text) {
            placed.append(placeShape(item));
            continue;
        }
        const auto group = item.fitGroup.isEmpty() ? fitGroups.cend() : fitGroups.constFind(item.fitGroup);
        placed.append(
            placeText(item, context, group == fitGroups.cend() ? std::nullopt : std::optional(*group), overflows));
    }

    // An item that grew pushes down every item that starts below its designed bottom, as far as
    // it grew, and the band with them.
    double push = 0;
    const bool grew = std::any_of(placed.cbegin(), placed.cend(),
                                  [](const Placed& p) { return p.height > p.designHeight + Epsilon; });
    if (grew) {
        QList<Placed*> byTop;
        for (Placed& p : placed)
            byTop.append(&p);
        // Going from top to bottom makes the offset of every item above final before it is used.
        // The pointers refer into placed, which must not gain or lose items from here on.
        std::stable_sort(byTop.begin(), byTop.end(), [](const Placed* a, const Placed* b) { return a->top < b->top; });
        for (qsizetype i = 0; i < byTop.size(); ++i) {
            for (qsizetype j = 0; j < i; ++j) {
                // If A (top 0, height 10) grows by 6 and B (top 10, height 5) by 3, B moves down 6
                // and an item at 20 moves 9. An item beside A, starting above A's designed bottom,
                // stays where it is.
                const Placed& above = *byTop.at(j);
                if (above.top + above.designHeight <= byTop.at(i)->top + Epsilon)
                    byTop[i]->offset = std::max(byTop.at(i)->offset, above.offset + above.height - above.designHeight);
            }
        }
        for (const Placed& p : std::as_const(placed))
            push = std::max(push, p.offset + p.height - p.designHeight);
    }

    RenderedBand result;
    QMap<QString, QList<Unit>> together;
    for (Placed& p : placed)
        result.overflows.append(std::move(p.overflows));
    result.height = band.height + push;
    // An item designed to reach below its band makes the band taller even when nothing grew.
    for (const Placed& p : std::as_const(placed))
        result.height = std::max(result.height, p.top + p.offset + p.height);

    for (Placed& p : placed) {
        const double dy = p.top + p.offset;
        for (Unit& unit : p.units) {
            if (p.extendToBottom) {
                // All the height the band gained over its design, whether by growth or by an item
                // reaching below it.
                const double extra = result.height - band.height;
                PageItem& shape = unit.items.first();
                if (shape.kind == PageItem::Kind::Line) {
                    // The lower end follows the band's bottom.
                    if (shape.line.y1() > shape.line.y2())
                        shape.line.setP1({shape.line.x1(), shape.line.y1() + extra});
                    else
                        shape.line.setP2({shape.line.x2(), shape.line.y2() + extra});
                } else {
                    shape.rect.setHeight(shape.rect.height() + extra);
                }
                unit.bottom += extra;
            }
            for (PageItem& item : unit.items)
                translate(item, 0, dy);
            // The row ends of a sub-report are measured from the unit's top, so they stay valid
            // when the unit moves.
            unit.top += dy;
            unit.bottom += dy;
            if (p.keepTogether.isEmpty())
                result.units.append(std::move(unit));
            else
                together[p.keepTogether].append(std::move(unit));
        }
    }
    // A kept-together group takes the top of its highest member, so it is added after the loose
    // units and the sort below puts it in its place.
    for (QList<Unit>& units : together)
        result.units.append(joined(std::move(units)));
    std::stable_sort(result.units.begin(), result.units.end(),
                     [](const Unit& a, const Unit& b) { return a.top < b.top; });
    return result;
}

std::optional<std::pair<Unit, Unit>> BandRenderer::split(const Unit& unit, double height)
{
    if (unit.rows.ends.size() > 1) {
        // As many rows as fit below the header, and at least one left for the next page.
        qsizetype fitting = 0;
        // With row bottoms at 15, 20 and 33, a height of 22 takes two rows, and so does a height
        // of 100, because the last row is held back. A height of 12 takes none, and the unit is
        // not split.
        while (fitting < unit.rows.ends.size() - 1 && unit.rows.ends.at(fitting).bottom <= height + Epsilon)
            ++fitting;
        if (fitting == 0)
            return std::nullopt;
        return splitRows(unit, fitting);
    }
    if (unit.splittable && height + Epsilon >= unit.items.first().lineHeight)
        return splitText(unit, height);
    return std::nullopt;
}

std::pair<Unit, Unit> BandRenderer::splitText(const Unit& unit, double height)
{
    // Both parts start as full copies, so each keeps the page-token index of its single text item.
    Unit head = unit;
    Unit tail = unit;
    PageItem& headText = head.items.first();
    PageItem& tailText = tail.items.first();
    // The upper limit needs at least two lines, which splittable ensures. A height of 22 with
    // lines of 5 keeps four lines, or three when the text has only four.
    const auto fitting = std::clamp<qsizetype>(qsizetype(std::floor(height / headText.lineHeight + Epsilon)), 1,
                                               headText.lines.size() - 1);
    headText.lines.resize(fitting);
    headText.rect.setHeight(fitting * headText.lineHeight);
    head.bottom = head.top + headText.rect.height();
    head.splittable = false;

    tailText.lines.remove(0, fitting);
    tailText.rect.moveTop(head.bottom);
    // The second part reaches down to the old bottom, so any room left below the last line stays
    // with it.
    tailText.rect.setHeight(unit.bottom - head.bottom);
    tail.top = head.bottom;
    tail.splittable = tailText.lines.size() > 1;
    return {head, tail};
}

std::pair<Unit, Unit> BandRenderer::splitRows(const Unit& unit, qsizetype rows)
{
    const UnitRows& whole = unit.rows;
    // rows must be at least 1 and less than the number of rows, as split() ensures, so that both
    // parts have one. The rows of the example above, cut after two in a unit at 100, give a head
    // from 100 to 120 and a rest from 110 to 133.
    const UnitRows::End cut = whole.ends.at(rows - 1);

    Unit head;
    head.top = unit.top;
    head.bottom = unit.top + cut.bottom;
    head.items = unit.items.first(cut.item);
    head.rows = whole;
    head.rows.ends.resize(rows);
    for (qsizetype index : unit.pageTokenItems) {
        if (index < cut.item)
            head.pageTokenItems.append(index);
    }

    // The rest starts with the header again, just above its first row, so that whatever follows
    // the sub-report keeps its distance from the last row.
    Unit tail;
    tail.top = head.bottom - whole.headerHeight;
    tail.bottom = unit.bottom;
    // Only the repeated header moves, by 10 in that example. The remaining rows keep their
    // positions, because the top of the rest was chosen to put the header right above them.
    for (qsizetype index = 0; index < whole.headerItems; ++index) {
        PageItem item = unit.items.at(index);
        translate(item, 0, tail.top - unit.top);
        tail.items.append(std::move(item));
    }
    // The items of the rows that stay behind, 10 - 2 = 8 in the example. Indexes past the cut drop
    // by this number, while header indexes stay the same in both parts.
    const qsizetype moved = cut.item - whole.headerItems;
    tail.items.append(unit.items.sliced(cut.item));
    for (qsizetype index : unit.pageTokenItems) {
        if (index < whole.headerItems)
            tail.pageTokenItems.append(index);
        else if (index >= cut.item)
            tail.pageTokenItems.append(index - moved);
    }
    tail.rows = whole;
    tail.rows.ends = whole.ends.sliced(rows);
    for (UnitRows::End& end : tail.rows.ends) {
        // The last end {17, 33} becomes {9, 23}: 2 header items and 7 others, and 33 less the 10
        // by which the top moved. The rest is then a valid unit that split() can cut again on the
        // next page.
        end.item -= moved;
        end.bottom -= tail.top - unit.top;
    }

    if (whole.framed) {
        // Both parts hold a copy of the frame as their first item, still with its full height, so
        // each is fitted to the bottom of its own part.
        head.items.first().rect.setBottom(head.bottom);
        tail.items.first().rect.setBottom(tail.bottom);
    }
    return {head, tail};
}

} // namespace platform::report
