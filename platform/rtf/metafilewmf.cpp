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
QRectF sourceRect(const QImage& image, QByteArrayView dib, int x, int y, int width, int height)
{
    const RecordBytes bytes(dib);
    if (bytes.u32(0) == 12 || bytes.i32(8) > 0)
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

// One record being played: its function, its parameters and the painter it draws with, and how its
// numbers read.
struct WmfRecord
{
    quint16 type;
    RecordBytes r;
    MetafilePainter& painter;
    CodePageDecoder& decoder;

    QPointF point(qsizetype at) const { return QPointF(r.i16(at), r.i16(at + 2)); } // x then y
    QPointF pointYX(qsizetype at) const { return QPointF(r.i16(at + 2), r.i16(at)); }
    QPolygonF points(qsizetype at, qsizetype count) const
    {
        QPolygonF polygon;
        for (qsizetype i = 0; i < count && r.holds(at + 4 * i, 4); ++i)
            polygon << point(at + 4 * i);
        return polygon;
    }
    // Left, top, right and bottom, written bottom first.
    QRectF box(qsizetype at) const
    {
        return QRectF(QPointF(r.i16(at + 6), r.i16(at + 4)), QPointF(r.i16(at + 2), r.i16(at)));
    }
    // A rectangle of its place (y then x) and its size (height then width).
    QRectF placed(qsizetype at, qsizetype sizeAt) const
    {
        return QRectF(pointYX(at), QSizeF(r.i16(sizeAt + 2), r.i16(sizeAt)));
    }
    // Text in the code page of the font's character set.
    QString decoded(QByteArrayView bytes) const
    {
        const int codePage = codePageOfCharset(painter.fontCharset());
        return decoder.decode(codePage > 0 ? codePage : WesternCodePage, bytes);
    }
    QByteArrayView after(qsizetype at) const { return r.sliced(at, std::max<qsizetype>(0, r.size() - at)); }
    int newObject() const { return painter.objects().firstFree(); }
};

void polyPolygon(const WmfRecord& e)
{
    const int polygons = e.r.u16(0);
    std::vector<QPolygonF> all;
    qsizetype at = 2 + 2 * qsizetype(polygons);
    for (int i = 0; i < polygons && e.r.holds(at, 0); ++i) {
        const int count = e.r.u16(2 + 2 * i);
        all.push_back(e.points(at, count));
        at += 4 * qsizetype(count);
    }
    e.painter.polyPolygon(all);
}

void textOut(const WmfRecord& e)
{
    const int length = e.r.i16(0);
    if (length > 0 && e.r.holds(2, length))
        e.painter.text(e.pointYX(2 + (length + 1) / 2 * 2), e.decoded(e.r.sliced(2, length)));
}

// Its place, length and options, the rectangle the options ask for, the text, then the characters'
// advances when the record holds them (one a byte).
void extTextOut(const WmfRecord& e)
{
    const RecordBytes& r = e.r;
    const int length = r.i16(4);
    const quint16 options = r.u16(6);
    const bool rectangle = options & 0x0006;
    const qsizetype at = rectangle ? 16 : 8;
    const QString text = length > 0 && r.holds(at, length) ? e.decoded(r.sliced(at, length)) : QString();
    std::vector<double> advances;
    const qsizetype dx = at + (length + 1) / 2 * 2;
    if (length > 0 && r.holds(dx, 2 * qsizetype(length)) && text.size() == length) {
        for (int i = 0; i < length; ++i)
            advances.push_back(r.i16(dx + 2 * i));
    }
    e.painter.text(e.pointYX(0), text, options, QRectF(e.point(8), e.point(12)), advances);
}

void createRegion(const WmfRecord& e)
{
    const auto region = wmfRegion(e.after(0));
    e.painter.objects().create(e.newObject(), region ? MetafileObject(*region) : MetafileObject());
}

void stretchDib(const WmfRecord& e)
{
    const QByteArrayView dib = e.after(22);
    const QImage bitmap = packedDib(dib);
    e.painter.image(e.placed(18, 14), rasterBitmap(bitmap, e.r.u32(0)),
                    sourceRect(bitmap, dib, e.r.i16(12), e.r.i16(10), e.r.i16(8), e.r.i16(6)));
}

// A bitmap copied, or stretched (its source's size before the rest); without a bitmap, a raster fill
// of the operation over the target.
void dibBlit(const WmfRecord& e)
{
    const bool stretched = e.type == DibStretchBlt;
    const qsizetype at = stretched ? 4 : 0;
    if (e.r.size() == 18 + at) {
        e.painter.patternFill(e.placed(14 + at, 10 + at), e.r.u32(0));
        return;
    }
    const QRectF target = e.placed(12 + at, 8 + at);
    const QRectF source = stretched ? e.placed(8, 4) : QRectF(e.pointYX(4), target.size());
    e.painter.image(target, rasterBitmap(packedDib(e.after(16 + at)), e.r.u32(0)), source);
}

// A monochrome bitmap's brush, in the text and background colours; a DIB's (its style, colours' use,
// then the bitmap; BS_PATTERN 3 was a device's).
void createPatternBrush(const WmfRecord& e)
{
    if (e.type == CreatePatternBrush)
        e.painter.objects().create(e.newObject(), patternBrush(deviceBitmap(e.after(0)), true));
    else
        e.painter.objects().create(e.newObject(), patternBrush(packedDib(e.after(4)), e.r.u16(0) == 3));
}

using Handler = RecordHandler<WmfRecord>;
using Kind = MetafilePainter::ArcKind;

// A viewport's records are passed over: the picture is the viewport. PATBLT gives its operation, then
// height, width, top and left.
constexpr auto Handlers = sortedByType(std::to_array({
    Handler(SaveDc, [](const WmfRecord& e) { e.painter.save(); }),
    Handler(RestoreDc, [](const WmfRecord& e) { e.painter.restore(e.r.i16(0)); }),
    Handler(SetBkMode, [](const WmfRecord& e) { e.painter.setBackgroundMode(e.r.u16(0)); }),
    Handler(SetMapMode,
            [](const WmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) { mapping.setMapMode(e.r.u16(0)); });
            }),
    Handler(SetPolyFillMode, [](const WmfRecord& e) { e.painter.setPolyFillMode(e.r.u16(0)); }),
    Handler(SetTextAlign, [](const WmfRecord& e) { e.painter.setTextAlign(e.r.u16(0)); }),
    Handler(SetBkColor, [](const WmfRecord& e) { e.painter.setBackgroundColor(colorRef(e.r.u32(0))); }),
    Handler(SetTextColor, [](const WmfRecord& e) { e.painter.setTextColor(colorRef(e.r.u32(0))); }),
    Handler(SetWindowOrg,
            [](const WmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) { mapping.setWindowOrigin(e.pointYX(0)); });
            }),
    Handler(SetWindowExt,
            [](const WmfRecord& e) {
                e.painter.changeMapping(
                    [&](MetafileMapping& mapping) { mapping.setWindowExtent(QSizeF(e.r.i16(2), e.r.i16(0))); });
            }),
    Handler(OffsetWindowOrg,
            [](const WmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) { mapping.offsetWindowOrigin(e.pointYX(0)); });
            }),
    // y's denominator and numerator, then x's
    Handler(ScaleWindowExt,
            [](const WmfRecord& e) {
                e.painter.changeMapping([&](MetafileMapping& mapping) {
                    mapping.scaleWindowExtent(e.r.i16(6), e.r.i16(4), e.r.i16(2), e.r.i16(0));
                });
            }),
    Handler(MoveTo, [](const WmfRecord& e) { e.painter.moveTo(e.pointYX(0)); }),
    Handler(LineTo, [](const WmfRecord& e) { e.painter.lineTo(e.pointYX(0)); }),
    Handler(Rectangle, [](const WmfRecord& e) { e.painter.rectangle(e.box(0)); }),
    Handler(Ellipse, [](const WmfRecord& e) { e.painter.ellipse(e.box(0)); }),
    Handler(RoundRect, [](const WmfRecord& e) { e.painter.roundRectangle(e.box(4), QSizeF(e.r.i16(2), e.r.i16(0))); }),
    Handler(Polygon, [](const WmfRecord& e) { e.painter.polygon(e.points(2, e.r.i16(0))); }),
    Handler(Polyline, [](const WmfRecord& e) { e.painter.polyline(e.points(2, e.r.i16(0))); }),
    Handler(PolyPolygon, polyPolygon),
    Handler(TextOut, textOut),
    Handler(ExtTextOut, extTextOut),
    Handler(CreatePenIndirect,
            [](const WmfRecord& e) {
                e.painter.objects().create(e.newObject(),
                                           MetafilePen {e.r.u16(0), double(e.r.i16(2)), colorRef(e.r.u32(6))});
            }),
    Handler(CreateBrushIndirect,
            [](const WmfRecord& e) {
                e.painter.objects().create(e.newObject(),
                                           MetafileBrush {e.r.u16(0), colorRef(e.r.u32(2)), e.r.u16(6), {}, false});
            }),
    Handler(CreateFontIndirect,
            [](const WmfRecord& e) { e.painter.objects().create(e.newObject(), logicalFont(e.r, 0, 2)); }),
    Handler(CreatePatternBrush, createPatternBrush),
    Handler(DibCreatePatternBrush, createPatternBrush),
    Handler(CreateRegion, createRegion),
    Handler(CreatePalette, [](const WmfRecord& e) { e.painter.objects().create(e.newObject(), {}); }),
    Handler(IntersectClipRect, [](const WmfRecord& e) { e.painter.clipRectangle(e.box(0), false); }),
    Handler(ExcludeClipRect, [](const WmfRecord& e) { e.painter.clipRectangle(e.box(0), true); }),
    Handler(SelectClipRegion, [](const WmfRecord& e) { e.painter.selectClipRegion(e.r.u16(0)); }),
    Handler(OffsetClipRgn, [](const WmfRecord& e) { e.painter.offsetClip(e.pointYX(0)); }),
    Handler(PaintRegion, [](const WmfRecord& e) { e.painter.fillRegionObject(e.r.u16(0), std::nullopt); }),
    Handler(FillRegion, [](const WmfRecord& e) { e.painter.fillRegionObject(e.r.u16(0), int(e.r.u16(2))); }),
    Handler(Arc, [](const WmfRecord& e) { e.painter.arc(e.box(8), e.pointYX(4), e.pointYX(0), Kind::Arc); }),
    Handler(Pie, [](const WmfRecord& e) { e.painter.arc(e.box(8), e.pointYX(4), e.pointYX(0), Kind::Pie); }),
    Handler(Chord, [](const WmfRecord& e) { e.painter.arc(e.box(8), e.pointYX(4), e.pointYX(0), Kind::Chord); }),
    Handler(SetPixel, [](const WmfRecord& e) { e.painter.pixel(e.pointYX(4), colorRef(e.r.u32(0))); }),
    Handler(PatBlt, [](const WmfRecord& e) { e.painter.patternFill(e.placed(8, 4), e.r.u32(0)); }),
    Handler(SelectObject, [](const WmfRecord& e) { e.painter.selectObject(e.r.u16(0)); }),
    Handler(DeleteObject, [](const WmfRecord& e) { e.painter.objects().remove(e.r.u16(0)); }),
    Handler(StretchDib, stretchDib),
    Handler(DibStretchBlt, dibBlit),
    Handler(DibBitBlt, dibBlit),
}));

} // namespace

