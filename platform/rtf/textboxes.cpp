#include "platform/rtf/textboxes.h"

#include <QPainter>

#include <algorithm>

namespace platform::rtf::detail {

namespace {

// The group that starts at `start` (its opening brace), up to its closing brace; empty when it does
// not close.
QByteArrayView wholeGroup(QByteArrayView data, qsizetype start)
{
    int depth = 0;
    for (qsizetype at = start; at < data.size(); ++at) {
        const char c = data[at];
        if (c == '\\') {
            ++at; // an escaped brace or backslash is text
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return data.sliced(start, at + 1 - start);
        }
    }
    return {};
}

} // namespace

QByteArrayView textBoxGroup(QByteArrayView shape)
{
    const qsizetype at = shape.indexOf("{\\shptxt");
    return at < 0 ? QByteArrayView() : wholeGroup(shape, at);
}

QByteArray textBoxDocument(QByteArrayView group)
{
    QByteArray document = "{\\rtf1 ";
    document.append(group.sliced(8, group.size() - 9));
    document.append('}');
    return document;
}

QImage textBoxImage(const QString& text, const QSizeF& size, QSize pixels)
{
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    // The text laid out in the frame's own size, drawn at the image's.
    const QSizeF frame(std::max(1.0, size.width()), std::max(1.0, size.height()));
    painter.scale(image.width() / frame.width(), image.height() / frame.height());
    constexpr int Padding = 4;
    QFont font = painter.font();
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.drawText(QRectF(QPointF(0, 0), frame).adjusted(Padding, Padding, -Padding, -Padding),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return image;
}

} // namespace platform::rtf::detail
