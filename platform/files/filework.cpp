/*
 * Wraps system calls on files so that a rename, a removal or a new file is synced before the step
 * returns, and a failure is thrown with the system's text. New content passes through
 * writeThroughTemporary, which fills a temporary file, syncs it and renames it over the target;
 * copyFile builds on that, and linkOrCopy falls back to copyFile. The questions about paths and
 * contents answer false or empty instead of throwing.
 */
#include "platform/files/filework.h"

#include "platform/core/error.h"
#include "platform/files/names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files::detail {

namespace {

constexpr qint64 chunk = 1 << 20;

QString systemText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// An open descriptor closed with the object.
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    { }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_descriptor; }
    int release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor;
};

// Reads descriptor to its end, handing each chunk to take; 0, or the system's error number.
template<typename Take> int readToEnd(int descriptor, Take&& take)
{
    QByteArray buffer(chunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(descriptor, buffer.data(), size_t(buffer.size()));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return errno;
        if (read == 0)
            return 0;
        take(buffer.constData(), qint64(read));
    }
}

// Walks down from folder one name at a time and stops at the first link. The path must have passed
// inside first, because the folder's length is cut off unchecked. For folder /a and path /a/b/c/d,
// /a/b and /a/b/c are tested; d, the last name, is not.
bool throughRealFolders(const QString& path, const QString& folder)
{
    const QString base = QDir::cleanPath(folder);
    const QStringList parts = path.mid(base.size() + 1).split(u'/');
    QString at = base;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        at += u'/' + parts.at(i);
        if (isLink(at))
            return false;
        // Nothing below a missing part or a file exists to be reached.
        if (!isRealFolder(at))
            return true;
    }
    return true;
}

} // namespace

