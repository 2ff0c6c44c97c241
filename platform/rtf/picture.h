#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSizeF>
#include <QTextFormat>

#include <optional>

// Pictures of RTF (\pict groups, alone, inside Word's {\*\shppict} or in a shape's {\shp}, which
// sizes them to its box) as the editor shows them.
namespace platform::rtf::detail {

struct Picture
{
    QImage image; // the picture, or a placeholder of its size for kinds that are not decoded
    QSizeF size; // as shown, in the document's pixels
};

// The picture of a group, when it holds one: PNG and JPEG are decoded (up to a sane size); other
// kinds (metafiles, bitmaps) give a placeholder of the size they state.
std::optional<Picture> pictureOf(QByteArrayView group);

// Kept pictures carry their group in this property of their image format, to be written back as
// they were.
inline constexpr int PictureGroupProperty = QTextFormat::UserProperty + 0x5256;

} // namespace platform::rtf::detail
