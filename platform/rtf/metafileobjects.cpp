/*
 * Keeps a bounded table of drawing objects, ordered by number.
 */
#include "platform/rtf/metafileobjects.h"

#include <utility>

namespace platform::rtf::detail {

namespace {

constexpr int MaxObjects = 65536;

} // namespace

int MetafileObjects::firstFree() const
{
    int index = 0;
    // The map is sorted, so numbers 0, 1 and 3 stop the count at 2.
    for (const auto& [number, object] : m_objects) {
        if (number != index)
            break;
        ++index;
    }
    return index;
}

void MetafileObjects::create(int index, MetafileObject object)
{
    if (index >= 0 && index < MaxObjects)
        m_objects[index] = std::move(object);
}

} // namespace platform::rtf::detail
