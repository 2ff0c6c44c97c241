/*
 * Draws a metafile's records onto an image with QPainter while counting what they cost.
 * drawMetafile() makes the image and hands it to the player for its kind; drawing calls then build
 * a path in logical units, which draw() charges, adds to the open path or cuts to the picture's
 * surroundings and paints. Current pen, brush, font, position and mapping sit in m_state, which
 * save() and restore() stack. The painter's transform has to match m_state, so mapping changes go
 * through changeMapping(). Once the budget is spent, drawing calls give up and played() reports
 * it.
 */
#include "platform/rtf/metafilepainter.h"

#include "platform/rtf/metafile.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QtMath>

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform::rtf::detail {

namespace {

// Object numbers run from 0 to 65535; createObject() passes over others, which bounds the table
// whatever numbers the records name.
constexpr int MaxObjects = 65536;

// Logical units of the metric and English mapping modes in a millimetre (MM_LOMETRIC 2…MM_TWIPS 6).
double unitsPerMillimetre(int mapMode)
{
    // Mode 2 reads the first entry, 10 units, and mode 4 the third, 100 / 25.4 or about 3.94. The
    // 0 for other modes sends pageTransform() to its next branch.
    constexpr double Units[] = {10, 100, 100 / 25.4, 1000 / 25.4, 1440 / 25.4};
    return mapMode >= 2 && mapMode <= 6 ? Units[mapMode - 2] : 0;
}

double safeRatio(double numerator, double denominator)
{
    // The scale of 1 for a zero denominator keeps infinities out of the matrices built below.
    return denominator == 0 ? 1 : numerator / denominator;
}

} // namespace

float RecordBytes::f32(qsizetype at) const
{
    // The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0, not 1065353216.
    return std::bit_cast<float>(u32(at));
}

QColor colorRef(quint32 value)
{
    // Red is in the lowest byte, so 0x00FF8000 gives red 0, green 128 and blue 255. The top byte
    // is ignored.
    return QColor(int(value & 0xff), int(value >> 8 & 0xff), int(value >> 16 & 0xff));
}

MetafileFont logicalFont(const RecordBytes& r, qsizetype at, qsizetype numberSize)
{
    // Two layouts share this reader: numbers of 4 bytes go with a UTF-16 face name, numbers of 2
    // bytes with a name of single bytes.
    const auto number = [&](int i) {
        return numberSize == 4 ? r.i32(at + 4 * i) : r.i16(at + 2 * i);
    };
    // Five numbers come before the byte fields: with 4-byte numbers these start 20 bytes in and
    // the name 28, with 2-byte numbers 10 and 18. The name takes at most 32 characters in both
    // layouts and no more than the record has left.
    const qsizetype flags = at + 5 * numberSize;
    const bool wide = numberSize == 4;
    const QByteArrayView face = r.sliced(flags + 8, std::clamp<qsizetype>(r.size() - flags - 8, 0, wide ? 64 : 32));
    QString family = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(face.data()), face.size() / 2)
                          : QString::fromLatin1(face);
    // The name's field has a fixed size, so whatever follows the first zero character is not part
    // of it.
    if (const qsizetype end = family.indexOf(QChar(0)); end >= 0)
        family.truncate(end);
    return MetafileFont {.height = number(0),
                         .escapement = number(2),
                         .weight = number(4),
                         .italic = r.u8(flags) != 0,
                         .underline = r.u8(flags + 1) != 0,
                         .strikeOut = r.u8(flags + 2) != 0,
                         .charset = r.u8(flags + 3),
                         .family = family};
}

MetafileCost::MetafileCost(const MetafileBudget& budget)
    : m_budget(budget)
{ }

bool MetafileCost::record()
{
    // The count may reach the budget exactly; the record after that spends it. The clock is read
    // for every record, also for those that draw nothing.
    if (++m_records > m_budget.records)
        m_spent = true;
    return withinTime();
}

bool MetafileCost::charge(qsizetype points, qsizetype crossings)
{
    // Reading the clock costs little against what a charge stands for, but some items cost less.
    constexpr int ChargesBetweenClocks = 8;
    // The cost is added before the comparison, so the charge that goes over the budget is itself
    // refused, and its caller must not draw. The methods here set m_spent and do not clear it, so
    // later charges fail too.
    m_points += points;
    m_crossings += crossings;
    if (m_points > m_budget.points || m_crossings > m_budget.crossings)
        m_spent = true;
    if (++m_uncheckedCharges >= ChargesBetweenClocks)
        withinTime();
    return !m_spent;
}

bool MetafileCost::withinTime()
{
    // Any reading of the clock starts the count of unchecked charges again, whether it came from a
    // record, a band of rows or a charge.
    m_uncheckedCharges = 0;
    if (m_clock.elapsed() >= m_budget.time)
        m_spent = true;
    return !m_spent;
}

MetafilePainter::MetafilePainter(QImage& image, Mapping mapping, const MetafileBudget& budget)
    : m_painter(&image)
    , m_size(image.size())
    , m_mapping(mapping)
    , m_deviceFrame(QPointF(0, 0), QSizeF(image.size()))
    , m_cost(budget)
{
    // Painter hints come first and the mapping last: applyTransform() needs the extents below,
    // which make one logical unit one pixel until a record says otherwise.
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_state.windowExtent = QSizeF(image.size());
    m_state.viewportExtent = QSizeF(image.size());
    applyTransform();
}

