#pragma once

#include <QByteArrayView>

#include <array>
#include <optional>
#include <vector>

class QLocale;

namespace platform::table {

// A collator's order for texts made only of the characters Western European text mostly uses
// (printable ASCII and the Latin-1 letters and signs), told without making a collation key per
// text. Each of those characters is taken to collate as one letter (or sign) of its own carrying at
// most one accent, as they do for Spanish and its neighbours, so two such texts compare as the
// collator compares them: first by their letters without case or accent, left to right, a text that
// ends first before the longer, then, when all letters match, by the first accent that differs. The
// weights of the letters and accents are read from a collator of the locale once; a locale that
// expands one of these characters into two letters (German's phone-book order) is not for these
// weights.
class LatinWeights
{
public:
    explicit LatinWeights(const QLocale& locale);

    // The weight of each letter of the UTF-8 text, one byte each (never 0), written from into,
    // which has room for as many bytes as the text; the number of letters, or -1 when the text has
    // a character whose weights are not here.
    qsizetype writeLetters(QByteArrayView utf8, unsigned char* into) const;
    // For two texts the weights know whose letters weigh the same: below zero when a comes first by
    // its accents, zero when they collate equal, above zero otherwise.
    int compareAccents(QByteArrayView a, QByteArrayView b) const;

private:
    // By Latin-1 character: the weight of its letter (0: not known) and of its accent (0: none).
    std::array<unsigned char, 256> m_letter {};
    std::array<unsigned char, 256> m_accent {};
};

// Dense ranks (from 0) of distinct UTF-8 texts in the weights' order, and their number in count;
// nullopt when some text has a character the weights do not know (its order is then a collator's
// to tell).
std::optional<std::vector<int>> simpleRanks(const LatinWeights& weights, const std::vector<QByteArrayView>& texts,
                                            int& count);

} // namespace platform::table
