/*
 * Builds small WMF and EMF files in memory, one record at a time, draws them with drawMetafile and
 * reads back pixels of the picture. Data functions supply rows of bytes with the pixels to sample,
 * and the test of the same name draws each row and compares colours. The builders append records
 * in call order, and the converter plays them in that order, so a pen, brush, mapping or clip has
 * to come before the shape it should affect. Pixels with alpha 0 mean that nothing was drawn
 * there, and an empty result means that the metafile gave no picture at all. Later tests cut,
 * corrupt or enlarge the records and pass a MetafileBudget to limit the work.
 */
#include "metafilebytes.h"
#include "platform/rtf/metafile.h"

#include <QImage>
#include <QObject>
#include <QtTest>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <tuple>

using platform::rtf::detail::drawMetafile;
using platform::rtf::detail::MetafileBudget;
using platform::rtf::detail::MetafileKind;
using namespace metafilebytes;

namespace {

// An EMF's XFORM (or a record's floats).
QByteArray floats(std::initializer_list<float> values)
{
    // The bits of each float are stored unchanged, so 1.0f becomes 0x3F800000, and infinity and
    // NaN, which have no integer value to convert to, reach the file as they are.
    QByteArray bytes;
    for (const float value : values)
        put32(bytes, std::bit_cast<quint32>(value));
    return bytes;
}

// A polygon whose every edge crosses many others: the points of a circle of `radius` round the
// origin, taken almost half way round at each step.
QList<QPoint> star(int count, int radius)
{
    // The step has to share no factor with `count`, or the walk returns to its start early and
    // repeats a smaller figure. For 50 points it starts at 24, which shares 2 with 50, and drops
    // to 23; for 200 it stays at 99.
    int step = count / 2 - 1;
    while (std::gcd(step, count) != 1)
        --step;
    QList<QPoint> points;
    for (int k = 0; k < count; ++k) {
        // The product is evaluated from the left, so it is a double from the first factor on.
        // Grouping `k * step` would multiply ints, and with 250,000 points that reaches about
        // 3.1e10, past a 32-bit int.
        const double angle = 2 * M_PI * k * step / count;
        // Truncation goes towards zero, so no coordinate exceeds the radius: 32767 still fits the
        // signed 16-bit words that starWords writes.
        points << QPoint(int(radius * std::cos(angle)), int(radius * std::sin(angle)));
    }
    return points;
}

// A WMF's POLYGON record's words, an EMF's POLYGON16's points.
QByteArray starWords(int count, int radius, bool withCount)
{
    // A WMF polygon carries its point count as the first 16-bit word of its data. An EMF caller
    // passes it among the record's 32-bit parameters instead, which is what lets a star have
    // 250,000 points.
    QByteArray words;
    if (withCount)
        put16(words, count);
    for (const QPoint& point : star(count, radius)) {
        put16(words, point.x());
        put16(words, point.y());
    }
    return words;
}

// An EMF's GRADIENT_FILL of `shapes` rectangles (mode 0) or triangles (mode 2), each over the
// whole picture.
QByteArray gradientOf(int shapes, int mode)
{
    // Three vertices serve all the shapes. Mode 0 reads the first two as opposite corners of a
    // rectangle, and mode 2 joins all three into a triangle.
    QByteArray tail;
    for (const QPoint corner : {QPoint(0, 0), QPoint(100, 100), QPoint(0, 100)}) {
        put32(tail, quint32(corner.x()));
        put32(tail, quint32(corner.y()));
        // A vertex's colour is four 16-bit channels (red, green, blue, alpha) with the intensity
        // in the high byte, so 0xff00 is full red. With the two 32-bit coordinates a vertex takes
        // 16 bytes.
        for (const int colour : {0xff00, 0, 0, 0})
            put16(tail, colour);
    }
    // A shape is just its vertex numbers, two for a rectangle and three for a triangle, so it
    // costs 8 or 12 bytes. 100,000 rectangles fit in 800,000 bytes of indices, though each asks
    // for a whole fill.
    for (int i = 0; i < shapes; ++i) {
        put32(tail, 0);
        put32(tail, 1);
        if (mode == 2)
            put32(tail, 2);
    }
    // After the four bounds come the number of vertices, the number of shapes and the mode. The
    // vertex count stays 3 however many shapes refer to them.
    return Emf().record(118, {0, 0, 100, 100, 3, shapes, mode}, tail).bytes();
}

// An EMF's POLYBEZIER16 of `curves` curves, each swinging across the range of 16-bit numbers.
QByteArray beziers(int curves)
{
    QByteArray points;
    const auto put = [&points](int x, int y) {
        put16(points, x);
        put16(points, y);
    };
    // The first point is the start of the chain. After it a curve adds two control points and its
    // end, and the next curve starts at that end, hence the count of 1 + 3 * curves: 10 curves
    // state 31 points.
    put(-32000, -32000);
    for (int i = 0; i < curves; ++i) {
        put(32000, -32000);
        put(-32000, 32000);
        // The end point alternates between the right and left side, so consecutive curves do not
        // collapse into one repeated shape.
        put(i % 2 ? -32000 : 32000, 32000);
    }
    return Emf().pen(Red, 1).record(85, {0, 0, 0, 0, 1 + 3 * qint64(curves)}, points).bytes();
}

// An EMF of a text in a font of that height and escapement.
QByteArray textInFont(qint64 height, qint64 escapement)
{
    // These 17 fields take 68 bytes, and the record's type and size take 8 more, so the string
    // starts at byte 76 from the start of the record, written 8 + 68. The last field, the offset
    // of the advances, is 0 because none are given.
    QByteArray text;
    for (const qint64 value : {0, 0, 100, 100, 1, 0, 0, 10, 60, 2, 8 + 68, 0, 0, 0, 0, 0, 0})
        put32(text, quint32(value));
    // The font has to be selected before the text record that uses it. Height and escapement go in
    // as 32-bit fields, which lets a caller pass the least 32-bit number.
    return Emf()
        .object(82, {height, 0, escapement, 0, 400, 0, 0}, QByteArray(64, '\0'))
        .selectLast()
        .record(84, {}, text + utf16(QStringLiteral("Sí")))
        .bytes();
}

} // namespace

// Windows metafiles drawn by the editor's own converter, from small metafiles built here record by
// record: what each kind of record draws, where the mapping puts it, and data that is not a metafile.
class TestRtfMetafiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows of a test by its name followed by `_data`, so both have to be renamed
    // together. The test runs once per row, and a slot with no data function, such as
    // dualFileDrawsItsEmfRecordsOnce, runs once.
    void wmfRecordsDrawn_data();
    void wmfRecordsDrawn();
    void emfRecordsDrawn_data();
    void emfRecordsDrawn();
    void textPlacedByItsAdvances_data();
    void textPlacedByItsAdvances();
    void wmfDrawsTheEmfItCarries_data();
    void wmfDrawsTheEmfItCarries();
    void brushesFill_data();
    void brushesFill();
    void clipLeavesOutsideClear_data();
    void clipLeavesOutsideClear();
    void dualFileDrawsItsEmfRecordsOnce();
    void nothingUnderstoodDrawsNothing_data();
    void nothingUnderstoodDrawsNothing();
    void cutShortDrawsWhatCame_data();
    void cutShortDrawsWhatCame();
    void unusableTransformRefusedBeforeEachClip_data();
    void unusableTransformRefusedBeforeEachClip();
    void hostileRecordsDrawnOrBoxed_data();
    void hostileRecordsDrawnOrBoxed();
    void singleHugeRecordEndsWithinTheBudget_data();
    void singleHugeRecordEndsWithinTheBudget();
};