MetafilePainter::Played playWmf(QByteArrayView data, QImage& image, const MetafileBudget& budget)
{
    const RecordBytes file(data);
    qsizetype at = 0;
    std::optional<QRectF> placeable;
    if (file.u32(0) == PlaceableKey) {
        placeable = QRectF(QPointF(file.i16(6), file.i16(8)), QPointF(file.i16(10), file.i16(12)));
        at = 22;
    }
    if (const quint16 type = file.u16(at); (type != 1 && type != 2) || file.u16(at + 2) != 9)
        return MetafilePainter::Played::NotUnderstood;
    at += 18;
    // A WMF made from an EMF draws the EMF it carries, which its own records only approach; one
    // beyond the budget is not drawn from its own records either.
    if (const QByteArray emf = embeddedEmf(file, at); !emf.isEmpty()) {
        if (const MetafilePainter::Played played = playEmf(emf, image, budget);
            played != MetafilePainter::Played::NotUnderstood)
            return played;
    }
    MetafilePainter painter(image, MetafileMapping::Kind::WindowIsPicture, budget);
    if (placeable && placeable->width() != 0 && placeable->height() != 0) {
        painter.changeMapping([&](MetafileMapping& mapping) { mapping.setWindowOrigin(placeable->topLeft()); });
        painter.changeMapping([&](MetafileMapping& mapping) { mapping.setWindowExtent(placeable->size()); });
    }
    CodePageDecoder decoder;
    while (file.holds(at, 6) && painter.nextRecord()) {
        const qsizetype size = qsizetype(file.u32(at)) * 2;
        const quint16 function = file.u16(at + 4);
        if (size < 6 || !file.holds(at, size) || function == Eof)
            break;
        playRecord(Handlers, WmfRecord {function, RecordBytes(data.sliced(at + 6, size - 6)), painter, decoder});
        at += size;
    }
    return painter.played();
}

} // namespace platform::rtf::detail
