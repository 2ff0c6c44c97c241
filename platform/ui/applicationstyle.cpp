#include "platform/ui/applicationstyle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::ui {

namespace {

bool wholeNumber(qreal value)
{
    return value == std::floor(value);
}

// How a bar is painted in strips: the lines each holds in the painter's own units, and the device
// pixels to one of those.
struct Strips
{
    int lines;
    qreal ratio;
};

// The strips of a bar, or none where they would not give the pixels the style gives when it draws
// directly. They do when a vertical bar paints itself: its painter keeps what is drawn inside the
// bar, as each strip does, and maps each of the bar's pixels onto one of the raster engine's image,
// or onto a whole square of them.
std::optional<Strips> stripsFor(const QStyleOptionComplex& option, const QPainter& painter, const QWidget* widget)
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    if (!bar || bar->orientation != Qt::Vertical || !widget || !painter.isActive())
        return {};
    if (painter.device() != widget || option.rect != widget->rect())
        return {};
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice())
        return {};
    if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return {};
    const qreal ratio = engine->paintDevice()->devicePixelRatioF();
    const QTransform mapping = painter.deviceTransform();
    if (ratio < 1 || !wholeNumber(ratio) || mapping.type() > QTransform::TxScale || mapping.m11() != ratio
        || mapping.m22() != ratio || !wholeNumber(mapping.dx()) || !wholeNumber(mapping.dy()))
        return {};
    const int lines = std::max(1, ApplicationStyle::StripLines / int(ratio));
    if (option.rect.height() <= lines)
        return {};
    return Strips {lines, ratio};
}

} // namespace

ApplicationStyle::ApplicationStyle(QStyle* base)
    : QProxyStyle(base)
{ }

void ApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    const std::optional<Strips> strips
        = control == CC_ScrollBar && option && painter ? stripsFor(*option, *painter, widget) : std::nullopt;
    const QRect bar = option ? option->rect : QRect();
    // One image for every strip, each drawn a few lines longer at either end: a smoothed edge that
    // crosses the strip's end is shaded as where nothing ends there.
    QImage image;
    if (strips)
        image = QImage(QSize(bar.width(), strips->lines + 2 * StripMargin) * strips->ratio,
                       QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        // No strips for this bar, or no memory for them: it is drawn directly.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    image.setDevicePixelRatio(strips->ratio);
    const QRectF exposed = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(bar);
    for (int top = bar.top(); top <= bar.bottom(); top += strips->lines) {
        const QRect strip(bar.left(), top, bar.width(), std::min(strips->lines, bar.bottom() - top + 1));
        if (!exposed.intersects(strip))
            continue;
        const QPoint drawnFrom = strip.topLeft() - QPoint(0, StripMargin);
        image.fill(Qt::transparent);
        {
            QPainter onStrip(&image);
            onStrip.setRenderHints(painter->renderHints());
            onStrip.setFont(painter->font());
            onStrip.setLayoutDirection(painter->layoutDirection());
            onStrip.setBrushOrigin(painter->brushOrigin() - drawnFrom);
            onStrip.translate(-drawnFrom);
            QProxyStyle::drawComplexControl(control, option, &onStrip, widget);
        }
        painter->drawImage(strip, image, QRect(QPoint(0, StripMargin) * strips->ratio, strip.size() * strips->ratio));
    }
}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Without an option, the base style draws the arrows for the application's direction.
    const auto key = std::pair {icon, QGuiApplication::layoutDirection()};
    const auto made = m_standardIcons.constFind(key);
    if (made != m_standardIcons.constEnd())
        return *made;
    const QIcon result = QProxyStyle::standardIcon(icon, option, widget);
    m_standardIcons.insert(key, result);
    return result;
}

} // namespace platform::ui
