/*
 * Plays an enhanced metafile into an image. playEmf checks the file's start, makes a painter on
 * the image, gives it the picture's frame and then walks the records in file order, wrapping each
 * in an EmfRecord and handing it to playRecord with the Handlers table. A handler decodes the
 * record's numbers and passes them to the painter; what must last from one record to the next
 * (mapping, objects, clip, open path) is kept there, so the order of records matters. Two bases
 * for offsets are in use: handlers count from after a record's type and size, while offsets stored
 * in a record count from its start and so have 8 taken off.
 */
#include "platform/rtf/metafilepainter.h"

#include <algorithm>

// The records of an enhanced metafile (EMF): each its type and size in bytes, then its data;
// coordinates 32 bits (or 16 in the short forms of the polygons), x before y.
namespace platform::rtf::detail {

namespace {

constexpr quint32 EmfSignature = 0x464D4520; // " EMF"

// The numbers are the format's own and must not be changed. playEmf relies on PolyBezier16 to
// PolyPolygon16 standing in the same order as PolyBezier to PolyPolygon, since it turns one into
// the other by subtraction.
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

// One record being played: its type (a short form of the polygons' records, of 16-bit points, as its
// long form's), its data (after its type and size) and the painter it draws with, and how its numbers
// read.
struct EmfRecord
{
    quint32 type;
    bool shortForm;
    RecordBytes r;
    MetafilePainter& painter;

