#pragma once

// The faults of the disk and of the other workstations that every connection opened here
// (Connection and the connections of ExclusiveAccess) and the check of requireWritable meet. In the
// program they are always the sound disk and the normal wait for a lock; tests put others in force
// through the test-only InjectedFaults (tests/support/injectedfaults.h), so that the program's
// handling of them can be driven without a full disk, file permissions (which do not stop the
// superuser) or the several seconds a real wait would take. Errors come through the same path, with
// the same result codes and texts, as SQLite's own.
namespace platform::db {

enum class DiskFault {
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

// How the looks at other programs' marks (platform/db/presence.h) may open them: as marks another
// account left, which may only be read or not opened at all, whatever the superuser may do. The
// program's own mark is made as always.
enum class MarkAccess {
    Normal,
    // Opening for writing is refused ("permission denied"); reading is allowed.
    ReadOnly,
    // Every open is refused ("permission denied").
    None,
};

namespace detail {

struct FaultsInForce
{
    DiskFault disk = DiskFault::Sound;
    // The wait for a lock held by another connection.
    int busyTimeoutMs = 5000;
    MarkAccess markAccess = MarkAccess::Normal;
};

// The faults in force now.
const FaultsInForce& faultsInForce();
// Puts faults in force and hands back those it replaced: only the test-only InjectedFaults calls it.
FaultsInForce putInForce(const FaultsInForce& faults);

} // namespace detail

} // namespace platform::db
