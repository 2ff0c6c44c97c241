#include "textshaper.h"

#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>

namespace platform::report {

namespace {

// Shaped texts kept per font: the texts a listing repeats stay, and a listing of many rows, each
// with texts of its own, does not grow without bound.
constexpr qsizetype MaxShapedTexts = 4096;

// Glyph runs leave out what QPainter::drawText treats apart (tabs skip their item, format
// characters may not print), an underline drawn from glyphs is measured differently and
// right-to-left text is aligned within its line: such texts go through drawText so that they
// print exactly as it prints them.
bool drawnFromGlyphs(const QString& text, const QFont& font, Qt::LayoutDirection direction)
{
    return direction != Qt::RightToLeft && !font.underline() && !font.strikeOut() && !font.overline()
        && !text.isRightToLeft() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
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

TextShaper::DeviceFont::DeviceFont(const QFont& qfont, QPaintDevice* device)
    : font(qfont, device)
    , metrics(qfont, device)
{ }

TextShaper::TextShaper(QPaintDevice* device, Qt::LayoutDirection direction, GlyphRuns glyphRuns)
    : m_device(device)
    , m_direction(direction)
    , m_glyphRuns(glyphRuns)
{ }

TextShaper::DeviceFont& TextShaper::deviceFont(const Font& font)
{
    auto it = m_fonts.find(font);
    if (it == m_fonts.end())
        it = m_fonts.emplace(font, toQFont(font), m_device);
    return it.value();
}

QSize TextShaper::resolution() const
{
    return {m_device->logicalDpiX(), m_device->logicalDpiY()};
}

const QFont& TextShaper::font(const Font& font)
{
    return deviceFont(font).font;
}

const QFontMetricsF& TextShaper::metrics(const Font& font)
{
    return deviceFont(font).metrics;
}

const ShapedText& TextShaper::shape(const QString& text, const Font& font)
{
    DeviceFont& shapedFont = deviceFont(font);
    auto it = shapedFont.texts.constFind(text);
    if (it == shapedFont.texts.cend()) {
        if (shapedFont.texts.size() >= MaxShapedTexts)
            shapedFont.texts.clear();
        it = shapedFont.texts.insert(text, shapeNow(text, shapedFont));
    }
    return it.value();
}

ShapedText TextShaper::shapeNow(const QString& text, const DeviceFont& font) const
{
    ShapedText result;
    if (m_glyphRuns == GlyphRuns::RecordedAsOutlines || !drawnFromGlyphs(text, font.font, m_direction)) {
        result.width = font.metrics.horizontalAdvance(text);
        result.drawAsText = true;
        return result;
    }
    QTextLayout layout(text, font.font, m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return result;
    result.width = line.horizontalAdvance();
    // The layout places glyphs from the top of its line; drawing places them from a baseline.
    const QPointF origin(line.x(), line.y() + line.ascent());
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position -= origin;
        run.setPositions(positions);
        result.runs.append(run);
    }
    return result;
}

} // namespace platform::report
