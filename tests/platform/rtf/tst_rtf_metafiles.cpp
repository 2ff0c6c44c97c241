#include "platform/rtf/metafile.h"

#include <QImage>
#include <QObject>
#include <QtTest>

#include <bit>
#include <cstdlib>
#include <initializer_list>

using platform::rtf::detail::drawMetafile;
using platform::rtf::detail::MetafileKind;

// Windows metafiles drawn by the editor's own converter, from small metafiles built here record by
// record: what each kind of record draws, where the mapping puts it, and data that is not a metafile.
class TestRtfMetafiles : public QObject
{
    Q_OBJECT

private slots:
    void wmfRecordsDrawn_data();
    void wmfRecordsDrawn();
    void emfRecordsDrawn_data();
    void emfRecordsDrawn();
    void nothingUnderstoodDrawsNothing_data();
    void nothingUnderstoodDrawsNothing();
    void cutShortDrawsWhatCame_data();
    void cutShortDrawsWhatCame();
};

namespace {

constexpr QRgb Red = 0xffff0000;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Green = 0xff00ff00;

void put16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8 & 0xff));
}

void put32(QByteArray& bytes, quint32 value)
{
    put16(bytes, int(value & 0xffff));
    put16(bytes, int(value >> 16));
}

// A COLORREF of an RGB colour.
quint32 colorRef(QRgb rgb)
{
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

// A 2×2 DIB of 24 bits, stored upside down as DIBs are, every pixel `rgb`: header and bits.
QByteArray dibHeader()
{
    QByteArray header;
    for (const quint32 value : {40u, 2u, 2u})
        put32(header, value);
    put16(header, 1);
    put16(header, 24);
    for (int i = 0; i < 6; ++i)
        put32(header, 0);
    return header;
}

QByteArray dibBits(QRgb rgb)
{
    QByteArray bits;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            bits.append(char(qBlue(rgb)));
            bits.append(char(qGreen(rgb)));
            bits.append(char(qRed(rgb)));
        }
        bits.append(2, '\0'); // rows padded to 4 bytes
    }
    return bits;
}

// A WMF built record by record; its window is 0,0 to 1000,1000 unless a record says otherwise.
class Wmf
{
public:
    // A record of 16-bit words.
    Wmf& record(quint16 function, std::initializer_list<int> words, const QByteArray& tail = {})
    {
        QByteArray record;
        put32(record, quint32(3 + words.size() + (tail.size() + 1) / 2));
        put16(record, function);
        for (const int word : words)
            put16(record, word);
        record += tail;
        if (tail.size() % 2)
            record.append('\0');
        m_records += record;
        return *this;
    }
    Wmf& colorRecord(quint16 function, std::initializer_list<int> before, QRgb rgb,
                     std::initializer_list<int> after = {})
    {
        QByteArray tail;
        for (const int word : before)
            put16(tail, word);
        put32(tail, colorRef(rgb));
        for (const int word : after)
            put16(tail, word);
        return record(function, {}, tail);
    }
    Wmf& solidBrush(QRgb rgb) { return colorRecord(0x02FC, {0}, rgb, {0}).record(0x012D, {m_objects++}); }
    Wmf& nullPen() { return colorRecord(0x02FA, {5, 0, 0}, 0).record(0x012D, {m_objects++}); }
    Wmf& pen(QRgb rgb, int width) { return colorRecord(0x02FA, {0, width, 0}, rgb).record(0x012D, {m_objects++}); }

    QByteArray bytes(bool windowSet = true) const
    {
        QByteArray records;
        if (windowSet) {
            QByteArray window;
            put32(window, 5);
            put16(window, 0x020C);
            put16(window, 1000);
            put16(window, 1000);
            records += window;
        }
        records += m_records;
        put32(records, 3);
        put16(records, 0); // end of file
        QByteArray file;
        put16(file, 1);
        put16(file, 9);
        put16(file, 0x0300);
        put32(file, quint32(9 + records.size() / 2));
        put16(file, quint16(m_objects));
        put32(file, 64);
        put16(file, 0);
        return file + records;
    }

private:
    QByteArray m_records;
    int m_objects = 0;
};

