#include "platform/rtf/wrappedpictures.h"

#include "platform/rtf/units.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

#include <algorithm>

namespace platform::rtf::detail {

namespace {

// Whether the shape stands at the right of its column: as it is aligned, else on the side the text
// leaves it, else on the side its box is nearer to; at the left when nothing says.
bool standsAtRight(const Placement& shape, int leftGap, int rightGap, bool widthKnown)
{
    switch (shape.alignment) {
    case 1: // left
    case 4: // inside
        return false;
    case 3: // right
    case 5: // outside
        return true;
    default:
        break;
    }
    if (shape.wrapSides == 1 || shape.wrapSides == 2) // the text on its left only, or its right only
        return shape.wrapSides == 1;
    return widthKnown && rightGap < leftGap;
}

} // namespace

std::optional<QTextFrameFormat> wrappedPictureFrame(const Placement& shape, const QSizeF& size,
                                                    const TextColumn& column)
{
    const bool wrapsAtSide = shape.wrap == Placement::Wrap::Square || shape.wrap == Placement::Wrap::Tight;
    if (!wrapsAtSide || shape.vertical != Placement::Vertical::Paragraph)
        return std::nullopt;
    // The box's edges from the column's left edge, in twips.
    const int origin = shape.horizontal == Placement::Horizontal::Page ? column.left : 0;
    const int left = shape.box.left() - origin;
    const int right = shape.box.left() + shape.box.width() - origin;
    const bool widthKnown = column.width > 0;
    const bool atRight = standsAtRight(shape, left, column.width - right, widthKnown);
    // As far from its edge as its box, within the column, when the box stands on that side; at the
    // edge when it is aligned there, or put there against where its box stands.
    const int gap = atRight ? (widthKnown ? column.width - right : 0) : left;
    const int otherGap = atRight ? left : (widthKnown ? column.width - right : MaxTwips);
    const bool aligned = shape.alignment != 0 && shape.alignment != 2;
    const int room = widthKnown ? std::max(column.width - shape.box.width(), 0) : MaxTwips;
    const int offset = aligned || gap > otherGap ? 0 : std::clamp(gap, 0, room);

    QTextFrameFormat frame;
    frame.setPosition(atRight ? QTextFrameFormat::FloatRight : QTextFrameFormat::FloatLeft);
    frame.setBorder(0);
    frame.setPadding(0);
    const qreal top = std::clamp(shape.box.top(), 0, MaxTwips) / TwipsPerPixel;
    const qreal bottom = shape.wrapDistance.bottom() / TwipsPerPixel;
    frame.setTopMargin(top);
    frame.setBottomMargin(bottom);
    frame.setLeftMargin((atRight ? shape.wrapDistance.left() : offset) / TwipsPerPixel);
    frame.setRightMargin((atRight ? offset : shape.wrapDistance.right()) / TwipsPerPixel);
    // Its height is the picture's: a height stated would not be scaled to a printer's resolution.
    frame.setWidth(size.width());
    return frame;
}

void insertWrappedPicture(QTextCursor& cursor, const QTextImageFormat& picture, int anchor)
{
    QTextFrameFormat format = picture.property(WrappingFrameProperty).value<QTextFormat>().toFrameFormat();
    format.setProperty(PictureAnchorProperty, anchor);
    QTextImageFormat image = picture;
    image.clearProperty(WrappingFrameProperty);
    QTextFrame* frame = cursor.insertFrame(format);
    cursor.insertImage(image);
    cursor = frame->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

bool isWrappedPictureFrame(const QTextFrame& frame)
{
    return frame.frameFormat().hasProperty(PictureAnchorProperty);
}

QTextImageFormat wrappedPicture(const QTextFrame& frame)
{
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        for (auto fragment = block.begin(); block.isValid() && !fragment.atEnd(); ++fragment) {
            const QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
            if (image.isValid())
                return image;
        }
    }
    return {};
}

TypedText textBesideWrappedPicture(const QTextFrame& frame)
{
    TypedText typed;
    QStringList texts;
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        for (auto piece = block.begin(); block.isValid() && !piece.atEnd(); ++piece) {
            if (texts.isEmpty() && !piece.fragment().charFormat().isImageFormat())
                typed.format = piece.fragment().charFormat();
        }
        if (const QString text = block.text().remove(QChar::ObjectReplacementCharacter); !text.isEmpty())
            texts.append(text);
    }
    typed.text = texts.join(u' ');
    return typed;
}

} // namespace platform::rtf::detail
