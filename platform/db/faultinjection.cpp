/*
 * Keeps the injected faults in variables shared by the whole program: each guard saves the value
 * it replaces and puts it back when destroyed, so nested guards must end in reverse order.
 */
#include "faultinjection.h"

namespace platform::db {

namespace {

constexpr int normalBusyTimeoutMs = 5000;

InjectedFaults::Disk diskFault = InjectedFaults::Disk::Sound;
int busyTimeout = normalBusyTimeoutMs;
InjectedMarkAccess::Access markAccess = InjectedMarkAccess::Access::Normal;

} // namespace

// A negative wait keeps the one in force, not the normal one: -1 inside a guard that set 0 stays
// 0.
InjectedFaults::InjectedFaults(Disk disk, int busyTimeoutMs)
    : m_savedDisk(diskFault)
    , m_savedBusyTimeoutMs(busyTimeout)
{
    diskFault = disk;
    if (busyTimeoutMs >= 0)
        busyTimeout = busyTimeoutMs;
}

InjectedFaults::~InjectedFaults()
{
    diskFault = m_savedDisk;
    busyTimeout = m_savedBusyTimeoutMs;
}

InjectedMarkAccess::InjectedMarkAccess(Access access)
    : m_saved(markAccess)
{
    markAccess = access;
}

InjectedMarkAccess::~InjectedMarkAccess()
{
    markAccess = m_saved;
}

namespace detail {

InjectedFaults::Disk injectedDiskFault()
{
    return diskFault;
}

int busyTimeoutMs()
{
    return busyTimeout;
}

InjectedMarkAccess::Access injectedMarkAccess()
{
    return markAccess;
}

} // namespace detail

} // namespace platform::db
