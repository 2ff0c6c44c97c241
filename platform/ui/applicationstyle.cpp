#include "platform/ui/applicationstyle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::ui {

namespace {

bool wholeNumber(qreal value)
{
    return value == std::floor(value);
}

// How a bar is painted in strips: the lines along the bar each holds in the painter's own units,
// and the device pixels to one of those.
struct Strips
{
    Qt::Orientation along;
    int lines;
    qreal ratio;
};

// The strips of a bar, or none where they would not give the pixels the style gives when it draws
// directly. They do when a bar paints itself: its painter keeps what is drawn inside the bar, as each
// strip does, and maps each of the bar's pixels onto one of the raster engine's image, or onto a
// whole square of them.
std::optional<Strips> stripsFor(const QStyleOptionComplex& option, const QPainter& painter, const QWidget* widget)
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    if (!bar || !widget || !painter.isActive())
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
    const int length = bar->orientation == Qt::Vertical ? option.rect.height() : option.rect.width();
    if (length <= lines)
        return {};
    return Strips {bar->orientation, lines, ratio};
}

// Makes the pixels of image in rect transparent.
void clear(QImage& image, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + rect.left(), rect.width(), QRgb(0));
}

// Whether the base style draws an item's text as the common style does, and the item is one whose
// text can be laid out once and drawn as it draws it: a single line, its text given the item's
// whole width whatever its length, not being edited, and without the focus frame (drawn over the
// text).
bool textLaidOutOnce(const QStyle& base, const QStyleOptionViewItem& item)
{
    if (base.name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        return false;
    if (item.text.isEmpty() || !item.showDecorationSelected || item.features.testFlag(QStyleOptionViewItem::WrapText)
        || (item.state & (QStyle::State_HasFocus | QStyle::State_Editing)))
        return false;
    return std::none_of(item.text.cbegin(), item.text.cend(), [](QChar letter) {
        return letter == u'\n' || letter == u'\r' || letter == QChar::LineSeparator
            || letter == QChar::ParagraphSeparator;
    });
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
    // The whole bar is drawn on one image, a strip at a time: each time the style draws all of it,
    // clipped to the strip.
    QImage image;
    if (strips)
        image = QImage(bar.size() * strips->ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        // No strips for this bar, or no memory for them: it is drawn directly.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    image.setDevicePixelRatio(strips->ratio);
    const bool vertical = strips->along == Qt::Vertical;
    const int length = vertical ? bar.height() : bar.width();
    const QRectF exposed = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(bar);
    for (int from = 0; from < length; from += strips->lines) {
        const int lines = std::min(strips->lines, length - from);
        const QRect strip = vertical ? QRect(bar.left(), bar.top() + from, bar.width(), lines)
                                     : QRect(bar.left() + from, bar.top(), lines, bar.height());
        if (!exposed.intersects(strip))
            continue;
        const QRect pixels(strip.translated(-bar.topLeft()).topLeft() * strips->ratio, strip.size() * strips->ratio);
        clear(image, pixels);
        {
            QPainter onStrip(&image);
            onStrip.setRenderHints(painter->renderHints());
            onStrip.setFont(painter->font());
            onStrip.setLayoutDirection(painter->layoutDirection());
            onStrip.setBrushOrigin(painter->brushOrigin() - bar.topLeft());
            onStrip.translate(-bar.topLeft());
            onStrip.setClipRect(strip);
            QProxyStyle::drawComplexControl(control, option, &onStrip, widget);
        }
        painter->drawImage(strip, image, pixels);
    }
}

void ApplicationStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* item = element == CE_ItemViewItem ? qstyleoption_cast<const QStyleOptionViewItem*>(option) : nullptr;
    if (!item || !painter || !textLaidOutOnce(*baseStyle(), *item)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Where the text goes does not depend on the text: the item's whole width, but for the check box,
    // the icon and a margin at either end.
    QStyleOptionViewItem withoutText = *item;
    withoutText.text.clear();
    const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect
        = proxy()->subElementRect(SE_ItemViewItemText, &withoutText, widget).adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(item->direction);
    textOption.setAlignment(QStyle::visualAlignment(item->direction, item->displayAlignment));
    QTextLayout layout(item->text, item->font);
    layout.setTextOption(textOption);
    // The glyphs shaped to measure the line are kept for drawing it, not shaped again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textRect.width());
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (line.naturalTextWidth() > textRect.width()) {
        // Too long for the item: the base style elides it.
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, &withoutText, painter, widget);
    QPalette::ColorGroup group = item->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item->state & State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(item->rect);
    painter->setPen(
        item->palette.color(group, item->state & State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, item->displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    layout.draw(painter, QPointF(textRect.x(), placed.top()));
    painter->restore();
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