std::optional<PathCost> MetafilePainter::spendOn(const QPainterPath& path, const QTransform& transform)
{
    if (m_cost.spent())
        return std::nullopt;
    // The points left are passed along as pathCost()'s limit. At least one point is charged, so
    // that a long run of paths that cost nothing still uses up the budget.
    const PathCost cost = pathCost(path, transform, guard(), m_cost.pointsLeft());
    if (!m_cost.charge(std::max<qsizetype>(cost.points, 1), cost.crossings))
        return std::nullopt;
    return cost;
}

MetafilePainter::Played MetafilePainter::played() const
{
    // The budget comes before m_understood, because a drawing stopped half way has often set that
    // flag already.
    if (m_cost.spent())
        return Played::OverBudget;
    return m_understood ? Played::Drawn : Played::NotUnderstood;
}

template<typename Change> void MetafilePainter::changeMapping(Change change)
{
    // The setters change members inside the callback, and applyTransform() then judges the result
    // as a whole. On refusal only the members need putting back, since the painter still has its
    // earlier transform.
    const State kept = m_state;
    const QRectF keptFrame = m_deviceFrame;
    const QSizeF keptPixels = m_pixelsPerMillimetre;
    change();
    if (!applyTransform()) {
        m_state = kept;
        m_deviceFrame = keptFrame;
        m_pixelsPerMillimetre = keptPixels;
    }
}

void MetafilePainter::setDeviceFrame(const QRectF& frame, QSizeF pixelsPerMillimetre)
{
    // The frame and the density are judged separately: a frame without width or height leaves the
    // old one in place but does not stop a good density from being taken. A negative width is let
    // through and mirrors the picture.
    changeMapping([&] {
        if (frame.width() != 0 && frame.height() != 0)
            m_deviceFrame = frame;
        if (pixelsPerMillimetre.width() > 0 && pixelsPerMillimetre.height() > 0)
            m_pixelsPerMillimetre = pixelsPerMillimetre;
    });
}

void MetafilePainter::setMapMode(int mode)
{
    changeMapping([&] { m_state.mapMode = mode; });
}

void MetafilePainter::setWindowOrigin(QPointF origin)
{
    changeMapping([&] { m_state.windowOrigin = origin; });
}

void MetafilePainter::setWindowExtent(QSizeF extent)
{
    // Without this test a zero extent would reach safeRatio() and count as a scale of 1, instead
    // of leaving the earlier extent in force.
    if (extent.width() == 0 || extent.height() == 0)
        return;
    changeMapping([&] { m_state.windowExtent = extent; });
}

void MetafilePainter::setViewportOrigin(QPointF origin)
{
    changeMapping([&] { m_state.viewportOrigin = origin; });
}

void MetafilePainter::setViewportExtent(QSizeF extent)
{
    if (extent.width() == 0 || extent.height() == 0)
        return;
    changeMapping([&] { m_state.viewportExtent = extent; });
}

void MetafilePainter::scaleWindowExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator)
{
    // Width and height are scaled together or not at all: one zero denominator drops both. With
    // 300 by 200 and the fractions 1/3 and 1/2 the extent becomes 100 by 100.
    if (xDenominator != 0 && yDenominator != 0)
        setWindowExtent(QSizeF(m_state.windowExtent.width() * xNumerator / xDenominator,
                               m_state.windowExtent.height() * yNumerator / yDenominator));
}

void MetafilePainter::scaleViewportExtent(double xNumerator, double xDenominator, double yNumerator,
                                          double yDenominator)
{
    if (xDenominator != 0 && yDenominator != 0)
        setViewportExtent(QSizeF(m_state.viewportExtent.width() * xNumerator / xDenominator,
                                 m_state.viewportExtent.height() * yNumerator / yDenominator));
}

void MetafilePainter::setWorldTransform(const QTransform& transform)
{
    // A world transform is checked by itself before it is combined with the page's, so
    // changeMapping() is left to catch what goes wrong in the product.
    if (!isFinite(transform) || !transform.isInvertible())
        return;
    changeMapping([&] { m_state.world = transform; });
}

// MWT_IDENTITY 1, MWT_LEFTMULTIPLY 2, MWT_RIGHTMULTIPLY 3, MWT_SET 4. A transform of numbers that
// are not finite, or that leaves none, is refused.
void MetafilePainter::modifyWorldTransform(const QTransform& transform, int mode)
{
    // Mode 1 ignores the transform passed in, so it works even when that one is unusable. For
    // modes 2 and 3 the order matters, as Qt applies the left factor first. Other modes change
    // nothing.
    if (mode == 1)
        changeMapping([&] { m_state.world = QTransform(); });
    else if (mode == 4)
        setWorldTransform(transform);
    else if ((mode == 2 || mode == 3) && isFinite(transform) && transform.isInvertible())
        changeMapping([&] { m_state.world = mode == 2 ? transform * m_state.world : m_state.world * transform; });
}

