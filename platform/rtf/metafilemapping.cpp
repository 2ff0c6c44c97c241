/*
 * Combines the world transform, the page scaling and the device frame, in that order, into one
 * matrix kept in m_transform. The setters go through change(), which writes the new values, has
 * usableTransform() build a matrix from the members, and then either keeps both or puts the
 * members back. restore() does the same with a whole saved state. After a change, accepted or
 * refused, m_transform still belongs to the members, so code that writes them directly would break
 * that.
 */
#include "platform/rtf/metafilemapping.h"

#include <algorithm>
#include <cmath>

namespace platform::rtf::detail {

namespace {

// Logical units of the metric and English mapping modes in a millimetre (MM_LOMETRIC 2…MM_TWIPS 6).
double unitsPerMillimetre(int mapMode)
{
    // The table starts at mode 2, so mode 6 reads Units[4], 1440 / 25.4 or about 56.7 units. Other
    // modes give 0, which pageTransform() takes to mean that the mode has no fixed physical unit.
    constexpr double Units[] = {10, 100, 100 / 25.4, 1000 / 25.4, 1440 / 25.4};
    return mapMode >= 2 && mapMode <= 6 ? Units[mapMode - 2] : 0;
}

double safeRatio(double numerator, double denominator)
{
    // A zero denominator gives a scale of 1 instead of an infinite one, which usableTransform()
    // would refuse.
    return denominator == 0 ? 1 : numerator / denominator;
}

} // namespace

MetafileMapping::MetafileMapping(Kind kind, QSize size)
    : m_kind(kind)
    , m_size(size)
    , m_deviceFrame(QPointF(0, 0), QSizeF(size))
{
    // Window and viewport start as large as the picture, so a logical unit is one pixel until a
    // setter changes that.
    m_state.windowExtent = QSizeF(size);
    m_state.viewportExtent = QSizeF(size);
    m_transform = usableTransform().value_or(QTransform());
}

bool MetafileMapping::restore(const State& state)
{
    // The new state has to be in m_state before the check, as usableTransform() reads the members
    // and takes no arguments.
    const State kept = m_state;
    m_state = state;
    if (const std::optional<QTransform> transform = usableTransform()) {
        m_transform = *transform;
        return true;
    }
    m_state = kept;
    return false;
}

template<typename Change> void MetafileMapping::change(Change change)
{
    // Frame and density are kept along with the state because setDeviceFrame() changes them
    // through here too; without them a refused change would show up in a later transform.
    const State kept = m_state;
    const QRectF keptFrame = m_deviceFrame;
    const QSizeF keptPixels = m_pixelsPerMillimetre;
    change();
    if (const std::optional<QTransform> transform = usableTransform()) {
        m_transform = *transform;
        return;
    }
    m_state = kept;
    m_deviceFrame = keptFrame;
    m_pixelsPerMillimetre = keptPixels;
}

void MetafileMapping::setDeviceFrame(const QRectF& frame, QSizeF pixelsPerMillimetre)
{
    change([&] {
        if (frame.width() != 0 && frame.height() != 0)
            m_deviceFrame = frame;
        if (pixelsPerMillimetre.width() > 0 && pixelsPerMillimetre.height() > 0)
            m_pixelsPerMillimetre = pixelsPerMillimetre;
    });
}

void MetafileMapping::setMapMode(int mode)
{
    change([&] { m_state.mapMode = mode; });
}

void MetafileMapping::setWindowOrigin(QPointF origin)
{
    change([&] { m_state.windowOrigin = origin; });
}

void MetafileMapping::setWindowExtent(QSizeF extent)
{
    if (extent.width() == 0 || extent.height() == 0)
        return;
    change([&] { m_state.windowExtent = extent; });
}

void MetafileMapping::setViewportOrigin(QPointF origin)
{
    change([&] { m_state.viewportOrigin = origin; });
}

void MetafileMapping::setViewportExtent(QSizeF extent)
{
    if (extent.width() == 0 || extent.height() == 0)
        return;
    change([&] { m_state.viewportExtent = extent; });
}

void MetafileMapping::scaleWindowExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator)
{
    // An extent of 200 scaled by 1/2 becomes 100. A zero numerator gives a zero extent, which
    // setWindowExtent() drops.
    if (xDenominator != 0 && yDenominator != 0)
        setWindowExtent(QSizeF(m_state.windowExtent.width() * xNumerator / xDenominator,
                               m_state.windowExtent.height() * yNumerator / yDenominator));
}

