#pragma once

#include "platform/rtf/metafile.h"
#include "platform/rtf/workclock.h"

#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <variant>
#include <vector>

// What WMF and EMF records share: the drawing state of a device context (pens, brushes, fonts, the
// mapping of logical units onto the picture) and the drawing calls, painting on an image. The
// records of each format are read in metafilewmf.cpp and metafileemf.cpp.
namespace platform::rtf::detail {

// Little-endian numbers of a record; 0 when outside its bytes.
class RecordBytes
{
public:
    explicit RecordBytes(QByteArrayView bytes)
        : m_bytes(bytes)
    { }

    qsizetype size() const { return m_bytes.size(); }
    bool holds(qsizetype at, qsizetype count) const { return at >= 0 && count >= 0 && at <= size() - count; }
    quint8 u8(qsizetype at) const { return holds(at, 1) ? quint8(m_bytes[at]) : 0; }
    quint16 u16(qsizetype at) const { return quint16(u8(at) | u8(at + 1) << 8); }
    qint16 i16(qsizetype at) const { return qint16(u16(at)); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; }
    qint32 i32(qsizetype at) const { return qint32(u32(at)); }
    float f32(qsizetype at) const;
    QByteArrayView sliced(qsizetype at, qsizetype count) const
    {
        return holds(at, count) ? m_bytes.sliced(at, count) : QByteArrayView();
    }

private:
    QByteArrayView m_bytes;
};

// A COLORREF (0x00bbggrr).
QColor colorRef(quint32 value);

// A device-independent bitmap (its header and colours, then its bits) as an image; null when it
// does not decode.
QImage dibImage(QByteArrayView header, QByteArrayView bits);

// A bitmap whose pixels of one colour are left out.
QImage withoutColor(const QImage& bitmap, QColor color);

// A bitmap as the raster operation it is copied with shows it on a white page: a copy as it is;
// the mask of a bitmap drawn transparent (ANDed: its white left out) and the bitmap over it (ORed
// or XORed: its black left out); the source inverted.
QImage rasterBitmap(const QImage& bitmap, quint32 operation);

// The styles of pens and brushes that draw nothing (PS_NULL, BS_NULL), of hatched and pattern brushes.
inline constexpr int NullPenStyle = 5;
inline constexpr int NullBrushStyle = 1;
inline constexpr int HatchedBrushStyle = 2;
inline constexpr int PatternBrushStyle = 3;

struct MetafilePen
{
    int style = 0; // PS_SOLID…; 5 draws nothing
    double width = 0; // logical units; 0 one pixel
    QColor color = Qt::black;
};

struct MetafileBrush
{
    int style = 0; // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2, a pattern 3
    QColor color = Qt::white;
    int hatch = 0; // HS_HORIZONTAL 0 … HS_DIAGCROSS 5
    // A pattern's tile, in the picture's pixels; a monochrome one (`mono`) takes the text colour for
    // its 0 bits and the background colour for its 1 bits when it fills.
    QImage pattern;
    bool mono = false;
};

// A pattern brush of a bitmap, or a light grey solid one when the bitmap does not decode.
MetafileBrush patternBrush(const QImage& tile, bool mono);
// A pattern brush of a DIB (its header and colours, then its bits) that, when of one bit a pixel,
// takes the text and background colours, else its own.
MetafileBrush monoPatternBrush(QByteArrayView header, QByteArrayView bits);

// A WMF's device-dependent bitmap of a pattern brush (its width, height, bytes a row, planes and
// bits a pixel, then its rows from the top) as an image; null when it does not decode.
QImage deviceBitmap(QByteArrayView bitmap);

// A region's rectangles (an EMF's RGNDATA, a WMF's Region object) as one path; nothing when the
// data holds no region.
std::optional<QPainterPath> emfRegion(QByteArrayView data);
std::optional<QPainterPath> wmfRegion(QByteArrayView data);

// Whether every number of a transform, a rectangle, is finite.
bool isFinite(const QTransform& transform);
bool isFinite(const QRectF& rect);
// A path (the picture's pixels) cut to `guard`, a rectangle round the picture: its fill, each figure
// cut as a polygon (which keeps every point inside the guard as inside or outside as it was, by
// either fill rule), or its outline, each line cut into its pieces inside. What is drawn outside the
// guard is not seen; Qt's painter handed coordinates far beyond it cuts paths itself, at a cost
// that grows without bound with the lines' crossings.
QPainterPath fillInside(const QPainterPath& path, const QRectF& guard);
QPainterPath outlineInside(const QPainterPath& path, const QRectF& guard);
// The part of the picture (its pixels, `size`) a path (the picture's pixels) fills by its fill rule.
QRegion regionInside(const QPainterPath& path, QSize size);

// What a picture's drawing has cost so far against its budget: the records played, the points
// drawn, the pixels their edges cross, the processor time the drawing thread took. Every drawing
// call charges it before it hands anything to Qt's painter, and work that goes on item by item (a
// gradient's shapes, a text's characters) charges each item, so that the clock is read as the work
// goes, every few charges. Once any part is spent it stays spent, and nothing more is drawn.
class MetafileCost
{
public:
    explicit MetafileCost(const MetafileBudget& budget);