// The rows count 1000 units across the 100 pixels unless they set another window, so a rectangle
// from 200 to 600 covers pixels 20 to 60: 40 is inside, 70 outside. WMF records state such
// parameters last to first, y before x, so a rectangle reads bottom, right, top, left.
void TestRtfMetafiles::wmfRecordsDrawn_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QPoint>("inside"); // a pixel of the 100×100 picture that must show `color`
    QTest::addColumn<QPoint>("outside"); // one that must stay clear
    QTest::addColumn<uint>("color");

    QTest::newRow("rectangle filled by the brush")
        << Wmf().nullPen().solidBrush(Red).record(0x041B, {600, 600, 200, 200}).bytes() << QPoint(40, 40)
        << QPoint(70, 70) << uint(Red);
    QTest::newRow("ellipse") << Wmf().nullPen().solidBrush(Blue).record(0x0418, {1000, 1000, 0, 0}).bytes()
                             << QPoint(50, 50) << QPoint(3, 3) << uint(Blue);
    // Point lists are not reversed: the count comes first, then x and y of each point. The
    // triangle (0,0), (1000,0), (0,1000) has its long side where x + y is 100 pixels, so (20,20)
    // lies inside and (90,90) outside.
    QTest::newRow("polygon") << Wmf().nullPen().solidBrush(Green).record(0x0324, {3, 0, 0, 1000, 0, 0, 1000}).bytes()
                             << QPoint(20, 20) << QPoint(90, 90) << uint(Green);
    // The first record moves to x 0, y 500 and the second draws to x 1000. A pen 60 units wide is
    // 6 pixels, so the line covers about rows 47 to 53 and the sample at row 50 is clear of its
    // edges.
    QTest::newRow("line of a wide pen")
        << Wmf().pen(Red, 60).record(0x0214, {500, 0}).record(0x0213, {500, 1000}).bytes() << QPoint(50, 50)
        << QPoint(50, 10) << uint(Red);
    QTest::newRow("polyline") << Wmf().pen(Blue, 60).record(0x0325, {2, 0, 500, 1000, 500}).bytes() << QPoint(80, 50)
                              << QPoint(80, 10) << uint(Blue);
    // With the origin at 500, the rectangle from 500 to 1000 lands on pixels 0 to 50. Were the
    // origin ignored, it would cover 50 to 100, and both samples would fail.
    QTest::newRow("window origin moves the drawing")
        << Wmf().record(0x020B, {500, 500}).nullPen().solidBrush(Red).record(0x041B, {1000, 1000, 500, 500}).bytes()
        << QPoint(20, 20) << QPoint(70, 70) << uint(Red);
    // The origin set to 250 and then moved by 250 is 500 again, so the picture has to match the
    // row before. An offset that replaced the origin instead of adding to it would fail.
    QTest::newRow("window origin moved by an offset") << Wmf()
                                                             .record(0x020B, {250, 250})
                                                             .record(0x020F, {250, 250})
                                                             .nullPen()
                                                             .solidBrush(Red)
                                                             .record(0x041B, {1000, 1000, 500, 500})
                                                             .bytes()
                                                      << QPoint(20, 20) << QPoint(70, 70) << uint(Red);
    // The words are a divisor and a multiplier for y, then for x. Halving the extent of 1000
    // leaves 500 units for 100 pixels, so the rectangle of 250 units fills 50 pixels; unscaled it
    // would end at 25 and miss the sample at 40.
    QTest::newRow("window extent scaled")
        << Wmf().record(0x0410, {2, 1, 2, 1}).nullPen().solidBrush(Red).record(0x041B, {250, 250, 0, 0}).bytes()
        << QPoint(40, 40) << QPoint(60, 60) << uint(Red);
    // The raster operation is a 32-bit number split low word first, so 0x0020, 0x00CC is
    // 0x00CC0020, a plain source copy. The source size of 2 by 2 comes before the target size of
    // 500 by 500 units, which is 50 pixels each way.
    QTest::newRow("stretched bitmap")
        << Wmf().record(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 500, 500, 0, 0}, dibHeader() + dibBits(Green)).bytes()
        << QPoint(25, 25) << QPoint(75, 75) << uint(Green);
    // A WMF object gets the lowest free number. The null pen is 0 and the blue brush 1; once 1 is
    // deleted, the red brush takes it, and selecting 1 has to give red.
    QTest::newRow("a deleted brush's number taken by the next") << Wmf()
                                                                       .nullPen()
                                                                       .solidBrush(Blue)
                                                                       .record(0x01F0, {1})
                                                                       .colorRecord(0x02FC, {0}, Red, {0})
                                                                       .record(0x012D, {1})
                                                                       .record(0x041B, {1000, 1000, 0, 0})
                                                                       .bytes()
                                                                << QPoint(50, 50) << QPoint(-1, -1) << uint(Red);
    // The first four words are the end point, at the top middle, then the start point, at the
    // right middle, each y before x; the box follows. Arcs run anticlockwise by default, so three
    // o'clock to twelve is the top right quarter.
    QTest::newRow("pie from three o'clock to twelve")
        << Wmf().nullPen().solidBrush(Red).record(0x081A, {0, 500, 500, 1000, 1000, 1000, 0, 0}).bytes()
        << QPoint(75, 25) << QPoint(25, 75) << uint(Red);
    // The chord's line runs from (100,50) to (50,0) in pixels, where x - y is 50. At (80,15) the
    // difference is 65, beyond the line, and the point is about 46 pixels from the centre, still
    // inside the circle of 50.
    QTest::newRow("chord: the part beyond its line")
        << Wmf().nullPen().solidBrush(Blue).record(0x0830, {0, 500, 500, 1000, 1000, 1000, 0, 0}).bytes()
        << QPoint(80, 15) << QPoint(30, 10) << uint(Blue);
    // The sample (85,15) is about 49.5 pixels from the centre, so it falls on the curve drawn with
    // a pen of 4 pixels. The other sample lies inside the ellipse, away from the arc, and shows
    // that the arc is not filled.
    QTest::newRow("arc: its line alone")
        << Wmf().pen(Red, 40).record(0x0817, {0, 500, 500, 1000, 1000, 1000, 0, 0}).bytes() << QPoint(85, 15)
        << QPoint(30, 15) << uint(Red);
    // One pixel is set whatever the scale: although a unit is a tenth of a pixel here, the
    // neighbour at (51,51) has to stay clear.
    QTest::newRow("pixel") << Wmf().colorRecord(0x041F, {}, Green, {500, 500}).bytes() << QPoint(50, 50)
                           << QPoint(51, 51) << uint(Green);
    // A pattern copy (0x00F00021) fills its rectangle with the brush and draws no outline. The
    // wide blue pen is selected to prove it: the sample just past the edge at 50 stays clear.
    QTest::newRow("pattern copy of the brush, no pen")
        << Wmf().pen(Blue, 60).solidBrush(Red).record(0x061D, {0x0021, 0x00F0, 500, 500, 0, 0}).bytes()
        << QPoint(25, 25) << QPoint(53, 25) << uint(Red);
    // The operation 0x00000042 sets black without reading a source, so the record is complete with
    // no bitmap attached. The target is its last four words: height, width, y, x.
    QTest::newRow("bitmap copy without a bitmap: blackness")
        << Wmf().record(0x0940, {0x0042, 0, 0, 0, 0, 500, 500, 0, 0}).bytes() << QPoint(25, 25) << QPoint(75, 75)
        << uint(0xff000000);
    // The pattern copy reads no source either, so the zero source size is harmless and the fill
    // takes the target size of 500 by 500 units.
    QTest::newRow("stretched copy without a bitmap: the brush")
        << Wmf().solidBrush(Green).record(0x0B41, {0x0021, 0x00F0, 0, 0, 0, 0, 0, 500, 500, 0, 0}).bytes()
        << QPoint(25, 25) << QPoint(75, 75) << uint(Green);
    // The region is object 0 and the brush object 1, made but not selected. The fill record names
    // both by number, so changing the order in which they are made changes the words {0, 1}.
    QTest::newRow("region filled by a brush not selected") << Wmf()
                                                                  .object(0x06FF, {}, wmfRegion(QRect(0, 0, 500, 500)))
                                                                  .object(0x02FC, {},
                                                                          [] {
                                                                              // A WMF brush is 8 bytes: a 16-bit style (0, solid),
                                                                              // a 32-bit colour and a 16-bit hatch that a solid
                                                                              // brush does not use.
                                                                              QByteArray brush;
                                                                              put16(brush, 0);
                                                                              put32(brush, colorRef(Blue));
                                                                              put16(brush, 0);
                                                                              return brush;
                                                                          }())
                                                                  .record(0x0228, {0, 1})
                                                                  .bytes()
                                                           << QPoint(25, 25) << QPoint(75, 75) << uint(Blue);
    // A bitmap drawn transparent, as older programs drew one: its mask ANDed, then the bitmap ORed.
    QTest::newRow("bitmap over its mask") << Wmf()
                                                 .record(0x0F43, {0x00C6, 0x0088, 0, 2, 2, 0, 0, 1000, 1000, 0, 0},
                                                         dibHeader() + dibRows(0xff000000, 0xffffffff))
                                                 .record(0x0F43, {0x0086, 0x00EE, 0, 2, 2, 0, 0, 1000, 1000, 0, 0},
                                                         dibHeader() + dibRows(Red, 0xff000000))
                                                 .bytes()
                                          << QPoint(50, 10) << QPoint(50, 90) << uint(Red);
    // With false, the file states no window, and a unit then counts as a pixel: 50 units reach
    // pixel 50, where the other rows would need 500.
    QTest::newRow("no window: the units are the picture's pixels")
        << Wmf().nullPen().solidBrush(Red).record(0x041B, {50, 50, 0, 0}).bytes(false) << QPoint(25, 25)
        << QPoint(75, 75) << uint(Red);
}

// Each record draws what it says, where the window set up puts it on the picture.
void TestRtfMetafiles::wmfRecordsDrawn()
{
    QFETCH(QByteArray, data);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QFETCH(uint, color);

    // The result converts to false when there is no picture, so it has to be verified before
    // anything reads through it.
    const auto image = drawMetafile(data, MetafileKind::Wmf, QSize(100, 100));
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(100, 100));
    // QColor made from a QRgb ignores the alpha, so the comparison covers red, green and blue, and
    // it is exact. Samples therefore belong well inside a shape, away from blended edges.
    QCOMPARE(QColor(image->pixel(inside)), QColor(QRgb(color)));
    // A negative point marks a row whose drawing covers the whole picture, leaving no pixel that
    // should be clear.
    if (outside.x() >= 0)
        QCOMPARE(qAlpha(image->pixel(outside)), 0);
}

