/*
 * Maps character effects between RTF's words or units and Qt character formats. The table's row
 * order matters: an underline word is an index into UnderlineWords, and a lookup by style returns
 * the first row that has it.
 */
#include "platform/rtf/effects.h"

#include "platform/rtf/units.h"

#include <cmath>

namespace platform::rtf::detail {

int underlineWordOf(QTextCharFormat::UnderlineStyle style)
{
    // The table has no row for the spell-check line, so it counts as a wave and gives ulwave.
    if (style == QTextCharFormat::SpellCheckUnderline)
        style = QTextCharFormat::WaveUnderline;
    for (std::size_t i = 0; i < std::size(UnderlineWords); ++i) {
        if (UnderlineWords[i].style == style)
            return int(i);
    }
    return NoUnderline;
}

int underlineWordOf(const QTextCharFormat& format)
{
    const QTextCharFormat::UnderlineStyle style = format.underlineStyle();
    if (style == QTextCharFormat::NoUnderline)
        return NoUnderline;
    // A stored index counts only while its row still has the style shown: 6 (uldb) stays 6 on a
    // single underline, but after a change to DotLine the lookup gives 1 (uld).
    if (format.hasProperty(UnderlineWordProperty)) {
        const int read = format.intProperty(UnderlineWordProperty);
        if (read >= 0 && std::size_t(read) < std::size(UnderlineWords) && UnderlineWords[read].style == style)
            return read;
    }
    return underlineWordOf(style);
}

BackgroundWord backgroundWordOf(const QTextCharFormat& format)
{
    const int read = format.intProperty(BackgroundWordProperty);
    return read > 0 && std::size_t(read) < std::size(BackgroundWords) ? BackgroundWord(read) : HighlightWord;
}

QFont::Capitalization capitalization(bool caps, bool smallCaps)
{
    return caps ? QFont::AllUppercase : smallCaps ? QFont::SmallCaps : QFont::MixedCase;
}

void setLetterSpacing(QTextCharFormat& format, int twips)
{
    if (twips == 0)
        return;
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(twips / TwipsPerPixel);
}

int letterSpacingTwips(const QTextCharFormat& format)
{
    // Percentage spacing is relative to the font, so it has no length in twips and reads as 0.
    if (!format.hasProperty(QTextFormat::FontLetterSpacingType)
        || format.fontLetterSpacingType() != QFont::AbsoluteSpacing)
        return 0;
    return int(std::lround(format.fontLetterSpacing() * TwipsPerPixel));
}

} // namespace platform::rtf::detail
