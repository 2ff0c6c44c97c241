#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <chrono>
#include <optional>

// Windows metafiles (the pictures of \wmetafile and \emfblip), which Qt does not read, drawn by a
// converter of our own: the records documents use (text, lines, polylines and polygons, rectangles,
// ellipses and arcs, pens, brushes of colours, hatches and patterns, fonts, paths, clipping,
// bitmaps copied, stretched and blended, and the mapping of the window onto the viewport). Records
// it does not understand are passed over. Every number a record brings is checked before it is used:
// a mapping that is not finite is refused, and what reaches Qt's painter is cut to the picture.
namespace platform::rtf::detail {

enum class MetafileKind { Wmf, Emf };

// What drawing one picture may cost: records played, points drawn (each point of a line, polygon
// or path, curves as the lines they are drawn with, each rectangle of a region, each pixel set, each
// character), the pixels the edges of what is drawn cross (each row a filled edge crosses, each
// pixel along a line: the work of Qt's scan converter, which one figure of many points crossing
// each other makes huge) and the processor time its drawing takes (never the wall clock, which a
// loaded machine stretches). A picture that would cost more is not drawn at all.
struct MetafileBudget
{
    qsizetype records = 500'000;
    qsizetype points = 2'000'000;
    qsizetype crossings = 200'000'000;
    std::chrono::milliseconds time {2000};
};

// The metafile drawn on a white-free (transparent) image of `size` pixels; nothing when the data is
// not a metafile of that kind, not one record that draws was understood, or drawing it would
// exceed the budget (then `overBudget`, when given, is set).
std::optional<QImage> drawMetafile(QByteArrayView data, MetafileKind kind, QSize size,
                                   const MetafileBudget& budget = {}, bool* overBudget = nullptr);

} // namespace platform::rtf::detail
