#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <optional>

// Windows metafiles (the pictures of \wmetafile and \emfblip), which Qt does not read, drawn by a
// converter of our own: the records documents use (text, lines, polylines and polygons, rectangles,
// ellipses and arcs, pens, brushes of colours, hatches and patterns, fonts, paths, clipping,
// bitmaps copied, stretched and blended, and the mapping of the window onto the viewport). Records
// it does not understand are passed over.
namespace platform::rtf::detail {

enum class MetafileKind { Wmf, Emf };

// The metafile drawn on a white-free (transparent) image of `size` pixels; nothing when the data is
// not a metafile of that kind or not one record that draws was understood.
std::optional<QImage> drawMetafile(QByteArrayView data, MetafileKind kind, QSize size);

} // namespace platform::rtf::detail
