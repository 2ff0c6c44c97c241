#pragma once

#include "platform/core/collator.h"
#include "platform/table/mappedarray.h"

#include <QStringView>

namespace platform::table {

// Appends the sort key of text, the zero that ends it included, to keys; keys compare as bytes, a
// shorter key first. Without a collator nothing is appended.
void appendSortKey(const Collator& collator, QStringView text, MappedArray<char>& keys);

} // namespace platform::table