    QPointF point(qsizetype at) const { return QPointF(r.i32(at), r.i32(at + 4)); }
    // The second pair is the opposite corner, not a size: 10, 20, 30, 50 is a rectangle at (10,
    // 20), 20 wide and 30 high. Corners given in reverse make a negative width or height.
    QRectF rect(qsizetype at) const { return QRectF(point(at), point(at + 8)); }
    // The record's first number, taken as signed: RestoreDc needs this, where 0xFFFFFFFF must read
    // as -1.
    int number() const { return int(r.u32(0)); }
    QPolygonF points(qsizetype at, qsizetype count) const
    {
        QPolygonF polygon;
        const qsizetype step = shortForm ? 4 : 8;
        // The count comes from the file and may be far too large. The loop ends at the first point
        // the record doesn't hold whole, so the polygon may be shorter than `count`.
        for (qsizetype i = 0; i < count && r.holds(at + step * i, step); ++i) {
            const qsizetype p = at + step * i;
            polygon << (shortForm ? QPointF(r.i16(p), r.i16(p + 2)) : point(p));
        }
        return polygon;
    }
    // The points after the bounds and their count.
    QPolygonF polyPoints() const { return points(20, r.u32(16)); }
    // The polygons after the bounds, their number and each one's count.
    std::vector<QPolygonF> polyPolygons() const
    {
        // Each polygon has a count of four bytes, so a record can't describe more of them than a
        // quarter of its size; this bounds the loop whatever the file says.
        const qsizetype polygons = std::min<qsizetype>(r.u32(16), r.size() / 4);
        std::vector<QPolygonF> all;
        // The counts start at 24, after the total of points at 20, which isn't read, and the
        // points follow the last count: with two polygons they start at 32.
        qsizetype at = 24 + 4 * polygons;
        for (qsizetype i = 0; i < polygons; ++i) {
            // No record holds as many points as it has bytes, so the cap costs a valid polygon
            // nothing. A count that reaches it moves `at` past the record's end, and the polygons
            // after it come out empty.
            const qsizetype count = std::min<qsizetype>(r.u32(24 + 4 * i), r.size());
            all.push_back(points(at, count));
            at += count * (shortForm ? 4 : 8);
        }
        return all;
    }
    QTransform transform(qsizetype at) const
    {
        // The file stores the matrix in the order QTransform's constructor takes: m11, m12, m21,
        // m22, then the two offsets.
        return QTransform(r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16), r.f32(at + 20));
    }
    // Clamped so that a number with its high bit set can't turn negative: 0x80000001 becomes
    // 2147483647, where a plain cast would give -2147483647.
    int object(qsizetype at) const { return int(std::min<quint32>(r.u32(at), 0x7fffffffu)); }
    // A region's RGNDATA at `at`, of the size given at `sizeAt`.
    std::optional<QPainterPath> region(qsizetype sizeAt, qsizetype at) const
    {
        // The stated size is cut to the bytes that remain after `at`; the inner max keeps that
        // remainder at zero when `at` is already past the end.
        return emfRegion(r.sliced(at, std::min<qsizetype>(r.u32(sizeAt), std::max<qsizetype>(0, r.size() - at))));
    }
};

// A record's bitmap: its header and colours, and its bits, at offsets from the record's start.
QImage recordBitmap(const RecordBytes& r, qsizetype headerAt, qsizetype bitsAt)
{
    const qsizetype header = qsizetype(r.u32(headerAt)) - 8;
    const qsizetype headerSize = r.u32(headerAt + 4);
    const qsizetype bits = qsizetype(r.u32(bitsAt)) - 8;
    const qsizetype bitsSize = r.u32(bitsAt + 4);
    // Both ranges come from the file, so they are checked before they are sliced; a missing header
    // or a range outside the record gives a null image.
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
    // Widened before the sign is dropped, since a height of -2147483648 has no positive
    // counterpart in an int.
    const qint64 rows = std::abs(qint64(height));
    // The pixels are read here just when the header is plain 32-bit, with compression 0 or 3, and
    // the bits hold every row; anything else goes the ordinary way through recordBitmap. The limit
    // of 16384 a side keeps the size at 1 GiB or less, so the product can't overflow.
    if (r.u32(header) < 40 || r.u16(header + 14) != 32 || (r.u32(header + 16) != 0 && r.u32(header + 16) != 3)
        || width <= 0 || width > 16384 || rows == 0 || rows > 16384 || !r.holds(bits, bitsSize)
        || bitsSize < qsizetype(width) * rows * 4)
        return recordBitmap(r, headerAt, bitsAt);
    QImage image(width, int(rows), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rows; ++y) {
        // Rows of 32-bit pixels already end on a multiple of four bytes, so no padding is skipped
        // between them.
        const QByteArrayView row = r.sliced(bits + qsizetype(width) * 4 * y, qsizetype(width) * 4);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(height > 0 ? int(rows) - 1 - y : y));
        for (int x = 0; x < width; ++x) {
            const auto byte = [&row, x](int i) {
                return int(quint8(row[4 * x + i]));
            };
            const int alpha = byte(3);
            // The bytes are blue, green, red, alpha. A premultiplied colour may not exceed its
            // alpha, so one that does is lowered to it: 200 at alpha 128 becomes 128.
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
    // The header's height, positive for a bitmap stored from its foot, decides. In such a bitmap
    // 100 high, a source 30 high at y 10 starts 100 - 10 - 30 = 60 rows below the top.
    if (fromFoot && r.i32(header + 8) > 0)
        y = bitmap.height() - y - size.height();
    return QRectF(QPointF(r.i32(at), y), size);
}

void extCreatePen(const EmfRecord& e)
{
    const quint32 style = e.r.u32(20);
    // This bit marks a geometric pen, whose width is in logical units. Without it the pen is
    // cosmetic and gets width 0, whatever width the record states.
    const bool geometric = style & 0x00010000u;
    MetafilePen pen {int(style & 0xffff), geometric ? double(e.r.u32(24)) : 0.0, colorRef(e.r.u32(32))};
    // A geometric pen paints with a brush, so one with a null brush leaves no line, the same as a
    // null pen.
    if (e.r.u32(28) == NullBrushStyle)
        pen.style = NullPenStyle;
    e.painter.objects().create(e.number(), pen);
}

// A monochrome pattern, in the text and background colours.
void createMonoBrush(const EmfRecord& e)
{
    const qsizetype header = qsizetype(e.r.u32(8)) - 8;
    const qsizetype bits = qsizetype(e.r.u32(16)) - 8;
    e.painter.objects().create(int(e.r.u32(0)),
                               monoPatternBrush(e.r.sliced(header, e.r.u32(12)), e.r.sliced(bits, e.r.u32(20))));
}

// Serves the four arc records, which share one layout: the box, then the points that set the start
// and the end. The direction isn't in the record but comes from an earlier SetArcDirection.
void arc(const EmfRecord& e, MetafilePainter::ArcKind kind)
{
    e.painter.arc(e.rect(0), e.point(16), e.point(24), kind);
}

void polyPolyline(const EmfRecord& e)
{
    // Each line is drawn by itself. PolyPolygon instead hands over its polygons together, since
    // one may be a hole in another.
    for (const QPolygonF& line : e.polyPolygons())
        e.painter.polyline(line);
}

void polyDraw(const EmfRecord& e)
{
    const qsizetype count = std::min<qsizetype>(e.r.u32(16), e.r.size());
    const qsizetype kinds = 20 + count * (e.shortForm ? 4 : 8);
    // There is one kind byte for each point, after the last point: three short points put the
    // kinds at 20 + 12 = 32. If the kinds fit in the record, the points before them do too, so
    // both lists have the same length.
    if (e.r.holds(kinds, count))
        e.painter.polyDraw(e.polyPoints(), e.r.sliced(kinds, count));
}

void extSelectClipRegion(const EmfRecord& e)
{
    // When the record yields no region, modes other than 5 leave the clip as it was.
    const int mode = int(e.r.u32(4));
    if (const auto region = e.region(0, 8))
        e.painter.clipRegion(*region, mode, true);
    else if (mode == 5) // RGN_COPY of no region: clipped no more
        e.painter.resetClip();
}

// A region filled by the current brush, or the brush object of that number.
void fillRegion(const EmfRecord& e, qsizetype regionAt, std::optional<int> brush)
{
    // The region's size stands at 16 in both records, but FillRgn has its brush number at 20,
    // which moves its region to 24, while PaintRgn's starts at 20.
    if (const auto region = e.region(16, regionAt))
        e.painter.fillRegion(*region, brush);
}

// The text's reference point, its length and where it stands, its options and rectangle, and the
// characters' advances when there (with ETO_PDY, each an advance and a rise).
void extTextOut(const EmfRecord& e)
{
    const RecordBytes& r = e.r;
    // Capped at the record's size, which no text can exceed, so the byte counts worked out from it
    // below stay bounded.
    const qsizetype length = std::min<qsizetype>(r.u32(36), r.size());
    const qsizetype offset = qsizetype(r.u32(40)) - 8;
    const bool wide = e.type == ExtTextOutW;
    QString text;
    // Text that doesn't fit in the record is left empty, but the painter is still called with the
    // options and rectangle.
    if (const QByteArrayView bytes = r.sliced(offset, length * (wide ? 2 : 1));
        r.holds(offset, length * (wide ? 2 : 1)))
        text = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), length)
                    : QString::fromLatin1(bytes);
    const quint32 options = r.u32(44);
    std::vector<double> advances;
    // With the 0x2000 option the advances are eight bytes apart, and the second number of each
    // pair, the rise, isn't read.
    const qsizetype step = options & 0x2000 ? 8 : 4;
    // An offset below 8 would point into the record's own type and size, so it counts as no
    // advances. The list ends up either empty or with one advance for each of `length` characters.
    if (const qsizetype dx = qsizetype(r.u32(64)) - 8; r.u32(64) >= 8 && r.holds(dx, length * step)) {
        for (qsizetype i = 0; i < length; ++i)
            advances.push_back(r.i32(dx + i * step));
    }
    e.painter.text(e.point(28), text, options, e.rect(48), advances);
}

