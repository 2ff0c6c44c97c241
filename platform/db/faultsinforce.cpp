/*
 * Keeps one record of faults, swapped whole; a reference got from faultsInForce shows later swaps
 * too.
 */
#include "platform/db/faultsinforce.h"

#include <utility>

namespace platform::db::detail {

namespace {

FaultsInForce inForce;

} // namespace

const FaultsInForce& faultsInForce()
{
    return inForce;
}

FaultsInForce putInForce(const FaultsInForce& faults)
{
    return std::exchange(inForce, faults);
}

} // namespace platform::db::detail
