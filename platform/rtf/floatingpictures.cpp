#include "platform/rtf/floatingpictures.h"

#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/units.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextObjectInterface>
#include <QUrl>

namespace platform::rtf {

namespace {

bool isFloating(const QTextFormat& format)
{
    return format.isImageFormat() && format.hasProperty(detail::FloatingBoxProperty);
}

QImage imageOf(const QTextDocument& doc, const QTextImageFormat& format)
{
    return doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// The layout's pictures: a floating one takes no room and is drawn apart; any other is drawn at the
// size its format states, or its own.
class PictureHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override
    {
        if (isFloating(format))
            return {0, 0};
        const QTextImageFormat image = format.toImageFormat();
        const QSizeF own = imageOf(*doc, image).size();
        QSizeF size(image.hasProperty(QTextFormat::ImageWidth) ? image.width() : own.width(),
                    image.hasProperty(QTextFormat::ImageHeight) ? image.height() : own.height());
        if (!image.hasProperty(QTextFormat::ImageHeight) && image.hasProperty(QTextFormat::ImageWidth)
            && own.width() > 0)
            size.setHeight(own.height() * size.width() / own.width());
        return size;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int, const QTextFormat& format) override
    {
        if (isFloating(format))
            return;
        const QImage image = imageOf(*doc, format.toImageFormat());
        if (!image.isNull())
            painter->drawImage(rect, image);
    }
};

// The left and top edges of what a floating picture is placed against, in document coordinates.
QPointF origin(const QTextDocument& doc, const QTextBlock& anchor, const detail::Placement& placement)
{
    const qreal margin = doc.rootFrame()->frameFormat().toFrameFormat().leftMargin();
    const qreal top = doc.rootFrame()->frameFormat().toFrameFormat().topMargin();
    const PageSetup page = pageSetup(doc).value_or(PageSetup {});
    // The view starts at the text area; the page's edge lies its margin before it.
    const qreal x = placement.horizontal == detail::Placement::Horizontal::Page
        ? margin - (page.marginLeft + page.gutter) / detail::TwipsPerPixel
        : margin;
    qreal y = top;
    if (placement.vertical == detail::Placement::Vertical::Page)
        y = top - page.marginTop / detail::TwipsPerPixel;
    else if (placement.vertical == detail::Placement::Vertical::Paragraph)
        y = doc.documentLayout()->blockBoundingRect(anchor).top();
    return {x, y};
}

detail::Placement placementOf(const QTextFormat& format)
{
    const int relation = format.intProperty(detail::FloatingRelationProperty);
    return {format.property(detail::FloatingBoxProperty).toRect(), detail::Placement::Horizontal(relation % 3),
            detail::Placement::Vertical(relation / 3), format.boolProperty(detail::FloatingBehindProperty)};
}

QRectF placedRect(const QTextDocument& doc, const QTextBlock& anchor, const QTextFormat& format)
{
    const detail::Placement placement = placementOf(format);
    const QRectF box(placement.box.left() / detail::TwipsPerPixel, placement.box.top() / detail::TwipsPerPixel,
                     (placement.box.width()) / detail::TwipsPerPixel, placement.box.height() / detail::TwipsPerPixel);
    return box.translated(origin(doc, anchor, placement));
}

} // namespace

void placeFloatingPictures(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layout->registerHandler(QTextFormat::ImageObject, new PictureHandler(layout));
}

void drawFloatingPictures(QPainter& painter, const QTextDocument& doc, const QRectF& exposed, bool behindText)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!isFloating(format) || format.boolProperty(detail::FloatingBehindProperty) != behindText)
                continue;
            const QRectF place = placedRect(doc, block, format);
            const QImage image = imageOf(doc, format.toImageFormat());
            if (place.intersects(exposed) && !image.isNull())
                painter.drawImage(place, image);
        }
    }
}

QRectF floatingPictureRect(const QTextDocument& doc, int position)
{
    const QTextBlock block = doc.findBlock(position);
    for (auto it = block.begin(); block.isValid() && !it.atEnd(); ++it) {
        if (it.fragment().contains(position) && isFloating(it.fragment().charFormat()))
            return placedRect(doc, block, it.fragment().charFormat());
    }
    return {};
}

} // namespace platform::rtf

#include "floatingpictures.moc"