// STRETCHDIBITS, and SETDIBITSTODEVICE: the bitmap as it is, at its source's size.
void dibBits(const EmfRecord& e)
{
    const QImage bitmap = recordBitmap(e.r, 40, 48);
    const QSizeF source(e.r.i32(32), e.r.i32(36));
    // The two records agree up to offset 60. The raster operation there and the target's size at
    // 64 belong to StretchDiBits alone, so they are read for no other type.
    const bool stretched = e.type == StretchDiBits;
    e.painter.image(QRectF(e.point(16), stretched ? QSizeF(e.r.i32(64), e.r.i32(68)) : source),
                    stretched ? rasterBitmap(bitmap, e.r.u32(60)) : bitmap,
                    sourceOf(bitmap, e.r, 24, source, true, 40));
}

// BITBLT, STRETCHBLT, ALPHABLEND and TRANSPARENTBLT.
void blit(const EmfRecord& e)
{
    // The number at 32 means something different by type: a raster operation for BitBlt and
    // StretchBlt, the blend's four bytes for AlphaBlend, the colour to leave out for
    // TransparentBlt.
    const RecordBytes& r = e.r;
    const QRectF target(e.point(16), QSizeF(r.i32(24), r.i32(28)));
    if (r.u32(80) == 0) { // no bitmap: a raster operation of the brush alone
        if (e.type == BitBlt || e.type == StretchBlt)
            e.painter.patternFill(target, r.u32(32));
        return;
    }
    // A blend by the bitmap's own alpha (AC_SRC_ALPHA in the blend's fourth byte), or by its
    // constant opacity alone (its third byte), over the bitmap's own alpha.
    const bool ownAlpha = e.type == AlphaBlend && r.u8(35) == 1;
    QImage bitmap = ownAlpha ? alphaBitmap(r, 76, 84) : recordBitmap(r, 76, 84);
    if (e.type == TransparentBlt)
        bitmap = withoutColor(bitmap, colorRef(r.u32(32)));
    else if (e.type != AlphaBlend)
        bitmap = rasterBitmap(bitmap, r.u32(32));
    // BitBlt doesn't scale and its record has no source size, so the target's size serves for
    // both.
    const QSizeF source = e.type == BitBlt ? target.size() : QSizeF(r.i32(92), r.i32(96));
    // A constant opacity of 255 is full and 51 gives 0.2; the other types draw at full opacity.
    const double opacity = e.type == AlphaBlend ? r.u8(34) / 255.0 : 1.0;
    e.painter.image(target, bitmap, sourceOf(bitmap, r, 36, source, false, 76), opacity);
}

