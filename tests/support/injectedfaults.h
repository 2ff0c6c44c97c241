#pragma once

#include "platform/db/faultsinforce.h"

namespace testsupport {

// Faults a test makes the disk and the other workstations cause, in force while the object lives
// (see platform/db/faultsinforce.h): every connection opened meanwhile, and the check of
// requireWritable, meet them. What was in force before comes back with its end.
class InjectedFaults
{
public:
    using Disk = platform::db::DiskFault;

    // busyTimeoutMs replaces the wait for a lock held by another connection; negative keeps it.
    explicit InjectedFaults(Disk disk, int busyTimeoutMs = -1);
    ~InjectedFaults();
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;

private:
    platform::db::detail::FaultsInForce m_saved;
};

// Other programs' marks beside the database (platform/db/presence.h) seen, while the object lives, as
// another account's: only readable, or not at all.
class InjectedMarkAccess
{
public:
    using Access = platform::db::MarkAccess;

    explicit InjectedMarkAccess(Access access);
    ~InjectedMarkAccess();
    InjectedMarkAccess(const InjectedMarkAccess&) = delete;
    InjectedMarkAccess& operator=(const InjectedMarkAccess&) = delete;

private:
    platform::db::detail::FaultsInForce m_saved;
};

} // namespace testsupport
