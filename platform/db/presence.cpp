#include "presence.h"

#include "faultsinforce.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::db {

namespace {

const QString markEnd = QStringLiteral(".abierto");
const QString draftEnd = QStringLiteral(".nuevo");

// The names a start tries for its mark before it works on without one: a name is taken only by a
// draft that a sweep removed under the start, or by a collision of the random part.
constexpr int markAttempts = 3;
// The most of a mark that is read: a workstation's name and a process number fit in far less.
constexpr qsizetype markReadBytes = 512;
// The longest workstation name a mark may give (the longest host name a system keeps is 255 bytes).
constexpr qsizetype hostBytes = 255;
// The most digits of a process number a mark may give: any number of them fits a qint64.
constexpr qsizetype pidDigits = 18;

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

QString systemText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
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

enum class LockState { Free, Held, Unknown };

struct LockTest
{
    LockState state = LockState::Unknown;
    int error = 0;
};

// Whether anyone holds a lock on the whole file open at descriptor, asked without taking one: a
// descriptor open only for reading tells a write lock as well. Locks of the open file (OFD) are
// seen whichever process holds them, this one included.
LockTest testLock(int descriptor)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_GETLK, &lock) != 0) {
        if (errno != EINVAL)
            return {LockState::Unknown, errno};
        lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(descriptor, F_GETLK, &lock) != 0)
            return {LockState::Unknown, errno};
    }
    return {lock.l_type == F_UNLCK ? LockState::Free : LockState::Held, 0};
}