void MetafileMapping::scaleViewportExtent(double xNumerator, double xDenominator, double yNumerator,
                                          double yDenominator)
{
    if (xDenominator != 0 && yDenominator != 0)
        setViewportExtent(QSizeF(m_state.viewportExtent.width() * xNumerator / xDenominator,
                                 m_state.viewportExtent.height() * yNumerator / yDenominator));
}

void MetafileMapping::setWorldTransform(const QTransform& transform)
{
    if (!isFinite(transform) || !transform.isInvertible())
        return;
    change([&] { m_state.world = transform; });
}

void MetafileMapping::modifyWorldTransform(const QTransform& transform, int mode)
{
    // In Qt's product the left factor acts first: mode 2 applies the new transform before the
    // present world, mode 3 after it.
    if (mode == 1)
        change([&] { m_state.world = QTransform(); });
    else if (mode == 4)
        setWorldTransform(transform);
    else if ((mode == 2 || mode == 3) && isFinite(transform) && transform.isInvertible())
        change([&] { m_state.world = mode == 2 ? transform * m_state.world : m_state.world * transform; });
}

// A WMF's window fills the picture; an EMF's units reach its reference device as its mapping mode
// says, and the device's frame fills the picture.
QTransform MetafileMapping::pageTransform() const
{
    const State& s = m_state;
    if (m_kind == Kind::WindowIsPicture) {
        return QTransform::fromTranslate(-s.windowOrigin.x(), -s.windowOrigin.y())
            * QTransform::fromScale(safeRatio(m_size.width(), s.windowExtent.width()),
                                    safeRatio(m_size.height(), s.windowExtent.height()));
    }
    double scaleX = 1;
    double scaleY = 1;
    // At the default 96 / 25.4 pixels to the millimetre, mode 2 gives about 3.78 / 10 = 0.378
    // pixels a unit. The y scale is negative because these modes count upwards and pixels
    // downwards.
    if (const double units = unitsPerMillimetre(s.mapMode); units > 0) {
        scaleX = m_pixelsPerMillimetre.width() / units;
        scaleY = -m_pixelsPerMillimetre.height() / units;
    } else if (s.mapMode == 7 || s.mapMode == 8) {
        scaleX = safeRatio(s.viewportExtent.width(), s.windowExtent.width());
        scaleY = safeRatio(s.viewportExtent.height(), s.windowExtent.height());
        if (s.mapMode == 7) { // isotropic: the same scale both ways, the smaller
            // Scales of 2 and -0.5 become 0.5 and -0.5: the sizes agree and each axis keeps its
            // direction.
            const double scale = std::min(std::abs(scaleX), std::abs(scaleY));
            scaleX = std::copysign(scale, scaleX);
            scaleY = std::copysign(scale, scaleY);
        }
    }
    const QTransform page = QTransform::fromTranslate(-s.windowOrigin.x(), -s.windowOrigin.y())
        * QTransform::fromScale(scaleX, scaleY) * QTransform::fromTranslate(s.viewportOrigin.x(), s.viewportOrigin.y());
    return page * deviceTransform();
}

QTransform MetafileMapping::deviceTransform() const
{
    if (m_kind == Kind::WindowIsPicture)
        return {};
    return QTransform::fromTranslate(-m_deviceFrame.left(), -m_deviceFrame.top())
        * QTransform::fromScale(safeRatio(m_size.width(), m_deviceFrame.width()),
                                safeRatio(m_size.height(), m_deviceFrame.height()));
}

std::optional<QTransform> MetafileMapping::usableTransform() const
{
    // Finite entries can still multiply to an infinite determinant, which is why it is checked by
    // itself.
    const QTransform transform = m_state.world * pageTransform();
    if (!isFinite(transform) || !transform.isInvertible() || !std::isfinite(transform.determinant()))
        return std::nullopt;
    return transform;
}

} // namespace platform::rtf::detail