    bool record();
    bool charge(qsizetype points, qsizetype crossings = 0);
    // The clock read now, for work that goes on in long steps.
    bool withinTime();
    // What is left of the points, the most a path's flattening need count before it is refused.
    qsizetype pointsLeft() const { return m_budget.points - m_points; }
    bool spent() const { return m_spent; }

private:
    MetafileBudget m_budget;
    ThreadCpuTimer m_clock;
    qsizetype m_records = 0;
    qsizetype m_points = 0;
    qsizetype m_crossings = 0;
    int m_uncheckedCharges = 0;
    bool m_spent = false;
};

// What a path (logical units) costs drawn through `transform`: the points of its lines, each curve
// flattened as Qt's painter flattens it, and the pixels of the guard its lines cross (the larger of
// the columns and rows each line spans inside it). Counting stops once the points pass `pointsLimit`,
// before a curve of many is flattened whole.
struct PathCost
{
    qsizetype points = 0;
    qsizetype crossings = 0;
};
PathCost pathCost(const QPainterPath& path, const QTransform& transform, const QRectF& guard, qsizetype pointsLimit);

struct MetafileFont
{
    int height = 12; // logical units; below 0 the characters' height, above it the cell's
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0; // of the text of a WMF, which is in the code page it implies
    QString family;
};

// A LOGFONT at `at`: its height, width, escapement, orientation and weight, each of `numberSize`
// bytes (4 in an EMF, 2 in a WMF), then italic, underline, strike-out and charset, four bytes more
// and the face's name (an EMF's 32 characters of UTF-16, a WMF's 32 bytes).
MetafileFont logicalFont(const RecordBytes& r, qsizetype at, qsizetype numberSize);

class MetafilePainter
{
public:
    // How logical units reach the image: a WMF's window is the whole picture; an EMF's units reach
    // its reference device, whose frame is the picture.
    enum class Mapping { WindowIsPicture, DeviceFrame };

    MetafilePainter(QImage& image, Mapping mapping, const MetafileBudget& budget);

    // A record about to be played: false once the budget is spent, and nothing more is drawn.
    bool nextRecord() { return m_cost.record(); }
    // Whether the budget is spent, which work of many items checks as it goes.
    bool spent() const { return m_cost.spent(); }

