#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace platform::ui {

// The width a text takes on one line, shaped as the style lays out an item's text to measure it.
qreal naturalTextWidth(const QString& text, const QFont& font);

// A bound on how wide a line of text is in a font, from the widths of its characters alone, for
// when it is enough to know that a text fits somewhere: shaping a text to measure it exactly costs
// far more than adding up its characters. Only Latin texts are bounded, and only in a font drawn
// as it is (no added spacing, no change of case); a text with any other character has no bound.
class TextWidthBound
{
public:
    explicit TextWidthBound(const QFont& font);

    const QFont& font() const { return m_font; }

    // At least the natural width the text takes on one line, or none when its characters cannot
    // tell: a control character, a mark, one the font itself lacks, or past the Latin alphabets.
    std::optional<qreal> of(QStringView text) const;

private:
    // The characters bounded: every Latin one up to the end of Latin Extended-B.
    static constexpr int Characters = 0x250;
    // A character's width, measured the first time it is met; Unknown before, Unbounded for one
    // that gives the text no bound.
    static constexpr float Unknown = -1;
    static constexpr float Unbounded = -2;

    float width(char16_t character) const;

    QFont m_font;
    bool m_plain;
    // The font's own Latin face, without the fonts that stand in for the characters it lacks.
    QRawFont m_face;
    mutable std::array<float, Characters> m_widths;
};

} // namespace platform::ui