// Logical units onto the image: a WMF's window fills the picture; an EMF's units reach its reference
// device as its mapping mode says, and the device's frame fills the picture.
QTransform MetafilePainter::pageTransform() const
{
    // With a window, the origin is first moved to zero and the extent then stretched over the
    // picture: origin 10 and extent 100 on a picture 400 wide put x = 35 at pixel 100.
    const State& s = m_state;
    if (m_mapping == Mapping::WindowIsPicture) {
        return QTransform::fromTranslate(-s.windowOrigin.x(), -s.windowOrigin.y())
            * QTransform::fromScale(safeRatio(m_size.width(), s.windowExtent.width()),
                                    safeRatio(m_size.height(), s.windowExtent.height()));
    }
    // A mode that neither branch below handles, such as 1, keeps the scale at 1: one logical unit
    // is one device pixel.
    double scaleX = 1;
    double scaleY = 1;
    if (const double units = unitsPerMillimetre(s.mapMode); units > 0) {
        scaleX = m_pixelsPerMillimetre.width() / units;
        scaleY = -m_pixelsPerMillimetre.height() / units;
    } else if (s.mapMode == 7 || s.mapMode == 8) {
        scaleX = safeRatio(s.viewportExtent.width(), s.windowExtent.width());
        scaleY = safeRatio(s.viewportExtent.height(), s.windowExtent.height());
        if (s.mapMode == 7) { // isotropic: the same scale both ways, the smaller
            // The sign is put back after the comparison, so an axis that was mirrored stays so: 3
            // and -2 become 2 and -2.
            const double scale = std::min(std::abs(scaleX), std::abs(scaleY));
            scaleX = std::copysign(scale, scaleX);
            scaleY = std::copysign(scale, scaleY);
        }
    }
    // The window's origin is taken away before scaling and the viewport's added after it, because
    // the first is in logical units and the second in device pixels.
    const QTransform page = QTransform::fromTranslate(-s.windowOrigin.x(), -s.windowOrigin.y())
        * QTransform::fromScale(scaleX, scaleY) * QTransform::fromTranslate(s.viewportOrigin.x(), s.viewportOrigin.y());
    return page * deviceTransform();
}

// An EMF's reference device's pixels onto the picture (a WMF has no device of its own).
QTransform MetafilePainter::deviceTransform() const
{
    if (m_mapping == Mapping::WindowIsPicture)
        return {};
    // A frame from 100 to 300 on a picture 400 wide has a scale of 2, so device x = 150 lands on
    // pixel 100.
    return QTransform::fromTranslate(-m_deviceFrame.left(), -m_deviceFrame.top())
        * QTransform::fromScale(safeRatio(m_size.width(), m_deviceFrame.width()),
                                safeRatio(m_size.height(), m_deviceFrame.height()));
}

bool MetafilePainter::applyTransform()
{
    // The painter is touched only when the matrix passes, which is what lets callers undo a
    // refused change by restoring their members. nearPicture() relies on the same test when it
    // inverts the painter's transform.
    const QTransform transform = m_state.world * pageTransform();
    if (!isFinite(transform) || !transform.isInvertible() || !std::isfinite(transform.determinant()))
        return false;
    m_painter.setTransform(transform);
    return true;
}

QRectF MetafilePainter::guard() const
{
    // The room on each side is the longer side plus 64 pixels: a picture of 100 by 50 gets 164, so
    // the guard runs from -164 to 264 across. That holds half of the widest line pen() allows, and
    // cut edges stay out of sight.
    constexpr double Margin = 64;
    const double room = Margin + std::max(m_size.width(), m_size.height());
    return QRectF(QPointF(0, 0), QSizeF(m_size)).adjusted(-room, -room, room, room);
}

void MetafilePainter::save()
{
    // The stack stops growing at 1024 states, which bounds the memory a run of saves can take.
    if (m_saved.size() < 1024)
        m_saved.push_back(m_state);
}

void MetafilePainter::restore(int which)
{
    // A negative number counts back from the latest state, a positive one counts from 1 at the
    // oldest. With three saved, -1 and 3 both pick the last, -2 and 2 the middle one, and -9 stops
    // at the oldest. Zero, or an empty stack, leaves everything as it is.
    std::size_t keep = m_saved.size();
    if (which < 0)
        keep = std::size_t(std::max<qint64>(0, qint64(m_saved.size()) + which));
    else if (which > 0)
        keep = std::min(m_saved.size(), std::size_t(which - 1));
    if (keep >= m_saved.size())
        return;
    // The chosen state and those saved after it leave the stack even when its mapping is refused;
    // in that case the present state stays whole. The clip is applied last, after the transform
    // has been settled.
    const State kept = m_state;
    m_state = m_saved[keep];
    m_saved.resize(keep);
    if (!applyTransform())
        m_state = kept;
    applyClip();
}

int MetafilePainter::firstFreeObject() const
{
    // The map yields its numbers in rising order, so the first one that differs from the count
    // marks a gap. With 0, 1, 2 and 5 held the answer is 3; an empty table gives 0.
    int index = 0;
    for (const auto& [number, object] : m_objects) {
        if (number != index)
            break;
        ++index;
    }
    return index;
}

