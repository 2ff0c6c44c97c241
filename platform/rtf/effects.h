#pragma once

#include <QTextCharFormat>
#include <QTextFormat>

#include <iterator>

// Character effects beyond bold and italic: the kinds of underline, double strike-through, capitals
// and letter spacing, as the document shows them and as RTF states them.
namespace platform::rtf::detail {

// Each RTF underline as the nearest line the editor draws. A run shows the line; the word it was
// read with goes back while the run still shows that line, and the first word of a line otherwise.
struct UnderlineWord
{
    const char* word;
    QTextCharFormat::UnderlineStyle style;
};

inline constexpr UnderlineWord UnderlineWords[] = {
    {"ul", QTextCharFormat::SingleUnderline},        {"uld", QTextCharFormat::DotLine},
    {"uldash", QTextCharFormat::DashUnderline},      {"uldashd", QTextCharFormat::DashDotLine},
    {"uldashdd", QTextCharFormat::DashDotDotLine},   {"ulwave", QTextCharFormat::WaveUnderline},
    {"uldb", QTextCharFormat::SingleUnderline},      {"ulth", QTextCharFormat::SingleUnderline},
    {"ulw", QTextCharFormat::SingleUnderline},       {"ulthd", QTextCharFormat::DotLine},
    {"ulthdash", QTextCharFormat::DashUnderline},    {"ulldash", QTextCharFormat::DashUnderline},
    {"ulthldash", QTextCharFormat::DashUnderline},   {"ulthdashd", QTextCharFormat::DashDotLine},
    {"ulthdashdd", QTextCharFormat::DashDotDotLine}, {"ulhwave", QTextCharFormat::WaveUnderline},
    {"ululdbwave", QTextCharFormat::WaveUnderline},
};

// No underline, in place of an index of UnderlineWords.
inline constexpr int NoUnderline = -1;

// The underline word a run was read with, when it is not the first word of its line.
inline constexpr int UnderlineWordProperty = QTextFormat::UserProperty + 0x5280;
// Struck through twice (\striked1): the text shows one line.
inline constexpr int DoubleStrikeProperty = QTextFormat::UserProperty + 0x5281;

// The words of a run's background colour: all show it; one read goes back as it was.
enum BackgroundWord { HighlightWord, CbWord, ShadingBackgroundWord };
inline constexpr const char* BackgroundWords[] = {"highlight", "cb", "chcbpat"};
// The background word a run was read with, when not \highlight.
inline constexpr int BackgroundWordProperty = QTextFormat::UserProperty + 0x5285;
BackgroundWord backgroundWordOf(const QTextCharFormat& format);

// The first word that stands for the line.
int underlineWordOf(QTextCharFormat::UnderlineStyle style);
// The word a run's underline is written with: the word read while the run shows its line.
int underlineWordOf(const QTextCharFormat& format);

// Capitals as a run shows them: \caps all capitals, \scaps small capitals.
QFont::Capitalization capitalization(bool caps, bool smallCaps);

// Letter spacing in twips (\expndtw) as the run shows it, and back.
void setLetterSpacing(QTextCharFormat& format, int twips);
int letterSpacingTwips(const QTextCharFormat& format);

} // namespace platform::rtf::detail
