/*
 * Labels a note's mark: lower-case roman numerals for endnotes 1 to 3999, decimal digits for any
 * other number.
 */
#include "platform/rtf/notes.h"

#include <iterator>
#include <utility>

namespace platform::rtf::detail {

namespace {

QString lowerRoman(int number)
{
    // Must stay in descending order, since the loop takes the largest value first: 1994 gives m,
    // cm, xc, iv.
    static constexpr std::pair<int, const char*> Numerals[]
        = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
           {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto& [value, numeral] : Numerals) {
        for (; number >= value; number -= value)
            text += QLatin1String(numeral);
    }
    return text;
}

} // namespace

QString noteLabel(int number, bool endnote)
{
    // Below 1, lowerRoman would return an empty text.
    return endnote && number > 0 && number < 4000 ? lowerRoman(number) : QString::number(number);
}

} // namespace platform::rtf::detail
