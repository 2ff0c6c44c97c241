#include "platform/rtf/floatingpictures.h"

#include "platform/rtf/layoutreach.h"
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
#include <QVariant>

#include <algorithm>
#include <climits>
#include <vector>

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

// The positions of the floating pictures' characters in [from, to).
std::vector<int> floatingPicturePositions(const QTextDocument& doc, int from = 0, int to = INT_MAX)
{
    std::vector<int> positions;
    const QList<QTextFormat> formats = doc.allFormats();
    std::vector<bool> floating(formats.size());
    std::transform(formats.begin(), formats.end(), floating.begin(), isFloating);
    if (std::find(floating.begin(), floating.end(), true) == floating.end())
        return positions;
    for (QTextBlock block = doc.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int index = fragment.charFormatIndex();
            if (index < 0 || std::size_t(index) >= floating.size() || !floating[index])
                continue;
            const int end = std::min(to, fragment.position() + fragment.length());
            for (int position = std::max(from, fragment.position()); position < end; ++position)
                positions.push_back(position);
        }
    }
    return positions;
}

// The floating pictures of a document, followed through its changes, so that a view draws those
// it shows without walking the document or laying it out beyond what it shows. Owned by the
// document.
class FloatingPictureIndex : public QObject
{
public:
    explicit FloatingPictureIndex(QTextDocument& doc)
        : QObject(&doc)
        , m_positions(floatingPicturePositions(doc))
    {
        doc.setProperty(PropertyName, QVariant::fromValue(static_cast<QObject*>(this)));
        connect(&doc, &QTextDocument::contentsChange, this,
                [this, &doc](int from, int removed, int added) { follow(doc, from, removed, added); });
    }

    static const FloatingPictureIndex* of(const QTextDocument& doc)
    {
        return static_cast<const FloatingPictureIndex*>(doc.property(PropertyName).value<QObject*>());
    }

    // In the order of the document.
    const std::vector<int>& positions() const { return m_positions; }

private:
    // The characters from `from` on changed: `removed` of them went, `added` stand in their place.
    void follow(const QTextDocument& doc, int from, int removed, int added)
    {
        const auto first = std::lower_bound(m_positions.begin(), m_positions.end(), from);
        const auto after = std::lower_bound(first, m_positions.end(), from + removed);
        const auto kept = m_positions.erase(first, after);
        for (auto it = kept; it != m_positions.end(); ++it)
            *it += added - removed;
        const std::vector<int> placed = floatingPicturePositions(doc, from, from + added);
        m_positions.insert(kept, placed.begin(), placed.end());
    }

    static constexpr const char* PropertyName = "platform.rtf.floatingPictures";
    std::vector<int> m_positions;
};

} // namespace

void placeFloatingPictures(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layout->registerHandler(QTextFormat::ImageObject, new PictureHandler(layout));
    if (!FloatingPictureIndex::of(doc))
        new FloatingPictureIndex(doc);
}

void drawFloatingPictures(QPainter& painter, const QTextDocument& doc, const QRectF& exposed, bool behindText)
{
    const FloatingPictureIndex* index = FloatingPictureIndex::of(doc);
    std::vector<int> scanned;
    const std::vector<int>& positions = index ? index->positions() : (scanned = floatingPicturePositions(doc));
    if (positions.empty())
        return;
    // What the view shows is laid out; a picture placed down from a paragraph beyond that stands
    // below it, unless its box starts above its paragraph.
    detail::layOutDownTo(doc, exposed.bottom());
    QTextBlock block;
    QTextBlock::iterator fragment;
    for (const int position : positions) {
        if (!block.isValid() || !block.contains(position)) {
            block = doc.findBlock(position);
            fragment = block.begin();
        }
        // The fragments of a block in order, as the positions are: one picture a fragment.
        while (!fragment.atEnd() && !fragment.fragment().contains(position))
            ++fragment;
        if (fragment.atEnd() || fragment.fragment().position() != position)
            continue;
        const QTextCharFormat format = fragment.fragment().charFormat();
        if (!isFloating(format) || format.boolProperty(detail::FloatingBehindProperty) != behindText)
            continue;
        const detail::Placement placement = placementOf(format);
        if (placement.vertical == detail::Placement::Vertical::Paragraph && placement.box.top() >= 0
            && !detail::isLaidOut(block))
            continue;
        const QRectF place = placedRect(doc, block, format);
        if (!place.intersects(exposed))
            continue;
        const QImage image = imageOf(doc, format.toImageFormat());
        if (!image.isNull())
            painter.drawImage(place, image);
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
