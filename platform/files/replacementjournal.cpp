/*
 * Writes a replacement's journal as JSON, reads it back, and finishes or undoes the replacement
 * from it. toBytes and fromBytes mirror each other, and belongsTo is the test a journal read from
 * disk has to pass before finishFiles or undoFiles acts on its paths. Those two judge how far
 * things got by what is on disk, not by recorded progress, so a second run can pick up where an
 * earlier one stopped. removeJournalAndWork comes last, because the staged and kept files it
 * deletes are what the other two work from.
 */
#include "platform/files/replacementjournal.h"

#include "platform/core/error.h"
#include "platform/files/filework.h"
#include "platform/files/names.h"
#include "platform/files/replacementnames.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

#include <sys/stat.h>

namespace platform::files {

namespace {

using namespace detail;

// Base64 of the raw bytes carries names that are not valid Unicode through JSON unchanged: "/a"
// becomes "L2E=". An empty path becomes an empty string.
QString encoded(const QString& path)
{
    return QString::fromLatin1(bytes(path).toBase64());
}

// A missing key is not a string and gives nothing, while an empty string gives an empty path; kept
// and copy may be empty, so fromBytes needs the two told apart.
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

// One bad item rejects the whole list, so that no path is silently dropped from the work.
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

// Whether target holds the new file: by its digest when the journal has one, else by what is left
// of the work folder; nothing when that cannot be told.
std::optional<bool> holdsNew(const ReplacementJournal::File& file)
{
    // A missing target is a definite false, not an unknown.
    if (!isRegularFile(file.target))
        return false;
    if (!file.digest.isEmpty())
        return digestOf(file.target) == file.digest;
    // Installing renames staged away, so while it is still here it serves as the new content to
    // compare with.
    if (isRegularFile(file.staged))
        return sameContent(file.target, file.staged);
    // With staged gone, the old file is the only yardstick: a target that differs from it counts
    // as new.
    if (!file.kept.isEmpty() && isRegularFile(file.kept))
        return !sameContent(file.target, file.kept);
    return std::nullopt;
}

// Puts a lasting copy of an old file back at target, through a temporary file in folder; the copy
// stays.
void restoreFromCopy(const QString& copy, const QString& target, const QString& folder, const QString& name)
{
    // The prefix gives a name of the kind isTemporaryFileName knows, so that removeLeftovers can
    // clear one left by a crash.
    copyFile(copy, target, folder, replacementnames::temporaryPrefix(name) + QStringLiteral("restore-"));
}

// A work folder removed with what it holds; a link in its place is removed, never followed.
void removeWorkFolder(const QString& path)
{
    if (isRealFolder(path))
        QDir(path).removeRecursively();
    else if (isLink(path))
        removeFile(path);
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
        // The value goes as text to keep all 64 bits: read as a double, 9007199254740993 would
        // become 9007199254740992.
        object.insert(QStringLiteral("commitment"),
                      QJsonObject {{QStringLiteral("file"), encoded(commitment->file)},
                                   {QStringLiteral("value"), QString::number(commitment->value)}});
    }
    return QJsonDocument(object).toJson();
}

// All or nothing: a journal with one field missing or malformed is refused whole, since acting on
// part of it could leave files half replaced.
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
    // The array test matters because toArray gives an empty list for any other type, and the
    // journal would then seem to have no files to work on.
    if (!work || !folders || !made || !object.value(QStringLiteral("files")).isArray())
        return std::nullopt;
    journal.workFolder = *work;
    journal.folders = *folders;
    journal.madeFiles = *made;
    for (const QJsonValue& item : object.value(QStringLiteral("files")).toArray()) {
        // An item that is not an object becomes an empty one here, and is refused below for want
        // of a target.
        const QJsonObject entry = item.toObject();
        const auto target = decoded(entry.value(QStringLiteral("target")));
        const auto staged = decoded(entry.value(QStringLiteral("staged")));
        const auto kept = decoded(entry.value(QStringLiteral("kept")));
        const auto copy = decoded(entry.value(QStringLiteral("copy")));
        // Only the digest may be absent; it then stays empty and holdsNew compares file contents
        // instead.
        const QJsonValue digest = entry.value(QStringLiteral("sha256"));
        if (!target || !staged || !kept || !copy || !(digest.isUndefined() || digest.isString()))
            return std::nullopt;
        journal.files.append({*target, *staged, *kept, *copy, digest.toString().toLatin1()});
    }
    if (object.contains(QStringLiteral("commitment"))) {
        // The commitment is optional, but one that is present must be whole: dropping a bad one
        // would turn a replacement that may be done into one to undo.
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

namespace detail {

QString journalPath(const QString& folder, const QString& name)
{
    // For "app" this ends in "/.app.journal". The dot after the name, where temporaryPrefix has a
    // hyphen, keeps the journal itself out of leftoversIn.
    return folder + QStringLiteral("/.") + name + QStringLiteral(".journal");
}

void writeJournal(const QString& folder, const QString& name, const ReplacementJournal& journal)
{
    const QByteArray content = journal.toBytes();
    writeThroughTemporary(
        folder, replacementnames::temporaryPrefix(name) + QStringLiteral("journal-"), journalPath(folder, name), 0600,
        [&](int descriptor, const QString& path) { writeAll(descriptor, content.constData(), content.size(), path); });
}

QStringList finishFiles(const ReplacementJournal& journal)
{
    // Parents come first in the list, so each mkdir finds its parent there. A folder already made
    // by an earlier run is no error.
    for (const QString& folder : journal.folders) {
        if (!isRealFolder(folder) && ::mkdir(bytes(folder).constData(), 0777) != 0 && errno != EEXIST)
            throw fileError(folder, errno);
    }
    QStringList notDone;
    for (const auto& file : journal.files) {
        // The lasting copy is made only while it is missing, so a repeated run does not make it
        // twice.
        if (!file.copy.isEmpty() && !present(file.copy) && isRegularFile(file.kept))
            linkOrCopy(file.kept, file.copy, journal.workFolder, QStringLiteral("copy-"));
        // A staged file that is gone was either installed already or lost; the check below tells
        // which.
        if (isRegularFile(file.staged))
            renameFile(file.staged, file.target);
        // Only a definite false counts: an unknown result compares unequal to false and is taken
        // as done.
        if (holdsNew(file) == false)
            notDone.append(file.target);
    }
    return notDone;
}

// Goes on after a failure, so that one refused file does not keep the others from being restored.
// Failures make the result false; files with no old version left only go into notDone, which must
// not be null, while detail may be.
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
    // Files are undone in the reverse of the order in which finishFiles installs them. Each has
    // its own try, which also catches what the hook throws.
    for (auto file = journal.files.crbegin(); file != journal.files.crend(); ++file) {
        try {
            // Set when the kept file could not serve, so that the lasting copy is not removed
            // below.
            bool copyNeeded = false;
            // A kept path means there was an old file. It is looked for in the work folder first,
            // then at target itself, then in the lasting copy.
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
                // Without a digest and with staged gone, holdsNew cannot tell, and the missing
                // staged file is taken to mean that it was renamed here. A target known to differ
                // from the new file is left alone.
                removeFile(file->target);
            }
            // Reached only when nothing above threw, so a failed restore leaves the copy in place.
            if (!file->copy.isEmpty() && !copyNeeded)
                removeFile(file->copy);
        } catch (const Error& error) {
            failed(error.description());
        } catch (...) {
            failed(file->target);
        }
    }
    // These files go before the folders, which can only be removed once empty.
    for (const QString& made : journal.madeFiles) {
        try {
            removeFile(made);
        } catch (const Error& error) {
            failed(error.description());
        }
    }
    // Children first: "a/b" goes before "a". rmdir refuses a folder that still holds something,
    // and that refusal is deliberately not a failure.
    for (auto made = journal.folders.crbegin(); made != journal.folders.crend(); ++made) {
        if (isRealFolder(*made))
            ::rmdir(bytes(*made).constData());
    }
    return undone;
}

void removeJournalAndWork(const QString& folder, const QString& name, const ReplacementJournal& journal)
{
    // If the process ends right after this, the work folder is a mere leftover, which the next
    // recovery clears.
    removeFile(journalPath(folder, name));
    if (!journal.workFolder.isEmpty())
        removeWorkFolder(journal.workFolder);
}

bool belongsTo(const ReplacementJournal& journal, const QString& folder, const QString& name)
{
    // The work folder must sit directly in folder, bear a work folder's name and not be a link; it
    // may be gone already. With folder "/opt/x" and name "app", "/opt/x/.app-a1B2c3" passes and
    // "/opt/x/sub/.app-a1B2c3" does not.
    const QString work = QFileInfo(journal.workFolder).fileName();
    if (!inside(journal.workFolder, folder) || parentOf(journal.workFolder) != QDir::cleanPath(folder)
        || !replacementnames::isWorkFolderName(work, name)
        || (present(journal.workFolder) && !isRealFolder(journal.workFolder)))
        return false;
    // The extra true goes with copy and kept, the two paths a journal may leave empty.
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

} // namespace detail

} // namespace platform::files
