#include "presence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::db {

namespace {

const QString markEnd = QStringLiteral(".abierto");

QString markStart(const QString& databaseFile)
{
    return u'.' + QFileInfo(databaseFile).fileName() + u'.';
}

// A workstation's name as part of a file name.
QString hostForName(const QString& host)
{
    QString name = host;
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    }
    return name.isEmpty() ? QStringLiteral("equipo") : name;
}

// A write lock on the whole file, taken at once or not at all: 0, or the errno of the refusal. Locks
// of the open file (OFD) belong to the descriptor, so two descriptors of one process exclude each
// other too; a system without them gets the process's own.
int tryLockWhole(int descriptor)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_SETLK, &lock) == 0 ? 0 : errno;
}

bool sameFile(int descriptor, const QByteArray& path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(descriptor, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

QByteArray contentOf(int descriptor)
{
    QByteArray content(256, '\0');
    const ssize_t read = ::pread(descriptor, content.data(), size_t(content.size()), 0);
    content.resize(read > 0 ? qsizetype(read) : 0);
    return content;
}

} // namespace

Presence::Presence(const QString& databaseFile)
{
    const QString host = QSysInfo::machineHostName();
    const qint64 pid = ::getpid();
    const QString name = markStart(databaseFile) + hostForName(host) + u'.' + QString::number(pid);
    const QDir folder = QFileInfo(databaseFile).absoluteDir();
    // Made and locked under a name of its own, then given the mark's name: a mark is never seen
    // unlocked while its program runs.
    const QByteArray draft = QFile::encodeName(folder.filePath(name + QStringLiteral(".nuevo")));
    const QString mark = folder.filePath(name + markEnd);
    const int descriptor = ::open(draft.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return;
    const QByteArray content = host.toUtf8() + '\n' + QByteArray::number(pid) + '\n';
    const bool made = tryLockWhole(descriptor) == 0
        && ::write(descriptor, content.constData(), size_t(content.size())) == ssize_t(content.size())
        && ::rename(draft.constData(), QFile::encodeName(mark).constData()) == 0;
    if (!made) {
        ::unlink(draft.constData());
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_markFile = mark;
}

Presence::~Presence()
{
    if (m_descriptor < 0)
        return;
    // Removed while still locked, so no one takes it for stale in between.
    ::unlink(QFile::encodeName(m_markFile).constData());
    ::close(m_descriptor);
}

QList<PresentProgram> programsPresent(const QString& databaseFile)
{
    QList<PresentProgram> present;
    const QDir folder = QFileInfo(databaseFile).absoluteDir();
    const QStringList marks = folder.entryList({markStart(databaseFile) + u'*' + markEnd},
                                               QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : marks) {
        const QString mark = folder.filePath(name);
        const QByteArray path = QFile::encodeName(mark);
        const int descriptor = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (descriptor < 0) {
            // Gone meanwhile: its program has ended. One that may not be opened says nothing of its lock.
            if (errno != ENOENT)
                present.append({{}, 0, mark});
            continue;
        }
        if (tryLockWhole(descriptor) == 0) {
            // Nobody holds it: its program ended without removing it.
            if (sameFile(descriptor, path))
                ::unlink(path.constData());
            ::close(descriptor);
            continue;
        }
        const QList<QByteArray> lines = contentOf(descriptor).split('\n');
        ::close(descriptor);
        PresentProgram program;
        program.host = lines.isEmpty() ? QString() : QString::fromUtf8(lines.first());
        program.pid = lines.size() > 1 ? lines.at(1).toLongLong() : 0;
        program.markFile = mark;
        present.append(program);
    }
    return present;
}

} // namespace platform::db
