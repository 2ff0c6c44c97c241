#pragma once

#include "platform/table/latinweights.h"
#include "platform/table/packedrows.h"

#include <QLocale>
#include <QString>

#include <vector>

namespace platform::table {

// How a column's cells are ordered: by a locale's collation of the texts they show. A Null cell
// collates as the empty text and a whole number as its digits; textOf gives the text of any other
// value that is no text (a real number, a date), as the owner of the table shows it.
class CollationOrder
{
public:
    using TextOf = QString (*)(const Value& value);

    CollationOrder(const QLocale& locale, TextOf textOf);

    const QLocale& locale() const { return m_locale; }
    const LatinWeights& weights() const { return m_weights; }
    QString textOf(const Value& value) const { return m_textOf(value); }

private:
    QLocale m_locale;
    LatinWeights m_weights;
    TextOf m_textOf;
};

// The place of each stored row's cell in an order (PackedRows numbers its stored rows apart from the
// order they are shown in). Rows whose texts collate equal share a rank, and ranks are dense from 0.
struct Ranks
{
    std::vector<int> ofRow;
    int count = 0;
};

// Ranked once per distinct value (tables repeat their towns, provinces and names a lot), or row by
// row for a long column of texts that hardly repeat (descriptions, file numbers), where gathering
// the distinct values would cost more than it saves: a column whose texts are all of the usual
// characters (numbers and dates always are) by their letters' weights, any other by collation keys
// written back to back in one buffer and compared as bytes. A cell past the rows' is one rank.
Ranks collationRanks(const PackedRows& rows, int cell, const CollationOrder& order);

} // namespace platform::table
