#include "platform/rtf/codepages.h"
#include "platform/rtf/metafilepainter.h"

#include <algorithm>

// The records of a Windows metafile (WMF): 16-bit coordinates, each record its size in words, its
// function and its parameters, coordinates most often y before x.
namespace platform::rtf::detail {

namespace {

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int MaxRecords = 1'000'000;
constexpr quint16 MfComment = 0x000F; // the escape of comments

enum Function : quint16 {
    Eof = 0x0000,
    SaveDc = 0x001E,
    Escape = 0x0626,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetPolyFillMode = 0x0106,
    PaintRegion = 0x012B,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    RestoreDc = 0x0127,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    OffsetClipRgn = 0x0220,
    FillRegion = 0x0228,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePalette = 0x00F7,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    ScaleWindowExt = 0x0410,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

// A packed DIB (header, colours, bits in one): where its bits start; 0 when it does not hold them.
qsizetype packedBits(QByteArrayView dib)
{
    const RecordBytes bytes(dib);
    const quint32 headerSize = bytes.u32(0);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    const bool core = headerSize == 12;
    const int bitCount = core ? bytes.u16(10) : bytes.u16(14);
    const quint32 compression = core ? 0 : bytes.u32(16);
    const quint32 used = core ? 0 : bytes.u32(32);
    const quint32 colors = used > 0 ? std::min<quint32>(used, 256) : bitCount <= 8 ? 1u << bitCount : 0;
    const quint32 masks = !core && headerSize == 40 && (compression == 3 || compression == 6) ? 12 : 0;
    const qsizetype bits = qsizetype(headerSize) + qsizetype(colors) * (core ? 3 : 4) + masks;
    return bits > dib.size() ? 0 : bits;
}

QImage packedDib(QByteArrayView dib)
{
    const qsizetype bits = packedBits(dib);
    return bits > 0 ? dibImage(dib.first(bits), dib.sliced(bits)) : QImage();
}

// A bitmap's part from (x, y) of its size, y counted from the bitmap's foot when it is stored upside
// down (a DIB whose height is above 0).
QRectF sourceRect(const QImage& image, QByteArrayView dib, int x, int y, int width, int height, bool fromFoot)
{
    const RecordBytes bytes(dib);
    const bool upsideDown = bytes.u32(0) == 12 ? true : bytes.i32(8) > 0;
    if (fromFoot && upsideDown)
        y = image.height() - y - height;
    return QRectF(x, y, width, height);
}

// The EMF a WMF carries in its comments (escapes of MFCOMMENT, each "WMFC", its kind and version,
// a checksum, flags, the number of such comments, this one's bytes, the bytes still to come, the
// EMF's size, then its bytes), as a WMF converted from an EMF does; empty when it carries none, or
// not whole.
QByteArray embeddedEmf(const RecordBytes& file, qsizetype at)
{
    constexpr quint32 CommentKey = 0x43464D57; // "WMFC"
    constexpr qsizetype Header = 34;
    QByteArray emf;
    qsizetype expected = -1;
    for (int count = 0; count < MaxRecords && file.holds(at, 6); ++count) {
        const qsizetype size = qsizetype(file.u32(at)) * 2;
        if (size < 6 || !file.holds(at, size))
            break;
        const RecordBytes r(file.sliced(at + 6, size - 6));
        at += size;
        if (file.u16(at - size + 4) != Escape || r.u16(0) != MfComment || r.u32(4) != CommentKey)
            continue;
        const qsizetype total = r.u32(4 + 30);
        const qsizetype chunk = r.u32(4 + 22);
        if ((expected >= 0 && total != expected) || total > file.size() || !r.holds(4 + Header, chunk)
            || emf.size() + chunk > total)
            return {};
        expected = total;
        const QByteArrayView bytes = r.sliced(4 + Header, chunk);
        emf.append(bytes.data(), bytes.size());
    }
    return expected > 0 && emf.size() == expected ? emf : QByteArray();
}

} // namespace

MetafilePainter::Played playWmf(QByteArrayView data, QImage& image, const MetafileBudget& budget)
{
    const RecordBytes file(data);
    qsizetype at = 0;
    std::optional<QRectF> placeable;
    if (file.u32(0) == PlaceableKey) {
        const QPointF topLeft(file.i16(6), file.i16(8));
        placeable = QRectF(topLeft, QPointF(file.i16(10), file.i16(12)));
        at = 22;
    }
    const quint16 type = file.u16(at);
    if ((type != 1 && type != 2) || file.u16(at + 2) != 9)
        return MetafilePainter::Played::NotUnderstood;
    at += 18;
    // A WMF made from an EMF draws the EMF it carries, which its own records only approach; one
    // beyond the budget is not drawn from its own records either.
    if (const QByteArray emf = embeddedEmf(file, at); !emf.isEmpty()) {
        if (const MetafilePainter::Played played = playEmf(emf, image, budget);
            played != MetafilePainter::Played::NotUnderstood)
            return played;
    }

    MetafilePainter painter(image, MetafilePainter::Mapping::WindowIsPicture, budget);
    if (placeable && placeable->width() != 0 && placeable->height() != 0) {
        painter.setWindowOrigin(placeable->topLeft());
        painter.setWindowExtent(placeable->size());
    }
    CodePageDecoder decoder;
    const auto decoded = [&](QByteArrayView bytes) {
        const int codePage = codePageOfCharset(painter.fontCharset());
        return decoder.decode(codePage > 0 ? codePage : WesternCodePage, bytes);
    };
    while (file.holds(at, 6) && painter.nextRecord()) {
        const qsizetype size = qsizetype(file.u32(at)) * 2;
        const quint16 function = file.u16(at + 4);
        if (size < 6 || !file.holds(at, size))
            break;
        const RecordBytes r(data.sliced(at + 6, size - 6));
        at += size;
        const auto point = [&r](qsizetype offset) { // x then y
            return QPointF(r.i16(offset), r.i16(offset + 2));
        };
        const auto pointYX = [&r](qsizetype offset) {
            return QPointF(r.i16(offset + 2), r.i16(offset));
        };
        const auto points = [&](qsizetype offset, qsizetype count) {
            QPolygonF polygon;
            for (qsizetype i = 0; i < count && r.holds(offset + 4 * i, 4); ++i)
                polygon << point(offset + 4 * i);
            return polygon;
        };
        // Left, top, right and bottom, written bottom first.
        const auto box = [&r](qsizetype offset) {
            return QRectF(QPointF(r.i16(offset + 6), r.i16(offset + 4)), QPointF(r.i16(offset + 2), r.i16(offset)));
        };
        switch (function) {
        case Eof:
            return painter.played();
        case SaveDc:
            painter.save();
            break;
        case RestoreDc:
            painter.restore(r.i16(0));
            break;
        case SetBkMode:
            painter.setBackgroundMode(r.u16(0));
            break;
        case SetMapMode:
            painter.setMapMode(r.u16(0));
            break;
        case SetPolyFillMode:
            painter.setPolyFillMode(r.u16(0));
            break;
        case SetTextAlign:
            painter.setTextAlign(r.u16(0));
            break;
        case SetBkColor:
            painter.setBackgroundColor(colorRef(r.u32(0)));
            break;
        case SetTextColor:
            painter.setTextColor(colorRef(r.u32(0)));
            break;
        case SetWindowOrg:
            painter.setWindowOrigin(pointYX(0));
            break;
        case SetWindowExt: {
            const QPointF extent = pointYX(0);
            painter.setWindowExtent(QSizeF(extent.x(), extent.y()));
            break;
        }
        case OffsetWindowOrg:
            painter.offsetWindowOrigin(pointYX(0));
            break;
        case ScaleWindowExt: // y's denominator and numerator, then x's
            painter.scaleWindowExtent(r.i16(6), r.i16(4), r.i16(2), r.i16(0));
            break;
        case SetViewportOrg:
        case SetViewportExt:
            break; // the picture is the viewport
        case MoveTo:
            painter.moveTo(pointYX(0));
            break;
        case LineTo:
            painter.lineTo(pointYX(0));
            break;
        case Rectangle:
            painter.rectangle(box(0));
            break;
        case Ellipse:
            painter.ellipse(box(0));
            break;
        case RoundRect:
            painter.roundRectangle(box(4), QSizeF(r.i16(2), r.i16(0)));
            break;
        case Polygon:
            painter.polygon(points(2, r.i16(0)));
            break;
        case Polyline:
            painter.polyline(points(2, r.i16(0)));
            break;
        case PolyPolygon: {
            const int polygons = r.u16(0);
            std::vector<QPolygonF> all;
            qsizetype offset = 2 + 2 * qsizetype(polygons);
            for (int i = 0; i < polygons && r.holds(offset, 0); ++i) {
                const int count = r.u16(2 + 2 * i);
                all.push_back(points(offset, count));
                offset += 4 * qsizetype(count);
            }
            painter.polyPolygon(all);
            break;
        }
        case TextOut: {
            const int length = r.i16(0);
            if (length <= 0 || !r.holds(2, length))
                break;
            const qsizetype after = 2 + (length + 1) / 2 * 2;
            painter.text(pointYX(after), decoded(r.sliced(2, length)), std::nullopt);
            break;
        }
        case ExtTextOut: {
            const int length = r.i16(4);
            const quint16 options = r.u16(6);
            qsizetype offset = 8;
            std::optional<QRectF> opaque;
            std::optional<QRectF> clipped;
            if (options & 0x0006) { // ETO_OPAQUE, ETO_CLIPPED: a rectangle follows
                if (options & 0x0002)
                    opaque = QRectF(point(8), point(12));
                if (options & 0x0004)
                    clipped = QRectF(point(8), point(12));
                offset += 8;
            }
            const QString text = length > 0 && r.holds(offset, length) ? decoded(r.sliced(offset, length)) : QString();
            // The characters' advances, when the record holds them after the text (one a byte).
            std::vector<double> advances;
            const qsizetype dx = offset + (length + 1) / 2 * 2;
            if (length > 0 && r.holds(dx, 2 * qsizetype(length)) && text.size() == length) {
                for (int i = 0; i < length; ++i)
                    advances.push_back(r.i16(dx + 2 * i));
            }
            painter.text(pointYX(0), text, opaque, clipped, advances);
            break;
        }
        case CreatePenIndirect:
            painter.createPen(painter.firstFreeObject(), MetafilePen {r.u16(0), double(r.i16(2)), colorRef(r.u32(6))});
            break;
        case CreateBrushIndirect:
            painter.createBrush(painter.firstFreeObject(),
                                MetafileBrush {r.u16(0), colorRef(r.u32(2)), r.u16(6), {}, false});
            break;
        case CreateFontIndirect: {
            MetafileFont font;
            font.height = r.i16(0);
            font.escapement = r.i16(4);
            font.weight = r.i16(8);
            font.italic = r.u8(10) != 0;
            font.underline = r.u8(11) != 0;
            font.strikeOut = r.u8(12) != 0;
            font.charset = r.u8(13);
            const QByteArrayView face = r.sliced(18, std::clamp<qsizetype>(r.size() - 18, 0, 32));
            font.family = QString::fromLatin1(
                face.first(std::max<qsizetype>(0, face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0'))));
            painter.createFont(painter.firstFreeObject(), font);
            break;
        }
        case CreatePatternBrush: // a monochrome bitmap, in the text and background colours
            painter.createBrush(painter.firstFreeObject(), patternBrush(deviceBitmap(r.sliced(0, r.size())), true));
            break;
        case DibCreatePatternBrush: // its style, colours' use, then the bitmap; BS_PATTERN 3 was a device's
            painter.createBrush(
                painter.firstFreeObject(),
                patternBrush(packedDib(r.sliced(4, std::max<qsizetype>(0, r.size() - 4))), r.u16(0) == 3));
            break;
        case CreateRegion:
            if (const auto region = wmfRegion(r.sliced(0, r.size())))
                painter.createRegion(painter.firstFreeObject(), *region);
            else
                painter.createOther(painter.firstFreeObject());
            break;
        case CreatePalette:
            painter.createOther(painter.firstFreeObject());
            break;
        case IntersectClipRect:
        case ExcludeClipRect:
            painter.clipRectangle(box(0), function == ExcludeClipRect);
            break;
        case SelectClipRegion:
            painter.selectClipRegion(r.u16(0));
            break;
        case OffsetClipRgn:
            painter.offsetClip(pointYX(0));
            break;
        case PaintRegion:
            painter.fillRegionObject(r.u16(0), std::nullopt);
            break;
        case FillRegion:
            painter.fillRegionObject(r.u16(0), int(r.u16(2)));
            break;
        case Arc:
        case Pie:
        case Chord: {
            using Kind = MetafilePainter::ArcKind;
            painter.arc(box(8), pointYX(4), pointYX(0),
                        function == Arc       ? Kind::Arc
                            : function == Pie ? Kind::Pie
                                              : Kind::Chord);
            break;
        }
        case SetPixel:
            painter.pixel(pointYX(4), colorRef(r.u32(0)));
            break;
        case PatBlt: // its operation, then height, width, top and left
            painter.patternFill(QRectF(pointYX(8), QSizeF(r.i16(6), r.i16(4))), r.u32(0));
            break;
        case SelectObject:
            painter.selectObject(r.u16(0));
            break;
        case DeleteObject:
            painter.deleteObject(r.u16(0));
            break;
        case StretchDib: {
            const QByteArrayView dib = r.sliced(22, r.size() - 22);
            const QImage bitmap = packedDib(dib);
            const QRectF target(pointYX(18), QSizeF(r.i16(16), r.i16(14)));
            painter.image(target, rasterBitmap(bitmap, r.u32(0)),
                          sourceRect(bitmap, dib, r.i16(12), r.i16(10), r.i16(8), r.i16(6), true));
            break;
        }
        case DibStretchBlt: {
            if (r.size() == 22) { // no bitmap: the operation, the source's place, the target's
                painter.patternFill(QRectF(pointYX(18), QSizeF(r.i16(16), r.i16(14))), r.u32(0));
                break;
            }
            const QByteArrayView dib = r.sliced(20, r.size() - 20);
            const QImage bitmap = packedDib(dib);
            const QRectF target(pointYX(16), QSizeF(r.i16(14), r.i16(12)));
            painter.image(target, rasterBitmap(bitmap, r.u32(0)),
                          sourceRect(bitmap, dib, r.i16(10), r.i16(8), r.i16(6), r.i16(4), false));
            break;
        }
        case DibBitBlt: {
            if (r.size() == 18) { // no bitmap: the operation, the source's place, the target's
                painter.patternFill(QRectF(pointYX(14), QSizeF(r.i16(12), r.i16(10))), r.u32(0));
                break;
            }
            const QByteArrayView dib = r.sliced(16, r.size() - 16);
            const QImage bitmap = packedDib(dib);
            const QSizeF size(r.i16(10), r.i16(8));
            painter.image(QRectF(pointYX(12), size), rasterBitmap(bitmap, r.u32(0)), QRectF(pointYX(4), size));
            break;
        }
        default:
            break; // not understood: passed over
        }
    }
    return painter.played();
}

} // namespace platform::rtf::detail
