#pragma once

#include "layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

class QPaintDevice;

namespace platform::report {

// The QFont a layout font stands for. Hinting is off so that text measured at one resolution
// takes the same room at another (screen, printer, PDF).
QFont toQFont(const Font& font);

// A line of text shaped for one paint device: its glyphs, placed from the start of its baseline,
// and its advance in device units. A text that cannot be drawn from its glyphs exactly as
// QPainter::drawText draws it (control characters, underlined fonts) keeps only its advance and
// is drawn as text.
struct ShapedText
{
    QList<QGlyphRun> runs;
    double width = 0;
    bool drawAsText = false;
};

// What a paint device does with a glyph run. A recording device (QPicture, which the print
// preview draws each page into) keeps no glyphs: it stores each glyph's outline, many times the
// size of the text, which then has to be written, checked and played back again for every page.
enum class GlyphRuns { Drawn, RecordedAsOutlines };

// Shapes each text once per font for one device. Listings print the same texts row after row,
// and shaping (once to align a text, again to draw it) was most of the cost of painting them.
// On a device that records glyph runs as outlines every text keeps only its advance and is drawn
// as text: the recording shapes it when it is played back.
class TextShaper
{
public:
    // direction: the painter's layout direction, as QPainter::drawText would use it.
    TextShaper(QPaintDevice* device, Qt::LayoutDirection direction, GlyphRuns glyphRuns = GlyphRuns::Drawn);

    // The device's resolution, dots per inch across and down.
    QSize resolution() const;
    const QFont& font(const Font& font);
    const QFontMetricsF& metrics(const Font& font);
    // The reference lasts until the next text is shaped.
    const ShapedText& shape(const QString& text, const Font& font);

private:
    struct DeviceFont
    {
        DeviceFont(const QFont& qfont, QPaintDevice* device);

        QFont font;
        QFontMetricsF metrics;
        QHash<QString, ShapedText> texts;
    };
    DeviceFont& deviceFont(const Font& font);
    ShapedText shapeNow(const QString& text, const DeviceFont& font) const;

    QPaintDevice* m_device;
    Qt::LayoutDirection m_direction;
    GlyphRuns m_glyphRuns;
    QHash<Font, DeviceFont> m_fonts;
};

} // namespace platform::report