// EMF units are the picture's pixels unless a row changes the mapping. Unlike WMF parameters,
// these stand in natural order: left, top, right, bottom, and x before y.
void TestRtfMetafiles::emfRecordsDrawn_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    QTest::addColumn<uint>("color");

    QTest::newRow("rectangle") << Emf().nullPen().solidBrush(Red).record(43, {20, 20, 60, 60}).bytes() << QPoint(40, 40)
                               << QPoint(80, 80) << uint(Red);
    QTest::newRow("ellipse") << Emf().nullPen().solidBrush(Blue).record(42, {0, 0, 100, 100}).bytes() << QPoint(50, 50)
                             << QPoint(2, 2) << uint(Blue);
    // The 16-bit points follow the record's 32-bit parameters as raw bytes. They are the triangle
    // (0,0), (100,0), (0,100), and the 3 among the parameters counts points, not words.
    QByteArray points16;
    for (const int value : {0, 0, 100, 0, 0, 100})
        put16(points16, value);
    QTest::newRow("polygon of 16-bit points")
        << Emf().nullPen().solidBrush(Green).record(86, {0, 0, 100, 100, 3}, points16).bytes() << QPoint(20, 20)
        << QPoint(90, 90) << uint(Green);
    QTest::newRow("line") << Emf().pen(Red, 6).record(27, {0, 50}).record(54, {100, 50}).bytes() << QPoint(50, 50)
                          << QPoint(50, 10) << uint(Red);
    // Record 17 with 8 selects the anisotropic mode, in which the window and viewport extents take
    // effect. A window of 1000 onto a viewport of 100 makes 500 units 50 pixels.
    QTest::newRow("anisotropic window onto the viewport") << Emf()
                                                                 .record(17, {8})
                                                                 .record(9, {1000, 1000})
                                                                 .record(11, {100, 100})
                                                                 .nullPen()
                                                                 .solidBrush(Red)
                                                                 .record(43, {0, 0, 500, 500})
                                                                 .bytes()
                                                          << QPoint(25, 25) << QPoint(75, 75) << uint(Red);
    // The pairs are multiplier and divisor, x first. The window goes from 1000 to 500 and the
    // viewport from 200 to 50, so 500 units still cover 50 pixels. Leaving out either scaling
    // gives 100 or 25 instead, and a sample would fail.
    QTest::newRow("window and viewport extents scaled") << Emf()
                                                               .record(17, {8})
                                                               .record(9, {1000, 1000})
                                                               .record(11, {200, 200})
                                                               .record(32, {1, 2, 1, 2})
                                                               .record(31, {1, 4, 1, 4})
                                                               .nullPen()
                                                               .solidBrush(Red)
                                                               .record(43, {0, 0, 500, 500})
                                                               .bytes()
                                                        << QPoint(25, 25) << QPoint(75, 75) << uint(Red);
    // Mode 2 counts tenths of a millimetre with y growing upwards, so the part of the page below
    // the top has negative y. The bottom of -500 is therefore 50 mm down.
    QTest::newRow("metric units, up the page")
        << Emf().record(17, {2}).nullPen().solidBrush(Blue).record(43, {0, 0, 500, -500}).bytes() << QPoint(25, 25)
        << QPoint(75, 75) << uint(Blue);
    // The six floats are the 2 by 2 matrix, then the shift in x and y. Here the matrix is the
    // identity and the shift 50, so the rectangle from 0 to 50 moves to 50 to 100.
    QByteArray shift;
    for (const float value : {1.0f, 0.0f, 0.0f, 1.0f, 50.0f, 50.0f})
        put32(shift, std::bit_cast<quint32>(value));
    QTest::newRow("world transform")
        << Emf().record(35, {}, shift).nullPen().solidBrush(Green).record(43, {0, 0, 50, 50}).bytes() << QPoint(75, 75)
        << QPoint(25, 25) << uint(Green);
    // Between the begin (59) and end (60) records the lines are gathered, not drawn, and the
    // figure is closed before the path ends. Record 62 then fills the finished path: the triangle
    // above the diagonal from top left to bottom right.
    QTest::newRow("path filled") << Emf()
                                        .nullPen()
                                        .solidBrush(Red)
                                        .record(59, {})
                                        .record(27, {0, 0})
                                        .record(54, {100, 0})
                                        .record(54, {100, 100})
                                        .record(61, {})
                                        .record(60, {})
                                        .record(62, {0, 0, 100, 100})
                                        .bytes()
                                 << QPoint(80, 20) << QPoint(20, 80) << uint(Red);
    // The record's own offsets: 8 bytes of type and size, 6 parameters and these 12 fields make
    // 80, where the bitmap's header starts. It takes 40 bytes, so the pixels start at 120, and 2
    // by 2 pixels of 4 bytes are 16. Adding a field moves both offsets.
    QByteArray stretched;
    for (const qint64 value : {0, 0, 2, 2, 80, 40, 80 + 40, 16, 0, 0x00CC0020, 50, 50})
        put32(stretched, quint32(value));
    QTest::newRow("stretched bitmap")
        << Emf().record(81, {0, 0, 100, 100, 50, 50}, stretched + dibHeader() + dibBits(Blue)).bytes() << QPoint(75, 75)
        << QPoint(25, 25) << uint(Blue);
    QTest::newRow("pie from three o'clock to twelve")
        << Emf().nullPen().solidBrush(Red).record(47, {0, 0, 100, 100, 100, 50, 50, 0}).bytes() << QPoint(75, 25)
        << QPoint(25, 75) << uint(Red);
    // Record 57 with 2 turns the arcs clockwise. From three o'clock to twelve that is the other
    // three quarters of the circle, so the two samples of the row above swap places.
    QTest::newRow("pie drawn clockwise")
        << Emf().nullPen().solidBrush(Red).record(57, {2}).record(47, {0, 0, 100, 100, 100, 50, 50, 0}).bytes()
        << QPoint(25, 75) << QPoint(75, 25) << uint(Red);
    QTest::newRow("chord") << Emf().nullPen().solidBrush(Blue).record(46, {0, 0, 100, 100, 100, 50, 50, 0}).bytes()
                           << QPoint(80, 15) << QPoint(30, 10) << uint(Blue);
    // The line runs from the position (0,0) to the arc's start at (100,50) and passes through
    // (50,25). A plain arc would leave that pixel clear.
    QTest::newRow("arc to: a line from the position, then the arc")
        << Emf().pen(Red, 4).record(27, {0, 0}).record(55, {0, 0, 100, 100, 100, 50, 50, 0}).bytes() << QPoint(50, 25)
        << QPoint(50, 75) << uint(Red);
    QTest::newRow("pixel") << Emf().record(15, {50, 50, colorRef(Green)}).bytes() << QPoint(50, 50) << QPoint(51, 51)
                           << uint(Green);
    // Two points, then one byte per point giving its kind: a move to (0,50), then a line to
    // (100,50). Two zero bytes pad the record to a multiple of 4, and the explicit length keeps
    // them, as a C string would end at the first zero.
    QByteArray drawn;
    for (const int value : {0, 50, 100, 50})
        put16(drawn, value);
    drawn += QByteArray("\x06\x02\0\0", 4);
    QTest::newRow("points with their kinds") << Emf().pen(Red, 6).record(92, {0, 0, 100, 100, 2}, drawn).bytes()
                                             << QPoint(50, 50) << QPoint(50, 10) << uint(Red);
    // A copy of bits: the target, the operation, the source's place, its transform, background and
    // colours' use, then where its bitmap stands (none: the brush's operation alone).
    QTest::newRow("copy of the brush alone, no pen")
        << Emf()
               .pen(Blue, 6)
               .solidBrush(Red)
               .record(76, {0, 0, 50,         50, 0, 0, 50, 50, 0x00F00021, 0, 0, 0x3F800000,
                            0, 0, 0x3F800000, 0,  0, 0, 0,  0,  0,          0, 0})
               .bytes()
        << QPoint(25, 25) << QPoint(53, 25) << uint(Red);
    // Records 77, 114 and 116 share this layout. Its 25 fields and the 8 bytes of type and size
    // make 108, where the bitmap's header starts; 40 bytes later, at 148, come the pixels.
    // 0x3F800000 is 1.0 as float bits, twice, for an identity source transform.
    const auto blt = [](quint32 type, quint32 operation, const QByteArray& dib, int bitsSize) {
        return Emf()
            .record(type, {0, 0,          100, 100, 0, 0, 100, 100, operation, 0,        0, 0x3F800000, 0,
                           0, 0x3F800000, 0,   0,   0, 0, 108, 40,  148,       bitsSize, 2, 2},
                    dib)
            .bytes();
    };
    QTest::newRow("stretched copy of a bitmap")
        << blt(77, 0x00CC0020, dibHeader() + dibBits(Green), 16) << QPoint(50, 50) << QPoint(-1, -1) << uint(Green);
    // Here the operation field holds the blend: its top byte 1 asks for the bitmap's own alpha,
    // and 0xFF below it applies no further fading. The row for 0x00FF0000 clears that top byte and
    // nothing else.
    QTest::newRow("bitmap blended by its alpha")
        << blt(114, 0x01FF0000, alphaDib(Red), 16) << QPoint(50, 25) << QPoint(50, 75) << uint(Red);
    QTest::newRow("bitmap over its mask") <<
        [] {
            // The order matters. The AND with a mask black above and white below blackens the
            // upper half and leaves the lower as it was; the OR then turns the black to red and
            // adds nothing below. The other way round, the mask would black out the red.
            Emf emf;
            for (const auto& [operation, dib] : {std::pair {0x008800C6u, dibRows(0xff000000, 0xffffffff)},
                                                 std::pair {0x00EE0086u, dibRows(Red, 0xff000000)}}) {
                emf.record(77, {0, 0,          100, 100, 0, 0, 100, 100, operation, 0,  0, 0x3F800000, 0,
                                0, 0x3F800000, 0,   0,   0, 0, 108, 40,  148,       16, 2, 2},
                           dibHeader() + dib);
            }
            return emf.bytes();
        }() << QPoint(50, 10) << QPoint(50, 90)
                                          << uint(Red);
    QTest::newRow("bitmap blended without its alpha: its pixels as they are")
        << blt(114, 0x00FF0000, alphaDib(Red), 16) << QPoint(50, 90) << QPoint(-1, -1) << uint(0xff000000);
    // For record 116 the operation field holds a colour, and pixels of that colour are skipped.
    // The upper row of the bitmap is blue and shows; the lower is green and leaves the picture
    // clear.
    QTest::newRow("bitmap with a colour left out") << blt(116, colorRef(Green), dibHeader() + dibRows(Blue, Green), 16)
                                                   << QPoint(50, 25) << QPoint(50, 75) << uint(Blue);
    // The brush is made but not selected; the fill names it by the number lastObject returns. The
    // region's size in bytes is a field of its own, ahead of the brush, so the reader knows where
    // the region data ends.
    QTest::newRow("region filled by a brush not selected") << [] {
        Emf emf;
        emf.object(39, {0, colorRef(Blue), 0});
        const QByteArray region = emfRegion({QRect(0, 0, 50, 50)});
        return emf.record(71, {0, 0, 50, 50, region.size(), emf.lastObject()}, region).bytes();
    }() << QPoint(25, 25) << QPoint(75, 75) << uint(Blue);
    // Two 16-bit channels are packed into each 32-bit value, the lower one first: 0xff00 is red
    // with no green, and 0xff00ff00 is blue with full alpha. The gradient runs from red at x 0 to
    // blue at x 100, and the last two values are the rectangle's vertex numbers.
    QByteArray vertices;
    for (const quint32 value : {0u, 0u, 0xff00u, 0xff000000u, 100u, 50u, 0u, 0xff00ff00u, 0u, 1u})
        put32(vertices, quint32(value));
    QTest::newRow("gradient left to right") << Emf().record(118, {0, 0, 100, 50, 2, 1, 0}, vertices).bytes()
                                            << QPoint(1, 25) << QPoint(50, 75) << uint(Red);
    // Restoring with -1 goes back to the latest saved state, so the red brush selected before the
    // save fills the rectangle, not the blue one selected after it.
    QTest::newRow("state restored") << Emf()
                                           .nullPen()
                                           .solidBrush(Red)
                                           .record(33, {})
                                           .solidBrush(Blue)
                                           .record(34, {quint32(-1)})
                                           .record(43, {0, 0, 100, 100})
                                           .bytes()
                                    << QPoint(50, 50) << QPoint(-1, -1) << uint(Red);
}