// An EMF built record by record, of a frame of 0,0 to 100,100 device pixels (a device of 1 pixel a
// millimetre: the frame 0 to 10,000 hundredths).
class Emf
{
public:
    Emf& record(quint32 type, std::initializer_list<qint64> values, const QByteArray& tail = {})
    {
        QByteArray data;
        for (const qint64 value : values)
            put32(data, quint32(value));
        data += tail;
        put32(m_records, type);
        put32(m_records, quint32(8 + data.size()));
        m_records += data;
        ++m_count;
        return *this;
    }
    Emf& solidBrush(QRgb rgb) { return record(39, {m_objects, 0, colorRef(rgb), 0}).record(37, {m_objects++}); }
    Emf& nullPen() { return record(37, {0x80000008}); }
    Emf& pen(QRgb rgb, int width)
    {
        return record(38, {m_objects, 0, width, 0, colorRef(rgb)}).record(37, {m_objects++});
    }

    QByteArray bytes() const
    {
        QByteArray records = m_records;
        put32(records, 14); // end of file
        put32(records, 20);
        for (int i = 0; i < 3; ++i)
            put32(records, 0);
        QByteArray header;
        put32(header, 1);
        put32(header, 88);
        for (const quint32 value : {0u, 0u, 99u, 99u, 0u, 0u, 10000u, 10000u, 0x464D4520u, 0x10000u})
            put32(header, value);
        put32(header, quint32(88 + records.size()));
        put32(header, quint32(m_count + 2));
        put16(header, m_objects + 1);
        put16(header, 0);
        for (int i = 0; i < 3; ++i)
            put32(header, 0);
        for (const quint32 value : {100u, 100u, 100u, 100u})
            put32(header, value);
        return header + records;
    }

private:
    QByteArray m_records;
    int m_count = 0;
    int m_objects = 1;
};

// The text of a WMF's TEXTOUT or EMF's EXTTEXTOUTW.
QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// How many pixels of the image are near the colour.
int pixelsNear(const QImage& image, QRgb rgb, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 200 && std::abs(qRed(pixel) - qRed(rgb)) < 60
                && std::abs(qGreen(pixel) - qGreen(rgb)) < 60 && std::abs(qBlue(pixel) - qBlue(rgb)) < 60)
                ++count;
        }
    }
    return count;
}

} // namespace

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
    QTest::newRow("polygon") << Wmf().nullPen().solidBrush(Green).record(0x0324, {3, 0, 0, 1000, 0, 0, 1000}).bytes()
                             << QPoint(20, 20) << QPoint(90, 90) << uint(Green);
    QTest::newRow("line of a wide pen")
        << Wmf().pen(Red, 60).record(0x0214, {500, 0}).record(0x0213, {500, 1000}).bytes() << QPoint(50, 50)
        << QPoint(50, 10) << uint(Red);
    QTest::newRow("polyline") << Wmf().pen(Blue, 60).record(0x0325, {2, 0, 500, 1000, 500}).bytes() << QPoint(80, 50)
                              << QPoint(80, 10) << uint(Blue);
    QTest::newRow("window origin moves the drawing")
        << Wmf().record(0x020B, {500, 500}).nullPen().solidBrush(Red).record(0x041B, {1000, 1000, 500, 500}).bytes()
        << QPoint(20, 20) << QPoint(70, 70) << uint(Red);
    QTest::newRow("stretched bitmap")
        << Wmf().record(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 500, 500, 0, 0}, dibHeader() + dibBits(Green)).bytes()
        << QPoint(25, 25) << QPoint(75, 75) << uint(Green);
    QTest::newRow("a deleted brush's number taken by the next") << Wmf()
                                                                       .nullPen()
                                                                       .solidBrush(Blue)
                                                                       .record(0x01F0, {1})
                                                                       .colorRecord(0x02FC, {0}, Red, {0})
                                                                       .record(0x012D, {1})
                                                                       .record(0x041B, {1000, 1000, 0, 0})
                                                                       .bytes()
                                                                << QPoint(50, 50) << QPoint(-1, -1) << uint(Red);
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

    const auto image = drawMetafile(data, MetafileKind::Wmf, QSize(100, 100));
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(100, 100));
    QCOMPARE(QColor(image->pixel(inside)), QColor(QRgb(color)));
    if (outside.x() >= 0)
        QCOMPARE(qAlpha(image->pixel(outside)), 0);
}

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
    QByteArray points16;
    for (const int value : {0, 0, 100, 0, 0, 100})
        put16(points16, value);
    QTest::newRow("polygon of 16-bit points")
        << Emf().nullPen().solidBrush(Green).record(86, {0, 0, 100, 100, 3}, points16).bytes() << QPoint(20, 20)
        << QPoint(90, 90) << uint(Green);
    QTest::newRow("line") << Emf().pen(Red, 6).record(27, {0, 50}).record(54, {100, 50}).bytes() << QPoint(50, 50)
                          << QPoint(50, 10) << uint(Red);
    QTest::newRow("anisotropic window onto the viewport") << Emf()
                                                                 .record(17, {8})
                                                                 .record(9, {1000, 1000})
                                                                 .record(11, {100, 100})
                                                                 .nullPen()
                                                                 .solidBrush(Red)
                                                                 .record(43, {0, 0, 500, 500})
                                                                 .bytes()
                                                          << QPoint(25, 25) << QPoint(75, 75) << uint(Red);
    QTest::newRow("metric units, up the page")
        << Emf().record(17, {2}).nullPen().solidBrush(Blue).record(43, {0, 0, 500, -500}).bytes() << QPoint(25, 25)
        << QPoint(75, 75) << uint(Blue);
    QByteArray shift;
    for (const float value : {1.0f, 0.0f, 0.0f, 1.0f, 50.0f, 50.0f})
        put32(shift, std::bit_cast<quint32>(value));
    QTest::newRow("world transform")
        << Emf().record(35, {}, shift).nullPen().solidBrush(Green).record(43, {0, 0, 50, 50}).bytes() << QPoint(75, 75)
        << QPoint(25, 25) << uint(Green);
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
    QByteArray stretched;
    for (const qint64 value : {0, 0, 2, 2, 80, 40, 80 + 40, 16, 0, 0x00CC0020, 50, 50})
        put32(stretched, quint32(value));
    QTest::newRow("stretched bitmap")
        << Emf().record(81, {0, 0, 100, 100, 50, 50}, stretched + dibHeader() + dibBits(Blue)).bytes() << QPoint(75, 75)
        << QPoint(25, 25) << uint(Blue);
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
    QCOMPARE(QColor(image->pixel(inside)), QColor(QRgb(color)));
    if (outside.x() >= 0)
        QCOMPARE(qAlpha(image->pixel(outside)), 0);
}

