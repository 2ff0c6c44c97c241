#include "platform/rtf/metafilepainter.h"

#include <algorithm>

// The records of an enhanced metafile (EMF): each its type and size in bytes, then its data;
// coordinates 32 bits (or 16 in the short forms of the polygons), x before y.
namespace platform::rtf::detail {

namespace {

constexpr quint32 EmfSignature = 0x464D4520; // " EMF"

enum Record : quint32 {
    Header = 1,
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExtEx = 9,
    SetWindowOrgEx = 10,
    SetViewportExtEx = 11,
    SetViewportOrgEx = 12,
    Eof = 14,
    SetPixelV = 15,
    SetMapMode = 17,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetTextAlign = 22,
    SetTextColor = 24,
    OffsetClipRgn = 26,
    ExcludeClipRect = 29,
    IntersectClipRect = 30,
    SetBkColor = 25,
    MoveToEx = 27,
    ScaleViewportExtEx = 31,
    ScaleWindowExtEx = 32,
    SaveDc = 33,
    RestoreDc = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    CreatePalette = 49,
    LineTo = 54,
    ArcTo = 55,
    PolyDraw = 56,
    SetArcDirection = 57,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    SelectClipPath = 67,
    Comment = 70,
    FillRgn = 71,
    PaintRgn = 74,
    ExtSelectClipRgn = 75,
    BitBlt = 76,
    StretchBlt = 77,
    SetDiBitsToDevice = 80,
    StretchDiBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutA = 83,
    ExtTextOutW = 84,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    PolyDraw16 = 92,
    CreateMonoBrush = 93,
    CreateDibPatternBrushPt = 94,
    ExtCreatePen = 95,
    AlphaBlend = 114,
    TransparentBlt = 116,
    GradientFill = 118,
};

constexpr int NullBrushStyle = 1;

// A record's bitmap: its header and colours, and its bits, at offsets from the record's start.
QImage recordBitmap(const RecordBytes& r, qsizetype headerAt, qsizetype bitsAt)
{
    const qsizetype header = qsizetype(r.u32(headerAt)) - 8;
    const qsizetype headerSize = r.u32(headerAt + 4);
    const qsizetype bits = qsizetype(r.u32(bitsAt)) - 8;
    const qsizetype bitsSize = r.u32(bitsAt + 4);
    if (headerSize <= 0 || !r.holds(header, headerSize) || !r.holds(bits, bitsSize))
        return {};
    return dibImage(r.sliced(header, headerSize), r.sliced(bits, bitsSize));
}

// A bitmap blended by its own alpha: 32 bits a pixel, premultiplied, read as such (a BMP reader
// would take the fourth byte for nothing).
QImage alphaBitmap(const RecordBytes& r, qsizetype headerAt, qsizetype bitsAt)
{
    const qsizetype header = qsizetype(r.u32(headerAt)) - 8;
    const qsizetype bits = qsizetype(r.u32(bitsAt)) - 8;
    const qsizetype bitsSize = r.u32(bitsAt + 4);
    const int width = r.i32(header + 4);
    const int height = r.i32(header + 8);
    const int rows = height < 0 ? -height : height;
    if (r.u32(header) < 40 || r.u16(header + 14) != 32 || (r.u32(header + 16) != 0 && r.u32(header + 16) != 3)
        || width <= 0 || width > 16384 || rows == 0 || rows > 16384 || !r.holds(bits, bitsSize)
        || bitsSize < qsizetype(width) * rows * 4)
        return recordBitmap(r, headerAt, bitsAt);
    QImage image(width, rows, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rows; ++y) {
        const QByteArrayView row = r.sliced(bits + qsizetype(width) * 4 * y, qsizetype(width) * 4);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(height > 0 ? rows - 1 - y : y));
        for (int x = 0; x < width; ++x) {
            const auto byte = [&row, x](int i) {
                return int(quint8(row[4 * x + i]));
            };
            const int alpha = byte(3);
            line[x] = qRgba(std::min(byte(2), alpha), std::min(byte(1), alpha), std::min(byte(0), alpha), alpha);
        }
    }
    return image;
}

QRectF sourceOf(const QImage& bitmap, const RecordBytes& r, qsizetype at, QSizeF size, bool fromFoot,
                qsizetype headerAt)
{
    double y = r.i32(at + 4);
    // A bitmap stored upside down counts StretchDIBits' source from its foot.
    const qsizetype header = qsizetype(r.u32(headerAt)) - 8;
    if (fromFoot && r.i32(header + 8) > 0)
        y = bitmap.height() - y - size.height();
    return QRectF(QPointF(r.i32(at), y), size);
}

} // namespace