// Vertices (x, y, then 16-bit red, green, blue and alpha), then rectangles (two vertices' numbers)
// or triangles (three): a rectangle shades left to right (mode 0) or down (1); a triangle is filled
// with its vertices' mean colour. Each shape is charged to the budget as it is drawn.
void gradientFill(const EmfRecord& e)
{
    const RecordBytes& r = e.r;
    // A vertex takes 16 bytes and a shape at least 8, so neither number can be more than the
    // record has room for.
    const qsizetype vertices = std::min<qsizetype>(r.u32(16), r.size() / 16);
    const qsizetype shapes = std::min<qsizetype>(r.u32(20), r.size() / 8);
    const quint32 mode = r.u32(24);
    const auto vertex = [&](quint32 i) {
        const qsizetype v = 28 + 16 * qsizetype(i);
        // The upper byte of each 16-bit colour is kept: 0xFF00 becomes 255. The vertex's alpha
        // isn't read.
        return std::pair(e.point(v), QColor(r.u16(v + 8) >> 8, r.u16(v + 10) >> 8, r.u16(v + 12) >> 8));
    };
    const qsizetype first = 28 + 16 * vertices;
    const qsizetype step = mode == 2 ? 12 : 8;
    // Ends with the record's data or as soon as the budget is spent, so a long list of shapes
    // doesn't go on once nothing more is drawn.
    for (qsizetype i = 0; i < shapes && r.holds(first + step * i, step) && !e.painter.spent(); ++i) {
        const qsizetype at = first + step * i;
        const quint32 a = r.u32(at);
        const quint32 b = r.u32(at + 4);
        const quint32 c = mode == 2 ? r.u32(at + 8) : 0;
        // A shape that names a vertex outside the list is skipped and the rest go on. For a
        // rectangle `c` is 0, which passes whenever `a` does.
        if (a >= quint64(vertices) || b >= quint64(vertices) || c >= quint64(vertices))
            continue;
        const auto [pa, ca] = vertex(a);
        const auto [pb, cb] = vertex(b);
        if (mode != 2) {
            e.painter.gradient(QRectF(pa, pb), ca, cb, mode == 1);
            continue;
        }
        const auto [pc, cc] = vertex(c);
        // Whole-number means: reds of 255, 0 and 0 give 85.
        const QColor mean((ca.red() + cb.red() + cc.red()) / 3, (ca.green() + cb.green() + cc.green()) / 3,
                          (ca.blue() + cb.blue() + cc.blue()) / 3);
        QPainterPath triangle;
        triangle.addPolygon(QPolygonF {pa, pb, pc});
        triangle.closeSubpath();
        // The brush is handed over for this one shape, so the selected brush isn't replaced.
        e.painter.fillWith(triangle, MetafileBrush {0, mean, 0, {}, false});
    }
}

