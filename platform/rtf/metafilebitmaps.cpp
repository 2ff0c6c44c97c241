#include "platform/rtf/metafilepainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Bitmaps: DIBs decoded, what raster operations make of them, and bitmaps and pixels drawn.
namespace platform::rtf::detail {

QImage dibImage(QByteArrayView header, QByteArrayView bits)
{
    const RecordBytes info(header);
    const quint32 headerSize = info.u32(0);
    if (headerSize < 12 || headerSize > quint32(header.size()))
        return {};
    // No larger than a bitmap a picture shows: a compressed one may state any size in a few bytes.
    constexpr qint64 MaxBitmapPixels = 4096 * 4096;
    const bool core = headerSize == 12;
    const qint64 width = core ? info.u16(4) : std::abs(qint64(info.i32(4)));
    const qint64 height = core ? info.u16(6) : std::abs(qint64(info.i32(8)));
    if (width * height > MaxBitmapPixels)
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
    if (m_inPath || !spend(1))
        return;
    m_understood = true;
    const QPointF at = m_painter.transform().map(point);
    if (!QRectF(QPointF(0, 0), QSizeF(m_size)).contains(at))
        return;
    m_painter.save();
    m_painter.resetTransform();
    m_painter.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), color);
    m_painter.restore();
}

void MetafilePainter::image(const QRectF& target, const QImage& image, const QRectF& source, double opacity)
{
    if (m_inPath || image.isNull() || target.width() == 0 || target.height() == 0 || !spend(4))
        return;
    const QImage shown = image.mirrored(target.width() < 0, target.height() < 0);
    QRectF from = source.normalized();
    if (target.width() < 0)
        from.moveLeft(image.width() - from.right());
    if (target.height() < 0)
        from.moveTop(image.height() - from.bottom());
    QRectF to = target.normalized();
    m_understood = true;
    // A bitmap reaching beyond the picture is drawn from its part near the picture: the part of
    // the target inside the guard, and the same part of the source, in the picture's pixels.
    const QTransform transform = m_painter.transform();
    const QRectF pixels = transform.mapRect(to);
    if (!isFinite(pixels) || !isFinite(from))
        return;
    const bool cut = !guard().contains(pixels);
    if (cut) {
        if (transform.type() > QTransform::TxScale)
            return; // turned, and mostly far outside: not drawn
        const QRectF near = pixels.intersected(guard());
        if (near.isEmpty())
            return;
        // Where the part lies along the target, as fractions, whichever way the mapping turns it.
        const QRectF part = transform.inverted().mapRect(near);
        const double left = (part.left() - to.left()) / to.width();
        const double top = (part.top() - to.top()) / to.height();
        from = QRectF(from.left() + left * from.width(), from.top() + top * from.height(),
                      from.width() * part.width() / to.width(), from.height() * part.height() / to.height());
        to = part;
    }
    m_painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    m_painter.drawImage(to, shown, from);
    m_painter.setOpacity(1);
}

} // namespace platform::rtf::detail
