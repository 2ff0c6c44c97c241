#include "platform/rtf/metafilepainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Clipping and regions. The clip is kept in the picture's pixels, so that a later change of the
// mapping leaves it where it was set, as a device keeps it; it is saved and restored with the rest
// of the state.
namespace platform::rtf::detail {

namespace {

enum RegionMode { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

constexpr qsizetype MaxRectangles = 20'000; // a region's rectangles read at most
// Rectangles united one by one at most; a region of more is filled as any path.
constexpr std::size_t MaxRectanglesUnited = 256;

// A path made only of rectangles as a region makes them (each a figure of four sides along the
// axes, closed); nothing when it holds anything else.
std::optional<std::vector<QRectF>> rectanglesOf(const QPainterPath& path)
{
    if (path.elementCount() % 5 != 0)
        return std::nullopt;
    std::vector<QRectF> rectangles;
    for (int at = 0; at < path.elementCount(); at += 5) {
        const QPainterPath::Element e[] = {path.elementAt(at), path.elementAt(at + 1), path.elementAt(at + 2),
                                           path.elementAt(at + 3), path.elementAt(at + 4)};
        if (!e[0].isMoveTo() || !e[1].isLineTo() || !e[2].isLineTo() || !e[3].isLineTo() || !e[4].isLineTo()
            || e[4].x != e[0].x || e[4].y != e[0].y)
            return std::nullopt;
        const bool across = e[0].y == e[1].y && e[1].x == e[2].x && e[2].y == e[3].y && e[3].x == e[0].x;
        const bool down = e[0].x == e[1].x && e[1].y == e[2].y && e[2].x == e[3].x && e[3].y == e[0].y;
        if (!across && !down)
            return std::nullopt;
        rectangles.push_back(QRectF(QPointF(e[0].x, e[0].y), QPointF(e[2].x, e[2].y)).normalized());
    }
    return rectangles;
}

// A rectangle of the picture's pixels (within the guard, so of sane numbers) to the nearest pixel.
QRect pixelRect(const QRectF& rect)
{
    if (rect.isEmpty())
        return {};
    return QRect(QPoint(int(std::lround(rect.left())), int(std::lround(rect.top()))),
                 QPoint(int(std::lround(rect.right())) - 1, int(std::lround(rect.bottom())) - 1));
}

} // namespace

// RGNDATA: its header's size, kind, number of rectangles and their bytes, its bounds; then each
// rectangle left, top, right, bottom (the right and bottom edges outside).
std::optional<QPainterPath> emfRegion(QByteArrayView data)
{
    const RecordBytes r(data);
    const qsizetype headerSize = r.u32(0);
    const qsizetype count = std::min<qsizetype>(r.u32(8), MaxRectangles);
    if (headerSize < 32 || !r.holds(headerSize, 0))
        return std::nullopt;
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < count && r.holds(headerSize + 16 * i, 16); ++i) {
        const qsizetype at = headerSize + 16 * i;
        region.addRect(QRectF(QPointF(r.i32(at), r.i32(at + 4)), QPointF(r.i32(at + 8), r.i32(at + 12))).normalized());
    }
    return region;
}

// A WMF Region object: its header (chain, kind, count, size, number of scans, largest scan, bounds),
// then each scan: its number of x edges, top and bottom, the edges in pairs, the number again.
std::optional<QPainterPath> wmfRegion(QByteArrayView data)
{
    const RecordBytes r(data);
    if (!r.holds(0, 22))
        return std::nullopt;
    const int scans = r.u16(10);
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    qsizetype at = 22;
    for (int scan = 0; scan < scans && r.holds(at, 6); ++scan) {
        const int edges = r.u16(at);
        const double top = r.i16(at + 2);
        const double bottom = r.i16(at + 4);
        for (int edge = 0; edge + 1 < edges && r.holds(at + 6 + 2 * edge, 4); edge += 2)
            region.addRect(
                QRectF(QPointF(r.i16(at + 6 + 2 * edge), top), QPointF(r.i16(at + 8 + 2 * edge), bottom)).normalized());
        at += 6 + 2 * qsizetype(edges) + 2;
    }
    return region;
}

void MetafilePainter::combineClip(const QRegion& region, int mode)
{
    const QRegion current = m_state.clip.value_or(QRegion(QRect(QPoint(0, 0), m_size)));
    switch (mode) {
    case And:
        m_state.clip = current.intersected(region);
        break;
    case Or:
        m_state.clip = current.united(region);
        break;
    case Xor:
        m_state.clip = current.xored(region);
        break;
    case Diff:
        m_state.clip = current.subtracted(region);
        break;
    case Copy:
        m_state.clip = region;
        break;
    default:
        return;
    }
    applyClip();
}

void MetafilePainter::applyClip()
{
    if (!m_state.clip) {
        m_painter.setClipping(false);
        return;
    }
    const QTransform transform = m_painter.transform();
    m_painter.resetTransform();
    m_painter.setClipRegion(*m_state.clip);
    m_painter.setTransform(transform);
}

// A clip is held as the picture's pixels it keeps: a region of rectangles, which combine at a cost
// that grows with their number alone, however the lines that made them cross.
std::optional<QRegion> MetafilePainter::clipArea(const QPainterPath& path, const QTransform& transform)
{
    if (!spendOn(path, transform))
        return std::nullopt;
    // Rectangles the mapping does not turn, a few, are taken to the nearest pixel as they are.
    if (transform.type() <= QTransform::TxScale) {
        if (const auto rectangles = rectanglesOf(path); rectangles && rectangles->size() <= MaxRectanglesUnited) {
            QRegion region;
            for (const QRectF& rect : *rectangles) {
                const QRectF pixels = transform.mapRect(rect);
                if (!isFinite(pixels))
                    return std::nullopt;
                region += pixelRect(pixels.intersected(guard()));
            }
            return region;
        }
    }
    const QPainterPath pixels = transform.map(path);
    if (!isFinite(pixels.controlPointRect()))
        return std::nullopt;
    return regionInside(pixels, m_size);
}

void MetafilePainter::clipRectangle(const QRectF& rect, bool exclude)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    if (const auto region = clipArea(path, m_painter.transform()))
        combineClip(*region, exclude ? Diff : And);
}

void MetafilePainter::clipRegion(const QPainterPath& region, int mode, bool deviceUnits)
{
    if (const auto area = clipArea(region, deviceUnits ? m_mapping.deviceTransform() : m_painter.transform()))
        combineClip(*area, mode);
}

void MetafilePainter::clipToPath(int mode)
{
    m_inPath = false;
    QPainterPath path = std::exchange(m_path, {});
    path.setFillRule(m_state.fillRule);
    if (const auto area = clipArea(path, m_painter.transform()))
        combineClip(*area, mode);
}

void MetafilePainter::offsetClip(QPointF offset)
{
    if (!m_state.clip)
        return;
    const QTransform transform = m_painter.transform();
    const QPointF shift = transform.map(offset) - transform.map(QPointF(0, 0));
    if (!std::isfinite(shift.x()) || !std::isfinite(shift.y()))
        return;
    // Moved off the picture, it keeps nothing of it.
    const double farthest = 2.0 * std::max(m_size.width(), m_size.height());
    if (std::abs(shift.x()) > farthest || std::abs(shift.y()) > farthest)
        m_state.clip = QRegion();
    else
        m_state.clip->translate(int(std::lround(shift.x())), int(std::lround(shift.y())));
    applyClip();
}

void MetafilePainter::resetClip()
{
    m_state.clip.reset();
    applyClip();
}

} // namespace platform::rtf::detail
