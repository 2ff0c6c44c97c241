#include "textmeasure.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace platform::report {

namespace {

constexpr int MeasureDpi = 1200;
constexpr double MillimetresPerInch = 25.4;

double toMillimetres(double pixels)
{
    return pixels * MillimetresPerInch / MeasureDpi;
}

double toPixels(double millimetres)
{
    return millimetres * MeasureDpi / MillimetresPerInch;
}

QString keyOf(const Font& font)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(font.family)
        .arg(font.size)
        .arg(int(font.bold))
        .arg(int(font.italic))
        .arg(int(font.underline));
}

} // namespace

QFont toQFont(const Font& font)
{
    QFont result(font.family);
    result.setPointSizeF(font.size);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

TextMeasure::TextMeasure()
    : m_device(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMetre = qRound(MeasureDpi / MillimetresPerInch * 1000);
    m_device.setDotsPerMeterX(dotsPerMetre);
    m_device.setDotsPerMeterY(dotsPerMetre);
}

const TextMeasure::Metrics& TextMeasure::metrics(const Font& font)
{
    const QString key = keyOf(font);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end()) {
        Metrics metrics;
        metrics.font = toQFont(font);
        metrics.lineHeight = toMillimetres(QFontMetricsF(metrics.font, &m_device).lineSpacing());
        it = m_metrics.insert(key, metrics);
    }
    return it.value();
}

double TextMeasure::lineHeight(const Font& font)
{
    return metrics(font).lineHeight;
}

double TextMeasure::width(const QString& line, const Font& font)
{
    return toMillimetres(QFontMetricsF(metrics(font).font, &m_device).horizontalAdvance(line));
}

QList<TextLine> TextMeasure::lines(const QString& text, const Font& font, double width, bool wrap)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = normalised.split(u'\n');

    QList<TextLine> result;
    if (!wrap) {
        for (const QString& paragraph : paragraphs)
            result.append({paragraph, true});
        return result;
    }

    const QFont& qfont = metrics(font).font;
    const double lineWidth = std::max(toPixels(width), 1.0);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            result.append({QString(), true});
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
