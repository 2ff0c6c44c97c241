/*
 * Looks up the enclosing group and queues kept ones for the text.
 */
#include "platform/rtf/readerstate.h"

#include <utility>

namespace platform::rtf::detail {

const Group* ReaderState::parentGroup() const
{
    // Null with fewer than two groups open.
    return groups.size() >= 2 ? &groups[groups.size() - 2] : nullptr;
}

void ReaderState::keepBeforeText(KeptGroup kept)
{
    pendingGroups.append(std::move(kept));
    // Stays set when a picture's run empties the pending list.
    groupsKeptInText = true;
}

} // namespace platform::rtf::detail
