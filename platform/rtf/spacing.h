#pragma once

#include <QByteArray>
#include <QTextFormat>

class QTextBlockFormat;

// The space around a paragraph and between its lines, as RTF states it and as a block shows it.
namespace platform::rtf::detail {

// What a paragraph's spacing words say, in twips.
struct ParagraphSpacing
{
    int before = 0; // \sb
    int after = 0; // \sa
    bool beforeAuto = false; // \sbauto1: the space word processors choose, \sb being ignored
    bool afterAuto = false;
    int line = 0; // \sl: at least so many twips, exactly -line when below 0, 0 single
    bool lineMultiple = false; // \slmult1: \sl counts 240ths of a single line

    bool operator==(const ParagraphSpacing&) const = default;
};

// The space word processors put before or after a paragraph of automatic spacing: 14 points.
inline constexpr int AutoSpaceTwips = 280;

// A block of automatic spacing keeps the \sb or \sa it stated in these properties, to be written
// back while its space is still the automatic one.
inline constexpr int SpaceBeforeAutoProperty = QTextFormat::UserProperty + 0x5258;
inline constexpr int SpaceAfterAutoProperty = QTextFormat::UserProperty + 0x5259;

void setParagraphSpacing(QTextBlockFormat& format, const ParagraphSpacing& spacing);
ParagraphSpacing paragraphSpacing(const QTextBlockFormat& format);
// The spacing words, as flags: those a paragraph states even where they say what RTF's defaults say.
enum SpacingWord { SpaceBeforeWord = 1, SpaceAfterWord = 2, LineSpacingWord = 4, EverySpacingWord = 7 };

// The RTF words of the spacing: none for what RTF's defaults already say, but for the words of
// `explicitWords`.
QByteArray spacingWords(const ParagraphSpacing& spacing, int explicitWords = 0);

} // namespace platform::rtf::detail