void TestRtfMetafiles::emfRecordsDrawn()
{
    QFETCH(QByteArray, data);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QFETCH(uint, color);

    const auto image = drawMetafile(data, MetafileKind::Emf, QSize(100, 100));
    QVERIFY(image);
    // A count of near matches in a one-pixel rectangle allows a small difference, which the
    // gradient row needs: at x 1 its red already holds one or two parts in a hundred of blue.
    QCOMPARE(pixelsNear(*image, color, QRect(inside, QSize(1, 1))), 1);
    if (outside.x() >= 0)
        QCOMPARE(qAlpha(image->pixel(outside)), 0);
}

// The text sits at (5,10) and the first advance is 60 pixels, so the second letter starts at x 65.
// The WMF rows say the same in tenths of a pixel: 50, 100 and 600.
void TestRtfMetafiles::textPlacedByItsAdvances_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("secondShown"); // false: clipped away

    // "II" in blue 40 pixels high at the left, the second letter 60 pixels after the first: far
    // beyond where the font drawn here would put it.
    QByteArray text;
    // The fields end at byte 76, where the string starts. Two UTF-16 characters take 4 bytes, so
    // the advances start at 80, the 8 + 68 + 4 of the last field. A longer string has to move that
    // offset.
    for (const qint64 value : {0, 0, 100, 100, 1, 0, 0, 5, 10, 2, 8 + 68, 0, 0, 0, 0, 0, 8 + 68 + 4})
        put32(text, quint32(value));
    text += utf16(QStringLiteral("II"));
    // Advances are 32-bit and one per character. The second, 10, moves nothing that is drawn, as
    // no letter follows it.
    for (const quint32 advance : {60u, 10u})
        put32(text, advance);
    // The transparent background mode (18 with 1) keeps the letters from painting a box behind
    // them, which could disturb the pixel counts. A negative font height gives the size of the
    // characters themselves, here 40 pixels.
    QTest::newRow("EMF") << Emf()
                                .record(18, {1})
                                .record(24, {colorRef(Blue)})
                                .object(82, {-40, 0, 0, 0, 700, 0, 0}, QByteArray(64, '\0'))
                                .selectLast()
                                .record(84, {}, text)
                                .bytes()
                         << int(MetafileKind::Emf) << true;
    // The same, kept inside a rectangle that ends before the second letter.
    QByteArray clipped;
    // Option 4 turns on clipping to the rectangle in the next four fields, 0 to 40 across. The
    // second letter, at 65, lies wholly beyond it.
    for (const qint64 value : {0, 0, 100, 100, 1, 0, 0, 5, 10, 2, 8 + 68, 4, 0, 0, 40, 100, 8 + 68 + 4})
        put32(clipped, quint32(value));
    // Skipping the 68 bytes of fields reuses the same string and advances, so the two rows differ
    // in the option and rectangle alone.
    clipped += text.sliced(68);
    QTest::newRow("EMF clipped") << Emf()
                                        .record(18, {1})
                                        .record(24, {colorRef(Blue)})
                                        .object(82, {-40, 0, 0, 0, 700, 0, 0}, QByteArray(64, '\0'))
                                        .selectLast()
                                        .record(84, {}, clipped)
                                        .bytes()
                                 << int(MetafileKind::Emf) << false;
    // WMF text is one byte per character, and its advances are 16-bit words straight after it. The
    // two letters fill one word, so no padding byte is needed to keep the advances aligned.
    QByteArray wmfText("II");
    put16(wmfText, 600);
    put16(wmfText, 100);
    // Before the string stand y, x, the character count and the options. The font height of -400
    // is 40 pixels at ten units to the pixel, the same size as in the EMF rows.
    QTest::newRow("WMF") << Wmf()
                                .record(0x0102, {1})
                                .colorRecord(0x0209, {}, Blue)
                                .selected(0x02FB, {-400, 0, 0, 0, 700, 0, 0, 0, 0}, QByteArray(32, '\0'))
                                .record(0x0A32, {100, 50, 2, 0}, wmfText)
                                .bytes()
                         << int(MetafileKind::Wmf) << true;
    // With option 4 a rectangle follows the options, left, top, right, bottom, not reversed. A
    // reader that missed it would take those 8 bytes for the text.
    QTest::newRow("WMF clipped") << Wmf()
                                        .record(0x0102, {1})
                                        .colorRecord(0x0209, {}, Blue)
                                        .selected(0x02FB, {-400, 0, 0, 0, 700, 0, 0, 0, 0}, QByteArray(32, '\0'))
                                        .record(0x0A32, {100, 50, 2, 4, 0, 0, 400, 1000}, wmfText)
                                        .bytes()
                                 << int(MetafileKind::Wmf) << false;
}

// Text goes where the program that wrote it laid each character out, not where the font that
// stands in for its own would put it; kept inside its rectangle when the record says so.
void TestRtfMetafiles::textPlacedByItsAdvances()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(bool, secondShown);

    const auto image = drawMetafile(data, MetafileKind(kind), QSize(100, 100));
    QVERIFY(image);
    // Three bands are checked: the first letter at the left, a gap from x 28 to 61 where a font's
    // own spacing would put the second letter, and the place of the second letter from x 62.
    // Counting pixels in bands avoids depending on the shape of the font installed.
    QVERIFY(pixelsNear(*image, Blue, QRect(0, 10, 25, 40)) > 0);
    QCOMPARE(pixelsNear(*image, Blue, QRect(28, 0, 34, 100)), 0);
    QCOMPARE(pixelsNear(*image, Blue, QRect(62, 10, 25, 40)) > 0, secondShown);
}

void TestRtfMetafiles::wmfDrawsTheEmfItCarries_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<uint>("color");

    // The EMF (a blue rectangle over the whole picture) in comments of `pieces` parts, all of them
    // or all but the last, in a WMF whose own records fill the picture red.
    const auto carrying = [](int pieces, bool whole) {
        const QByteArray emf = Emf().nullPen().solidBrush(Blue).record(43, {0, 0, 100, 100}).bytes();
        // Rounding up makes the pieces cover the whole file, with the last one taking what is
        // left: 100 bytes in three pieces would be 34, 34 and 32.
        const qsizetype part = (emf.size() + pieces - 1) / pieces;
        Wmf wmf;
        qsizetype remaining = emf.size();
        // When the file is not carried whole, the last piece is left out, while those written
        // still state the full number of pieces and the full size. The reader can tell from that
        // that something is absent.
        for (int piece = 0; piece < (whole ? pieces : pieces - 1); ++piece) {
            const QByteArray bytes = emf.sliced(piece * part, std::min(part, remaining));
            remaining -= bytes.size();
            // After the signature come the comment type, a version and a 16-bit checksum of 0.
            // Five 32-bit numbers follow: flags, number of pieces, bytes in this piece, bytes
            // still to come after it and size of the whole EMF. `remaining` is reduced first so
            // that the last piece states 0.
            QByteArray comment("WMFC");
            put32(comment, 1);
            put32(comment, 0x10000);
            put16(comment, 0);
            for (const qsizetype value : {qsizetype(0), qsizetype(pieces), bytes.size(), remaining, emf.size()})
                put32(comment, quint32(value));
            // The escape record states its function, 0x000F for a comment, and the number of bytes
            // that follow, which includes the comment's 34-byte heading as well as the piece of
            // the EMF.
            wmf.record(0x0626, {0x000F, int(comment.size() + bytes.size())}, comment + bytes);
        }
        // The WMF's own red fill is present in every row, so the colour in the middle tells which
        // of the two drawings was used.
        return wmf.nullPen().solidBrush(Red).record(0x041B, {1000, 1000, 0, 0}).bytes();
    };
    QTest::newRow("the EMF in one comment") << carrying(1, true) << uint(Blue);
    QTest::newRow("the EMF in three comments") << carrying(3, true) << uint(Blue);
    QTest::newRow("a comment missing: the WMF's own records") << carrying(3, false) << uint(Red);
}

// A WMF made from an EMF carries the EMF in its comments and draws it, rather than its own records,
// which only approach it; one that does not carry it whole draws its records.
void TestRtfMetafiles::wmfDrawsTheEmfItCarries()
{
    QFETCH(QByteArray, data);
    QFETCH(uint, color);

    const auto image = drawMetafile(data, MetafileKind::Wmf, QSize(100, 100));
    QVERIFY(image);
    QCOMPARE(QColor(image->pixel(50, 50)), QColor(QRgb(color)));
}

