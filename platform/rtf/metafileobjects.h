#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <map>
#include <variant>

// The objects a metafile's records create, select and delete: pens, brushes, fonts and regions,
// kept in the metafile's table by their number.
namespace platform::rtf::detail {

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

// A pen, brush, font or region (a path), or an object the converter does not use, holding its number.
using MetafileObject = std::variant<std::monostate, MetafilePen, MetafileBrush, MetafileFont, QPainterPath>;

// The metafile's table of objects, by number.
class MetafileObjects
{
public:
    // The lowest number no object holds (where a WMF puts the next one it creates).
    int firstFree() const;
    // An object at that number, replacing what was there; a number past the table's size is passed over.
    void create(int index, MetafileObject object);
    void remove(int index) { m_objects.erase(index); }
    // The object of that number when it is of that kind.
    template<typename Kind> const Kind* of(int index) const
    {
        const auto found = m_objects.find(index);
        return found == m_objects.end() ? nullptr : std::get_if<Kind>(&found->second);
    }

private:
    std::map<int, MetafileObject> m_objects;
};

} // namespace platform::rtf::detail
