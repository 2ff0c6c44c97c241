#include "platform/rtf/metafilepainter.h"

#include <algorithm>

// Clipping and regions. The clip is kept in the picture's pixels, so that a later change of the
// mapping leaves it where it was set, as a device keeps it; it is saved and restored with the rest
// of the state.
namespace platform::rtf::detail {

namespace {

enum RegionMode { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

constexpr qsizetype MaxRectangles = 20'000; // a region's rectangles read at most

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

void MetafilePainter::combineClip(const QPainterPath& region, int mode)
{
    QPainterPath whole;
    whole.addRect(QRectF(QPointF(0, 0), QSizeF(m_size)));
    const QPainterPath current = m_state.clip.value_or(whole);
    switch (mode) {
    case And:
        m_state.clip = current.intersected(region);
        break;
    case Or:
        m_state.clip = current.united(region);
        break;
    case Xor:
        m_state.clip = current.united(region).subtracted(current.intersected(region));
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
    m_painter.setClipPath(*m_state.clip);
    m_painter.setTransform(transform);
}

void MetafilePainter::clipRectangle(const QRectF& rect, bool exclude)
{
    QPainterPath region;
    region.addRect(rect.normalized());
    combineClip(m_painter.transform().map(region), exclude ? Diff : And);
}

void MetafilePainter::clipRegion(const QPainterPath& region, int mode, bool deviceUnits)
{
    combineClip((deviceUnits ? deviceTransform() : m_painter.transform()).map(region), mode);
}

void MetafilePainter::clipToPath(int mode)
{
    m_inPath = false;
    QPainterPath path = std::exchange(m_path, {});
    path.setFillRule(m_state.fillRule);
    combineClip(m_painter.transform().map(path), mode);
}

void MetafilePainter::offsetClip(QPointF offset)
{
    if (!m_state.clip)
        return;
    const QTransform transform = m_painter.transform();
    const QPointF shift = transform.map(offset) - transform.map(QPointF(0, 0));
    m_state.clip->translate(shift);
    applyClip();
}

void MetafilePainter::resetClip()
{
    m_state.clip.reset();
    applyClip();
}

} // namespace platform::rtf::detail