void MetafilePainter::createObject(int index, Object object)
{
    if (index >= 0 && index < MaxObjects)
        m_objects[index] = std::move(object);
}

template<typename Kind> const Kind* MetafilePainter::objectOf(int index) const
{
    // Null stands for both an unused number and an object of another kind. The pointer leads into
    // the table, so it must not be kept once that entry is replaced or removed.
    const auto found = m_objects.find(index);
    return found == m_objects.end() ? nullptr : std::get_if<Kind>(&found->second);
}

void MetafilePainter::selectClipRegion(int index)
{
    // A number that holds no region lifts the clip instead of being passed over.
    if (const auto* region = objectOf<QPainterPath>(index))
        clipRegion(*region, 5, false);
    else
        resetClip();
}

void MetafilePainter::fillRegionObject(int index, std::optional<int> brushObject)
{
    if (const auto* region = objectOf<QPainterPath>(index))
        fillRegion(*region, brushObject);
}

void MetafilePainter::selectObject(int index)
{
    // The object is copied into the state, so deleting or replacing it in the table afterwards
    // does not change what is selected. Regions are left out here; selectClipRegion() handles
    // them.
    if (const auto* pen = objectOf<MetafilePen>(index))
        m_state.pen = *pen;
    else if (const auto* brush = objectOf<MetafileBrush>(index))
        m_state.brush = *brush;
    else if (const auto* font = objectOf<MetafileFont>(index))
        m_state.font = *font;
}

// Stock objects an EMF selects by number (with the high bit set): WHITE_BRUSH, LTGRAY_BRUSH,
// GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH 0 to 4, NULL_BRUSH 5, WHITE_PEN 6, BLACK_PEN 7, NULL_PEN 8.
void MetafilePainter::selectStockObject(int stock)
{
    // Number 2, for example, gives a solid brush with all three colours at 128. Pens get width 0,
    // which pen() makes one pixel wide at any scale. Numbers outside 0 to 8 leave the selection
    // alone.
    constexpr int Greys[] = {255, 192, 128, 64, 0};
    if (stock >= 0 && stock <= 4)
        m_state.brush = MetafileBrush {0, QColor(Greys[stock], Greys[stock], Greys[stock]), 0, {}, false};
    else if (stock == 5)
        m_state.brush = MetafileBrush {NullBrushStyle, Qt::white, 0, {}, false};
    else if (stock >= 6 && stock <= 8)
        m_state.pen = MetafilePen {stock == 8 ? NullPenStyle : 0, 0, stock == 6 ? Qt::white : Qt::black};
}

QPen MetafilePainter::pen() const
{
    const MetafilePen& pen = m_state.pen;
    static constexpr Qt::PenStyle Styles[]
        = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
    // The style number packs several choices: the lowest four bits pick the dashes, the third
    // hexadecimal digit the cap and the fourth the join. 0x2201 is a dashed line with flat caps
    // and mitred joins.
    const int style = pen.style & 0x0f;
    // No wider than twice the picture (it covers all of it then), which the guard leaves room for.
    const QTransform transform = m_painter.transform();
    // The root of the determinant is the average number of pixels to a logical unit. At 0.5 pixels
    // a unit, a picture 100 wide limits the pen to 2 * 100 / 0.5 = 400 units, or 200 pixels.
    const double unit = std::sqrt(std::abs(transform.determinant()));
    const double widest = unit > 0 ? 2.0 * std::max(m_size.width(), m_size.height()) / unit : 0;
    QPen result(pen.color, pen.width > 0 ? std::min(pen.width, widest) : 0, style < 7 ? Styles[style] : Qt::SolidLine);
    // A cosmetic pen keeps its width in pixels under the transform; without this a pen of no width
    // would not stay a hairline when the mapping enlarges.
    result.setCosmetic(pen.width <= 0);
    const int cap = pen.style & 0x0f00;
    result.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    const int join = pen.style & 0xf000;
    result.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
    return result;
}

void MetafilePainter::draw(const QPainterPath& path, bool fill, bool stroke)
{
    // The charge comes before the test for an open path, so figures gathered into a path are paid
    // for as well. There the fill and stroke flags are ignored: drawPath() decides them for the
    // whole path.
    const std::optional<PathCost> cost = spendOn(path, m_painter.transform());
    if (!cost)
        return;
    if (m_inPath) {
        m_path.addPath(path);
        return;
    }
    // A figure whose edges cross the picture's rows many times over is drawn a band of rows at a
    // time, the clock read before each: Qt's painter, once handed a path, draws it to its end.
    constexpr qsizetype CrossingsABand = 8'000'000;
    // 20 million crossings make 2 + 1 = 3 bands. Rounding the height up then gives a picture of
    // 100 rows bands of 34, 34 and 32, so no row is left out.
    const int bands = int(std::min<qsizetype>(cost->crossings / CrossingsABand + 1, 32));
    const int band = (m_size.height() + bands - 1) / bands;
    // Fill and outline are cut separately, since an outline must not gain a line along the cut
    // while a fill has to stay closed. Brushes and smoothing are settled once, before the loop, so
    // that all bands look alike.
    const std::optional<QPainterPath> filled = fill ? nearPicture(path, false) : std::nullopt;
    const std::optional<QPainterPath> outline = stroke ? nearPicture(path, true) : std::nullopt;
    const QBrush background = filled ? brush(true) : QBrush();
    const QBrush shown = filled ? brush() : QBrush();
    const bool smoothFill = filled && smooth(*filled);
    const bool smoothOutline = outline && smooth(*outline);
    for (int top = 0; top < m_size.height() && m_cost.withinTime(); top += band) {
        // Saving and restoring around each band undoes its row clip and its smoothing hint before
        // the next.
        m_painter.save();
        if (band < m_size.height())
            clipToRows(top, band);
        if (filled) {
            m_painter.setRenderHint(QPainter::Antialiasing, smoothFill);
            // The background goes under the brush proper, so it has to be filled first.
            if (background.style() != Qt::NoBrush)
                m_painter.fillPath(*filled, background);
            m_painter.fillPath(*filled, shown);
        }
        if (outline) {
            m_painter.setRenderHint(QPainter::Antialiasing, smoothOutline);
            m_painter.strokePath(*outline, pen());
        }
        m_painter.restore();
    }
    // This is set even when the clock ended the loop early; played() still reports the spent
    // budget then.
    m_understood = true;
}