bool sameFile(int descriptor, const QByteArray& path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(descriptor, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

// Removes path when it still names the file open at descriptor.
void removeIfSame(int descriptor, const QByteArray& path)
{
    if (sameFile(descriptor, path))
        ::unlink(path.constData());
}

// Gives the draft its mark's name, never over a file of that name: 0, or the errno of the refusal.
int publish(const QByteArray& draft, const QByteArray& mark)
{
    if (::renameat2(AT_FDCWD, draft.constData(), AT_FDCWD, mark.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    // A file system that cannot rename without replacing: a second name, then the draft's removed.
    if (::link(draft.constData(), mark.constData()) == 0) {
        ::unlink(draft.constData());
        return 0;
    }
    if (errno != EPERM && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    // Nor a second name (a share of that kind): the random part keeps the name the program's own.
    struct stat existing = {};
    if (::lstat(mark.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(draft.constData(), mark.constData()) == 0 ? 0 : errno;
}

// A file under a mark's name opened to judge it: read-write where this account may, only for
// reading where not (another account's mark), which tests its lock just as well.
struct Opened
{
    int descriptor = -1;
    int error = 0;
};

Opened openToJudge(const QByteArray& path)
{
    // Never through a link, never waiting on a pipe, never as a terminal.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    const auto access = detail::faultsInForce().markAccess;
    if (access == MarkAccess::None)
        return {-1, EACCES};
    if (access == MarkAccess::Normal) {
        const int descriptor = ::open(path.constData(), O_RDWR | flags);
        if (descriptor >= 0)
            return {descriptor, 0};
        if (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY)
            return {-1, errno};
    }
    const int descriptor = ::open(path.constData(), O_RDONLY | flags);
    return {descriptor, descriptor >= 0 ? 0 : errno};
}

// The workstation and process a held mark names, when its content is a mark's: the workstation's
// name (printable UTF-8) and the process number, one line each. Anything else (a file linked to
// another, a damaged mark) names nobody.
std::optional<PresentProgram> identityOf(int descriptor)
{
    QByteArray content(markReadBytes + 1, '\0');
    const ssize_t read = ::pread(descriptor, content.data(), size_t(content.size()), 0);
    if (read <= 0 || read > markReadBytes)
        return std::nullopt;
    content.resize(qsizetype(read));
    const QList<QByteArray> lines = content.split('\n');
    if (lines.size() != 3 || !lines.at(2).isEmpty() || lines.at(0).isEmpty() || lines.at(0).size() > hostBytes
        || lines.at(1).isEmpty() || lines.at(1).size() > pidDigits)
        return std::nullopt;
    for (const char digit : lines.at(1)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    PresentProgram program;
    program.host = decoder(lines.at(0));
    if (decoder.hasError())
        return std::nullopt;
    const QList<uint> codePoints = program.host.toUcs4();
    for (const uint codePoint : codePoints) {
        if (!QChar::isPrint(char32_t(codePoint)))
            return std::nullopt;
    }
    program.pid = lines.at(1).toLongLong();
    return program;
}

// What a file under a mark's (or a draft's) name is found to be.
enum class Found {
    // Gone meanwhile: its program has ended.
    Gone,
    // A link, or no regular file, or the database itself under another name: never a mark.
    NotAMark,
    // Nobody holds it: its program ended without removing it. Removed when the folder lets it.
    Stale,
    Held,
    // Its lock cannot be tested (PresentProgram::notJudgedBecause).
    NotJudged,
};

struct Judgement
{
    Found found = Found::Gone;
    PresentProgram program;
};

Judgement judge(const QString& file, const std::optional<struct stat>& database)
{
    const QByteArray path = QFile::encodeName(file);
    const Opened opened = openToJudge(path);
    if (opened.descriptor < 0) {
        if (opened.error == ENOENT)
            return {Found::Gone, {}};
        // A link (never followed), a folder, a socket.
        if (opened.error == ELOOP || opened.error == EISDIR || opened.error == ENXIO)
            return {Found::NotAMark, {}};
        return {Found::NotJudged, {{}, 0, file, systemText(opened.error)}};
    }
    const int descriptor = opened.descriptor;
    const auto closing = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat info = {};
    if (::fstat(descriptor, &info) != 0)
        return {Found::NotJudged, {{}, 0, file, systemText(errno)}};
    // A second name of the database would show the database's own locks as a program's.
    if (!S_ISREG(info.st_mode) || (database && info.st_dev == database->st_dev && info.st_ino == database->st_ino))
        return {Found::NotAMark, {}};
    const LockTest test = testLock(descriptor);
    if (test.state == LockState::Unknown)
        return {Found::NotJudged, {{}, 0, file, systemText(test.error)}};
    if (test.state == LockState::Free) {
        removeIfSame(descriptor, path);
        return {Found::Stale, {}};
    }
    PresentProgram program = identityOf(descriptor).value_or(PresentProgram {});
    program.markFile = file;
    return {Found::Held, program};
}

// Every file beside databaseFile under the name of one of its marks (end markEnd) or drafts
// (draftEnd), judged; stale ones removed on the way.
QList<Judgement> judgeAll(const QString& databaseFile, const QString& end)
{
    const QDir folder = QFileInfo(databaseFile).absoluteDir();
    std::optional<struct stat> database;
    struct stat info = {};
    if (::stat(QFile::encodeName(databaseFile).constData(), &info) == 0)
        database = info;
    QList<Judgement> judged;
    const QStringList names
        = folder.entryList({markStart(databaseFile) + u'*' + end},
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        judged.append(judge(folder.filePath(name), database));
    return judged;
}

} // namespace

Presence::Presence(const QString& databaseFile)
{
    // What ended programs left: their marks, and the drafts of starts cut short before the mark got
    // its name. A draft is unlocked for a moment while it is made; a start whose draft is removed
    // then finds it gone when it names it, and makes another.
    judgeAll(databaseFile, markEnd);
    judgeAll(databaseFile, draftEnd);

    const QString host = QSysInfo::machineHostName();
    const qint64 pid = ::getpid();
    const QByteArray content = host.toUtf8() + '\n' + QByteArray::number(pid) + '\n';
    const QDir folder = QFileInfo(databaseFile).absoluteDir();
    for (int attempt = 0; attempt < markAttempts; ++attempt) {
        const QString name = markStart(databaseFile) + hostForName(host) + u'.' + QString::number(pid) + u'.'
            + QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
        // Made and locked under a name of its own, then given the mark's name: a mark is never seen
        // unlocked while its program runs.
        const QByteArray draft = QFile::encodeName(folder.filePath(name + draftEnd));
        const QString mark = folder.filePath(name + markEnd);
        const int descriptor = ::open(draft.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        auto closing = qScopeGuard([descriptor] { ::close(descriptor); });
        const bool made = tryLockWhole(descriptor) == 0
            && ::write(descriptor, content.constData(), size_t(content.size())) == ssize_t(content.size());
        const int published = made ? publish(draft, QFile::encodeName(mark)) : -1;
        if (published == 0) {
            closing.dismiss();
            m_descriptor = descriptor;
            m_markFile = mark;
            return;
        }
        removeIfSame(descriptor, draft);
        if (published != EEXIST && published != ENOENT)
            return;
    }
}

Presence::~Presence()
{
    if (m_descriptor < 0)
        return;
    // Removed while still locked, so no one takes it for stale in between.
    removeIfSame(m_descriptor, QFile::encodeName(m_markFile));
    ::close(m_descriptor);
}

QList<PresentProgram> programsPresent(const QString& databaseFile)
{
    QList<PresentProgram> present;
    const QList<Judgement> judged = judgeAll(databaseFile, markEnd);
    for (const Judgement& judgement : judged) {
        if (judgement.found == Found::Held || judgement.found == Found::NotJudged)
            present.append(judgement.program);
    }
    return present;
}

QString describedForUser(const PresentProgram& program)
{
    if (!program.judged())
        return QStringLiteral("un equipo que no se puede comprobar (marca '%1', que no se puede leer: %2)")
            .arg(program.markFile, program.notJudgedBecause);
    if (program.host.isEmpty())
        return QStringLiteral("un equipo sin identificar (marca '%1')").arg(program.markFile);
    return QStringLiteral("%1 (proceso %2)").arg(program.host).arg(program.pid);
}

QString adviceForUnjudged(const QList<PresentProgram>& present, const QString& retry)
{
    QStringList files;
    for (const PresentProgram& program : present) {
        if (!program.judged() || program.host.isEmpty())
            files.append(u'\'' + program.markFile + u'\'');
    }
    if (files.isEmpty())
        return {};
    if (files.size() == 1)
        return QStringLiteral("La marca %1 no dice qué equipo la dejó ni si el programa sigue abierto en él. Si está "
                              "seguro de que el programa está cerrado en todos los equipos, borre ese fichero y %2.")
            .arg(files.first(), retry);
    return QStringLiteral("Las marcas %1 no dicen qué equipo las dejó ni si el programa sigue abierto en él. Si está "
                          "seguro de que el programa está cerrado en todos los equipos, borre esos ficheros y %2.")
        .arg(files.join(QStringLiteral(", ")), retry);
}

} // namespace platform::db