void TestRtfMetafiles::nothingUnderstoodDrawsNothing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");

    QTest::newRow("no bytes") << QByteArray() << int(MetafileKind::Wmf);
    QTest::newRow("a PNG's bytes as WMF") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0", 12) << int(MetafileKind::Wmf);
    QTest::newRow("a WMF as EMF") << Wmf().nullPen().solidBrush(Red).record(0x041B, {600, 600, 0, 0}).bytes()
                                  << int(MetafileKind::Emf);
    QTest::newRow("WMF of set-up alone") << Wmf().record(0x0103, {8}).nullPen().bytes() << int(MetafileKind::Wmf);
    QTest::newRow("WMF of records not known")
        << Wmf().record(0x0626, {1, 2, 3}).record(0x0817, {0, 0, 9, 9}).bytes() << int(MetafileKind::Wmf);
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
    QTest::newRow("WMF") << Wmf()
                                .nullPen()
                                .solidBrush(Red)
                                .record(0x041B, {500, 500, 0, 0})
                                .colorRecord(0x0209, {}, Blue)
                                .record(0x0521, {int(wmfText.size())}, wmfText + QByteArray("\x64\0\x64\0", 4))
                                .solidBrush(Blue)
                                .record(0x0418, {1000, 1000, 500, 500})
                                .bytes()
                         << int(MetafileKind::Wmf);
    QByteArray text;
    for (const qint64 value : {0, 0, 100, 100, 1, 0, 0, 10, 60, 2, 8 + 68, 0, 0, 0, 0, 0, 0})
        put32(text, quint32(value));
    QTest::newRow("EMF") << Emf()
                                .nullPen()
                                .solidBrush(Red)
                                .record(43, {0, 0, 50, 50})
                                .record(84, {}, text + utf16(QStringLiteral("Sí")))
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

    const auto whole = drawMetafile(data, MetafileKind(kind), QSize(100, 100));
    QVERIFY(whole);
    QCOMPARE(QColor(whole->pixel(30, 40)), QColor(Red));
    QVERIFY(pixelsNear(*whole, Blue, whole->rect()) > 0); // text, or the ellipse's brush
    for (qsizetype length = 0; length < data.size(); ++length) {
        const QByteArray cut = data.first(length);
        const auto image = drawMetafile(cut, MetafileKind(kind), QSize(100, 100));
        if (image)
            QCOMPARE(QColor(image->pixel(30, 40)), QColor(Red));
    }
}

QTEST_MAIN(TestRtfMetafiles)
#include "tst_rtf_metafiles.moc"