using Handler = RecordHandler<EmfRecord>;

// Comments are passed over. EMF+ records ride in them: a file that holds both ("dual") has its drawing
// in the EMF records as well, which are drawn; one of EMF+ records alone draws nothing here, and
// shows as the box naming its kind.
constexpr auto Handlers = sortedByType(std::to_array({
    Handler(PolyBezier, [](const EmfRecord& e) { e.painter.polyBezier(e.polyPoints(), false); }),
    Handler(PolyBezierTo, [](const EmfRecord& e) { e.painter.polyBezier(e.polyPoints(), true); }),
    Handler(Polygon, [](const EmfRecord& e) { e.painter.polygon(e.polyPoints()); }),
    Handler(Polyline, [](const EmfRecord& e) { e.painter.polyline(e.polyPoints()); }),
    Handler(PolylineTo, [](const EmfRecord& e) { e.painter.polylineTo(e.polyPoints()); }),
    Handler(PolyPolyline, polyPolyline),
    Handler(PolyPolygon, [](const EmfRecord& e) { e.painter.polyPolygon(e.polyPolygons()); }),
    Handler(PolyDraw, polyDraw),
    Handler(SetWindowExtEx,
            [](const EmfRecord& e) {
                // Mapping changes go to changeMapping as functions. They hold `e` by reference,
                // and `e` lasts just as long as its record is played, so they must not be kept for
                // later.
                e.painter.changeMapping(
                    [&](MetafileMapping& mapping) { mapping.setWindowExtent(QSizeF(e.r.i32(0), e.r.i32(4))); });
            }),
    Handler(SetViewportExtEx,
            [](const EmfRecord& e) {
                e.painter.changeMapping(
                    [&](MetafileMapping& mapping) { mapping.setViewportExtent(QSizeF(e.r.i32(0), e.r.i32(4))); });
            }),
    Handler(SetWindowOrgEx,
            [](const EmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) { mapping.setWindowOrigin(e.point(0)); });
            }),
    Handler(SetViewportOrgEx,
            [](const EmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) { mapping.setViewportOrigin(e.point(0)); });
            }),
    Handler(ScaleViewportExtEx,
            [](const EmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) {
                    // The numbers go on in the record's order: multiplier and divisor across, then
                    // multiplier and divisor down.
                    mapping.scaleViewportExtent(e.r.i32(0), e.r.i32(4), e.r.i32(8), e.r.i32(12));
                });
            }),
    Handler(ScaleWindowExtEx,
            [](const EmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) {
                    mapping.scaleWindowExtent(e.r.i32(0), e.r.i32(4), e.r.i32(8), e.r.i32(12));
                });
            }),
    Handler(SetMapMode,
            [](const EmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) { mapping.setMapMode(e.number()); });
            }),
    Handler(SetBkMode, [](const EmfRecord& e) { e.painter.setBackgroundMode(e.number()); }),
    Handler(SetPolyFillMode, [](const EmfRecord& e) { e.painter.setPolyFillMode(e.number()); }),
    Handler(SetTextAlign, [](const EmfRecord& e) { e.painter.setTextAlign(e.number()); }),
    Handler(SetTextColor, [](const EmfRecord& e) { e.painter.setTextColor(colorRef(e.r.u32(0))); }),
    Handler(SetBkColor, [](const EmfRecord& e) { e.painter.setBackgroundColor(colorRef(e.r.u32(0))); }),
    Handler(SetArcDirection, [](const EmfRecord& e) { e.painter.setArcDirection(e.number()); }),
    Handler(MoveToEx, [](const EmfRecord& e) { e.painter.moveTo(e.point(0)); }),
    Handler(LineTo, [](const EmfRecord& e) { e.painter.lineTo(e.point(0)); }),
    Handler(SaveDc, [](const EmfRecord& e) { e.painter.save(); }),
    Handler(RestoreDc, [](const EmfRecord& e) { e.painter.restore(e.number()); }),
    Handler(SetWorldTransform,
            [](const EmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) { mapping.setWorldTransform(e.transform(0)); });
            }),
    Handler(ModifyWorldTransform,
            [](const EmfRecord& e) {
                e.painter.changeMapping(
                    [&](MetafileMapping& mapping) { mapping.modifyWorldTransform(e.transform(0), int(e.r.u32(24))); });
            }),
    Handler(SelectObject,
            [](const EmfRecord& e) {
                // The high bit marks a stock object, which the file doesn't create: 0x80000005
                // selects stock object 5. Without the bit the number is that of an object made by
                // an earlier record.
                e.r.u32(0) & 0x80000000u ? e.painter.selectStockObject(int(e.r.u32(0) & 0x7fffffffu))
                                         : e.painter.selectObject(e.object(0));
            }),
    Handler(DeleteObject, [](const EmfRecord& e) { e.painter.objects().remove(e.object(0)); }),
    Handler(CreatePen,
            [](const EmfRecord& e) {
                // The width is stored as a point, and its x at 8 is the width; the y at 12 isn't
                // used, which is why the colour stands at 16.
                e.painter.objects().create(e.number(),
                                           MetafilePen {int(e.r.u32(4)), double(e.r.i32(8)), colorRef(e.r.u32(16))});
            }),
    Handler(ExtCreatePen, extCreatePen),
    Handler(CreateBrushIndirect,
            [](const EmfRecord& e) {
                e.painter.objects().create(
                    e.number(), MetafileBrush {int(e.r.u32(4)), colorRef(e.r.u32(8)), int(e.r.u32(12)), {}, false});
            }),
    Handler(CreateMonoBrush, createMonoBrush),
    Handler(CreateDibPatternBrushPt,
            [](const EmfRecord& e) {
                e.painter.objects().create(e.number(), patternBrush(recordBitmap(e.r, 8, 16), false));
            }),
    Handler(CreatePalette, [](const EmfRecord& e) { e.painter.objects().create(e.number(), {}); }),
    Handler(ExtCreateFontIndirectW,
            [](const EmfRecord& e) { e.painter.objects().create(e.number(), logicalFont(e.r, 4, 4)); }),
    Handler(Ellipse, [](const EmfRecord& e) { e.painter.ellipse(e.rect(0)); }),
    Handler(Rectangle, [](const EmfRecord& e) { e.painter.rectangle(e.rect(0)); }),
    Handler(RoundRect,
            [](const EmfRecord& e) { e.painter.roundRectangle(e.rect(0), QSizeF(e.r.i32(16), e.r.i32(20))); }),
    Handler(Arc, [](const EmfRecord& e) { arc(e, MetafilePainter::ArcKind::Arc); }),
    Handler(ArcTo, [](const EmfRecord& e) { arc(e, MetafilePainter::ArcKind::ArcTo); }),
    Handler(Chord, [](const EmfRecord& e) { arc(e, MetafilePainter::ArcKind::Chord); }),
    Handler(Pie, [](const EmfRecord& e) { arc(e, MetafilePainter::ArcKind::Pie); }),
    Handler(SetPixelV, [](const EmfRecord& e) { e.painter.pixel(e.point(0), colorRef(e.r.u32(8))); }),
    Handler(IntersectClipRect, [](const EmfRecord& e) { e.painter.clipRectangle(e.rect(0), false); }),
    Handler(ExcludeClipRect, [](const EmfRecord& e) { e.painter.clipRectangle(e.rect(0), true); }),
    Handler(ExtSelectClipRgn, extSelectClipRegion),
    Handler(SelectClipPath, [](const EmfRecord& e) { e.painter.clipToPath(e.number()); }),
    Handler(OffsetClipRgn, [](const EmfRecord& e) { e.painter.offsetClip(e.point(0)); }),
    Handler(FillRgn, [](const EmfRecord& e) { fillRegion(e, 24, e.object(20)); }),
    Handler(PaintRgn, [](const EmfRecord& e) { fillRegion(e, 20, std::nullopt); }),
    Handler(BeginPath, [](const EmfRecord& e) { e.painter.beginPath(); }),
    Handler(EndPath, [](const EmfRecord& e) { e.painter.endPath(); }),
    Handler(CloseFigure, [](const EmfRecord& e) { e.painter.closeFigure(); }),
    Handler(FillPath, [](const EmfRecord& e) { e.painter.drawPath(true, false); }),
    Handler(StrokeAndFillPath, [](const EmfRecord& e) { e.painter.drawPath(true, true); }),
    Handler(StrokePath, [](const EmfRecord& e) { e.painter.drawPath(false, true); }),
    Handler(ExtTextOutA, extTextOut),
    Handler(ExtTextOutW, extTextOut),
    Handler(StretchDiBits, dibBits),
    Handler(SetDiBitsToDevice, dibBits),
    Handler(BitBlt, blit),
    Handler(StretchBlt, blit),
    Handler(AlphaBlend, blit),
    Handler(TransparentBlt, blit),
    Handler(GradientFill, gradientFill),
}));

