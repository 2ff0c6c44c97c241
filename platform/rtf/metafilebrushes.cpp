#include "platform/rtf/metafilepainter.h"

#include <algorithm>
#include <cstdlib>

// Brushes of hatches and patterns. Both are laid in the picture's pixels, as a device lays them,
// whatever the mapping: a hatch's lines 8 pixels apart, a pattern's tile at its own size.
namespace platform::rtf::detail {

namespace {

// HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL (top left to bottom right), HS_BDIAGONAL, HS_CROSS,
// HS_DIAGCROSS.
constexpr Qt::BrushStyle Hatches[]
    = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

} // namespace

MetafileBrush patternBrush(const QImage& tile, bool mono)
{
    if (tile.isNull())
        return MetafileBrush {0, QColor(192, 192, 192), 0, {}, false};
    // Only a bitmap of two colours takes the text and background colours.
    const bool twoColours = tile.format() == QImage::Format_Mono || tile.format() == QImage::Format_MonoLSB;
    return MetafileBrush {PatternBrushStyle, Qt::black, 0, tile, mono && twoColours};
}

// A DIB of one bit a pixel, uncompressed, with its bits as they are (0 the first colour, 1 the
// second), which a BMP reader may swap.
QImage oneBitImage(QByteArrayView header, QByteArrayView bits)
{
    const RecordBytes h(header);
    const bool core = h.u32(0) == 12;
    if (h.u32(0) < 12)
        return {};
    const int width = core ? h.u16(4) : h.i32(4);
    const int height = core ? h.i16(6) : h.i32(8);
    const qint64 rows = std::abs(qint64(height));
    const int bitCount = core ? h.u16(10) : h.u16(14);
    const qsizetype stride = (qsizetype(width) + 31) / 32 * 4;
    if (bitCount != 1 || (!core && h.u32(16) != 0) || width <= 0 || width > 4096 || rows == 0 || rows > 4096
        || bits.size() < stride * rows)
        return {};
    QImage image(width, int(rows), QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < rows; ++y) {
        const QByteArrayView row = bits.sliced(stride * y, (width + 7) / 8);
        std::copy(row.begin(), row.end(), image.scanLine(height > 0 ? int(rows) - 1 - y : y));
    }
    return image;
}

MetafileBrush monoPatternBrush(QByteArrayView header, QByteArrayView bits)
{
    if (const QImage mono = oneBitImage(header, bits); !mono.isNull())
        return patternBrush(mono, true);
    return patternBrush(dibImage(header, bits), false);
}

QImage deviceBitmap(QByteArrayView bitmap)
{
    const RecordBytes b(bitmap);
    const int width = b.i16(2);
    const int height = b.i16(4);
    const int rowBytes = b.i16(6);
    const int planes = b.u8(8);
    const int bitsPerPixel = b.u8(9);
    // The header (with its unused pointer to the bits), 18 bytes reserved, then the rows.
    constexpr qsizetype Rows = 14 + 18;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || planes != 1 || bitsPerPixel != 1
        || rowBytes < (width + 7) / 8 || !b.holds(Rows, qsizetype(rowBytes) * height))
        return {};
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y) {
        const QByteArrayView row = b.sliced(Rows + qsizetype(rowBytes) * y, (width + 7) / 8);
        std::copy(row.begin(), row.end(), image.scanLine(y));
    }
    return image;
}

QBrush MetafilePainter::brush(bool background) const
{
    const MetafileBrush& brush = m_state.brush;
    if (background)
        return brush.style == HatchedBrushStyle && m_state.opaqueBackground ? QBrush(m_state.backgroundColor)
                                                                            : Qt::NoBrush;
    if (brush.style == NullBrushStyle)
        return Qt::NoBrush;
    if (brush.style == HatchedBrushStyle) {
        const Qt::BrushStyle hatch
            = brush.hatch >= 0 && brush.hatch < int(std::size(Hatches)) ? Hatches[brush.hatch] : Qt::CrossPattern;
        return QBrush(brush.color, hatch);
    }
    if (brush.style == PatternBrushStyle && !brush.pattern.isNull()) {
        QImage tile = brush.pattern;
        if (brush.mono) {
            tile = tile.convertToFormat(QImage::Format_Mono);
            tile.setColorTable({m_state.textColor.rgb(), m_state.backgroundColor.rgb()});
        }
        QBrush texture(tile.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // The tile stays in the picture's pixels whatever the painter's transform.
        texture.setTransform(m_painter.transform().inverted());
        return texture;
    }
    return QBrush(brush.color);
}

} // namespace platform::rtf::detail