void MetafilePainter::clipToRows(int top, int rows)
{
    // The rows are in image pixels, so the transform is set aside while the clip is made. A clip
    // the metafile has set is narrowed, not replaced, and draw() gets it back with the painter's
    // restore().
    const QTransform transform = m_painter.transform();
    m_painter.resetTransform();
    m_painter.setClipRect(QRect(0, top, m_size.width(), rows), m_state.clip ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter.setTransform(transform);
}

// Qt smooths the edges of what it fills at a cost that grows with the square of the lines crossing
// each row of pixels: fifty lines across a picture of 2,000 pixels take seconds. Lines that long
// are drawn unsmoothed, in milliseconds.
bool MetafilePainter::smooth(const QPainterPath& path) const
{
    // The length is measured in pixels, after mapping. A picture of 100 by 50 smooths paths up to
    // 8 * 150 = 1200 pixels long.
    const double longest = 8.0 * (m_size.width() + m_size.height());
    return m_painter.transform().map(path).length() <= longest;
}

// The path as it is when it lies near the picture; otherwise only its part near the picture, cut
// in the picture's pixels and brought back to logical units. Nothing when its numbers are not finite
// where they reach the picture.
std::optional<QPainterPath> MetafilePainter::nearPicture(const QPainterPath& path, bool outline) const
{
    const QTransform transform = m_painter.transform();
    // The rectangle of the control points encloses the curves and is quicker to find than their
    // exact bounds; at worst a path is cut that did not need it.
    const QRectF bounds = transform.mapRect(path.controlPointRect());
    if (!isFinite(bounds))
        return std::nullopt;
    QPainterPath near = path;
    if (!guard().contains(bounds)) {
        // Cutting happens in pixels, where the guard is defined, and the inverse brings the result
        // back because the painter maps it again when drawing.
        const QPainterPath pixels = transform.map(path);
        near = transform.inverted().map(outline ? outlineInside(pixels, guard()) : fillInside(pixels, guard()));
    }
    // The rule is set at the end so that it applies to the untouched path and to the cut one
    // alike.
    near.setFillRule(m_state.fillRule);
    return near;
}

void MetafilePainter::fillArea(const QRectF& rect, const QBrush& brush)
{
    // This paints with the brush it is given, without an outline, and does not look at the open
    // path or the selected brush; text() and gradient() turn away an open path before they get
    // here.
    QPainterPath path;
    path.addRect(rect.normalized());
    if (!spendOn(path, m_painter.transform()))
        return;
    if (const std::optional<QPainterPath> near = nearPicture(path, false))
        m_painter.fillPath(*near, brush);
}

void MetafilePainter::moveTo(QPointF point)
{
    // The position is recorded inside a path too, since a later lineTo() may have to start from
    // it.
    m_state.position = point;
    if (m_inPath)
        m_path.moveTo(point);
}

void MetafilePainter::lineTo(QPointF point)
{
    if (m_inPath) {
        if (!spend(1))
            return;
        // A path with nothing in it yet has to be started at the current position; Qt would
        // otherwise begin the line at the origin.
        if (m_path.elementCount() == 0)
            m_path.moveTo(m_state.position);
        m_path.lineTo(point);
    } else {
        // Outside a path each line is a figure of its own and is drawn at once.
        QPainterPath line(m_state.position);
        line.lineTo(point);
        draw(line, false, true);
    }
    m_state.position = point;
}

void MetafilePainter::polyline(const QPolygonF& points)
{
    // One point makes no line. The current position is neither used nor moved here, unlike in
    // polylineTo().
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(points);
    draw(path, false, true);
}

void MetafilePainter::polylineTo(const QPolygonF& points)
{
    // The points are charged together up front, so a long list is refused before its first line.
    // Each one then goes through lineTo(), which handles the open path and moves the position.
    if (!spend(points.size()))
        return;
    for (const QPointF& point : points)
        lineTo(point);
}

void MetafilePainter::polyBezier(const QPolygonF& points, bool fromCurrent)
{
    if (!spend(points.size()))
        return;
    QPainterPath path;
    qsizetype at = 0;
    // Drawing from the current position, all points belong to curves; otherwise the first one is
    // the start.
    if (fromCurrent) {
        path.moveTo(m_state.position);
    } else {
        if (points.isEmpty())
            return;
        path.moveTo(points.front());
        at = 1;
    }
    // Each curve takes two control points and an end point. Without the current position, 7 points
    // make two curves, and an eighth is left over and ignored.
    for (; at + 2 < points.size(); at += 3)
        path.cubicTo(points[at], points[at + 1], points[at + 2]);
    // A single element is just the starting move, so there is no curve to draw and the position
    // stays.
    if (path.elementCount() > 1) {
        if (fromCurrent)
            m_state.position = path.currentPosition();
        // The curve is connected to the open figure, so that closing or filling it later treats
        // both as one outline. Curves with a start of their own go through draw(), which adds them
        // as a separate figure.
        if (m_inPath && fromCurrent) {
            if (m_path.elementCount() == 0)
                m_path.moveTo(path.elementAt(0));
            m_path.connectPath(path);
        } else {
            draw(path, false, true);
        }
    }
}

void MetafilePainter::polygon(const QPolygonF& points)
{
    if (points.size() >= 2)
        polyPolygon({points});
}

void MetafilePainter::polyPolygon(const std::vector<QPolygonF>& polygons)
{
    // All the polygons go into one path, so the fill rule decides what happens where they overlap,
    // such as a hole inside an outer ring. Drawn one by one, the hole would be filled.
    QPainterPath path;
    for (const QPolygonF& points : polygons) {
        path.addPolygon(points);
        path.closeSubpath();
    }
    if (!path.isEmpty())
        draw(path, true, true);
}

void MetafilePainter::rectangle(const QRectF& rect)
{
    // Corners may come in any order, hence the normalising: a rectangle with negative width covers
    // the same area as its mirrored twin.
    QPainterPath path;
    path.addRect(rect.normalized());
    draw(path, true, true);
}

void MetafilePainter::roundRectangle(const QRectF& rect, QSizeF corner)
{
    QPainterPath path;
    // The corner is given as the full size of its ellipse, and Qt wants radii: 20 by -10 becomes
    // 10 and 5.
    path.addRoundedRect(rect.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    draw(path, true, true);
}

void MetafilePainter::ellipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect.normalized());
    draw(path, true, true);
}

