#pragma once

#include "platform/core/error.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/types.h>

// The file work a replacement and its recovery are made of: each step on disk before it returns, a
// link never followed where it should not be, a failure thrown as platform::Error in the system's
// words. Inside platform/files only.
namespace platform::files::detail {

Error fileError(const QString& path, int number);
// The path as the system's bytes (fileNameToBytes).
QByteArray bytes(const QString& path);

// True when something (a file, a folder, a link) is at path.
bool present(const QString& path);
// A regular file at path itself: a link is none, whatever it names.
bool isRegularFile(const QString& path);
bool isLink(const QString& path);
// A folder at path itself, not a link to one.
bool isRealFolder(const QString& path);
// The folder as the system resolves it (links and "..", followed once, here); empty when it is none.
QString canonicalFolder(const QString& folder);
QString parentOf(const QString& path);

// True when path lies inside folder (or is an empty optional name).
bool inside(const QString& path, const QString& folder, bool mayBeEmpty = false);
// Inside folder, and no part of path between folder and its last name is a link: nothing in the
// folder is reached through one.
bool reachable(const QString& path, const QString& folder, bool mayBeEmpty = false);

// Puts a folder's entries (a rename, a new or removed name) on disk.
void syncFolder(const QString& folder);
void renameFile(const QString& from, const QString& to);
void removeFile(const QString& path);
void writeAll(int descriptor, const char* data, qint64 size, const QString& path);
// A new file in folder named prefix + six random characters, written by write, on disk and
// renamed to target; nothing of it is left when any of it fails.
void writeThroughTemporary(const QString& folder, const QString& prefix, const QString& target, mode_t mode,
                           const std::function<void(int descriptor, const QString& path)>& write);
// Copies source to target through a temporary file in folder (on target's file system).
void copyFile(const QString& source, const QString& target, const QString& folder, const QString& prefix);
// A second name for source at target, or a copy where the file system has no second names.
void linkOrCopy(const QString& source, const QString& target, const QString& workFolder, const QString& prefix);

// True when both files hold the same bytes (or are one file).
bool sameContent(const QString& first, const QString& second);
// The SHA-256 of a regular file (a link is not read), in hexadecimal; empty when it cannot be read.
QByteArray digestOf(const QString& path);

// An exclusive lock on the folder itself, which the system releases however the holder ends.
class FolderLock
{
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when someone else holds the lock: this object then holds nothing.
    bool heldElsewhere() const { return m_held; }

private:
    int m_descriptor;
    bool m_held = false;
};

} // namespace platform::files::detail