void TestRtfMetafiles::brushesFill_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("on"); // a pixel of the hatch's line, or of the pattern's 0 bits
    QTest::addColumn<uint>("onColor");
    QTest::addColumn<QPoint>("off"); // one between the lines, or of the 1 bits
    QTest::addColumn<uint>("offColor"); // 0: left clear

    const int wmf = int(MetafileKind::Wmf);
    const int emf = int(MetafileKind::Emf);
    // Hatches lie in the picture's pixels, 8 apart: horizontal lines at y 3, 11…, vertical ones at
    // x 4, 12…, the diagonals through (0, 0) and (7, 0).
    const auto wmfHatch = [](int hatch, bool opaque) {
        // Background mode 2 paints the background colour between the lines and mode 1 leaves the
        // gaps alone. The blue is set in both cases, so the clear gap of the second row is due to
        // the mode. The hatched brush is object 1, after the null pen.
        Wmf wmf;
        wmf.nullPen().colorRecord(0x0201, {}, Blue).record(0x0102, {opaque ? 2 : 1});
        return wmf.colorRecord(0x02FC, {2}, Red, {hatch})
            .record(0x012D, {1})
            .record(0x041B, {1000, 1000, 0, 0})
            .bytes();
    };
    // Row 19 is 3 + 2 * 8, a hatch line, and row 21 lies between 19 and 27.
    QTest::newRow("WMF horizontal hatch on an opaque background")
        << wmfHatch(0, true) << wmf << QPoint(20, 19) << uint(Red) << QPoint(20, 21) << uint(Blue);
    QTest::newRow("WMF horizontal hatch, background left clear")
        << wmfHatch(0, false) << wmf << QPoint(20, 19) << uint(Red) << QPoint(20, 21) << 0u;
    const auto emfHatch = [](int hatch) {
        return Emf()
            .nullPen()
            .record(18, {1})
            .object(39, {2, colorRef(Red), hatch})
            .selectLast()
            .record(43, {0, 0, 100, 100})
            .bytes();
    };
    // Column 20 is 4 + 2 * 8, on a vertical line, and column 22 falls between 20 and 28.
    QTest::newRow("vertical hatch") << emfHatch(1) << emf << QPoint(20, 30) << uint(Red) << QPoint(22, 30) << 0u;
    // These lines hold the points where x - y is a multiple of 8: 0 at (20,20), but -4 at (20,24).
    QTest::newRow("diagonal hatch down to the right")
        << emfHatch(2) << emf << QPoint(20, 20) << uint(Red) << QPoint(20, 24) << 0u;
    // These lines hold the points where x + y leaves 7 when divided by 8: 39 at (20,19) does, 40
    // at (20,20) does not.
    QTest::newRow("diagonal hatch up to the right")
        << emfHatch(3) << emf << QPoint(20, 19) << uint(Red) << QPoint(20, 20) << 0u;
    // The point (21,19) is on a horizontal line but not on a vertical one, and (21,21) is on
    // neither.
    QTest::newRow("cross hatch") << emfHatch(4) << emf << QPoint(21, 19) << uint(Red) << QPoint(21, 21) << 0u;
    // At (22,20) the difference is 2 and the sum 42, so the point is on neither diagonal.
    QTest::newRow("diagonal cross hatch") << emfHatch(5) << emf << QPoint(20, 20) << uint(Red) << QPoint(22, 20) << 0u;
    // A monochrome pattern takes the colours in force when it fills, not when it was made.
    QTest::newRow("EMF monochrome pattern in the text and background colours")
        << Emf()
               .nullPen()
               .object(93, {0, 32, 48, 80, 32}, twoColourDib(Qt::black, Qt::white))
               .selectLast()
               .record(24, {colorRef(Red)})
               .record(25, {colorRef(Blue)})
               .record(43, {0, 0, 100, 100})
               .bytes()
        << emf << QPoint(17, 30) << uint(Red) << QPoint(21, 30) << uint(Blue);
    // The numbers are the colour use, then offset and size of the bitmap's header and of its bits.
    // The header starts at 32 and takes 48 bytes with its two colours, so the bits start at 80.
    // The red text colour is set to show that it has no effect on this kind of pattern.
    QTest::newRow("EMF pattern of a bitmap in its own colours")
        << Emf()
               .nullPen()
               .object(94, {0, 32, 48, 80, 32}, twoColourDib(Green, Blue))
               .selectLast()
               .record(24, {colorRef(Red)})
               .record(43, {0, 0, 100, 100})
               .bytes()
        << emf << QPoint(17, 30) << uint(Green) << QPoint(21, 30) << uint(Blue);
    // A device's bitmap has no colours of its own: its 0 bits take the text colour, red, and its 1
    // bits the background colour, green.
    QTest::newRow("WMF monochrome pattern of a device's bitmap")
        << Wmf()
               .nullPen()
               .colorRecord(0x0209, {}, Red)
               .colorRecord(0x0201, {}, Green)
               .selected(0x01F9, {}, wmfMonoBitmap())
               .record(0x041B, {1000, 1000, 0, 0})
               .bytes()
        << wmf << QPoint(17, 30) << uint(Red) << QPoint(21, 30) << uint(Green);
    // Style 5 means a pattern that keeps the colours of its bitmap, so no text or background
    // colour is set. The row below passes style 3 through the same record and gets the colours in
    // force instead.
    QTest::newRow("WMF pattern of a bitmap in its own colours")
        << Wmf()
               .nullPen()
               .selected(0x0142, {5, 0}, twoColourDib(Green, Blue))
               .record(0x041B, {1000, 1000, 0, 0})
               .bytes()
        << wmf << QPoint(17, 30) << uint(Green) << QPoint(21, 30) << uint(Blue);
    QTest::newRow("WMF pattern of a device's bitmap, as a DIB")
        << Wmf()
               .nullPen()
               .colorRecord(0x0209, {}, Red)
               .colorRecord(0x0201, {}, Blue)
               .selected(0x0142, {3, 0}, twoColourDib(Qt::black, Qt::white))
               .record(0x041B, {1000, 1000, 0, 0})
               .bytes()
        << wmf << QPoint(17, 30) << uint(Red) << QPoint(21, 30) << uint(Blue);
}

// A hatched or pattern brush fills with its lines or its tile, not with one flat colour.
void TestRtfMetafiles::brushesFill()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(QPoint, on);
    QFETCH(uint, onColor);
    QFETCH(QPoint, off);
    QFETCH(uint, offColor);

    const auto image = drawMetafile(data, MetafileKind(kind), QSize(100, 100));
    QVERIFY(image);
    QCOMPARE(QColor(image->pixel(on)), QColor(QRgb(onColor)));
    // 0 can stand for clear because the opaque colours carry 0xff in their top byte; even opaque
    // black is 0xff000000.
    if (offColor == 0)
        QCOMPARE(qAlpha(image->pixel(off)), 0);
    else
        QCOMPARE(QColor(image->pixel(off)), QColor(QRgb(offColor)));
}

void TestRtfMetafiles::clipLeavesOutsideClear_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("painted"); // red once the clip is set and the whole picture filled
    QTest::addColumn<QPoint>("clipped"); // left clear; (-1, -1) none

    const int emf = int(MetafileKind::Emf);
    // The clip records come first and the same red fill of the whole picture after them, so a
    // pixel left clear can be put down to the clip.
    const auto emfFilled = [](Emf emf) {
        return emf.nullPen().solidBrush(Red).record(43, {0, 0, 100, 100}).bytes();
    };
    QTest::newRow("EMF rectangle kept") << emfFilled(Emf().record(30, {0, 0, 50, 50})) << emf << QPoint(25, 25)
                                        << QPoint(75, 75);
    QTest::newRow("EMF rectangle left out")
        << emfFilled(Emf().record(29, {0, 0, 50, 50})) << emf << QPoint(75, 75) << QPoint(25, 25);
    // The parameters are the region's size in bytes and the mode, 5 to replace the clip, with the
    // region itself after them.
    const QByteArray rightHalf = emfRegion({QRect(50, 0, 50, 100)});
    QTest::newRow("EMF region copied") << emfFilled(Emf().record(75, {rightHalf.size(), 5}, rightHalf)) << emf
                                       << QPoint(75, 25) << QPoint(25, 25);
    // Mode 2 joins the region to the clip, which then covers the top left and top right quarters.
    // The sample (75,25) would be clear if the region had been ignored, and (75,75) is in neither
    // part.
    const QByteArray topRight = emfRegion({QRect(50, 0, 50, 50)});
    QTest::newRow("EMF region added to the clip")
        << emfFilled(Emf().record(30, {0, 0, 50, 50}).record(75, {topRight.size(), 2}, topRight)) << emf
        << QPoint(75, 25) << QPoint(75, 75);
    // A region of 0 bytes with the copy mode removes the clip, so the quarter set before it no
    // longer limits the fill.
    QTest::newRow("EMF clip reset by no region")
        << emfFilled(Emf().record(30, {0, 0, 50, 50}).record(75, {0, 5})) << emf << QPoint(75, 75) << QPoint(-1, -1);
    QTest::newRow("EMF path as the clip") << emfFilled(Emf()
                                                           .record(59, {})
                                                           .record(27, {0, 0})
                                                           .record(54, {100, 0})
                                                           .record(54, {100, 100})
                                                           .record(61, {})
                                                           .record(60, {})
                                                           .record(67, {5}))
                                          << emf << QPoint(80, 20) << QPoint(20, 80);
    // Moving the clip by 50 each way takes it from the top left quarter to the bottom right, so
    // the two samples change roles against the first row.
    QTest::newRow("EMF clip moved") << emfFilled(Emf().record(30, {0, 0, 50, 50}).record(26, {50, 50})) << emf
                                    << QPoint(75, 75) << QPoint(25, 25);
    QTest::newRow("EMF clip restored with the state")
        << emfFilled(Emf().record(33, {}).record(30, {0, 0, 50, 50}).record(34, {quint32(-1)})) << emf << QPoint(75, 75)
        << QPoint(-1, -1);
    // The clip is set first, then the units move by 50. The fill from -50 to 50 covers the whole
    // picture, and the clip has to stay on pixels 0 to 50. Were it kept in units and mapped again,
    // it would move to 50 to 100 and both samples would fail.
    QByteArray shift;
    for (const float value : {1.0f, 0.0f, 0.0f, 1.0f, 50.0f, 50.0f})
        put32(shift, std::bit_cast<quint32>(value));
    QTest::newRow("EMF clip stays where it was set when the units move") << Emf()
                                                                                .record(30, {0, 0, 50, 50})
                                                                                .record(35, {}, shift)
                                                                                .nullPen()
                                                                                .solidBrush(Red)
                                                                                .record(43, {-50, -50, 50, 50})
                                                                                .bytes()
                                                                         << emf << QPoint(25, 25) << QPoint(75, 75);

    const int wmf = int(MetafileKind::Wmf);
    const auto wmfFilled = [](Wmf wmf) {
        return wmf.nullPen().solidBrush(Red).record(0x041B, {1000, 1000, 0, 0}).bytes();
    };
    QTest::newRow("WMF rectangle kept") << wmfFilled(Wmf().record(0x0416, {500, 500, 0, 0})) << wmf << QPoint(25, 25)
                                        << QPoint(75, 75);
    QTest::newRow("WMF rectangle left out")
        << wmfFilled(Wmf().record(0x0415, {500, 500, 0, 0})) << wmf << QPoint(75, 75) << QPoint(25, 25);
    // A WMF clips to a region by selecting it like any other object; it is object 0 here because
    // it is made before the pen and brush of wmfFilled.
    QTest::newRow("WMF region selected") << wmfFilled(
        Wmf().object(0x06FF, {}, wmfRegion(QRect(500, 0, 500, 1000))).record(0x012C, {0}))
                                         << wmf << QPoint(75, 25) << QPoint(25, 25);
    // No object has the number 7, and selecting it counts as choosing no region, which removes the
    // clip.
    QTest::newRow("WMF clip reset by no region")
        << wmfFilled(Wmf().record(0x0416, {500, 500, 0, 0}).record(0x012C, {7})) << wmf << QPoint(75, 75)
        << QPoint(-1, -1);
    QTest::newRow("WMF clip moved") << wmfFilled(Wmf().record(0x0416, {500, 500, 0, 0}).record(0x0220, {500, 500}))
                                    << wmf << QPoint(75, 75) << QPoint(25, 25);
    // The state is saved before the clip is set, so going back one state with -1 drops the clip.
    QTest::newRow("WMF clip restored with the state")
        << wmfFilled(Wmf().record(0x001E, {}).record(0x0416, {500, 500, 0, 0}).record(0x0127, {-1})) << wmf
        << QPoint(75, 75) << QPoint(-1, -1);
}