void MetafilePainter::arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind)
{
    // An empty box is dropped here because the angles below divide by its width and height.
    const QRectF rect = box.normalized();
    if (rect.isEmpty())
        return;
    // The angle (degrees, counter-clockwise from three o'clock) at which the ray from the centre
    // through a point meets the ellipse, as the ellipse's own parameter.
    const QPointF centre = rect.center();
    // Dividing by the box's sides turns the ellipse into a circle first. In a box of 200 by 100,
    // its top right corner gives atan2(0.5, 0.5), 45 degrees, though the ray itself is flatter.
    // The minus sign is there because y grows downwards.
    const auto angle = [&](QPointF point) {
        return qRadiansToDegrees(
            std::atan2(-(point.y() - centre.y()) / rect.height(), (point.x() - centre.x()) / rect.width()));
    };
    const double from = angle(start);
    // The sweep's sign carries the direction. From 90 to 0 degrees the difference is -90:
    // clockwise it stays, counter-clockwise it becomes 270. Equal angles give a whole turn either
    // way.
    double sweep = angle(end) - from;
    if (m_state.clockwise)
        sweep = sweep >= 0 ? sweep - 360 : sweep;
    else
        sweep = sweep <= 0 ? sweep + 360 : sweep;
    QPainterPath path;
    // The starting point decides the shape: a pie begins at the centre and arcTo() adds the first
    // radius, ArcTo adds a line from the current position, and the others begin on the ellipse
    // itself.
    if (kind == ArcKind::Pie)
        path.moveTo(centre);
    else if (kind == ArcKind::ArcTo)
        path.moveTo(m_state.position);
    else
        path.arcMoveTo(rect, from);
    path.arcTo(rect, from, sweep);
    if (kind == ArcKind::ArcTo) {
        // Among the kinds of arc, ArcTo alone moves the current position. In an open path it
        // continues the figure there and returns, so that draw() does not add it a second time.
        m_state.position = path.currentPosition();
        if (m_inPath) {
            if (m_path.elementCount() == 0)
                m_path.moveTo(path.elementAt(0));
            m_path.connectPath(path);
            return;
        }
    }
    if (kind == ArcKind::Pie || kind == ArcKind::Chord)
        path.closeSubpath();
    draw(path, kind == ArcKind::Pie || kind == ArcKind::Chord, true);
}

