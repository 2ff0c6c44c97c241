#include "platform/table/sortkeys.h"

namespace platform::table {

void appendSortKey(const Collator& collator, QStringView text, MappedArray<char>& keys)
{
    const qsizetype before = keys.size();
    const qsizetype length = collator.writeSortKey(text, [&](qsizetype room) {
        keys.resize(before);
        return keys.appendUninitialized(room);
    });
    // The key with the zero that ends it, without the room left over.
    keys.resize(before + length);
}

} // namespace platform::table