    // EMF: the frame of the picture on the reference device (its pixels), and that device's pixels
    // to the millimetre.
    void setDeviceFrame(const QRectF& frame, QSizeF pixelsPerMillimetre);
    void setMapMode(int mode);
    void setWindowOrigin(QPointF origin);
    void setWindowExtent(QSizeF extent);
    void setViewportOrigin(QPointF origin);
    void setViewportExtent(QSizeF extent);
    // The window's origin moved, the window's or viewport's extent scaled (each way, by a fraction).
    void offsetWindowOrigin(QPointF offset) { setWindowOrigin(m_state.windowOrigin + offset); }
    void scaleWindowExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator);
    void scaleViewportExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator);
    void setWorldTransform(const QTransform& transform);
    void modifyWorldTransform(const QTransform& transform, int mode);
    int fontCharset() const { return m_state.font.charset; }

    void save();
    void restore(int which); // below 0 relative to the last saved; above it the saved one of that number

    void setTextColor(QColor color) { m_state.textColor = color; }
    void setBackgroundColor(QColor color) { m_state.backgroundColor = color; }
    void setBackgroundMode(int mode) { m_state.opaqueBackground = mode == 2; }
    void setTextAlign(int align) { m_state.textAlign = align; }
    void setPolyFillMode(int mode) { m_state.fillRule = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill; }

    // Objects by their number in the metafile's table (WMF: the first free one).
    int firstFreeObject() const;
    // A pen, brush, font or region (a path), or an object the converter does not use, holding its number.
    using Object = std::variant<std::monostate, MetafilePen, MetafileBrush, MetafileFont, QPainterPath>;
    void createObject(int index, Object object);
    void selectObject(int index);
    void selectStockObject(int stock);
    void deleteObject(int index) { m_objects.erase(index); }

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void polyline(const QPolygonF& points);
    void polylineTo(const QPolygonF& points);
    void polyBezier(const QPolygonF& points, bool fromCurrent);
    // Points each with its kind (PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_CLOSEFIGURE), from the
    // current position.
    void polyDraw(const QPolygonF& points, QByteArrayView kinds);
    void polygon(const QPolygonF& points);
    void polyPolygon(const std::vector<QPolygonF>& polygons);
    void rectangle(const QRectF& rect);
    void roundRectangle(const QRectF& rect, QSizeF corner);
    void ellipse(const QRectF& rect);
    // The part of the ellipse in `box` from the ray through `start` to the ray through `end`, in
    // the arc direction: a line (`ArcTo`: from the current position, which moves to its end), closed
    // by a chord, or a pie's slice.
    enum class ArcKind { Arc, ArcTo, Chord, Pie };
    void arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind);
    void setArcDirection(int direction) { m_state.clockwise = direction == 2; }
    void pixel(QPointF point, QColor color);
    // A rectangle filled as a raster operation without a source says: by the brush (PATCOPY),
    // black or white; other operations are passed over.
    void patternFill(const QRectF& rect, quint32 operation);
    // A region (logical units) filled by the current brush, or by the brush object of that number.
    void fillRegion(const QPainterPath& region, std::optional<int> brushObject);
    void fillWith(const QPainterPath& region, const MetafileBrush& brush);
    // Text at `reference` aligned as the text alignment says; with ETO_OPAQUE (2) in `options`,
    // `rect` is filled with the background colour first, and with ETO_CLIPPED (4) the text is kept
    // inside it. `advances` (logical units), one for each character, place the characters as the
    // program that wrote them laid them out, whatever font stands in here.
    void text(QPointF reference, const QString& text, quint32 options = 0, const QRectF& rect = {},
              const std::vector<double>& advances = {});
    void image(const QRectF& target, const QImage& image, const QRectF& source, double opacity = 1);
    void gradient(const QRectF& rect, QColor from, QColor to, bool vertical);

    // Clipping, RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5 with what was clipped
    // before (all the picture when nothing was): a rectangle (logical units) kept or left out, a
    // region (logical units, or an EMF's device's pixels), the current path, a shift; or none.
    void clipRectangle(const QRectF& rect, bool exclude);
    void clipRegion(const QPainterPath& region, int mode, bool deviceUnits);
    void clipToPath(int mode);
    void offsetClip(QPointF offset);
    void resetClip();
    // A WMF's region object as the clip; any other number (no region) clips no more.
    void selectClipRegion(int index);
    // A WMF's region object filled by the current brush, or by the brush object of that number.
    void fillRegionObject(int index, std::optional<int> brushObject);

    void beginPath();
    void endPath() { m_inPath = false; }
    void closeFigure();
    // The path made since beginPath() ended and drawn: filled, outlined, or both.
    void drawPath(bool fill, bool stroke);

    // What the records played came to: the picture drawn, nothing understood, or the budget spent.
    enum class Played { Drawn, NotUnderstood, OverBudget };
    Played played() const;