void MetafilePainter::polyDraw(const QPolygonF& points, QByteArrayView kinds)
{
    constexpr int CloseFigure = 1;
    constexpr int LineTo = 2;
    constexpr int BezierTo = 4;
    constexpr int MoveTo = 6;
    if (!spend(points.size()))
        return;
    // The path starts at the current position, so a first point that is a line or a curve has
    // somewhere to come from.
    QPainterPath path(m_state.position);
    const qsizetype count = std::min(points.size(), kinds.size());
    for (qsizetype i = 0; i < count; ++i) {
        // The mask drops the closing bit: kinds 6, 2 and 3 mean a move, a line, and a line that
        // also closes the figure.
        const int kind = quint8(kinds[i]) & 6;
        if (kind == MoveTo) {
            path.moveTo(points[i]);
        } else if (kind == LineTo) {
            path.lineTo(points[i]);
        } else if (kind == BezierTo && i + 2 < count) {
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            // Stepping over the two control points leaves i at the curve's end point, whose kind
            // is the one tested for closing below. A curve with fewer than three points left is
            // skipped.
            i += 2;
        } else {
            continue;
        }
        if (quint8(kinds[i]) & CloseFigure)
            path.closeSubpath();
    }
    m_state.position = path.currentPosition();
    if (m_inPath)
        m_path.addPath(path);
    else
        draw(path, false, true);
}

void MetafilePainter::patternFill(const QRectF& rect, quint32 operation)
{
    constexpr quint32 PatCopy = 0x00F00021;
    constexpr quint32 Blackness = 0x00000042;
    constexpr quint32 Whiteness = 0x00FF0062;
    // The three operations below need no source bitmap and do not read what is already drawn. Any
    // other code returns without marking the metafile as understood.
    if (m_inPath || (operation != PatCopy && operation != Blackness && operation != Whiteness))
        return;
    QPainterPath path;
    path.addRect(rect.normalized());
    // A pattern copy uses the selected brush; the other two bring their own black or white one and
    // leave the selection as it was.
    if (operation == PatCopy)
        draw(path, true, false);
    else
        fillWith(path, MetafileBrush {0, operation == Blackness ? Qt::black : Qt::white, 0, {}, false});
}

void MetafilePainter::fillRegion(const QPainterPath& region, std::optional<int> brushObject)
{
    // No brush number means the selected brush. A number that holds something other than a brush
    // draws nothing.
    if (!brushObject) {
        draw(region, true, false);
        return;
    }
    if (const auto* brush = objectOf<MetafileBrush>(*brushObject))
        fillWith(region, *brush);
}

void MetafilePainter::fillWith(const QPainterPath& region, const MetafileBrush& brush)
{
    // draw() has no parameter for a brush, so the given one is put into the state for the call and
    // the selected one put back afterwards.
    const MetafileBrush kept = std::exchange(m_state.brush, brush);
    draw(region, true, false);
    m_state.brush = kept;
}

