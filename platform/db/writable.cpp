/*
 * Proves that a database can be written by trying it: the file is opened for reading and writing,
 * then a probe file is made in its folder and removed. Test faults come first, so a simulated
 * read-only disk fails before the real one is touched.
 */
#include "platform/db/writable.h"

#include "platform/core/error.h"
#include "platform/db/faultsinforce.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform::db {

namespace {

Error writeError(const QString& path, int systemError)
{
    return Error(errors::forSystemError(systemError, errors::DatabaseReadOnly),
                 QStringLiteral("No se puede escribir en '%1': %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(systemError))));
}

} // namespace

void requireWritable(const QString& databaseFile)
{
    if (detail::faultsInForce().disk == DiskFault::ReadOnly)
        throw writeError(databaseFile, EROFS);
    if (detail::faultsInForce().disk == DiskFault::FolderReadOnly)
        throw writeError(QFileInfo(databaseFile).absolutePath(), EROFS);
    // Without O_CREAT a missing database is an error here and is not created.
    const int file = ::open(QFile::encodeName(databaseFile).constData(), O_RDWR | O_CLOEXEC);
    if (file < 0)
        throw writeError(databaseFile, errno);
    ::close(file);
    // A file of a name no one else uses, created and removed again, as the journal will be.
    const QString folder = QFileInfo(databaseFile).absolutePath();
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".Planora-escritura-XXXXXX")));
    // mkstemp replaces the X characters inside probe, so the unlink below gets the real name.
    const int created = ::mkstemp(probe.data());
    if (created < 0)
        throw writeError(folder, errno);
    ::close(created);
    ::unlink(probe.constData());
}

} // namespace platform::db