private:
    struct State
    {
        int mapMode = 1; // MM_TEXT
        QPointF windowOrigin;
        QSizeF windowExtent {1, 1};
        QPointF viewportOrigin;
        QSizeF viewportExtent {1, 1};
        QTransform world;
        MetafilePen pen;
        MetafileBrush brush;
        MetafileFont font;
        QColor textColor = Qt::black;
        QColor backgroundColor = Qt::white;
        bool opaqueBackground = true;
        int textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        QPointF position;
        bool clockwise = false;
        std::optional<QRegion> clip; // in the picture's pixels
    };

    // The object of that number when it is of that kind.
    template<typename Kind> const Kind* objectOf(int index) const;
    QTransform pageTransform() const;
    // The painter's transform made again from the state: false, and the painter's transform left
    // as it was, when it is not finite or not invertible (the caller puts the state back).
    bool applyTransform();
    // The state changed by `change`, unless the mapping it makes is unusable: then left as it was.
    template<typename Change> void changeMapping(Change change);
    // `points` more drawn; false once the budget is spent.
    bool spend(qsizetype points) { return m_cost.charge(std::max<qsizetype>(points, 1)); }
    // A path about to be drawn charged as it will be drawn (see pathCost); false once the budget is spent.
    std::optional<PathCost> spendOn(const QPainterPath& path, const QTransform& transform);
    // What is drawn next kept to the picture's rows from `top`, within the clip.
    void clipToRows(int top, int rows);
    // The picture with room round it, wide enough for the widest pen's line beyond its edge.
    QRectF guard() const;
    QPen pen() const;
    // The brush's fill: a hatch's or monochrome pattern's colours taken now; or (`background`) what
    // is filled under it first: a hatch's opaque background, else nothing.
    QBrush brush(bool background = false) const;
    QTransform deviceTransform() const;
    void combineClip(const QRegion& region, int mode);
    // A path in logical units (or, `deviceUnits`, an EMF's device's pixels) as the part of the
    // picture it covers; nothing when its numbers are not finite.
    std::optional<QRegion> clipArea(const QPainterPath& path, const QTransform& transform);
    void applyClip();
    void draw(const QPainterPath& path, bool fill, bool stroke);
    std::optional<QPainterPath> nearPicture(const QPainterPath& path, bool outline) const;
    // Whether a path is drawn smoothed: unless its lines are long.
    bool smooth(const QPainterPath& path) const;
    // A rectangle (logical units) filled by a brush of its own.
    void fillArea(const QRectF& rect, const QBrush& brush);

    QPainter m_painter;
    QSize m_size;
    Mapping m_mapping;
    QRectF m_deviceFrame;
    QSizeF m_pixelsPerMillimetre {96 / 25.4, 96 / 25.4};
    State m_state;
    std::vector<State> m_saved;
    std::map<int, Object> m_objects;
    QPainterPath m_path;
    bool m_inPath = false;
    bool m_understood = false;
    MetafileCost m_cost;
};

// A format's records are played by a table of handlers, a small function for each record type the
// converter understands, which reads the record and calls the painter; types not in it are passed
// over. The table is sorted by type when the program is built.
template<typename Record> struct RecordHandler
{
    quint32 type;
    void (*play)(const Record&);
};

template<typename Record, std::size_t N>
constexpr std::array<RecordHandler<Record>, N> sortedByType(std::array<RecordHandler<Record>, N> table)
{
    std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.type < b.type; });
    return table;
}

template<typename Record, std::size_t N>
void playRecord(const std::array<RecordHandler<Record>, N>& table, const Record& record)
{
    const auto found
        = std::lower_bound(table.begin(), table.end(), quint32(record.type),
                           [](const RecordHandler<Record>& handler, quint32 type) { return handler.type < type; });
    if (found != table.end() && found->type == quint32(record.type))
        found->play(record);
}

// The records of each format drawn on the image; NotUnderstood when the data is not of that format
// or no record that draws was understood.
MetafilePainter::Played playWmf(QByteArrayView data, QImage& image, const MetafileBudget& budget);
MetafilePainter::Played playEmf(QByteArrayView data, QImage& image, const MetafileBudget& budget);

} // namespace platform::rtf::detail