// Text is drawn upright on the image, whichever way the mapping turns the units, at the size its
// font's height gives in the units of the picture.
void MetafilePainter::text(QPointF reference, const QString& text, quint32 options, const QRectF& rect,
                           const std::vector<double>& advances)
{
    constexpr quint32 Opaque = 0x0002;
    constexpr quint32 Clipped = 0x0004;
    if (m_inPath || !spend(text.size()))
        return;
    // The opaque rectangle is filled before the test for empty text, since a record may use empty
    // text just to paint a rectangle.
    if ((options & Opaque) && !rect.isEmpty()) {
        fillArea(rect, m_state.backgroundColor);
        m_understood = true;
    }
    if (text.isEmpty())
        return;
    // With this bit set the given reference point is ignored and the text continues from the
    // current position.
    const bool updatesPosition = m_state.textAlign & 1;
    if (updatesPosition)
        reference = m_state.position;
    const QTransform transform = m_painter.transform();
    // Text that starts this far from the picture does not reach it, whatever its size.
    constexpr double Farthest = 1e6;
    const QPointF start = transform.map(reference);
    if (!std::isfinite(start.x()) || !std::isfinite(start.y()) || std::abs(start.x()) > Farthest
        || std::abs(start.y()) > Farthest)
        return;
    std::optional<QRectF> clippedPixels;
    // The clip is worked out in pixels, because the painter's transform is reset before the text
    // is drawn.
    if (options & Clipped) {
        clippedPixels = transform.mapRect(rect.normalized()).intersected(guard());
        if (!isFinite(*clippedPixels))
            return;
    }
    // These are the lengths in pixels of one logical unit down and across, which hold under
    // rotation as well, where m11 or m22 alone could be zero.
    const double unitHeight = std::hypot(transform.m21(), transform.m22());
    const double unitWidth = std::hypot(transform.m11(), transform.m12());
    const MetafileFont& font = m_state.font;
    // A positive height is the character cell's, of which the characters take about seven eighths.
    const double height = font.height < 0 ? -double(font.height) : font.height > 0 ? font.height * 0.875 : 12;
    QFont shown(font.family.isEmpty() ? QStringLiteral("Sans Serif") : font.family);
    // A cell height of 16 at 2 pixels a unit gives 16 * 0.875 * 2 = 28 pixels. The limits keep Qt
    // from being asked for a size of zero or an enormous one.
    shown.setPixelSize(int(std::clamp(height * unitHeight, 1.0, 4000.0)));
    // Each character's outline crosses about its height of the picture's rows.
    if (!m_cost.charge(0, text.size() * std::min(shown.pixelSize(), int(guard().height()))))
        return;
    shown.setWeight(QFont::Weight(std::clamp(font.weight <= 0 ? 400 : font.weight, 1, 1000)));
    shown.setItalic(font.italic);
    shown.setUnderline(font.underline);
    shown.setStrikeOut(font.strikeOut);
    const QFontMetricsF metrics(shown);
    // Each character at the sum of the advances before it (along the baseline, in pixels).
    std::vector<double> offsets;
    // Advances are used only when there is one for each UTF-16 unit. Advances of 5 and 6 at 2
    // pixels a unit give offsets 0, 10 and 22; the extra last one is the width.
    if (qsizetype(advances.size()) == text.size() && unitWidth > 0) {
        double sum = 0;
        for (const double advance : advances) {
            offsets.push_back(sum);
            sum += advance * unitWidth;
        }
        offsets.push_back(sum);
    }
    const double width = offsets.empty() ? metrics.horizontalAdvance(text) : offsets.back();
    if (!std::isfinite(width) || std::abs(width) > Farthest)
        return;
    const int across = m_state.textAlign & 6; // TA_LEFT 0, TA_RIGHT 2, TA_CENTER 6
    const int down = m_state.textAlign & 24; // TA_TOP 0, TA_BOTTOM 8, TA_BASELINE 24
    // These place the left end of the baseline relative to the reference point. Text aligned to
    // its top is moved down by the ascent, as drawText() expects the baseline.
    const double x = across == 6 ? -width / 2 : across == 2 ? -width : 0;
    const double y = down == 24 ? 0 : down == 8 ? -metrics.descent() : metrics.ascent();

    m_painter.save();
    m_painter.resetTransform();
    if (clippedPixels)
        m_painter.setClipRect(*clippedPixels, m_state.clip ? Qt::IntersectClip : Qt::ReplaceClip);
    // Moving comes before turning, so the text turns about its reference point. An escapement of
    // 900 rotates by -90 degrees, a quarter turn counter-clockwise on screen.
    m_painter.translate(start);
    m_painter.rotate(-double(font.escapement) / 10.0);
    // The band behind the text is skipped when the option has already filled its own rectangle. It
    // is drawn after the rotation, so it turns with the text.
    if (m_state.opaqueBackground && !(options & Opaque))
        m_painter.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), m_state.backgroundColor);
    m_painter.setFont(shown);
    m_painter.setPen(m_state.textColor);
    if (offsets.empty()) {
        m_painter.drawText(QPointF(x, y), text);
    } else {
        // The charge of no points lets the clock be read every few characters, which can stop a
        // long text half way.
        for (qsizetype i = 0; i < text.size() && m_cost.charge(0); ++i) {
            // A pair of surrogates is one character, at the first's place.
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            m_painter.drawText(QPointF(x + offsets[std::size_t(i)], y), text.mid(i, length));
            i += length - 1;
        }
    }
    m_painter.restore();
    // The width is in pixels, so it is divided back into logical units; right-aligned text moves
    // the position left.
    if (updatesPosition && unitWidth > 0 && std::isfinite(width / unitWidth))
        m_state.position.rx() += (across == 2 ? -width : width) / unitWidth;
    m_understood = true;
}

void MetafilePainter::gradient(const QRectF& rect, QColor from, QColor to, bool vertical)
{
    if (m_inPath || rect.isEmpty())
        return;
    const QRectF shown = rect.normalized();
    // The colours run over the whole rectangle, so they do not shift when fillArea() cuts away
    // what lies far from the picture.
    QLinearGradient gradient(shown.topLeft(), vertical ? shown.bottomLeft() : shown.topRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    fillArea(shown, gradient);
    m_understood = true;
}

void MetafilePainter::beginPath()
{
    // Whatever an earlier path had gathered is dropped. From here on draw() collects figures
    // instead of painting them.
    m_path = QPainterPath();
    m_inPath = true;
}

void MetafilePainter::closeFigure()
{
    if (m_inPath)
        m_path.closeSubpath();
}

void MetafilePainter::drawPath(bool fill, bool stroke)
{
    // The flag has to be cleared first, or draw() would add the path to m_path instead of painting
    // it. The exchange leaves m_path empty for the next one.
    m_inPath = false;
    draw(std::exchange(m_path, {}), fill, stroke);
}

std::optional<QImage> drawMetafile(QByteArrayView data, MetafileKind kind, QSize size, const MetafileBudget& budget,
                                   bool* overBudget)
{
    // The caller's flag is given a value before any return, so it can be read whatever the
    // outcome.
    if (overBudget)
        *overBudget = false;
    if (size.isEmpty())
        return std::nullopt;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    // A new QImage holds uninitialised pixels, so it is cleared before anything is drawn over it.
    image.fill(Qt::transparent);
    const MetafilePainter::Played played
        = kind == MetafileKind::Wmf ? playWmf(data, image, budget) : playEmf(data, image, budget);
    if (overBudget)
        *overBudget = played == MetafilePainter::Played::OverBudget;
    // A drawing that ran over its budget or was not understood is thrown away whole, even if part
    // of it had been painted.
    if (played != MetafilePainter::Played::Drawn)
        return std::nullopt;
    return image;
}

} // namespace platform::rtf::detail