// The frame (hundredths of a millimetre) on the reference device (pixels and millimetres), or, when
// it holds nothing, the bounds (both edges inside).
void setFrame(MetafilePainter& painter, const RecordBytes& header)
{
    // `header` is the whole file, so these offsets include the type and size and are 8 more than a
    // handler would use.
    const QSizeF devicePixels(header.i32(72), header.i32(76));
    const QSizeF millimetres(header.i32(80), header.i32(84));
    // A device without a size in millimetres gives 0, not a division by zero; the frame then comes
    // out empty and the bounds take its place.
    const QSizeF perMillimetre(millimetres.width() > 0 ? devicePixels.width() / millimetres.width() : 0,
                               millimetres.height() > 0 ? devicePixels.height() / millimetres.height() : 0);
    // On a device of 1920 pixels and 480 millimetres there are 4 pixels to the millimetre, so a
    // right edge of 10000 (100 millimetres) falls at pixel 400.
    QRectF frame(
        QPointF(header.i32(24) / 100.0 * perMillimetre.width(), header.i32(28) / 100.0 * perMillimetre.height()),
        QPointF(header.i32(32) / 100.0 * perMillimetre.width(), header.i32(36) / 100.0 * perMillimetre.height()));
    // The bounds name the last pixel inside, while QRectF wants the edge after it, hence the added
    // 1: bounds of 0 to 99 are 100 wide.
    if (frame.width() <= 0 || frame.height() <= 0)
        frame = QRectF(QPointF(header.i32(8), header.i32(12)), QPointF(header.i32(16) + 1.0, header.i32(20) + 1.0));
    painter.changeMapping([&](MetafileMapping& mapping) { mapping.setDeviceFrame(frame, perMillimetre); });
}

} // namespace