// Drawing after a clip is set stays inside it, from where it was set on the picture.
void TestRtfMetafiles::clipLeavesOutsideClear()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(QPoint, painted);
    QFETCH(QPoint, clipped);

    const auto image = drawMetafile(data, MetafileKind(kind), QSize(100, 100));
    QVERIFY(image);
    QCOMPARE(QColor(image->pixel(painted)), QColor(Red));
    if (clipped.x() >= 0)
        QCOMPARE(qAlpha(image->pixel(clipped)), 0);
}

// A dual file draws its EMF records, once; its EMF+ records add nothing (an EMF+ file of nothing
// else draws nothing, shown as the box of its kind).
void TestRtfMetafiles::dualFileDrawsItsEmfRecordsOnce()
{
    // The same rectangle follows the comment or stands alone, so the two pictures should differ in
    // nothing.
    const auto drawn = [](Emf emf) {
        return emf.nullPen().solidBrush(Red).record(43, {0, 0, 50, 50}).bytes();
    };
    const QByteArray comment = emfPlusComment(true);
    const auto dual
        = drawMetafile(drawn(Emf().record(70, {comment.size()}, comment)), MetafileKind::Emf, QSize(100, 100));
    const auto alone = drawMetafile(drawn(Emf()), MetafileKind::Emf, QSize(100, 100));
    QVERIFY(dual && alone);
    QCOMPARE(QColor(dual->pixel(25, 25)), QColor(Red));
    QCOMPARE(qAlpha(dual->pixel(75, 75)), 0);
    // Whole images are compared, not samples, so anything the comment added would show wherever it
    // fell.
    QCOMPARE(*dual, *alone);

    // With no EMF records that draw, there is no picture to return, and the caller has to get the
    // empty result.
    const QByteArray plusOnly = emfPlusComment(false);
    QVERIFY(!drawMetafile(Emf().record(70, {plusOnly.size()}, plusOnly).bytes(), MetafileKind::Emf, QSize(100, 100)));
}

void TestRtfMetafiles::nothingUnderstoodDrawsNothing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");

    QTest::newRow("no bytes") << QByteArray() << int(MetafileKind::Wmf);
    // The length is given because the bytes contain zeros, at which a C string would end.
    QTest::newRow("a PNG's bytes as WMF") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0", 12) << int(MetafileKind::Wmf);
    // The caller states the kind and the bytes have to match it: this file would draw as a WMF and
    // is refused as an EMF.
    QTest::newRow("a WMF as EMF") << Wmf().nullPen().solidBrush(Red).record(0x041B, {600, 600, 0, 0}).bytes()
                                  << int(MetafileKind::Emf);
    // A mapping mode and a pen change state and paint nothing, so records that were read correctly
    // still do not make a drawing.
    QTest::newRow("WMF of set-up alone") << Wmf().record(0x0103, {8}).nullPen().bytes() << int(MetafileKind::Wmf);
    QTest::newRow("WMF of records not known")
        << Wmf().record(0x0626, {1, 2, 3}).record(0x0548, {0, 0, 9, 9, 0}).bytes() << int(MetafileKind::Wmf);
    // The number 0x2B464D45 is stored low byte first, which spells the EMF+ mark, but no EMF+
    // record follows it.
    QTest::newRow("EMF of records not known")
        << Emf().record(70, {4, 0x2B464D45}).record(120, {}).bytes() << int(MetafileKind::Emf);
}

// A metafile of which nothing that draws was understood is not a drawing: the caller shows a
// placeholder instead of an empty picture.
void TestRtfMetafiles::nothingUnderstoodDrawsNothing()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);

    QVERIFY(!drawMetafile(data, MetafileKind(kind), QSize(50, 50)));
}

void TestRtfMetafiles::cutShortDrawsWhatCame_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");

    const QByteArray wmfText = QByteArray("Honorarios");
    // A comment carrying the first 8 bytes of an EMF of 100: not whole, passed over.
    QByteArray carried("WMFC");
    for (const quint32 value : {1u, 0x10000u})
        put32(carried, value);
    put16(carried, 0);
    // The numbers say two pieces, 8 bytes here, 92 to come and 100 in all; the last two values are
    // those 8 bytes. As the second piece does not come, the WMF's own records have to be drawn.
    for (const quint32 value : {0u, 2u, 8u, 92u, 100u, 1u, 0u})
        put32(carried, value);
    // The red rectangle is the first record that draws, and the later ones leave pixel (30,40)
    // alone, which the test reads after each cut. Objects are numbered as made: null pen 0, red
    // brush 1, region 2. Hence the clip by {2} and the region fill by {2, 1}; an object inserted
    // earlier would shift them.
    QTest::newRow("WMF") << Wmf()
                                .record(0x0626, {0x000F, int(carried.size())}, carried)
                                .nullPen()
                                .solidBrush(Red)
                                .record(0x041B, {500, 500, 0, 0})
                                .colorRecord(0x0209, {}, Blue)
                                .record(0x0521, {int(wmfText.size())}, wmfText + QByteArray("\x64\0\x64\0", 4))
                                // From here on, only the bottom right quarter: records of every kind
                                // that clips, fills by a pattern or region, or copies bits.
                                .object(0x06FF, {}, wmfRegion(QRect(500, 500, 500, 500)))
                                .record(0x012C, {2})
                                .record(0x0416, {1000, 1000, 500, 500})
                                .record(0x0220, {0, 0})
                                .selected(0x01F9, {}, wmfMonoBitmap())
                                .selected(0x0142, {3, 0}, twoColourDib(Qt::black, Qt::white))
                                .record(0x0228, {2, 1})
                                .record(0x081A, {500, 1000, 1000, 1000, 1000, 1000, 500, 500})
                                .record(0x061D, {0x0021, 0x00F0, 100, 100, 600, 600})
                                .record(0x0940, {0x0042, 0, 0, 0, 0, 100, 100, 700, 700})
                                .colorRecord(0x041F, {}, Green, {900, 900})
                                .solidBrush(Blue)
                                .record(0x0418, {1000, 1000, 500, 500})
                                .bytes()
                         << int(MetafileKind::Wmf);
    // This region is used twice, to replace the clip and as the area of a region fill. It holds
    // the later records to the bottom right quarter, away from the pixel tested for red.
    const QByteArray quarter = emfRegion({QRect(50, 50, 50, 50)});
    QByteArray drawn;
    for (const int value : {50, 90, 100, 90})
        put16(drawn, value);
    drawn += QByteArray("\x06\x02\0\0", 4);
    QByteArray vertices;
    for (const quint32 value : {50u, 50u, 0xff00u, 0xff000000u, 100u, 100u, 0u, 0xff00ff00u, 0u, 1u})
        put32(vertices, value);
    QByteArray text;
    for (const qint64 value : {0, 0, 100, 100, 1, 0, 0, 10, 60, 2, 8 + 68, 0, 0, 0, 0, 0, 0})
        put32(text, quint32(value));
    // As in the WMF row, the red rectangle is drawn before anything else. The rest exists to bring
    // in readers with counts, offsets or attached bitmaps, which are the ones a shortened record
    // can mislead.
    QTest::newRow("EMF") << Emf()
                                .nullPen()
                                .solidBrush(Red)
                                .record(43, {0, 0, 50, 50})
                                .record(84, {}, text + utf16(QStringLiteral("Sí")))
                                // From here on, only the bottom right quarter.
                                .record(75, {quarter.size(), 5}, quarter)
                                .record(30, {50, 50, 100, 100})
                                .record(26, {0, 0})
                                .object(93, {0, 32, 48, 80, 32}, twoColourDib(Qt::black, Qt::white))
                                .selectLast()
                                .record(71, {50, 50, 100, 100, quarter.size(), 2}, quarter)
                                .record(92, {50, 50, 100, 100, 2}, drawn)
                                .record(47, {50, 50, 100, 100, 100, 75, 75, 50})
                                .record(118, {50, 50, 100, 100, 2, 1, 0}, vertices)
                                .record(114,
                                        {50, 50,         100, 100, 50, 50, 50,  50, 0x01FF0000, 0,  0, 0x3F800000, 0,
                                         0,  0x3F800000, 0,   0,   0,  0,  108, 40, 148,        16, 2, 2},
                                        alphaDib(Green))
                                .record(15, {90, 90, colorRef(Green)})
                                .solidBrush(Blue)
                                .record(42, {50, 50, 100, 100})
                                .bytes()
                         << int(MetafileKind::Emf);
}

