#include "platform/rtf/metafilepainter.h"

#include <algorithm>
#include <cmath>

// Bitmaps: DIBs decoded, what raster operations make of them, and bitmaps and pixels drawn.
namespace platform::rtf::detail {

QImage dibImage(QByteArrayView header, QByteArrayView bits)
{
    const RecordBytes info(header);
    const quint32 headerSize = info.u32(0);
    if (headerSize < 12 || headerSize > quint32(header.size()))
        return {};
    // A BMP file made of the header and the bits, which Qt reads with every depth and compression.
    QByteArray file("BM");
    const auto appendU32 = [&file](quint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            file.append(char(value >> shift & 0xff));
    };
    appendU32(quint32(14 + header.size() + bits.size()));
    appendU32(0);
    appendU32(quint32(14 + header.size()));
    file.append(header.data(), header.size());
    file.append(bits.data(), bits.size());
    QImage image;
    image.loadFromData(file, "BMP");
    return image;
}

QImage withoutColor(const QImage& bitmap, QColor color)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) == 255 && (line[x] & 0xffffff) == (color.rgb() & 0xffffff))
                line[x] = 0;
    }
    return image;
}

QImage rasterBitmap(const QImage& bitmap, quint32 operation)
{
    constexpr quint32 SourceAnd = 0x008800C6;
    constexpr quint32 SourcePaint = 0x00EE0086;
    constexpr quint32 SourceInvert = 0x00660046;
    constexpr quint32 NotSourceCopy = 0x00330008;
    if (bitmap.isNull())
        return bitmap;
    switch (operation) {
    case SourceAnd:
        return withoutColor(bitmap, Qt::white);
    case SourcePaint:
    case SourceInvert:
        return withoutColor(bitmap, Qt::black);
    case NotSourceCopy: {
        QImage inverted = bitmap.convertToFormat(QImage::Format_ARGB32);
        inverted.invertPixels();
        return inverted;
    }
    default:
        return bitmap;
    }
}

void MetafilePainter::pixel(QPointF point, QColor color)
{
    if (m_inPath)
        return;
    const QPointF at = m_painter.transform().map(point);
    m_painter.save();
    m_painter.resetTransform();
    m_painter.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), color);
    m_painter.restore();
    m_understood = true;
}

void MetafilePainter::image(const QRectF& target, const QImage& image, const QRectF& source, double opacity)
{
    if (m_inPath || image.isNull() || target.width() == 0 || target.height() == 0)
        return;
    const QImage shown = image.mirrored(target.width() < 0, target.height() < 0);
    QRectF from = source.normalized();
    if (target.width() < 0)
        from.moveLeft(image.width() - from.right());
    if (target.height() < 0)
        from.moveTop(image.height() - from.bottom());
    m_painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    m_painter.drawImage(target.normalized(), shown, from);
    m_painter.setOpacity(1);
    m_understood = true;
}

} // namespace platform::rtf::detail
