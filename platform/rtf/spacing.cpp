/*
 * Carries paragraph spacing between RTF's twips and the pixels and percentages of a Qt block
 * format, and writes it out as control words. setParagraphSpacing() and paragraphSpacing() mirror
 * each other, so a change to one has to be matched in the other. Automatic spacing is shown as a
 * fixed margin while the figure the file stated waits in a property, which counts only as long as
 * the margin is untouched.
 */
#include "platform/rtf/spacing.h"

#include "platform/rtf/units.h"

#include <QTextBlockFormat>

#include <algorithm>
#include <cmath>

namespace platform::rtf::detail {

namespace {

// A single line in RTF's multiples, and in the percentages of a block's proportional line height.
constexpr double SingleLine = 240.0;
constexpr double SingleLinePercent = 100.0;

int twipsOf(double pixels)
{
    // Rounding to the nearest twip undoes the division made when the value was set, where cutting
    // off could lose one. The clamp comes first so that the result fits an int.
    return int(std::lround(std::clamp(pixels * TwipsPerPixel, -1e6, 1e6)));
}

} // namespace

void setParagraphSpacing(QTextBlockFormat& format, const ParagraphSpacing& spacing)
{
    // With \sb100\sbauto1 the margin shows 280 twips, and the 100 goes into the property below.
    const int before = spacing.beforeAuto ? AutoSpaceTwips : spacing.before;
    const int after = spacing.afterAuto ? AutoSpaceTwips : spacing.after;
    // A zero leaves the format's margin as it is, so the caller's format should not already hold
    // one.
    if (before != 0)
        format.setTopMargin(before / TwipsPerPixel);
    if (after != 0)
        format.setBottomMargin(after / TwipsPerPixel);
    // Set even when the stated value is 0, since the presence of the property is what marks the
    // spacing as automatic.
    if (spacing.beforeAuto)
        format.setProperty(SpaceBeforeAutoProperty, spacing.before);
    if (spacing.afterAuto)
        format.setProperty(SpaceAfterAutoProperty, spacing.after);
    if (spacing.line == 0)
        return;
    // A multiple of 360 gives 360 * 100 / 240 = 150 percent. Otherwise the sign chooses between an
    // exact and a least height.
    if (spacing.lineMultiple)
        format.setLineHeight(std::abs(spacing.line) * SingleLinePercent / SingleLine,
                             QTextBlockFormat::ProportionalHeight);
    else if (spacing.line < 0)
        format.setLineHeight(-spacing.line / TwipsPerPixel, QTextBlockFormat::FixedHeight);
    else
        format.setLineHeight(spacing.line / TwipsPerPixel, QTextBlockFormat::MinimumHeight);
}

ParagraphSpacing paragraphSpacing(const QTextBlockFormat& format)
{
    ParagraphSpacing spacing;
    spacing.before = std::max(twipsOf(format.topMargin()), 0);
    spacing.after = std::max(twipsOf(format.bottomMargin()), 0);
    // Automatic spacing holds while the block still shows the automatic space.
    if (format.hasProperty(SpaceBeforeAutoProperty) && spacing.before == AutoSpaceTwips) {
        spacing.beforeAuto = true;
        spacing.before = format.intProperty(SpaceBeforeAutoProperty);
    }
    // If the margin is still 280 twips, the stated figure comes back in its place; after an edit
    // to, say, 200, the property is ignored and 200 stands.
    if (format.hasProperty(SpaceAfterAutoProperty) && spacing.after == AutoSpaceTwips) {
        spacing.afterAuto = true;
        spacing.after = format.intProperty(SpaceAfterAutoProperty);
    }
    const double height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // A height of 100 percent is the default and leaves line at 0. The cap keeps the product
        // within an int: 10000 percent gives 24000.
        if (height > 0 && height != SingleLinePercent) {
            spacing.line = int(std::lround(std::min(height, 10000.0) * SingleLine / SingleLinePercent));
            spacing.lineMultiple = true;
        }
        break;
    case QTextBlockFormat::FixedHeight:
        // The minus sign marks an exact height, so 300 twips come back as -300.
        if (height > 0)
            spacing.line = -twipsOf(height);
        break;
    case QTextBlockFormat::MinimumHeight:
        if (height > 0)
            spacing.line = twipsOf(height);
        break;
    default:
        break;
    }
    return spacing;
}

QByteArray spacingWords(const ParagraphSpacing& spacing, int explicitWords)
{
    QByteArray words;
    if (spacing.beforeAuto)
        words.append("\\sbauto1");
    // A zero is written only when its flag asks for it, as where a style states another value that
    // \sb0 has to override.
    if (spacing.before > 0 || (explicitWords & SpaceBeforeWord))
        words.append("\\sb" + QByteArray::number(spacing.before));
    if (spacing.afterAuto)
        words.append("\\saauto1");
    if (spacing.after > 0 || (explicitWords & SpaceAfterWord))
        words.append("\\sa" + QByteArray::number(spacing.after));
    if (spacing.line != 0 || (explicitWords & LineSpacingWord)) {
        words.append("\\sl" + QByteArray::number(spacing.line));
        // Stated either way, so that an \slmult1 in force from before cannot turn twips into a
        // multiple.
        words.append(spacing.lineMultiple ? "\\slmult1" : "\\slmult0");
    }
    return words;
}

} // namespace platform::rtf::detail
