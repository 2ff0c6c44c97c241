/*
 * Translates a page's drawing calls into PDF content, in the units of the device the texts are
 * shaped for. beginPage comes first, as it sets the scale from those units to points. Text is laid
 * out by Qt and passed on as glyph runs, which glyphRun writes with as few position adjustments as
 * it can while telling the document's fonts which glyphs and characters they must cover. Fonts and
 * images are shared through references, so their objects must be written after the pages that use
 * them have been drawn.
 */
#include "pdfpagedrawing.h"

#include "pdffont.h"
#include "pdfimages.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>

namespace platform::report {

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double PointsPerInch = 72;
// A glyph placed this close to where the previous glyph's advance leaves the pen (device units,
// a hundredth of a point at 1200 dpi) needs no adjustment of its own.
constexpr double Tolerance = 0.15;

} // namespace

ResolutionDevice::ResolutionDevice(int dotsPerInch, const QSizeF& millimetres)
    : m_dotsPerInch(dotsPerInch)
    , m_millimetres(millimetres)
{ }

int ResolutionDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        // Paper 210 mm wide at 1200 dpi gives 210 * 1200 / 25.4 = 9921.26, so 9921 units.
        return int(std::lround(m_millimetres.width() * m_dotsPerInch / MillimetresPerInch));
    case PdmHeight:
        return int(std::lround(m_millimetres.height() * m_dotsPerInch / MillimetresPerInch));
    case PdmWidthMM:
        return int(std::lround(m_millimetres.width()));
    case PdmHeightMM:
        return int(std::lround(m_millimetres.height()));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dotsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

PdfPageDrawing::PdfPageDrawing(PdfFonts& fonts, PdfImages& images, const QPaintDevice& device)
    : m_fonts(fonts)
    , m_images(images)
    , m_device(device)
{ }

void PdfPageDrawing::beginPage(double pageHeight)
{
    // Points per device unit: 72 / 1200 = 0.06 at 1200 dpi.
    m_content.begin(PointsPerInch / m_device.logicalDpiY(), pageHeight);
}

void PdfPageDrawing::glyphRun(const QPointF& baseline, const QGlyphRun& run, const QString& text)
{
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (glyphs.isEmpty() || positions.size() != glyphs.size())
        return;
    const QRawFont raw = run.rawFont();
    PdfFont& font = m_fonts.fontOf(raw);
    font.noteCharacters(text);
    const double size = raw.pixelSize();
    if (size <= 0)
        return;
    const QPointF* position = positions.constData();
    // Where a viewer's pen stands after the glyphs written so far, going by the font's written
    // widths. Comparing with it, not with the previous glyph, lets small deviations add up until
    // they pass the tolerance and are corrected together.
    double penX = 0;
    double lineY = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF at = baseline + position[i];
        // A glyph off the line (a mark placed above its letter) starts a text object of its own.
        if (i == 0 || std::abs(at.y() - lineY) > Tolerance) {
            if (i > 0)
                m_content.endText();
            m_content.beginText(font.resourceName(), size, at.x(), at.y());
            penX = at.x();
            lineY = at.y();
        } else if (std::abs(at.x() - penX) > Tolerance) {
            // In thousandths of the font size, rounded to hundredths: at size 200, a glyph 3 units
            // past the pen needs 3 * 1000 / 200 = 15. The pen then moves by the rounded value, as
            // the viewer's does, so that rounding errors do not build up unseen.
            const double thousandths = std::round((at.x() - penX) * 1000 / size * 100) / 100;
            m_content.shift(thousandths);
            penX += thousandths * size / 1000;
        }
        const quint32 glyph = glyphs.at(i);
        font.use(glyph);
        m_content.glyph(quint16(glyph));
        penX += font.advance(glyph) * size / 1000;
    }
    m_content.endText();
}

void PdfPageDrawing::text(const QPointF& baseline, const QString& text, const QFont& font)
{
    QTextLayout layout(text, font, &m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // Glyph positions count from the layout's origin, above the baseline: with an ascent of 150
    // and a baseline at 1000 the origin lies at 850, and a glyph at 150 lands on 1000.
    const QPointF origin = baseline - QPointF(line.x(), line.y() + line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphRun(origin, run, text);
    if (font.underline()) {
        // The painter's underline: its top at the font's underline position rounded down the
        // page plus half a unit, from and to whole units, the font's line thickness wide.
        const QFontMetricsF metrics(font, &m_device);
        const double y = baseline.y() + std::ceil(metrics.underlinePos()) + 0.5;
        m_content.line(QLineF(std::floor(baseline.x()), y, std::floor(baseline.x() + line.naturalTextWidth()), y),
                       metrics.lineWidth());
    }
}

void PdfPageDrawing::pushClip(const QRectF& rect)
{
    // A PDF clip can only be narrowed within a graphics state, so the wider one comes back by
    // restoring the state saved here. Each pushClip needs its popClip on the same page.
    m_content.save();
    m_content.clip(rect);
}

void PdfPageDrawing::popClip()
{
    m_content.restore();
}

void PdfPageDrawing::line(const QLineF& line, double width)
{
    m_content.line(line, width);
}

void PdfPageDrawing::box(const QRectF& rect, double penWidth, const QColor& fill)
{
    const bool filled = fill.isValid();
    if (penWidth <= 0 && !filled)
        return;
    // The PDF painting operators: f fills, S strokes, B does both. A pen of no width must not
    // reach S or B, since PDF draws a zero-width line as the thinnest the device can show.
    m_content.rect(rect, penWidth, fill, penWidth <= 0 ? 'f' : filled ? 'B' : 'S');
}

void PdfPageDrawing::picture(const QRectF& target, const QString& source, const QImage& image)
{
    m_content.image(m_images.nameOf(source, image), target);
}

} // namespace platform::report
