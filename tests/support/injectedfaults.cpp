/*
 * Changes the database faults in force for as long as an object lives and puts the saved ones back
 * at its end. Each object starts from what is in force and alters only its own fields, so nested
 * ones add up and must end in reverse order.
 */
#include "tests/support/injectedfaults.h"

namespace testsupport {

namespace {

platform::db::detail::FaultsInForce with(platform::db::DiskFault disk, int busyTimeoutMs)
{
    platform::db::detail::FaultsInForce faults = platform::db::detail::faultsInForce();
    faults.disk = disk;
    // Zero replaces the wait too; only a negative value keeps it.
    if (busyTimeoutMs >= 0)
        faults.busyTimeoutMs = busyTimeoutMs;
    return faults;
}

platform::db::detail::FaultsInForce withMarks(platform::db::MarkAccess access)
{
    platform::db::detail::FaultsInForce faults = platform::db::detail::faultsInForce();
    faults.markAccess = access;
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

InjectedMarkAccess::InjectedMarkAccess(Access access)
    : m_saved(platform::db::detail::putInForce(withMarks(access)))
{ }

InjectedMarkAccess::~InjectedMarkAccess()
{
    platform::db::detail::putInForce(m_saved);
}

} // namespace testsupport