MetafilePainter::Played playEmf(QByteArrayView data, QImage& image, const MetafileBudget& budget)
{
    const RecordBytes file(data);
    if (file.u32(0) != Header || file.u32(40) != EmfSignature)
        return MetafilePainter::Played::NotUnderstood;
    MetafilePainter painter(image, MetafilePainter::Mapping::DeviceFrame, budget);
    {
        // The frame (hundredths of a millimetre) on the reference device (pixels and millimetres).
        const QSizeF devicePixels(file.i32(72), file.i32(76));
        const QSizeF millimetres(file.i32(80), file.i32(84));
        const QSizeF perMillimetre(millimetres.width() > 0 ? devicePixels.width() / millimetres.width() : 0,
                                   millimetres.height() > 0 ? devicePixels.height() / millimetres.height() : 0);
        QRectF frame(
            QPointF(file.i32(24) / 100.0 * perMillimetre.width(), file.i32(28) / 100.0 * perMillimetre.height()),
            QPointF(file.i32(32) / 100.0 * perMillimetre.width(), file.i32(36) / 100.0 * perMillimetre.height()));
        if (frame.width() <= 0 || frame.height() <= 0) // the bounds, both edges inside
            frame = QRectF(QPointF(file.i32(8), file.i32(12)), QPointF(file.i32(16) + 1.0, file.i32(20) + 1.0));
        painter.setDeviceFrame(frame, perMillimetre);
    }
    qsizetype at = 0;
    while (file.holds(at, 8) && painter.nextRecord()) {
        const quint32 type = file.u32(at);
        const qsizetype size = file.u32(at + 4);
        if (size < 8 || !file.holds(at, size))
            break;
        const RecordBytes r(data.sliced(at + 8, size - 8));
        at += size;
        const auto point = [&r](qsizetype offset) {
            return QPointF(r.i32(offset), r.i32(offset + 4));
        };
        const auto rect = [&](qsizetype offset) {
            return QRectF(point(offset), point(offset + 8));
        };
        // The points after the bounds and their count: 32-bit, or 16-bit in the short forms.
        const auto points = [&r](qsizetype offset, qsizetype count, bool shortForm) {
            QPolygonF polygon;
            const qsizetype step = shortForm ? 4 : 8;
            for (qsizetype i = 0; i < count && r.holds(offset + step * i, step); ++i) {
                const qsizetype p = offset + step * i;
                polygon << (shortForm ? QPointF(r.i16(p), r.i16(p + 2)) : QPointF(r.i32(p), r.i32(p + 4)));
            }
            return polygon;
        };
        const auto polyPoints = [&](bool shortForm) {
            return points(20, r.u32(16), shortForm);
        };
        const auto polyPolygons = [&](bool shortForm) {
            const qsizetype polygons = std::min<qsizetype>(r.u32(16), r.size() / 4);
            std::vector<QPolygonF> all;
            qsizetype offset = 24 + 4 * polygons;
            for (qsizetype i = 0; i < polygons; ++i) {
                const qsizetype count = std::min<qsizetype>(r.u32(24 + 4 * i), r.size());
                all.push_back(points(offset, count, shortForm));
                offset += count * (shortForm ? 4 : 8);
            }
            return all;
        };
        const auto transform = [&r](qsizetype offset) {
            return QTransform(r.f32(offset), r.f32(offset + 4), r.f32(offset + 8), r.f32(offset + 12),
                              r.f32(offset + 16), r.f32(offset + 20));
        };
        switch (type) {
        case Eof:
            return painter.played();
        case PolyBezier:
        case PolyBezier16:
            painter.polyBezier(polyPoints(type == PolyBezier16), false);
            break;
        case PolyBezierTo:
        case PolyBezierTo16:
            painter.polyBezier(polyPoints(type == PolyBezierTo16), true);
            break;
        case Polygon:
        case Polygon16:
            painter.polygon(polyPoints(type == Polygon16));
            break;
        case Polyline:
        case Polyline16:
            painter.polyline(polyPoints(type == Polyline16));
            break;
        case PolylineTo:
        case PolylineTo16:
            painter.polylineTo(polyPoints(type == PolylineTo16));
            break;
        case PolyPolyline:
        case PolyPolyline16:
            for (const QPolygonF& line : polyPolygons(type == PolyPolyline16))
                painter.polyline(line);
            break;
        case PolyPolygon:
        case PolyPolygon16:
            painter.polyPolygon(polyPolygons(type == PolyPolygon16));
            break;
        case SetWindowExtEx:
            painter.setWindowExtent(QSizeF(r.i32(0), r.i32(4)));
            break;
        case SetWindowOrgEx:
            painter.setWindowOrigin(point(0));
            break;
        case SetViewportExtEx:
            painter.setViewportExtent(QSizeF(r.i32(0), r.i32(4)));
            break;
        case SetViewportOrgEx:
            painter.setViewportOrigin(point(0));
            break;
        case ScaleViewportExtEx:
            painter.scaleViewportExtent(r.i32(0), r.i32(4), r.i32(8), r.i32(12));
            break;
        case ScaleWindowExtEx:
            painter.scaleWindowExtent(r.i32(0), r.i32(4), r.i32(8), r.i32(12));
            break;
        case SetMapMode:
            painter.setMapMode(int(r.u32(0)));
            break;
        case SetBkMode:
            painter.setBackgroundMode(int(r.u32(0)));
            break;
        case SetPolyFillMode:
            painter.setPolyFillMode(int(r.u32(0)));
            break;
        case SetTextAlign:
            painter.setTextAlign(int(r.u32(0)));
            break;
        case SetTextColor:
            painter.setTextColor(colorRef(r.u32(0)));
            break;
        case SetBkColor:
            painter.setBackgroundColor(colorRef(r.u32(0)));
            break;
        case MoveToEx:
            painter.moveTo(point(0));
            break;
        case LineTo:
            painter.lineTo(point(0));
            break;
        case SaveDc:
            painter.save();
            break;
        case RestoreDc:
            painter.restore(r.i32(0));
            break;
        case SetWorldTransform:
            painter.setWorldTransform(transform(0));
            break;
        case ModifyWorldTransform:
            painter.modifyWorldTransform(transform(0), int(r.u32(24)));
            break;
        case SelectObject:
            if (const quint32 object = r.u32(0); object & 0x80000000u)
                painter.selectStockObject(int(object & 0x7fffffffu));
            else
                painter.selectObject(int(std::min<quint32>(object, 0x7fffffffu)));
            break;
        case DeleteObject:
            painter.deleteObject(int(std::min<quint32>(r.u32(0), 0x7fffffffu)));
            break;
        case CreatePen:
            painter.createPen(int(r.u32(0)), MetafilePen {int(r.u32(4)), double(r.i32(8)), colorRef(r.u32(16))});
            break;
        case ExtCreatePen: {
            const quint32 style = r.u32(20);
            const bool geometric = style & 0x00010000u;
            MetafilePen pen {int(style & 0xffff), geometric ? double(r.u32(24)) : 0.0, colorRef(r.u32(32))};
            if (r.u32(28) == NullBrushStyle)
                pen.style = 5;
            painter.createPen(int(r.u32(0)), pen);
            break;
        }
        case CreateBrushIndirect:
            painter.createBrush(int(r.u32(0)),
                                MetafileBrush {int(r.u32(4)), colorRef(r.u32(8)), int(r.u32(12)), {}, false});
            break;
        case CreateMonoBrush: { // a monochrome pattern, in the text and background colours
            const qsizetype header = qsizetype(r.u32(8)) - 8;
            const qsizetype bits = qsizetype(r.u32(16)) - 8;
            painter.createBrush(int(r.u32(0)),
                                monoPatternBrush(r.sliced(header, r.u32(12)), r.sliced(bits, r.u32(20))));
            break;
        }
        case CreateDibPatternBrushPt:
            painter.createBrush(int(r.u32(0)), patternBrush(recordBitmap(r, 8, 16), false));
            break;
        case CreatePalette:
            painter.createOther(int(r.u32(0)));
            break;
        case ExtCreateFontIndirectW: {
            MetafileFont font;
            font.height = r.i32(4);
            font.escapement = r.i32(12);
            font.weight = r.i32(20);
            font.italic = r.u8(24) != 0;
            font.underline = r.u8(25) != 0;
            font.strikeOut = r.u8(26) != 0;
            font.charset = r.u8(27);
            const QByteArrayView face = r.sliced(32, std::clamp<qsizetype>(r.size() - 32, 0, 64));
            QString family = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.data()), face.size() / 2);
            if (const qsizetype end = family.indexOf(QChar(0)); end >= 0)
                family.truncate(end);
            font.family = family;
            painter.createFont(int(r.u32(0)), font);
            break;
        }
        case Ellipse:
            painter.ellipse(rect(0));
            break;
        case Rectangle:
            painter.rectangle(rect(0));
            break;
        case RoundRect:
            painter.roundRectangle(rect(0), QSizeF(r.i32(16), r.i32(20)));
            break;
        case Arc:
        case ArcTo:
        case Chord:
        case Pie: {
            using Kind = MetafilePainter::ArcKind;
            painter.arc(rect(0), point(16), point(24),
                        type == Arc         ? Kind::Arc
                            : type == ArcTo ? Kind::ArcTo
                            : type == Chord ? Kind::Chord
                                            : Kind::Pie);
            break;
        }
        case SetArcDirection:
            painter.setArcDirection(int(r.u32(0)));
            break;
        case PolyDraw:
        case PolyDraw16: {
            const qsizetype count = std::min<qsizetype>(r.u32(16), r.size());
            const qsizetype kinds = 20 + count * (type == PolyDraw16 ? 4 : 8);
            if (r.holds(kinds, count))
                painter.polyDraw(polyPoints(type == PolyDraw16), r.sliced(kinds, count));
            break;
        }
        case SetPixelV:
            painter.pixel(point(0), colorRef(r.u32(8)));
            break;
        case IntersectClipRect:
        case ExcludeClipRect:
            painter.clipRectangle(rect(0), type == ExcludeClipRect);
            break;
        case ExtSelectClipRgn: {
            const quint32 mode = r.u32(4);
            const auto region
                = emfRegion(r.sliced(8, std::min<qsizetype>(r.u32(0), std::max<qsizetype>(0, r.size() - 8))));
            if (region)
                painter.clipRegion(*region, int(mode), true);
            else if (mode == 5) // RGN_COPY of no region: clipped no more
                painter.resetClip();
            break;
        }
        case SelectClipPath:
            painter.clipToPath(int(r.u32(0)));
            break;
        case OffsetClipRgn:
            painter.offsetClip(point(0));
            break;
        case FillRgn:
        case PaintRgn: {
            const qsizetype regionAt = type == FillRgn ? 24 : 20;
            const qsizetype regionSize = std::min<qsizetype>(r.u32(16), std::max<qsizetype>(0, r.size() - regionAt));
            if (const auto region = emfRegion(r.sliced(regionAt, regionSize))) {
                std::optional<int> brush;
                if (type == FillRgn)
                    brush = int(std::min<quint32>(r.u32(20), 0x7fffffffu));
                painter.fillRegion(*region, brush);
            }
            break;
        }
        case Comment:
            // Comments draw nothing. EMF+ records ride in them: a file that holds both ("dual") has
            // its drawing in the EMF records as well, which are drawn; one of EMF+ records alone
            // draws nothing here, and shows as the box naming its kind.
            break;
        case BeginPath:
            painter.beginPath();
            break;
        case EndPath:
            painter.endPath();
            break;
        case CloseFigure:
            painter.closeFigure();
            break;
        case FillPath:
            painter.fillPath();
            break;
        case StrokeAndFillPath:
            painter.strokeAndFillPath();
            break;
        case StrokePath:
            painter.strokePath();
            break;
        case ExtTextOutA:
        case ExtTextOutW: {
            // The text's reference point, its length and where it stands, its options and rectangle.
            const qsizetype length = std::min<qsizetype>(r.u32(36), r.size());
            const qsizetype offset = qsizetype(r.u32(40)) - 8;
            const bool wide = type == ExtTextOutW;
            QString text;
            if (r.holds(offset, length * (wide ? 2 : 1))) {
                const QByteArrayView bytes = r.sliced(offset, length * (wide ? 2 : 1));
                text = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), length)
                            : QString::fromLatin1(bytes);
            }
            std::optional<QRectF> opaque;
            std::optional<QRectF> clipped;
            const quint32 options = r.u32(44);
            if (options & 0x0002) // ETO_OPAQUE
                opaque = rect(48);
            if (options & 0x0004) // ETO_CLIPPED
                clipped = rect(48);
            // The characters' advances, when there (with ETO_PDY, each an advance and a rise).
            std::vector<double> advances;
            const qsizetype step = options & 0x2000 ? 8 : 4;
            if (const qsizetype dx = qsizetype(r.u32(64)) - 8; r.u32(64) >= 8 && r.holds(dx, length * step)) {
                for (qsizetype i = 0; i < length; ++i)
                    advances.push_back(r.i32(dx + i * step));
            }
            painter.text(point(28), text, opaque, clipped, advances);
            break;
        }
        case StretchDiBits: {
            const QImage bitmap = recordBitmap(r, 40, 48);
            const QSizeF source(r.i32(32), r.i32(36));
            painter.image(QRectF(point(16), QSizeF(r.i32(64), r.i32(68))), rasterBitmap(bitmap, r.u32(60)),
                          sourceOf(bitmap, r, 24, source, true, 40));
            break;
        }
        case SetDiBitsToDevice: {
            const QImage bitmap = recordBitmap(r, 40, 48);
            const QSizeF size(r.i32(32), r.i32(36));
            painter.image(QRectF(point(16), size), bitmap, sourceOf(bitmap, r, 24, size, true, 40));
            break;
        }
        case BitBlt:
        case StretchBlt:
        case AlphaBlend:
        case TransparentBlt: {
            const QRectF target(point(16), QSizeF(r.i32(24), r.i32(28)));
            if (r.u32(80) == 0) { // no bitmap: a raster operation of the brush alone
                if (type == BitBlt || type == StretchBlt)
                    painter.patternFill(target, r.u32(32));
                break;
            }
            // A blend by the bitmap's own alpha (AC_SRC_ALPHA in the blend's fourth byte), or by its
            // constant opacity alone.
            const bool ownAlpha = type == AlphaBlend && r.u8(35) == 1;
            QImage bitmap = ownAlpha ? alphaBitmap(r, 76, 84) : recordBitmap(r, 76, 84);
            if (type == TransparentBlt)
                bitmap = withoutColor(bitmap, colorRef(r.u32(32)));
            else if (type != AlphaBlend)
                bitmap = rasterBitmap(bitmap, r.u32(32));
            const QSizeF source = type == BitBlt ? target.size() : QSizeF(r.i32(92), r.i32(96));
            // A blend's constant opacity (its third byte), over the bitmap's own alpha.
            const double opacity = type == AlphaBlend ? r.u8(34) / 255.0 : 1.0;
            painter.image(target, bitmap, sourceOf(bitmap, r, 36, source, false, 76), opacity);
            break;
        }
        case GradientFill: {
            // Vertices (x, y, then 16-bit red, green, blue and alpha), then rectangles (two vertices'
            // numbers) or triangles (three): a rectangle shades left to right (mode 0) or down (1);
            // a triangle is filled with its vertices' mean colour.
            const qsizetype vertices = std::min<qsizetype>(r.u32(16), r.size() / 16);
            const qsizetype shapes = std::min<qsizetype>(r.u32(20), r.size() / 8);
            const quint32 mode = r.u32(24);
            const auto vertexPoint = [&](quint32 i) {
                return point(28 + 16 * qsizetype(i));
            };
            const auto vertexColor = [&](quint32 i) {
                const qsizetype v = 28 + 16 * qsizetype(i);
                return QColor(r.u16(v + 8) >> 8, r.u16(v + 10) >> 8, r.u16(v + 12) >> 8);
            };
            const qsizetype first = 28 + 16 * vertices;
            const qsizetype step = mode == 2 ? 12 : 8;
            for (qsizetype i = 0; i < shapes && r.holds(first + step * i, step); ++i) {
                const qsizetype at = first + step * i;
                const quint32 a = r.u32(at);
                const quint32 b = r.u32(at + 4);
                if (a >= quint64(vertices) || b >= quint64(vertices))
                    continue;
                if (mode != 2) {
                    painter.gradient(QRectF(vertexPoint(a), vertexPoint(b)), vertexColor(a), vertexColor(b), mode == 1);
                    continue;
                }
                const quint32 c = r.u32(at + 8);
                if (c >= quint64(vertices))
                    continue;
                const QColor ca = vertexColor(a), cb = vertexColor(b), cc = vertexColor(c);
                const MetafileBrush mean {0,
                                          QColor((ca.red() + cb.red() + cc.red()) / 3,
                                                 (ca.green() + cb.green() + cc.green()) / 3,
                                                 (ca.blue() + cb.blue() + cc.blue()) / 3),
                                          0,
                                          {},
                                          false};
                QPainterPath triangle;
                triangle.addPolygon(QPolygonF {vertexPoint(a), vertexPoint(b), vertexPoint(c)});
                triangle.closeSubpath();
                painter.fillWith(triangle, mean);
            }
            break;
        }
        default:
            break; // not understood: passed over
        }
    }
    return painter.played();
}

} // namespace platform::rtf::detail
