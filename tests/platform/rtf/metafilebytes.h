#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <bit>
#include <cstdlib>
#include <initializer_list>

// Windows metafiles built byte by byte for the converter's tests: records, bitmaps, regions and the
// EMF+ comments office programs add.
namespace metafilebytes {

constexpr QRgb Red = 0xffff0000;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Green = 0xff00ff00;

inline void put16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8 & 0xff));
}

inline void put32(QByteArray& bytes, quint32 value)
{
    put16(bytes, int(value & 0xffff));
    put16(bytes, int(value >> 16));
}

// A COLORREF of an RGB colour.
inline quint32 colorRef(QRgb rgb)
{
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

// The BITMAPINFOHEADER of a square DIB of `side` pixels and `bits` a pixel, uncompressed.
inline QByteArray dibInfoHeader(quint32 side, quint16 bits)
{
    QByteArray header;
    for (const quint32 value : {40u, side, side})
        put32(header, value);
    put16(header, 1);
    put16(header, bits);
    for (int i = 0; i < 6; ++i)
        put32(header, 0);
    return header;
}

// A 2×2 DIB of 24 bits, stored upside down as DIBs are, every pixel `rgb`: header and bits.
inline QByteArray dibHeader()
{
    return dibInfoHeader(2, 24);
}

inline QByteArray dibBits(QRgb rgb)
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

// A 2×2 DIB of 24 bits whose top row is `top` and bottom row `bottom`.
inline QByteArray dibRows(QRgb top, QRgb bottom)
{
    QByteArray bits = dibBits(bottom).first(8);
    bits += dibBits(top).first(8);
    return bits;
}

// A 2×2 DIB of 32 bits with alpha, premultiplied: its top row `top`, its bottom row left out.
inline QByteArray alphaDib(QRgb top)
{
    QByteArray dib = dibHeader();
    dib[14] = 32;
    dib.append(8, '\0'); // the bottom row, stored first: alpha 0
    for (int column = 0; column < 2; ++column) {
        dib.append(char(qBlue(top)));
        dib.append(char(qGreen(top)));
        dib.append(char(qRed(top)));
        dib.append(char(qAlpha(top)));
    }
    return dib;
}

// An 8×8 DIB of one bit a pixel whose every row is 0 in its left four pixels and 1 in its right
// four, with the two colours of its table.
inline QByteArray twoColourDib(QRgb zero, QRgb one)
{
    QByteArray dib = dibInfoHeader(8, 1);
    put32(dib, zero & 0xffffff); // RGBQUAD: blue, green, red
    put32(dib, one & 0xffffff);
    for (int row = 0; row < 8; ++row)
        put32(dib, 0x0F);
    return dib;
}

// A WMF's monochrome bitmap of a pattern brush: the same 8×8 halves, rows of two bytes from the top.
inline QByteArray wmfMonoBitmap()
{
    QByteArray bitmap;
    for (const int value : {0, 8, 8, 2})
        put16(bitmap, value);
    bitmap.append(char(1));
    bitmap.append(char(1));
    bitmap.append(4 + 18, '\0');
    for (int row = 0; row < 8; ++row)
        put16(bitmap, 0x0F);
    return bitmap;
}

// A WMF Region object of one rectangle.
inline QByteArray wmfRegion(const QRect& rect)
{
    QByteArray region;
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    for (const int value :
         {0, 6, 0, 0, 34, 1, 2, rect.left(), rect.top(), right, bottom, 2, rect.top(), bottom, rect.left(), right, 2})
        put16(region, value);
    return region;
}

// An EMF's RGNDATA of rectangles.
inline QByteArray emfRegion(std::initializer_list<QRect> rects)
{
    QByteArray region;
    for (const qint64 value :
         std::initializer_list<qint64> {32, 1, qint64(rects.size()), qint64(rects.size()) * 16, 0, 0, 0, 0})
        put32(region, quint32(value));
    for (const QRect& rect : rects) {
        for (const int value : {rect.left(), rect.top(), rect.x() + rect.width(), rect.y() + rect.height()})
            put32(region, quint32(value));
    }
    return region;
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
    // A record creating an object (taking the next number), and that object selected.
    Wmf& object(quint16 function, std::initializer_list<int> words, const QByteArray& tail = {})
    {
        ++m_objects;
        return record(function, words, tail);
    }
    Wmf& selected(quint16 function, std::initializer_list<int> words, const QByteArray& tail = {})
    {
        return object(function, words, tail).record(0x012D, {m_objects - 1});
    }
    int lastObject() const { return m_objects - 1; }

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
    // A brush or other object of the next number, of a record whose values start with that number.
    Emf& object(quint32 type, std::initializer_list<qint64> values, const QByteArray& tail = {})
    {
        QByteArray data;
        put32(data, quint32(m_objects++));
        for (const qint64 value : values)
            put32(data, quint32(value));
        return record(type, {}, data + tail);
    }
    Emf& selectLast() { return record(37, {m_objects - 1}); }
    int lastObject() const { return m_objects - 1; }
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
inline QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// How many pixels of the image are near the colour.
inline int pixelsNear(const QImage& image, QRgb rgb, const QRect& area)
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

// A comment holding EMF+ records, with the EMF records the same drawing makes after it: the EMF+
// header (dual), a blue rectangle filled, the device context handed to the EMF records.
inline QByteArray emfPlusComment(bool dual)
{
    QByteArray plus;
    put32(plus, 0x2B464D45); // "EMF+"
    for (const quint32 value : {0x4001u | (dual ? 1u << 16 : 0u), 28u, 16u, 0xDBC01002u, 1u, 96u, 96u})
        put32(plus, value);
    for (const quint32 value : {0x400Au | 0x8000u << 16, 36u, 24u, 0xff0000ffu, 1u})
        put32(plus, value);
    for (const float value : {0.0f, 0.0f, 100.0f, 100.0f})
        put32(plus, std::bit_cast<quint32>(value));
    for (const quint32 value : {0x4004u, 12u, 0u})
        put32(plus, value);
    return plus;
}

} // namespace metafilebytes
