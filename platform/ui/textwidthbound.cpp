#include "platform/ui/textwidthbound.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>

#include <limits>

namespace platform::ui {

namespace {

// Shaping can bring a pair of letters closer (kerning) or join them (ligatures); it can hardly
// push them apart, and never by this much. The margin makes the sum of the widths a bound.
constexpr qreal Proportion = 1.1;
constexpr qreal Pixels = 2;

// A font that draws its characters as they are: its spacing and case left as the font has them.
bool drawnAsItIs(const QFont& font)
{
    return font.capitalization() == QFont::MixedCase && font.wordSpacing() == 0
        && (font.letterSpacing() == 0
            || (font.letterSpacingType() == QFont::PercentageSpacing && font.letterSpacing() == 100));
}

} // namespace

qreal naturalTextWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption noWrap;
    noWrap.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(noWrap);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 256);
    layout.endLayout();
    return line.naturalTextWidth();
}

TextWidthBound::TextWidthBound(const QFont& font)
    : m_font(font)
    , m_plain(drawnAsItIs(font))
    , m_face(m_plain ? QRawFont::fromFont(font, QFontDatabase::Latin) : QRawFont())
{
    m_widths.fill(Unknown);
}

float TextWidthBound::width(char16_t character) const
{
    float& known = m_widths[character];
    if (known != Unknown)
        return known;
    const QChar letter(character);
    const QChar::Category category = letter.category();
    // A character the font lacks is drawn in another font, whose line may be taller: its text is
    // measured.
    const bool bounded = category != QChar::Other_Control && category != QChar::Other_Format
        && category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
        && category != QChar::Mark_Enclosing && category != QChar::Separator_Line
        && category != QChar::Separator_Paragraph && m_face.supportsCharacter(letter);
    known = bounded ? float(QFontMetricsF(m_font).horizontalAdvance(letter)) : Unbounded;
    return known;
}

std::optional<qreal> TextWidthBound::of(QStringView text) const
{
    if (!m_plain)
        return std::nullopt;
    qreal sum = 0;
    for (const QChar letter : text) {
        if (letter.unicode() >= Characters)
            return std::nullopt;
        const float advance = width(letter.unicode());
        if (advance < 0)
            return std::nullopt;
        sum += advance;
    }
    return sum * Proportion + Pixels;
}

} // namespace platform::ui
