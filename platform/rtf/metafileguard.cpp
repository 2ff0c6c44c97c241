#include "platform/rtf/metafilepainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

// What reaches Qt's painter of a metafile's drawing: numbers that are finite, and paths cut to a
// rectangle round the picture, so that the painter never cuts them itself.
namespace platform::rtf::detail {

namespace {

// One edge of the guard: which side of it a point lies on, and where a line crosses it.
struct Edge
{
    enum class Side { Left, Right, Top, Bottom } side;
    double at;

    bool inside(QPointF p) const
    {
        const double value = side == Side::Left || side == Side::Right ? p.x() : p.y();
        return side == Side::Left || side == Side::Top ? value >= at : value <= at;
    }

    QPointF crossing(QPointF a, QPointF b) const
    {
        const bool across = side == Side::Left || side == Side::Right;
        const double from = across ? a.x() : a.y();
        const double to = across ? b.x() : b.y();
        const double t = to == from ? 0 : (at - from) / (to - from);
        const QPointF p = a + (b - a) * t;
        return across ? QPointF(at, p.y()) : QPointF(p.x(), at);
    }
};

std::vector<Edge> edgesOf(const QRectF& guard)
{
    return {{Edge::Side::Left, guard.left()},
            {Edge::Side::Right, guard.right()},
            {Edge::Side::Top, guard.top()},
            {Edge::Side::Bottom, guard.bottom()}};
}

// A closed polygon cut by one edge (Sutherland and Hodgman): the part on the inner side, the cut
// closed along the edge.
QPolygonF cutBy(const QPolygonF& polygon, const Edge& edge)
{
    QPolygonF kept;
    const qsizetype count = polygon.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF current = polygon[i];
        const QPointF previous = polygon[(i + count - 1) % count];
        const bool in = edge.inside(current);
        if (in != edge.inside(previous))
            kept << edge.crossing(previous, current);
        if (in)
            kept << current;
    }
    return kept;
}

// A line's part inside the guard (Liang and Barsky); false when none of it is.
bool lineInside(QPointF& a, QPointF& b, const QRectF& guard)
{
    const QPointF d = b - a;
    double from = 0;
    double to = 1;
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {a.x() - guard.left(), guard.right() - a.x(), a.y() - guard.top(), guard.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        if (from > to)
            return false;
    }
    const QPointF start = a + d * from;
    b = a + d * to;
    a = start;
    return true;
}

} // namespace

bool isFinite(const QTransform& t)
{
    const double values[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    return std::all_of(std::begin(values), std::end(values), [](double value) { return std::isfinite(value); });
}

bool isFinite(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

QPainterPath fillInside(const QPainterPath& path, const QRectF& guard)
{
    QPainterPath inside;
    inside.setFillRule(path.fillRule());
    const std::vector<Edge> edges = edgesOf(guard);
    for (QPolygonF polygon : path.toSubpathPolygons()) {
        for (const Edge& edge : edges)
            polygon = cutBy(polygon, edge);
        if (polygon.size() >= 3) {
            inside.addPolygon(polygon);
            inside.closeSubpath();
        }
    }
    return inside;
}

QPainterPath outlineInside(const QPainterPath& path, const QRectF& guard)
{
    QPainterPath inside;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        bool joined = false; // the last piece ends where the next line starts
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            QPointF a = polygon[i];
            QPointF b = polygon[i + 1];
            const bool whole = guard.contains(a) && guard.contains(b);
            if (!whole && !lineInside(a, b, guard)) {
                joined = false;
                continue;
            }
            if (!joined)
                inside.moveTo(a);
            inside.lineTo(b);
            joined = guard.contains(polygon[i + 1]);
        }
    }
    return inside;
}

PathCost pathCost(const QPainterPath& path, const QTransform& transform, const QRectF& guard, qsizetype pointsLimit)
{
    PathCost cost;
    const auto line = [&cost, &guard](QPointF a, QPointF b) {
        ++cost.points;
        if (!lineInside(a, b, guard))
            return;
        const double across = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
        if (std::isfinite(across))
            cost.crossings += qsizetype(across) + 1;
    };
    QPointF last;
    for (int i = 0; i < path.elementCount() && cost.points <= pointsLimit; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF point = transform.map(QPointF(element));
        if (element.isMoveTo()) {
            ++cost.points;
        } else if (element.isLineTo()) {
            line(last, point);
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            // Flattened one curve at a time, as the painter will: at most a few hundred points.
            const QPointF control = transform.map(QPointF(path.elementAt(i + 1)));
            const QPointF end = transform.map(QPointF(path.elementAt(i + 2)));
            i += 2;
            if (isFinite(QRectF(last, point)) && isFinite(QRectF(control, end))) {
                QPainterPath curve(last);
                curve.cubicTo(point, control, end);
                const QPolygonF flat = curve.toSubpathPolygons().value(0);
                for (qsizetype k = 1; k < flat.size(); ++k)
                    line(flat[k - 1], flat[k]);
            } else {
                cost.points += 3; // not drawn
            }
            last = end;
            continue;
        }
        last = point;
    }
    return cost;
}

QRegion regionInside(const QPainterPath& path, QSize size)
{
    const QRectF picture(QPointF(0, 0), QSizeF(size));
    if (size.isEmpty() || !isFinite(path.controlPointRect()))
        return {};
    // Filled, unsmoothed, on a mask of the picture, then read back as the runs of each row.
    QImage mask(size, QImage::Format_Grayscale8);
    if (mask.isNull())
        return {};
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.fillPath(fillInside(path, picture.adjusted(-1, -1, 1, 1)), Qt::white);
    }
    std::vector<QRect> runs;
    for (int y = 0; y < size.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < size.width();) {
            if (row[x] < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size.width() && row[x] >= 128)
                ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), int(runs.size()));
    return region;
}

} // namespace platform::rtf::detail