// A metafile cut short anywhere after its header draws what came before the cut, and reads no byte
// past its end; whole, every record shows.
void TestRtfMetafiles::cutShortDrawsWhatCame()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);

    // The uncut file is checked first, so a failure in the loops below comes from the cutting and
    // not from the records.
    const auto whole = drawMetafile(data, MetafileKind(kind), QSize(100, 100));
    QVERIFY(whole);
    QCOMPARE(QColor(whole->pixel(30, 40)), QColor(Red));
    QVERIFY(pixelsNear(*whole, Blue, whole->rect()) > 0); // text, or the ellipse's brush
    // All the lengths are tried, from none to one byte short of the file. A cut ahead of the red
    // rectangle may give no picture; once there is one, the red has to be in it, as that rectangle
    // is the first thing drawn. `first` copies the bytes, so the buffer really ends at the cut.
    for (qsizetype length = 0; length < data.size(); ++length) {
        const QByteArray cut = data.first(length);
        const auto image = drawMetafile(cut, MetafileKind(kind), QSize(100, 100));
        if (image)
            QCOMPARE(QColor(image->pixel(30, 40)), QColor(Red));
    }
    // Each record shortened within itself, the records after it whole: its reader finds fewer
    // bytes than its counts and offsets name, and reads none past it (which the build with the
    // address sanitizer checks); the records after it are still read.
    const bool wmf = MetafileKind(kind) == MetafileKind::Wmf;
    // Record sizes move in 2-byte words in a WMF and in 4-byte units in an EMF, so the shortened
    // sizes remain well-formed. The smallest record is its heading: 4 bytes of size and 2 of
    // function, or 4 of type and 4 of size.
    const qsizetype step = wmf ? 2 : 4;
    const qsizetype head = wmf ? 6 : 8;
    const auto recordSize = [&](qsizetype at) {
        const auto byte = [&](qsizetype i) {
            // The byte goes through quint8 first because char may be signed; 0x90 would otherwise
            // widen to 0xFFFFFF90 and spoil the size put together below.
            return quint32(quint8(data[at + i]));
        };
        const qsizetype field = wmf ? 0 : 4; // a WMF's size in words first, an EMF's in bytes after its type
        const quint32 value = byte(field) | byte(field + 1) << 8 | byte(field + 2) << 16 | byte(field + 3) << 24;
        // A WMF states the size in words, so a size of 7 means 14 bytes.
        return wmf ? qsizetype(value) * 2 : qsizetype(value);
    };
    // A WMF's header is 18 bytes and is not a record, so the walk starts after it. An EMF's header
    // is itself a record, and its own size says where the next one starts.
    qsizetype at = wmf ? 18 : 0;
    at += wmf ? 0 : recordSize(at); // an EMF's header first, kept whole
    // A size below the heading's ends the walk: a size of 0 would otherwise keep `at` in place for
    // good.
    for (; at + head <= data.size() && recordSize(at) >= head; at += recordSize(at)) {
        // Sizes run from the bare heading to one step short of the full record. An EMF rectangle
        // of 24 bytes is tried at 8, 12, 16 and 20; a record that is all heading is not shortened.
        for (qsizetype size = head; size < recordSize(at); size += step) {
            QByteArray shortened = data.first(at);
            QByteArray record = data.sliced(at, size);
            // The size field is rewritten to the shortened length, in words or bytes. With the old
            // size left in, the reader would step into the middle of a later record, and the test
            // would no longer be about the shortened one.
            const quint32 field = quint32(wmf ? size / 2 : size);
            for (int i = 0; i < 4; ++i)
                record[wmf ? i : 4 + i] = char(field >> (8 * i) & 0xff);
            shortened += record + data.sliced(at + recordSize(at));
            // A picture is expected at every size: even with one record made useless, the others
            // still draw something.
            QVERIFY(drawMetafile(shortened, MetafileKind(kind), QSize(100, 100)));
        }
    }
}

void TestRtfMetafiles::unusableTransformRefusedBeforeEachClip_data()
{
    QTest::addColumn<QByteArray>("transform"); // records that would make the mapping unusable
    QTest::addColumn<QByteArray>("clip"); // records that clip
    QTest::addColumn<QPoint>("painted");
    QTest::addColumn<QPoint>("clear");

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Builds a raw EMF record without the builder, so that the test can place it in a finished
    // file. The stated size includes the 8 bytes of type and size.
    const auto record = [](quint32 type, const QByteArray& data) {
        QByteArray bytes;
        put32(bytes, type);
        put32(bytes, quint32(8 + data.size()));
        return bytes + data;
    };
    // Record 36 combines a matrix with the one in force: 2 multiplies it from the left, 3 from the
    // right. The mode follows the six floats.
    const auto modify = [&](std::initializer_list<float> values, quint32 mode) {
        QByteArray data = floats(values);
        put32(data, mode);
        return record(36, data);
    };
    // These reach an unusable mapping by both routes: replacing it (record 35) and multiplying it
    // (record 36). The bad number also stands in different places, in the scale or in the shift.
    const QList<std::pair<const char*, QByteArray>> transforms = {
        {"set to inf", record(35, floats({inf, 0, 0, 1, 0, 0}))},
        {"set to NaN", record(35, floats({nan, 0, 0, 1, 0, 0}))},
        {"moved by inf", record(35, floats({1, 0, 0, 1, inf, 0}))},
        {"times inf on the left", modify({inf, 0, 0, 1, 0, 0}, 2)},
        {"times NaN on the right", modify({1, 0, 0, nan, 0, 0}, 3)},
    };
    const auto rect = [&](quint32 type) {
        QByteArray data;
        for (const int value : {0, 0, 50, 50})
            put32(data, quint32(value));
        return record(type, data);
    };
    // No clip is set before, so the region is combined with the whole picture. ANDing (1) or
    // copying (5) leaves the quarter, ORing (2) leaves everything, and XORing (3) or subtracting
    // (4) leaves all but the quarter.
    const auto region = [&](quint32 mode) {
        const QByteArray rgn = emfRegion({QRect(0, 0, 50, 50)});
        QByteArray data;
        put32(data, quint32(rgn.size()));
        put32(data, mode);
        return record(75, data + rgn);
    };
    // The rectangle is drawn inside a path, so it paints nothing itself. The path has to be ended
    // before record 67 can take it as the clip.
    QByteArray path = record(59, {});
    {
        QByteArray data;
        for (const int value : {0, 0, 50, 50})
            put32(data, quint32(value));
        path += record(43, data) + record(60, {});
    }
    QByteArray copyPath;
    put32(copyPath, 5);
    const QPoint inside(25, 25);
    const QPoint outside(75, 75);
    const QPoint none(-1, -1);
    // Each clip record, the quarter 0,0 to 50,50 of the picture: what it keeps of a red fill of all of it.
    const QList<std::tuple<const char*, QByteArray, QPoint, QPoint>> clips = {
        {"excluded rectangle", rect(29), outside, inside},
        {"intersected rectangle", rect(30), inside, outside},
        {"region ANDed", region(1), inside, outside},
        {"region ORed", region(2), outside, none},
        {"region XORed", region(3), outside, inside},
        {"region left out (mode 4)", region(4), outside, inside},
        {"region copied", region(5), inside, outside},
        {"path as the clip", path + record(67, copyPath), inside, outside},
    };
    // The 5 transforms and 8 clips are paired in full, giving 40 rows, each named after both so
    // that a failure says which pair broke.
    for (const auto& [transformName, transform] : transforms) {
        for (const auto& [clipName, clip, painted, clear] : clips)
            QTest::addRow("%s, %s", transformName, clipName) << transform << clip << painted << clear;
    }
}

// A world transform holding inf or NaN (or becoming so) is refused whole, and the clip record after
// it clips in the mapping that stood before: nothing reaches the painter that is not finite.
void TestRtfMetafiles::unusableTransformRefusedBeforeEachClip()
{
    QFETCH(QByteArray, transform);
    QFETCH(QByteArray, clip);
    QFETCH(QPoint, painted);
    QFETCH(QPoint, clear);

    QByteArray data = Emf().nullPen().solidBrush(Red).bytes();
    const qsizetype end = data.size() - 20; // before the end-of-file record
    // The new records go after the pen and brush and before the end record, since a reader stops
    // at the end record. The fill is 8 bytes of heading and four 32-bit numbers, hence its size of
    // 24.
    data.insert(
        end, transform + clip + [] {
            QByteArray fill;
            put32(fill, 43);
            put32(fill, 24);
            for (const int value : {0, 0, 100, 100})
                put32(fill, quint32(value));
            return fill;
        }());
    const auto image = drawMetafile(data, MetafileKind::Emf, QSize(100, 100));
    QVERIFY(image);
    // The fill covers the whole picture in the mapping that stood before. Had the bad transform
    // been taken, the rectangle would have no usable place, and the red would be absent.
    QCOMPARE(QColor(image->pixel(painted)), QColor(Red));
    if (clear.x() >= 0)
        QCOMPARE(qAlpha(image->pixel(clear)), 0);
}

