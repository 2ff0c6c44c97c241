#include "textmeasure.h"

#include "textshaper.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace platform::report {

namespace {

constexpr int MeasureDpi = 1200;
// Measurements kept per font: the texts a listing repeats stay, and a listing of many rows, each
// with texts of its own, does not grow without bound.
constexpr qsizetype MaxMeasuredTexts = 16384;
constexpr double MillimetresPerInch = 25.4;
// More characters than any line of a page holds at a size a reader can read. Longer paragraphs are
// laid out, never measured whole: the width of a text of hundreds of thousands of characters
// overflows the font metrics' fixed-point sum, and a negative width would pass for one that fits.
constexpr qsizetype MaxOneLineCharacters = 4096;

double toMillimetres(double pixels)
{
    return pixels * MillimetresPerInch / MeasureDpi;
}

double toPixels(double millimetres)
{
    return millimetres * MeasureDpi / MillimetresPerInch;
}

// The paragraphs of a text, whatever its line breaks (CR LF, LF or CR).
QStringList paragraphs(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normalised.split(u'\n');
}

} // namespace

TextMeasure::TextMeasure(TextShaper* shaper)
    : m_device(1, 1, QImage::Format_RGB32)
    , m_shaper(shaper && shaper->resolution() == QSize(MeasureDpi, MeasureDpi) ? shaper : nullptr)
    , m_useShaper(m_shaper != nullptr)
{
    const int dotsPerMetre = qRound(MeasureDpi / MillimetresPerInch * 1000);
    m_device.setDotsPerMeterX(dotsPerMetre);
    m_device.setDotsPerMeterY(dotsPerMetre);
}

TextMeasure::Metrics::Metrics(const QFont& qfont, QPaintDevice* device)
    : font(qfont)
    , measure(qfont, device)
    , lineHeight(toMillimetres(measure.lineSpacing()))
{ }

TextMeasure::Metrics& TextMeasure::metrics(const Font& font)
{
    auto it = m_metrics.find(font);
    if (it == m_metrics.end())
        it = m_metrics.emplace(font, toQFont(font), &m_device);
    return it.value();
}

double TextMeasure::lineHeight(const Font& font)
{
    return metrics(font).lineHeight;
}

double TextMeasure::width(const QString& line, const Font& font)
{
    if (m_useShaper)
        return toMillimetres(m_shaper->shape(line, font).width);
    Metrics& measured = metrics(font);
    auto it = measured.widths.constFind(line);
    if (it == measured.widths.cend()) {
        if (measured.widths.size() >= MaxMeasuredTexts)
            measured.widths.clear();
        it = measured.widths.insert(line, toMillimetres(measured.measure.horizontalAdvance(line)));
    }
    return it.value();
}

QList<TextLine> TextMeasure::lines(const QString& text, const Font& font, double width, bool wrap)
{
    if (!wrap) {
        // Only hard line breaks split.
        if (!text.contains(u'\n') && !text.contains(u'\r'))
            return {{text, true}};
        QList<TextLine> result;
        for (const QString& paragraph : paragraphs(text))
            result.append({paragraph, true});
        return result;
    }
    Metrics& measured = metrics(font);
    const std::pair<QString, double> key {text, width};
    auto it = measured.wrapped.constFind(key);
    if (it == measured.wrapped.cend()) {
        if (measured.wrapped.size() >= MaxMeasuredTexts)
            measured.wrapped.clear();
        it = measured.wrapped.insert(key, this->wrap(text, font, width));
    }
    return it.value();
}

bool TextMeasure::fitsOnOneLine(const QString& paragraph, const Font& font, double width)
{
    // Clear of the box's edge by more than the layout's rounding, and free of what breaks or
    // spaces a line of its own accord (separators, tabs): then the layout would keep it whole.
    constexpr double Rounding = 1.0 / 32;
    if (toPixels(width) - Rounding < 1.0 || paragraph.size() > MaxOneLineCharacters)
        return false;
    if (!std::all_of(paragraph.cbegin(), paragraph.cend(), [](QChar c) {
            return c.isPrint() && c != QChar::LineSeparator && c != QChar::ParagraphSeparator;
        }))
        return false;
    return toPixels(this->width(paragraph, font)) <= toPixels(width) - Rounding;
}

QList<TextLine> TextMeasure::wrap(const QString& text, const Font& font, double width)
{
    const double lineWidth = std::max(toPixels(width), 1.0);
    const QFont& qfont = metrics(font).font;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QList<TextLine> result;
    for (const QString& paragraph : paragraphs(text)) {
        if (paragraph.isEmpty()) {
            result.append({QString(), true});
            continue;
        }
        // Most paragraphs of a listing fit their box: measured (with the painter's shaper, when
        // it draws the page next, so that the text is shaped once) rather than laid out.
        if (fitsOnOneLine(paragraph, font, width)) {
            QString whole = paragraph;
            while (whole.endsWith(u' '))
                whole.chop(1);
            result.append({whole, true});
            continue;
        }
        QTextLayout layout(paragraph, qfont, &m_device);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype first = result.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // A soft break leaves its blank at the end of the line; it takes no room and would
            // only disturb right alignment and justification.
            while (part.endsWith(u' '))
                part.chop(1);
            result.append({part, false});
        }
        layout.endLayout();
        if (result.size() > first)
            result.last().endsParagraph = true;
    }
    return result;
}

} // namespace platform::report
