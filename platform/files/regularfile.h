#pragma once

#include <QByteArray>
#include <QString>

namespace platform::files {

// Why a file could not be read whole.
enum class ReadProblem {
    None,
    // Nothing of that name.
    NotFound,
    // A folder.
    Directory,
    // A device, a named pipe or a socket: reading one may never end or never start.
    NotRegularFile,
    // Larger than the caller's limit.
    TooLarge,
    // Any other failure of the system (the path crosses something that is not a folder, no
    // permission, an input/output error).
    Unreadable,
};

struct ReadResult
{
    ReadProblem problem = ReadProblem::None;
    // The whole content when problem is None.
    QByteArray contents;
    // The file's size where it is known (TooLarge among others).
    qint64 size = -1;
    // The system's own words for an Unreadable file.
    QString systemError;
};

// Reads a regular file whole, of at most maxBytes; the path's bytes are those of fileNameToBytes.
// A symbolic link is followed and judged by what it names. What the path names is checked before
// the file is opened, and the open itself never waits (a named pipe that nobody writes, say):
// anything but a regular file is refused without being read, and a file that grows past maxBytes
// while it is read is refused too.
ReadResult readRegularFile(const QString& path, qint64 maxBytes);

} // namespace platform::files
