#include "platform/files/replacement.h"

#include "platform/core/error.h"
#include "platform/files/names.h"
#include "platform/files/regularfile.h"
#include "platform/files/replacementnames.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

// A journal is a few lines per file: anything larger is not one.
constexpr qint64 journalLimit = 1 << 20;
constexpr qint64 chunk = 1 << 20;

QString systemText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

Error fileError(const QString& path, int number)
{
    return Error(errors::forSystemError(number, errors::PathFileAccess),
                 QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2").arg(path, systemText(number)));
}

QByteArray bytes(const QString& path)
{
    return fileNameToBytes(path);
}

// True when something (a file, a folder, a link) is at path.
bool present(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(bytes(path).constData(), &info) == 0;
}

// A regular file at path itself: a link is none, whatever it names.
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

// A folder at path itself, not a link to one.
bool isRealFolder(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(bytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder as the system resolves it (links and "..", followed once, here); empty when it is none.
QString canonicalFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

QString parentOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Puts a folder's entries (a rename, a new or removed name) on disk.
void syncFolder(const QString& folder)
{
    const int descriptor = ::open(bytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw fileError(folder, errno);
    const int result = ::fsync(descriptor);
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
        if (errno == ENOENT)
            return;
        throw fileError(path, errno);
    }
    syncFolder(parentOf(path));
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

// A new file in folder named prefix + six random characters, written by write, on disk and
// renamed to target; nothing of it is left when any of it fails.
template<typename Write>
void writeThroughTemporary(const QString& folder, const QString& prefix, const QString& target, mode_t mode,
                           Write&& write)
{
    QByteArray name = bytes(folder + u'/' + prefix + QStringLiteral("XXXXXX"));
    Descriptor temporary(::mkstemp(name.data()));
    if (temporary.get() < 0)
        throw fileError(folder, errno);
    const QString temporaryPath = fileNameFromBytes(name);
    try {
        write(temporary.get(), temporaryPath);
        if (::fchmod(temporary.get(), mode) != 0 || ::fsync(temporary.get()) != 0)
            throw fileError(temporaryPath, errno);
        if (::close(temporary.release()) != 0)
            throw fileError(temporaryPath, errno);
        renameFile(temporaryPath, target);
    } catch (...) {
        ::unlink(name.constData());
        throw;
    }
}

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

// Copies source to target through a temporary file in folder (on target's file system).
void copyFile(const QString& source, const QString& target, const QString& folder, const QString& prefix)
{
    Descriptor input(::open(bytes(source).constData(), O_RDONLY | O_CLOEXEC));
    struct stat info
    {
    };
    if (input.get() < 0 || ::fstat(input.get(), &info) != 0)
        throw fileError(source, errno);
    writeThroughTemporary(folder, prefix, target, info.st_mode & 07777, [&](int output, const QString& path) {
        const int number
            = readToEnd(input.get(), [&](const char* data, qint64 size) { writeAll(output, data, size, path); });
        if (number != 0)
            throw fileError(source, number);
    });
}

// A second name for source at target, or a copy where the file system has no second names.
void linkOrCopy(const QString& source, const QString& target, const QString& workFolder, const QString& prefix)
{
    if (::link(bytes(source).constData(), bytes(target).constData()) == 0) {
        syncFolder(parentOf(target));
        return;
    }
    copyFile(source, target, workFolder, prefix);
}

// True when both files hold the same bytes (or are one file).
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
    return a.error() == QFileDevice::NoError && b.error() == QFileDevice::NoError;
}

// The SHA-256 of a regular file (a link is not read), in hexadecimal; empty when it cannot be read.
QByteArray digestOf(const QString& path)
{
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

QString journalPath(const QString& folder, const QString& name)
{
    return folder + QStringLiteral("/.") + name + QStringLiteral(".journal");
}

void writeJournal(const QString& folder, const QString& name, const ReplacementJournal& journal)
{
    const QByteArray content = journal.toBytes();
    writeThroughTemporary(
        folder, replacementnames::temporaryPrefix(name) + QStringLiteral("journal-"), journalPath(folder, name), 0600,
        [&](int descriptor, const QString& path) { writeAll(descriptor, content.constData(), content.size(), path); });
}

// Whether target holds the new file: by its digest when the journal has one, else by what is left
// of the work folder; nothing when that cannot be told.
std::optional<bool> holdsNew(const ReplacementJournal::File& file)
{
    if (!isRegularFile(file.target))
        return false;
    if (!file.digest.isEmpty())
        return digestOf(file.target) == file.digest;
    if (isRegularFile(file.staged))
        return sameContent(file.target, file.staged);
    if (!file.kept.isEmpty() && isRegularFile(file.kept))
        return !sameContent(file.target, file.kept);
    return std::nullopt;
}

// Every new file in place; the targets that do not hold their new file afterwards (its staged file
// gone with the work folder).
QStringList finishFiles(const ReplacementJournal& journal)
{
    for (const QString& folder : journal.folders) {
        if (!isRealFolder(folder) && ::mkdir(bytes(folder).constData(), 0777) != 0 && errno != EEXIST)
            throw fileError(folder, errno);
    }
    QStringList notDone;
    for (const auto& file : journal.files) {
        if (!file.copy.isEmpty() && !present(file.copy) && isRegularFile(file.kept))
            linkOrCopy(file.kept, file.copy, journal.workFolder, QStringLiteral("copy-"));
        if (isRegularFile(file.staged))
            renameFile(file.staged, file.target);
        if (holdsNew(file) == false)
            notDone.append(file.target);
    }
    return notDone;
}

// Puts a lasting copy of an old file back at target, through a temporary file in folder; the copy
// stays.
void restoreFromCopy(const QString& copy, const QString& target, const QString& folder, const QString& name)
{
    copyFile(copy, target, folder, replacementnames::temporaryPrefix(name) + QStringLiteral("restore-"));
}

// Every old file back and what was added gone; false (with the first failure in detail) when the
// system refused some step. A file whose old version is gone with the work folder and has no
// lasting copy is left as it is and named in notDone; a lasting copy is removed only once its file
// is back from the work folder.
bool undoFiles(const ReplacementJournal& journal, const StepHook& hook, QString* detail, QStringList* notDone,
               const QString& folder, const QString& name) noexcept
{
    bool undone = true;
    const auto failed = [&](const QString& what) {
        if (undone && detail)
            *detail = what;
        undone = false;
    };
    const auto restoring = [&](const QString& target) {
        if (hook)
            hook(ReplacementStep::Restoring, target);
    };
    for (auto file = journal.files.crbegin(); file != journal.files.crend(); ++file) {
        try {
            bool copyNeeded = false;
            if (!file->kept.isEmpty()) {
                if (isRegularFile(file->kept)) {
                    // One that is still the kept file is in place.
                    if (!sameContent(file->kept, file->target)) {
                        restoring(file->target);
                        renameFile(file->kept, file->target);
                    }
                } else if (const auto isNew = holdsNew(*file); isNew == false && isRegularFile(file->target)) {
                    // Never replaced: the old file is where it was.
                } else if (!file->copy.isEmpty() && isRegularFile(file->copy)) {
                    restoring(file->target);
                    restoreFromCopy(file->copy, file->target, folder, name);
                    copyNeeded = true;
                } else {
                    notDone->append(file->target);
                    copyNeeded = true;
                }
            } else if (holdsNew(*file).value_or(!isRegularFile(file->staged)) && isRegularFile(file->target)) {
                // The new file is there where there was none.
                restoring(file->target);
                removeFile(file->target);
            }
            if (!file->copy.isEmpty() && !copyNeeded)
                removeFile(file->copy);
        } catch (const Error& error) {
            failed(error.description());
        } catch (...) {
            failed(file->target);
        }
    }
    for (const QString& made : journal.madeFiles) {
        try {
            removeFile(made);
        } catch (const Error& error) {
            failed(error.description());
        }
    }
    for (auto made = journal.folders.crbegin(); made != journal.folders.crend(); ++made) {
        if (isRealFolder(*made))
            ::rmdir(bytes(*made).constData());
    }
    return undone;
}

// A work folder removed with what it holds; a link in its place is removed, never followed.
void removeWorkFolder(const QString& path)
{
    if (isRealFolder(path))
        QDir(path).removeRecursively();
    else if (isLink(path))
        removeFile(path);
}

// The journal first: once it is gone nothing is left to finish or undo; the work folder after it.
void removeJournalAndWork(const QString& folder, const QString& name, const ReplacementJournal& journal)
{
    removeFile(journalPath(folder, name));
    if (!journal.workFolder.isEmpty())
        removeWorkFolder(journal.workFolder);
}

QString encoded(const QString& path)
{
    return QString::fromLatin1(bytes(path).toBase64());
}

std::optional<QString> decoded(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    auto result = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return fileNameFromBytes(*result);
}

QJsonArray encodedList(const QStringList& paths)
{
    QJsonArray list;
    for (const QString& path : paths)
        list.append(encoded(path));
    return list;
}

std::optional<QStringList> decodedList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList paths;
    for (const QJsonValue& item : value.toArray()) {
        const auto path = decoded(item);
        if (!path)
            return std::nullopt;
        paths.append(*path);
    }
    return paths;
}

// True when path lies inside folder (or is an empty optional name).
bool inside(const QString& path, const QString& folder, bool mayBeEmpty = false)
{
    if (path.isEmpty())
        return mayBeEmpty;
    const QString clean = QDir::cleanPath(path);
    return clean == path && clean.startsWith(QDir::cleanPath(folder) + u'/');
}

// True when no part of path between folder and its last name is a link: nothing in the folder is
// reached through one.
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

bool reachable(const QString& path, const QString& folder, bool mayBeEmpty = false)
{
    if (path.isEmpty())
        return mayBeEmpty;
    return inside(path, folder) && throughRealFolders(path, folder);
}

// A journal names only files inside its folder, reached through real folders, and its staged and
// kept files inside its own work folder, so that a damaged one cannot make a recovery touch anything
// else.
bool belongsTo(const ReplacementJournal& journal, const QString& folder, const QString& name)
{
    const QString work = QFileInfo(journal.workFolder).fileName();
    if (!inside(journal.workFolder, folder) || parentOf(journal.workFolder) != QDir::cleanPath(folder)
        || !replacementnames::isWorkFolderName(work, name)
        || (present(journal.workFolder) && !isRealFolder(journal.workFolder)))
        return false;
    for (const auto& file : journal.files) {
        if (!reachable(file.target, folder) || !reachable(file.copy, folder, true)
            || !inside(file.staged, journal.workFolder) || !inside(file.kept, journal.workFolder, true))
            return false;
    }
    for (const QString& path : journal.folders + journal.madeFiles) {
        if (!reachable(path, folder))
            return false;
    }
    return true;
}

Recovery made(Recovery::Outcome outcome, const QString& detail = {}, const QString& journal = {})
{
    Recovery recovery;
    recovery.outcome = outcome;
    recovery.detail = detail;
    recovery.journal = journal;
    return recovery;
}

// The folder that set-aside journals go into: archiveName in folder when it is a real folder (made
// when missing), else folder itself.
QString archiveIn(const QString& folder, const QString& archiveName)
{
    const QString archive = QDir::cleanPath(folder + u'/' + archiveName);
    if (archiveName.isEmpty() || !inside(archive, folder) || archive.mid(folder.size() + 1).contains(u'/'))
        return folder;
    if (!present(archive) && ::mkdir(bytes(archive).constData(), 0777) == 0)
        syncFolder(folder);
    return isRealFolder(archive) ? archive : folder;
}

// Moves the journal and every work folder of name into a new folder of the archive; links found in
// their place are removed, never followed, and stray temporary files of earlier runs too. The archive
// keeps the newest setAsideKept such folders, this one always among them.
Recovery setAside(const QString& folder, const QString& name, const QString& archiveName, const QString& detail)
{
    const QString journal = journalPath(folder, name);
    Recovery result = made(Recovery::Outcome::SetAside, detail, journal);
    const QString archive = archiveIn(folder, archiveName);
    const QString destination = replacementnames::newSetAsideFolder(archive, name);

    const auto moveIn = [&](const QString& from, const QString& to) {
        if (!present(destination)) {
            if (::mkdir(bytes(destination).constData(), 0777) != 0)
                throw fileError(destination, errno);
            syncFolder(archive);
            result.archive = destination;
        }
        renameFile(from, destination + u'/' + to);
        return destination + u'/' + to;
    };
    if (isLink(journal))
        removeFile(journal);
    else if (present(journal))
        result.archived.append(moveIn(journal, name + QStringLiteral(".journal")));

    const QStringList entries = replacementnames::leftoversIn(folder, name);
    for (const QString& entry : entries) {
        const QString path = folder + u'/' + entry;
        if (!isRealFolder(path)) {
            removeFile(path);
            continue;
        }
        const QString moved = moveIn(path, entry.mid(1));
        const QStringList kept
            = QDir(moved).entryList({QStringLiteral("kept-*")}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& file : kept) {
            if (isRegularFile(moved + u'/' + file))
                result.archived.append(moved + u'/' + file);
        }
    }
    if (!result.archive.isEmpty())
        replacementnames::pruneSetAside(archive, name, setAsideKept, result.archive);
    return result;
}

} // namespace

QByteArray ReplacementJournal::toBytes() const
{
    QJsonArray list;
    for (const File& file : files) {
        list.append(QJsonObject {{QStringLiteral("target"), encoded(file.target)},
                                 {QStringLiteral("staged"), encoded(file.staged)},
                                 {QStringLiteral("kept"), encoded(file.kept)},
                                 {QStringLiteral("copy"), encoded(file.copy)},
                                 {QStringLiteral("sha256"), QString::fromLatin1(file.digest)}});
    }
    QJsonObject object {
        {QStringLiteral("state"), state == State::Committed ? QStringLiteral("committed") : QStringLiteral("prepared")},
        {QStringLiteral("work"), encoded(workFolder)},
        {QStringLiteral("files"), list},
        {QStringLiteral("folders"), encodedList(folders)},
        {QStringLiteral("made"), encodedList(madeFiles)},
    };
    if (commitment) {
        object.insert(QStringLiteral("commitment"),
                      QJsonObject {{QStringLiteral("file"), encoded(commitment->file)},
                                   {QStringLiteral("value"), QString::number(commitment->value)}});
    }
    return QJsonDocument(object).toJson();
}

std::optional<ReplacementJournal> ReplacementJournal::fromBytes(const QByteArray& bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    ReplacementJournal journal;
    const QString state = object.value(QStringLiteral("state")).toString();
    if (state == QStringLiteral("committed"))
        journal.state = State::Committed;
    else if (state != QStringLiteral("prepared"))
        return std::nullopt;
    const auto work = decoded(object.value(QStringLiteral("work")));
    const auto folders = decodedList(object.value(QStringLiteral("folders")));
    const auto made = decodedList(object.value(QStringLiteral("made")));
    if (!work || !folders || !made || !object.value(QStringLiteral("files")).isArray())
        return std::nullopt;
    journal.workFolder = *work;
    journal.folders = *folders;
    journal.madeFiles = *made;
    for (const QJsonValue& item : object.value(QStringLiteral("files")).toArray()) {
        const QJsonObject entry = item.toObject();
        const auto target = decoded(entry.value(QStringLiteral("target")));
        const auto staged = decoded(entry.value(QStringLiteral("staged")));
        const auto kept = decoded(entry.value(QStringLiteral("kept")));
        const auto copy = decoded(entry.value(QStringLiteral("copy")));
        const QJsonValue digest = entry.value(QStringLiteral("sha256"));
        if (!target || !staged || !kept || !copy || !(digest.isUndefined() || digest.isString()))
            return std::nullopt;
        journal.files.append({*target, *staged, *kept, *copy, digest.toString().toLatin1()});
    }
    if (object.contains(QStringLiteral("commitment"))) {
        const QJsonObject entry = object.value(QStringLiteral("commitment")).toObject();
        const auto file = decoded(entry.value(QStringLiteral("file")));
        bool number = false;
        const qint64 value = entry.value(QStringLiteral("value")).toString().toLongLong(&number);
        if (!file || file->isEmpty() || !number)
            return std::nullopt;
        journal.commitment = Commitment {*file, value};
    }
    return journal;
}

// An exclusive lock on the folder itself, which the system releases however the holder ends.
class FolderLock
{
public:
    explicit FolderLock(const QString& folder)
        : m_descriptor(::open(bytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_descriptor < 0)
            throw fileError(folder, errno);
        if (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int number = errno;
            if (number != EWOULDBLOCK) {
                ::close(m_descriptor);
                throw fileError(folder, number);
            }
            m_held = true;
        }
    }
    ~FolderLock() { ::close(m_descriptor); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when someone else holds the lock: this object then holds nothing.
    bool heldElsewhere() const { return m_held; }

private:
    int m_descriptor;
    bool m_held = false;
};

Replacement::Replacement(const QString& folder, const QString& name, StepHook hook)
    : m_given(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
    , m_folder(canonicalFolder(m_given).isEmpty() ? m_given : canonicalFolder(m_given))
    , m_name(name)
    , m_hook(std::move(hook))
    , m_lock(std::make_unique<FolderLock>(m_folder))
{
    if (m_lock->heldElsewhere()) {
        throw Error(errors::PathFileAccess,
                    QStringLiteral("La carpeta '%1' se está actualizando desde otro programa.").arg(m_folder));
    }
    QByteArray work = bytes(m_folder + u'/' + replacementnames::temporaryPrefix(m_name) + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(work.data()))
        throw fileError(m_folder, errno);
    m_journal.workFolder = fileNameFromBytes(work);
}

Replacement::~Replacement()
{
    if (m_begun && !m_done && !m_decided)
        undo();
    else if (!m_begun)
        QDir(m_journal.workFolder).removeRecursively();
}

QString Replacement::workFolder() const
{
    return m_journal.workFolder;
}

QString Replacement::resolved(const QString& path) const
{
    if (path.isEmpty())
        return {};
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (absolute.startsWith(m_given + u'/'))
        return m_folder + absolute.mid(m_given.size());
    return absolute;
}

int Replacement::addFile(const QString& target, const QString& staged, const QString& copy)
{
    const int index = int(m_journal.files.size());
    const bool old = isRegularFile(resolved(target));
    const QString kept = old ? m_journal.workFolder + QStringLiteral("/kept-") + QString::number(index) : QString();
    m_journal.files.append({resolved(target), resolved(staged), kept, old ? resolved(copy) : QString(), {}});
    return index;
}

void Replacement::addFolder(const QString& folder)
{
    m_journal.folders.append(resolved(folder));
}

void Replacement::addMadeFile(const QString& file)
{
    m_journal.madeFiles.append(resolved(file));
}

void Replacement::setCommitment(const ReplacementJournal::Commitment& commitment)
{
    m_journal.commitment = commitment;
}

void Replacement::begin()
{
    if (!belongsTo(m_journal, m_folder, m_name))
        throw Error(errors::PathFileAccess,
                    QStringLiteral("La sustitución nombra ficheros fuera de la carpeta '%1' o a los que se llega "
                                   "por un enlace simbólico.")
                        .arg(m_folder));
    for (auto& file : m_journal.files) {
        file.digest = digestOf(file.staged);
        if (file.digest.isEmpty())
            throw fileError(file.staged, errno ? errno : EIO);
    }
    writeJournal(m_folder, m_name, m_journal);
    m_begun = true;
    reached(ReplacementStep::JournalWritten, journalPath(m_folder, m_name));
}

void Replacement::createFolder(const QString& folderGiven)
{
    const QString folder = resolved(folderGiven);
    if (!m_journal.folders.contains(folder))
        throw Error(errors::PathFileAccess, QStringLiteral("La carpeta '%1' no estaba prevista.").arg(folder));
    if (isRealFolder(folder))
        return;
    if (::mkdir(bytes(folder).constData(), 0777) != 0)
        throw fileError(folder, errno);
    syncFolder(parentOf(folder));
    reached(ReplacementStep::FolderCreated, folder);
}

void Replacement::install(int index)
{
    const ReplacementJournal::File& file = m_journal.files.at(index);
    if (!file.kept.isEmpty()) {
        linkOrCopy(file.target, file.kept, m_journal.workFolder, QStringLiteral("keep-"));
        reached(ReplacementStep::Kept, file.target);
    }
    if (!file.copy.isEmpty()) {
        linkOrCopy(file.kept, file.copy, m_journal.workFolder, QStringLiteral("copy-"));
        reached(ReplacementStep::Copied, file.copy);
    }
    reached(ReplacementStep::Installing, file.target);
    renameFile(file.staged, file.target);
    reached(ReplacementStep::Installed, file.target);
}

void Replacement::reached(ReplacementStep step, const QString& file)
{
    if (m_hook)
        m_hook(step, file);
}

void Replacement::commitmentReached(const QString& file)
{
    m_decided = true;
    reached(ReplacementStep::CommitmentReached, file);
}

void Replacement::commit()
{
    m_journal.state = ReplacementJournal::State::Committed;
    try {
        writeJournal(m_folder, m_name, m_journal);
    } catch (const Error&) {
        // Once the commitment is reached the journal as it stands says the same.
        if (!m_decided)
            throw;
    }
    m_done = true;
    m_committed = true;
    reached(ReplacementStep::Committed, journalPath(m_folder, m_name));
    try {
        removeJournalAndWork(m_folder, m_name, m_journal);
    } catch (const Error&) {
        // Every file is new: what is left is removed by the next recovery, which has nothing else to do.
    }
}

bool Replacement::undo() noexcept
{
    // Decided: what is not in place yet is put there by the next recovery, never undone.
    if (decided())
        return false;
    if (!m_begun) {
        m_done = true;
        QDir(m_journal.workFolder).removeRecursively();
        return true;
    }
    m_done = true;
    QStringList notDone;
    if (!undoFiles(m_journal, m_hook, nullptr, &notDone, m_folder, m_name) || !notDone.isEmpty())
        return false;
    try {
        removeJournalAndWork(m_folder, m_name, m_journal);
    } catch (...) {
        // Everything is back; a journal left behind is undone again, to no effect, at the next start.
    }
    return true;
}

Recovery recoverReplacement(const QString& folderGiven, const QString& name, const CommitmentCheck& check,
                            const QString& archiveFolder)
{
    const QString folder = canonicalFolder(folderGiven);
    if (folder.isEmpty())
        return {};
    const QString path = journalPath(folder, name);
    try {
        const FolderLock lock(folder);
        if (lock.heldElsewhere())
            return made(Recovery::Outcome::InProgress);
        if (!present(path)) {
            replacementnames::removeLeftovers(folder, name);
            return {};
        }
        if (isLink(path))
            return setAside(folder, name, archiveFolder, QStringLiteral("el registro es un enlace simbólico"));
        const ReadResult read = readRegularFile(path, journalLimit);
        if (read.problem != ReadProblem::None)
            return setAside(folder, name, archiveFolder,
                            QStringLiteral("no se puede leer el registro%1")
                                .arg(read.systemError.isEmpty() ? QString() : QStringLiteral(": ") + read.systemError));
        const auto journal = ReplacementJournal::fromBytes(read.contents);
        if (!journal)
            return setAside(folder, name, archiveFolder,
                            read.contents.isEmpty() ? QStringLiteral("el registro está vacío")
                                                    : QStringLiteral("el registro está dañado o incompleto"));
        if (!belongsTo(*journal, folder, name))
            return setAside(
                folder, name, archiveFolder,
                QStringLiteral("el registro nombra ficheros fuera de la carpeta del programa o a los que se "
                               "llega por un enlace simbólico"));

        bool finish = journal->state == ReplacementJournal::State::Committed;
        if (!finish && journal->commitment) {
            const CommitmentState state
                = check ? check(journal->commitment->file, journal->commitment->value) : CommitmentState::Unavailable;
            if (state == CommitmentState::Unavailable) {
                Recovery undecided = made(Recovery::Outcome::Undecided,
                                          QStringLiteral("no se puede leer '%1'").arg(journal->commitment->file), path);
                undecided.commitmentFile = journal->commitment->file;
                return undecided;
            }
            if (state == CommitmentState::Undecidable)
                return setAside(folder, name, archiveFolder,
                                QStringLiteral("no se puede saber si llegó a terminar porque '%1' no es un fichero "
                                               "del que se pueda leer")
                                    .arg(journal->commitment->file));
            finish = state == CommitmentState::Reached;
        }
        QStringList notDone;
        if (finish) {
            notDone = finishFiles(*journal);
        } else {
            QString detail;
            if (!undoFiles(*journal, {}, &detail, &notDone, folder, name)) {
                return made(Recovery::Outcome::Failed, detail, path);
            }
        }
        if (!notDone.isEmpty()) {
            Recovery partly = setAside(folder, name, archiveFolder, {});
            partly.outcome = finish ? Recovery::Outcome::PartlyFinished : Recovery::Outcome::PartlyUndone;
            partly.notDone = notDone;
            return partly;
        }
        removeJournalAndWork(folder, name, *journal);
        replacementnames::removeLeftovers(folder, name);
        return made(finish ? Recovery::Outcome::Finished : Recovery::Outcome::Undone);
    } catch (const Error& error) {
        return made(Recovery::Outcome::Failed, error.description(), path);
    }
}

Recovery setAsideReplacement(const QString& folderGiven, const QString& name, const QString& archiveFolder,
                             const QString& detail)
{
    const QString folder = canonicalFolder(folderGiven);
    if (folder.isEmpty())
        return {};
    try {
        const FolderLock lock(folder);
        if (lock.heldElsewhere())
            return made(Recovery::Outcome::InProgress);
        if (!present(journalPath(folder, name)))
            return {};
        return setAside(folder, name, archiveFolder, detail);
    } catch (const Error& error) {
        return made(Recovery::Outcome::Failed, error.description(), journalPath(folder, name));
    }
}

} // namespace platform::files
