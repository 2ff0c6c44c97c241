#pragma once

#include "formatters.h"
#include "layout.h"
#include "pagemodel.h"
#include "platform/db/row.h"
#include "textmeasure.h"

#include <QDate>
#include <QHash>

#include <optional>

namespace platform::report {

// The rows of a sub-report, held in one unit so that they can continue on the next page under
// their frame and header again.
struct UnitRows
{
    // Where a row ends: the items before `item` (after the previous row's) are its own, and its
    // bottom lies `bottom` below the unit's top.
    struct End
    {
        qsizetype item = 0;
        double bottom = 0;
    };

    bool framed = false; // the unit's first item is the frame, drawn round the rows of each page
    qsizetype headerItems = 0; // the frame and header items, repeated above continued rows
    double headerHeight = 0; // from the unit's top to its first row
    QList<End> ends; // the last row carries the footer with it
};

} // namespace platform::report

Q_DECLARE_TYPEINFO(platform::report::UnitRows::End, Q_PRIMITIVE_TYPE);

namespace platform::report {

// A piece of a rendered band that goes onto one page whole, in millimetres from the band's
// top-left corner: one object, a sub-report, or the objects kept together. A text that can grow
// may instead be split between its lines, a sub-report between its rows.
struct Unit
{
    double top = 0;
    double bottom = 0;
    QList<PageItem> items;
    // Items whose texts still hold {page} or {pages}, resolved once every page is known.
    QList<qsizetype> pageTokenItems;
    bool splittable = false; // a text of several lines
    UnitRows rows; // a sub-report: its rows, when it has any
};

} // namespace platform::report

Q_DECLARE_TYPEINFO(platform::report::Unit, Q_RELOCATABLE_TYPE);

namespace platform::report {

// What a text that cannot grow still did not hold at the smallest size: the rest of it, printed on
// a continuation sheet under its box's caption.
struct Overflow
{
    QString name; // the box's
    QString label; // what the sheet calls the box
    QString text; // what follows the box's last line
    Font font; // the box's design font
};

struct RenderedBand
{
    double height = 0;
    QList<Unit> units; // in order of their tops
    QList<Overflow> overflows; // in the order of the band's items
};

// The record a band prints: none for a blank form or an empty report, and the number of rows of
// its scope for {count}.
struct RecordContext
{
    const platform::db::Row* row = nullptr;
    qsizetype count = 0;
};

// Where the rows of the report come from while it renders.
struct RenderData
{
    const FormatterRegistry* formatters = nullptr;
    QHash<QString, platform::db::Rows> subreportRows;
    QDate printDate;
    // The painter's shaper, when each page is drawn as soon as it is laid out (textmeasure.h).
    TextShaper* shaper = nullptr;
};

// Where what a box cannot hold even at 5 points goes: to a continuation sheet (the overflows of
// the rendered band), or, in a band that prints on every page (page header and footer, the
// continuation heading, a repeated group heading), on lines below the box, never lost.
enum class Overflows { OnSheet, BelowBox };

// Lays out one band for one record: resolves texts, hides items, grows texts and sub-reports and
// pushes down what lies below them.
class BandRenderer
{
public:
    explicit BandRenderer(const RenderData& data);

    RenderedBand render(const Band& band, const RecordContext& context, Overflows overflows = Overflows::OnSheet);
    // Whether texts are measured with the painter's shaper (RenderData::shaper), when there is one:
    // off while pages are only counted.
    void shapeForPainter(bool on) { m_measure.useShaper(on); }

    // Splits a unit that does not fit in height: a text after as many lines as fit, a sub-report
    // after as many rows as fit, its frame and header repeated above the rest. Nothing when the
    // unit cannot be split there (not even one line, or the header and one row, fit). The second
    // unit ends where the whole one did.
    static std::optional<std::pair<Unit, Unit>> split(const Unit& unit, double height);

    // A continuation sheet's body: each text that did not fit its box, under a caption naming the
    // box, wrapped across width at the box's design size; each text may be split between its lines.
    RenderedBand continuation(const QList<Overflow>& overflows, double width);

private:
    struct Placed
    {
        double top = 0;
        double designHeight = 0;
        double height = 0;
        double offset = 0;
        bool extendToBottom = false;
        QList<Unit> units; // relative to the item's design top
        QString keepTogether;
        QList<Overflow> overflows;
    };

    bool isVisible(const LayoutItem& item, const RecordContext& context) const;
    QString textOf(const LayoutItem& item, const RecordContext& context, bool& pageTokens) const;
    // groupSize: the size the item's fit group prints at, when it has one.
    Placed placeText(const LayoutItem& item, const RecordContext& context, std::optional<double> groupSize,
                     Overflows overflows);
    Placed placeSubreport(const LayoutItem& item, const RecordContext& context, Overflows overflows);
    static Placed placeShape(const LayoutItem& item);
    static std::pair<Unit, Unit> splitText(const Unit& unit, double height);
    static std::pair<Unit, Unit> splitRows(const Unit& unit, qsizetype rows);
    // The size of a text in a box that cannot grow: its design size when it fits, else the first
    // smaller step that fits, down to a floor.
    double fittingSize(const QString& text, const LayoutItem& item);
    // The fitting size of every fit group of the band's visible texts, the smallest of its members'.
    QHash<QString, double> groupSizes(const Band& band, const RecordContext& context);
    // The text's lines at size; one still too long at the floor wraps and goes on shrinking until
    // every line fits the box. What the box cannot hold even at the smallest size is left out of
    // its lines and returned, or kept on lines below the box (Overflows::BelowBox).
    std::optional<Overflow> fitInBox(PageItem& page, const QString& text, const LayoutItem& item, double size,
                                     Overflows overflows);
    bool fits(const QList<TextLine>& lines, const Font& font, const LayoutItem& item);
    double floorSize(const LayoutItem& item) const;

    const RenderData& m_data;
    TextMeasure m_measure;
    QHash<const SubreportLayout*, QHash<QString, QList<qsizetype>>> m_linkIndexes;
};

// Appends suffix to the last text of a rendered band (a group heading on a continuation page).
void appendToLastText(RenderedBand& band, const QString& suffix);

// Plain text of a value without a format: Null as empty text, dates as dd/MM/yyyy.
QString defaultText(const QVariant& value);
// Key under which link values meet: numbers compare by value whatever their type; Null has none.
QString linkKey(const QVariant& value);
void translate(PageItem& item, double dx, double dy);

} // namespace platform::report
