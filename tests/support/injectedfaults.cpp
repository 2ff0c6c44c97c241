#include "tests/support/injectedfaults.h"

namespace testsupport {

namespace {

platform::db::detail::FaultsInForce with(platform::db::DiskFault disk, int busyTimeoutMs)
{
    platform::db::detail::FaultsInForce faults = platform::db::detail::faultsInForce();
    faults.disk = disk;
    if (busyTimeoutMs >= 0)
        faults.busyTimeoutMs = busyTimeoutMs;
    return faults;
}

} // namespace

InjectedFaults::InjectedFaults(Disk disk, int busyTimeoutMs)
    : m_saved(platform::db::detail::putInForce(with(disk, busyTimeoutMs)))
{ }

InjectedFaults::~InjectedFaults()
{
    platform::db::detail::putInForce(m_saved);
}

} // namespace testsupport