MetafilePainter::Played playEmf(QByteArrayView data, QImage& image, const MetafileBudget& budget)
{
    const RecordBytes file(data);
    // Both marks are needed: the first record's type and the signature at 40. The check comes
    // before the painter is made, so other data leaves the image untouched.
    if (file.u32(0) != Header || file.u32(40) != EmfSignature)
        return MetafilePainter::Played::NotUnderstood;
    MetafilePainter painter(image, MetafileMapping::Kind::DeviceFrame, budget);
    setFrame(painter, file);
    // The bounds are tested first, so nextRecord isn't asked once the data has run out. When it
    // refuses, playing stops and what is drawn so far stays.
    for (qsizetype at = 0; file.holds(at, 8) && painter.nextRecord();) {
        const quint32 type = file.u32(at);
        const qsizetype size = file.u32(at + 4);
        // A size below 8 can't cover the record's own type and size, and a size of 0 would keep
        // the loop in place for good. A damaged or cut-off record ends the playing without
        // discarding the drawing.
        if (size < 8 || !file.holds(at, size) || type == Eof)
            break;
        const bool shortForm = type >= PolyBezier16 && type <= PolyDraw16;
        // Polygon16 becomes 86 - 85 + 2 = 3, which is Polygon. PolyDraw16 is named apart because
        // PolyDraw is 56, outside that run. Handlers thus needs no entries for the short forms.
        const quint32 played = type == PolyDraw16 ? PolyDraw : shortForm ? type - PolyBezier16 + PolyBezier : type;
        playRecord(Handlers, EmfRecord {played, shortForm, RecordBytes(data.sliced(at + 8, size - 8)), painter});
        at += size;
    }
    return painter.played();
}

} // namespace platform::rtf::detail