void TestRtfMetafiles::hostileRecordsDrawnOrBoxed_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("records"); // the budget's; 0 the default
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("milliseconds"); // -1 the default
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<QPoint>("painted"); // a pixel that must show red, when drawn

    const QPoint corner(2, 2);
    const QPoint none(-1, -1);
    // A window 16384 units wide and 100 high on a picture of 2,000 pixels: the points of a polygon
    // near 32767 reach 655,340 pixels down, where Qt's painter cut the path itself for minutes. The
    // star's centre, at the origin, lies in its every figure (winding fill): the picture's corner.
    for (const int count : {50, 200, 1000, 5000}) {
        // The extent is stated height first, so the window is 16384 wide and 100 high. Fill mode 2
        // is winding, which fills wherever the edges wind round a point; the alternate rule could
        // leave gaps in a star. bytes(false) is used because the row sets its own window.
        QTest::addRow("WMF: self-intersecting polygon of %d points, window 16384 by 100", count)
            << Wmf()
                   .record(0x020C, {100, 16384})
                   .record(0x0106, {2})
                   .nullPen()
                   .solidBrush(Red)
                   .record(0x0324, {}, starWords(count, 32767, true))
                   .bytes(false)
            << int(MetafileKind::Wmf) << QSize(2000, 2000) << 0 << 0 << -1 << true << corner;
        // The viewport of 100 by 100 is the file's whole picture, drawn here at 2000 pixels, so a
        // unit of y is again 20 pixels. The point count is a 32-bit parameter, so starWords leaves
        // it out.
        QTest::addRow("EMF: self-intersecting polygon of %d points, window 16384 by 100", count)
            << Emf()
                   .record(17, {8})
                   .record(9, {16384, 100})
                   .record(11, {100, 100})
                   .record(19, {2})
                   .nullPen()
                   .solidBrush(Red)
                   .record(86, {0, 0, 0, 0, count}, starWords(count, 32767, false))
                   .bytes()
            << int(MetafileKind::Emf) << QSize(2000, 2000) << 0 << 0 << -1 << true << corner;
    }
    // The square spans almost the whole 32-bit range, so its width, 4294967294, does not fit a
    // signed 32-bit number; the difference of two corners has to be taken in something wider. The
    // centre of the picture lies inside it.
    QTest::newRow("EMF: polygon of 32-bit points near the limits")
        << Emf()
               .record(19, {2})
               .nullPen()
               .solidBrush(Red)
               .record(3,
                       {0, 0, 0, 0, 4, -2147483647LL, -2147483647LL, 2147483647LL, -2147483647LL, 2147483647LL,
                        2147483647LL, -2147483647LL, 2147483647LL})
               .bytes()
        << int(MetafileKind::Emf) << QSize(100, 100) << 0 << 0 << -1 << true << QPoint(50, 50);
    // One unit maps to 2147483647 pixels, so the rectangle of one unit covers far more than the
    // picture, and its middle has to be red.
    QTest::newRow("EMF: viewport of the largest extent")
        << Emf()
               .record(17, {8})
               .record(9, {1, 1})
               .record(11, {2147483647LL, 2147483647LL})
               .nullPen()
               .solidBrush(Red)
               .record(43, {0, 0, 1, 1})
               .bytes()
        << int(MetafileKind::Emf) << QSize(100, 100) << 0 << 0 << -1 << true << QPoint(50, 50);
    // The polygon states 4294967295 points and carries the 8 bytes of one. The rectangle drawn
    // before it has to survive, so the bad count costs its own record and not the picture.
    QTest::newRow("EMF: a polygon's count far beyond its bytes")
        << Emf()
               .nullPen()
               .solidBrush(Red)
               .record(43, {0, 0, 100, 100})
               .record(3, {0, 0, 0, 0, 0xFFFFFFFFLL, 1, 1})
               .bytes()
        << int(MetafileKind::Emf) << QSize(100, 100) << 0 << 0 << -1 << true << QPoint(50, 50);
    // The file holds 3000 saves, then a restore further back than the first of them and a restore
    // to a positive number that matches no state. Drawing afterwards still has to work.
    QTest::newRow("EMF: states saved without end, restored past the first") << [] {
        Emf emf;
        for (int i = 0; i < 3000; ++i)
            emf.record(33, {});
        return emf.record(34, {-5000})
            .record(34, {0x7FFFFFFF})
            .nullPen()
            .solidBrush(Red)
            .record(43, {0, 0, 100, 100})
            .bytes();
    }() << int(MetafileKind::Emf) << QSize(100, 100) << 0 << 0 << -1 << true << QPoint(50, 50);
    // The rectangle is understood but clipped away entirely, so there is a picture with nothing in
    // it. That differs from the rows where no picture is returned.
    QTest::newRow("EMF: the clip moved far off the picture keeps nothing")
        << Emf()
               .record(30, {0, 0, 100, 100})
               .record(26, {1 << 30, 1 << 30})
               .nullPen()
               .solidBrush(Red)
               .record(43, {0, 0, 100, 100})
               .bytes()
        << int(MetafileKind::Emf) << QSize(100, 100) << 0 << 0 << -1 << true << none;
    // A bitmap stating 6000 by 6000 pixels in a few bytes (compressed): not decoded, so nothing drawn.
    QByteArray hugeBitmap = dibInfoHeader(6000, 8);
    // Byte 16 of a bitmap's 40-byte header is the start of its compression field, after size,
    // width, height, planes and depth. Compressed data may be far shorter than the pixels stated,
    // so 16 bytes claiming 36 million pixels do not contradict themselves.
    hugeBitmap[16] = 1; // BI_RLE8
    QTest::newRow("EMF: a bitmap stating 6000 by 6000 pixels")
        << Emf()
               .record(81,
                       {0, 0, 0, 0, 0, 0, 0, 0, 100, 100, 80, hugeBitmap.size(), 80 + hugeBitmap.size(), 16, 0,
                        0xCC0020, 100, 100},
                       hugeBitmap + QByteArray(16, '\0'))
               .bytes()
        << int(MetafileKind::Emf) << QSize(100, 100) << 0 << 0 << -1 << false << none;

    // Beyond the budget of records, points or time: not drawn at all, whatever came before.
    const auto rectangles = [](int count) {
        // Each rectangle is one record, so `count` sets the number of records apart from the few
        // that set up the file.
        Emf emf;
        emf.nullPen().solidBrush(Red);
        for (int i = 0; i < count; ++i)
            emf.record(43, {0, 0, 100, 100});
        return emf.bytes();
    };
    // With a limit of 30, 20 rectangles leave room for the header, pen, brush and end records,
    // while the 40 of the next row exceed it on their own.
    QTest::newRow("within the budget of records")
        << rectangles(20) << int(MetafileKind::Emf) << QSize(100, 100) << 30 << 0 << -1 << true << QPoint(50, 50);
    QTest::newRow("beyond the budget of records")
        << rectangles(40) << int(MetafileKind::Emf) << QSize(100, 100) << 30 << 0 << -1 << false << none;
    // One polygon of 5000 points is tried with limits of 6000 and 4000, so the points decide the
    // outcome and not the number of records. Its radius of 500 units is 50 pixels around the
    // origin, which puts the sampled corner inside.
    const QByteArray polygon
        = Wmf().record(0x0106, {2}).nullPen().solidBrush(Red).record(0x0324, {}, starWords(5000, 500, true)).bytes();
    QTest::newRow("within the budget of points")
        << polygon << int(MetafileKind::Wmf) << QSize(100, 100) << 0 << 6000 << -1 << true << corner;
    QTest::newRow("beyond the budget of points")
        << polygon << int(MetafileKind::Wmf) << QSize(100, 100) << 0 << 4000 << -1 << false << none;
    // A budget of 0 milliseconds is spent before anything is drawn, so even a single rectangle
    // gives no picture.
    QTest::newRow("no time left") << rectangles(1) << int(MetafileKind::Emf) << QSize(100, 100) << 0 << 0 << 0 << false
                                  << none;
}

// Each hostile metafile is drawn, in the budget, or not drawn at all (shown as the box of its
// kind); never beyond the picture asked for.
void TestRtfMetafiles::hostileRecordsDrawnOrBoxed()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(int, records);
    QFETCH(int, points);
    QFETCH(int, milliseconds);
    QFETCH(bool, drawn);
    QFETCH(QPoint, painted);

    // The budget keeps its own defaults for what a row does not set. For records and points 0
    // means unset, but for time 0 is a real limit that one row uses, so unset is -1 there.
    MetafileBudget budget;
    if (records > 0)
        budget.records = records;
    if (points > 0)
        budget.points = points;
    if (milliseconds >= 0)
        budget.time = std::chrono::milliseconds(milliseconds);
    const auto image = drawMetafile(data, MetafileKind(kind), size, budget);
    // The presence of a picture is compared first; a row that expects none then ends here, before
    // anything reads the image.
    QCOMPARE(bool(image), drawn);
    if (!image)
        return;
    QCOMPARE(image->size(), size);
    if (painted.x() >= 0)
        QCOMPARE(QColor(image->pixel(painted)), QColor(Red));
}

void TestRtfMetafiles::singleHugeRecordEndsWithinTheBudget_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("overBudget");

    // Each of these took minutes, or gigabytes, in one record, between two readings of the budget.
    QTest::newRow("gradient of 100,000 rectangles") << gradientOf(100'000, 0) << true;
    // A triangle takes three vertex numbers, so these are 720,000 bytes of indices that ask for
    // 60,000 separate shaded fills.
    QTest::newRow("gradient of 60,000 triangles") << gradientOf(60'000, 2) << true;
    QTest::newRow("self-intersecting polygon of 250,000 points")
        << Emf()
               .record(19, {2})
               .nullPen()
               .solidBrush(Red)
               .record(86, {0, 0, 0, 0, 250'000}, starWords(250'000, 32767, false))
               .bytes()
        << true;
    // The same points are drawn as a line with no fill, so the limit also has to hold where a path
    // is stroked.
    QTest::newRow("self-intersecting polyline of 250,000 points")
        << Emf().pen(Red, 1).record(87, {0, 0, 0, 0, 250'000}, starWords(250'000, 32767, false)).bytes() << true;
    // The record states 258,001 points, about 1 MB at 4 bytes each, but the work lies in the far
    // larger number of points the curves flatten to, which the stated count does not show.
    QTest::newRow("86,000 curves, each flattened to hundreds of points") << beziers(86'000) << true;
    // The same record with 31 points has to be drawn, which shows that the row above is stopped
    // for its amount of work and not for its kind.
    QTest::newRow("a few curves") << beziers(10) << false;
    // The least 32-bit number has no opposite: text in such a font is drawn at the largest size.
    QTest::newRow("font height of the least 32-bit number")
        << textInFont(std::numeric_limits<qint32>::min(), 0) << false;
    // Escapement is an angle in tenths of a degree. The ordinary height of -40 leaves the angle as
    // the one extreme value in the row.
    QTest::newRow("font escapement of the least 32-bit number")
        << textInFont(-40, std::numeric_limits<qint32>::min()) << false;
}

// One record that asks for unbounded work (shapes without end, a figure whose edges cross every row
// of the picture many times over, curves that flatten to millions of points) is stopped inside the
// record, and the picture reported beyond its budget: the box that says it is kept shows instead.
void TestRtfMetafiles::singleHugeRecordEndsWithinTheBudget()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, overBudget);

    // The flag starts as the opposite of what is expected, so a call that never writes it fails in
    // both kinds of row.
    bool reported = !overBudget;
    // The empty braces keep the default budget, so these rows test the limits as they stand and
    // not figures chosen for the test. The picture of 2000 by 2000 pixels makes each fill costly.
    const auto image = drawMetafile(data, MetafileKind::Emf, QSize(2000, 2000), {}, &reported);
    QCOMPARE(reported, overBudget);
    QCOMPARE(bool(image), !overBudget);
}

QTEST_MAIN(TestRtfMetafiles)
#include "tst_rtf_metafiles.moc"
