#include "platform/ui/applicationstyle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

bool wholeNumber(qreal value)
{
    return value == std::floor(value);
}

// The lines a strip holds in the painter's own units, or 0 where strips would not give the pixels
// the style gives when it draws directly. They do when a vertical bar paints itself: its painter
// keeps what is drawn inside the bar, as each strip does, and maps each of the bar's pixels onto
// one of the raster engine's image, or onto a whole square of them.
int linesPerStrip(const QStyleOptionComplex& option, const QPainter& painter, const QWidget* widget)
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    if (!bar || bar->orientation != Qt::Vertical || !widget || !painter.isActive())
        return 0;
    if (painter.device() != widget || option.rect != widget->rect())
        return 0;
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice())
        return 0;
    if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    const qreal ratio = engine->paintDevice()->devicePixelRatioF();
    const QTransform mapping = painter.deviceTransform();
    if (ratio < 1 || !wholeNumber(ratio) || mapping.type() > QTransform::TxScale || mapping.m11() != ratio
        || mapping.m22() != ratio || !wholeNumber(mapping.dx()) || !wholeNumber(mapping.dy()))
        return 0;
    const int lines = std::max(1, ApplicationStyle::StripLines / int(ratio));
    return option.rect.height() > lines ? lines : 0;
}

} // namespace

ApplicationStyle::ApplicationStyle(QStyle* base)
    : QProxyStyle(base)
{ }

void ApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    const int lines = control == CC_ScrollBar && option && painter ? linesPerStrip(*option, *painter, widget) : 0;
    if (lines == 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect bar = option->rect;
    const qreal ratio = painter->paintEngine()->paintDevice()->devicePixelRatioF();
    const QRectF exposed = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(bar);
    for (int top = bar.top(); top <= bar.bottom(); top += lines) {
        const QRect strip(bar.left(), top, bar.width(), std::min(lines, bar.bottom() - top + 1));
        if (!exposed.intersects(strip))
            continue;
        // Drawn a few lines longer at either end: a smoothed edge that crosses the strip's end is
        // shaded as where nothing ends there.
        const QRect drawn = strip.adjusted(0, -StripMargin, 0, StripMargin);
        QImage image(drawn.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            // No memory for a strip: the bar is drawn whole, over what the strips drew.
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter onStrip(&image);
            onStrip.setRenderHints(painter->renderHints());
            onStrip.setFont(painter->font());
            onStrip.setLayoutDirection(painter->layoutDirection());
            onStrip.setBrushOrigin(painter->brushOrigin() - drawn.topLeft());
            onStrip.translate(-drawn.topLeft());
            QProxyStyle::drawComplexControl(control, option, &onStrip, widget);
        }
        painter->drawImage(strip, image, QRect(QPoint(0, StripMargin) * ratio, strip.size() * ratio));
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
