#pragma once

// Faults a test makes the disk and the other workstations cause, so that the program's handling of
// them can be driven without a full disk, file permissions (which do not stop the superuser) or the
// several seconds a real wait would take. While an InjectedFaults lives, every connection opened
// here (Connection and the connections of ExclusiveAccess) and the check of requireWritable meet
// them; errors come through the same path, with the same result codes and texts, as SQLite's own.
namespace platform::db {

class InjectedFaults
{
public:
    enum class Disk {
        Sound,
        // Every write of a page fails as on a disk with no room left ("database or disk is full").
        Full,
        // The file or its folder refuses writes ("attempt to write a readonly database").
        ReadOnly,
        // The database's folder takes no new file, as on a read-only mount or a share that refuses
        // them: a write cannot make its journal, which SQLite reports as a file it could not open
        // ("unable to open database file", the system's error "no such file").
        FolderReadOnly,
    };

    // busyTimeoutMs replaces the wait for a lock held by another connection; negative keeps it.
    explicit InjectedFaults(Disk disk, int busyTimeoutMs = -1);
    ~InjectedFaults();
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;

private:
    Disk m_savedDisk;
    int m_savedBusyTimeoutMs;
};

// How a test makes the looks at other programs' marks (platform/db/presence.h) open them while it
// lives: as marks another account left, which may only be read or not opened at all, whatever the
// superuser the tests run as may do. The program's own mark is made as always.
class InjectedMarkAccess
{
public:
    enum class Access {
        Normal,
        // Opening for writing is refused ("permission denied"); reading is allowed.
        ReadOnly,
        // Every open is refused ("permission denied").
        None,
    };

    explicit InjectedMarkAccess(Access access);
    ~InjectedMarkAccess();
    InjectedMarkAccess(const InjectedMarkAccess&) = delete;
    InjectedMarkAccess& operator=(const InjectedMarkAccess&) = delete;

private:
    Access m_saved;
};

namespace detail {
// The faults in force (Sound and the normal wait when no test injected any).
InjectedFaults::Disk injectedDiskFault();
int busyTimeoutMs();
InjectedMarkAccess::Access injectedMarkAccess();
} // namespace detail

} // namespace platform::db