Error fileError(const QString& path, int number)
{
    return Error(errors::forSystemError(number, errors::PathFileAccess),
                 QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2").arg(path, systemText(number)));
}

QByteArray bytes(const QString& path)
{
    return fileNameToBytes(path);
}

bool present(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(bytes(path).constData(), &info) == 0;
}

bool isRegularFile(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(bytes(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isLink(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(bytes(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool isRealFolder(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(bytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString canonicalFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

QString parentOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

void syncFolder(const QString& folder)
{
    const int descriptor = ::open(bytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw fileError(folder, errno);
    const int result = ::fsync(descriptor);
    // close may change errno, so the value left by fsync is saved first.
    const int number = errno;
    ::close(descriptor);
    // A file system that cannot sync a folder (EINVAL) keeps its entries as it can.
    if (result != 0 && number != EINVAL)
        throw fileError(folder, number);
}

void renameFile(const QString& from, const QString& to)
{
    if (::rename(bytes(from).constData(), bytes(to).constData()) != 0)
        throw fileError(to, errno);
    syncFolder(parentOf(to));
    if (parentOf(to) != parentOf(from))
        syncFolder(parentOf(from));
}

void removeFile(const QString& path)
{
    if (::unlink(bytes(path).constData()) != 0) {
        // A file already gone counts as removed, so a removal can be repeated.
        if (errno == ENOENT)
            return;
        throw fileError(path, errno);
    }
    syncFolder(parentOf(path));
}

void writeAll(int descriptor, const char* data, qint64 size, const QString& path)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw fileError(path, errno);
        }
        data += written;
        size -= written;
    }
}

void writeThroughTemporary(const QString& folder, const QString& prefix, const QString& target, mode_t mode,
                           const std::function<void(int descriptor, const QString& path)>& write)
{
    QByteArray name = bytes(folder + u'/' + prefix + QStringLiteral("XXXXXX"));
    Descriptor temporary(::mkstemp(name.data()));
    if (temporary.get() < 0)
        throw fileError(folder, errno);
    const QString temporaryPath = fileNameFromBytes(name);
    try {
        write(temporary.get(), temporaryPath);
        // mkstemp makes the file with mode 0600, so the wanted mode is set here, before the sync
        // that covers both content and mode.
        if (::fchmod(temporary.get(), mode) != 0 || ::fsync(temporary.get()) != 0)
            throw fileError(temporaryPath, errno);
        // release comes first so that the destructor cannot close the same number again, even when
        // this close fails.
        if (::close(temporary.release()) != 0)
            throw fileError(temporaryPath, errno);
        // The target changes only here, in one step. A rename cannot cross file systems, so folder
        // must share the target's.
        renameFile(temporaryPath, target);
    } catch (...) {
        ::unlink(name.constData());
        throw;
    }
}

void copyFile(const QString& source, const QString& target, const QString& folder, const QString& prefix)
{
    Descriptor input(::open(bytes(source).constData(), O_RDONLY | O_CLOEXEC));
    struct stat info
    {
    };
    if (input.get() < 0 || ::fstat(input.get(), &info) != 0)
        throw fileError(source, errno);
    // The mask 07777 keeps the permission bits and drops the file type. A failed read throws
    // inside the callback, so the temporary file is removed and the target is left alone.
    writeThroughTemporary(folder, prefix, target, info.st_mode & 07777, [&](int output, const QString& path) {
        const int number
            = readToEnd(input.get(), [&](const char* data, qint64 size) { writeAll(output, data, size, path); });
        if (number != 0)
            throw fileError(source, number);
    });
}

void linkOrCopy(const QString& source, const QString& target, const QString& workFolder, const QString& prefix)
{
    // Any failure of link leads to the copy, even an existing target, which link refuses and the
    // copy's rename replaces. Linked names share one inode: a later rename over source leaves the
    // old content at target, but writing into either in place changes both.
    if (::link(bytes(source).constData(), bytes(target).constData()) == 0) {
        syncFolder(parentOf(target));
        return;
    }
    copyFile(source, target, workFolder, prefix);
}

bool sameContent(const QString& first, const QString& second)
{
    if (!isRegularFile(first) || !isRegularFile(second))
        return false;
    if (sameFile(first, second))
        return true;
    QFile a(first);
    QFile b(second);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    while (!a.atEnd()) {
        if (a.read(chunk) != b.read(chunk))
            return false;
    }
    // A failed read can give equal short pieces, so the files count as equal only if neither
    // reported an error.
    return a.error() == QFileDevice::NoError && b.error() == QFileDevice::NoError;
}

QByteArray digestOf(const QString& path)
{
    // O_NOFOLLOW makes the open fail when the last name is a link, and O_NONBLOCK keeps it from
    // waiting on a named pipe; fstat then refuses what is not a regular file. An empty file still
    // has a digest of 64 digits, so it differs from a failure.
    Descriptor input(::open(bytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info
    {
    };
    if (input.get() < 0 || ::fstat(input.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (readToEnd(input.get(), [&](const char* data, qint64 size) { hash.addData(QByteArrayView(data, size)); }) != 0)
        return {};
    return hash.result().toHex();
}

bool inside(const QString& path, const QString& folder, bool mayBeEmpty)
{
    if (path.isEmpty())
        return mayBeEmpty;
    const QString clean = QDir::cleanPath(path);
    // A path that cleanPath would change is refused, so /a/../b does not pass as inside /a. The
    // added slash keeps /ab/f out of /a, and the folder itself is not inside either.
    return clean == path && clean.startsWith(QDir::cleanPath(folder) + u'/');
}

bool reachable(const QString& path, const QString& folder, bool mayBeEmpty)
{
    if (path.isEmpty())
        return mayBeEmpty;
    return inside(path, folder) && throughRealFolders(path, folder);
}

FolderLock::FolderLock(const QString& folder)
    : m_descriptor(::open(bytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_descriptor < 0)
        throw fileError(folder, errno);
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int number = errno;
        // A lock held by someone else is no exception: the object is built and heldElsewhere tells
        // the caller. Any other error throws from the constructor, after which the destructor does
        // not run, so the descriptor is closed by hand.
        if (number != EWOULDBLOCK) {
            ::close(m_descriptor);
            throw fileError(folder, number);
        }
        m_held = true;
    }
}

FolderLock::~FolderLock()
{
    ::close(m_descriptor);
}

} // namespace platform::files::detail
