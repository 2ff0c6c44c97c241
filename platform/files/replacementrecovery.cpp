/*
 * Decides what becomes of an interrupted replacement and reports it as a Recovery. Both entry
 * points resolve the folder and hold its lock throughout, so they never work beside a running
 * replacement that holds it. recoverReplacement reads and checks the journal, chooses between
 * finishing and undoing by its state or its commitment, and cleans up only after complete success.
 * A journal that cannot be used, or work that could be done only in part, goes to setAside, which
 * moves the evidence into an archive folder instead of deleting it.
 */
#include "platform/files/replacementrecovery.h"

#include "platform/core/error.h"
#include "platform/files/filework.h"
#include "platform/files/regularfile.h"
#include "platform/files/replacementjournal.h"
#include "platform/files/replacementnames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace platform::files {

namespace {

using namespace detail;

// A journal is a few lines per file: anything larger is not one.
constexpr qint64 journalLimit = 1 << 20;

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
    // Only a direct child of folder will do: "Logs" is accepted, while "Logs/old", "../Logs" and
    // an empty name fall back to folder itself.
    if (archiveName.isEmpty() || !inside(archive, folder) || archive.mid(folder.size() + 1).contains(u'/'))
        return folder;
    // A failed mkdir is not reported; the test below then falls back to folder.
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

    // Creates the destination at the first move, so when only links or stray files are found no
    // empty folder appears and result.archive stays empty. Returns the new path for the archived
    // list.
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
        // Dropping the leading dot makes the folder visible to the user: ".app-a1B2c3" becomes
        // "app-a1B2c3".
        const QString moved = moveIn(path, entry.mid(1));
        const QStringList kept
            = QDir(moved).entryList({QStringLiteral("kept-*")}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& file : kept) {
            // QDir::Files also lists links to files, which are not old files kept by the
            // replacement.
            if (isRegularFile(moved + u'/' + file))
                result.archived.append(moved + u'/' + file);
        }
    }
    // Prunes only when a folder was added, and names that folder so that it survives even if the
    // clock went back.
    if (!result.archive.isEmpty())
        replacementnames::pruneSetAside(archive, name, setAsideKept, result.archive);
    return result;
}

} // namespace

Recovery recoverReplacement(const QString& folderGiven, const QString& name, const CommitmentCheck& check,
                            const QString& archiveFolder)
{
    const QString folder = canonicalFolder(folderGiven);
    if (folder.isEmpty())
        return {};
    const QString path = journalPath(folder, name);
    try {
        // Taken before anything is looked at and held until return: without it, the work folder of
        // a running replacement could pass for a leftover.
        const FolderLock lock(folder);
        if (lock.heldElsewhere())
            return made(Recovery::Outcome::InProgress);
        // The journal is the only record of what to do, so without it work folders and temporary
        // files are of no use.
        if (!present(path)) {
            replacementnames::removeLeftovers(folder, name);
            return {};
        }
        // Tested before reading, so that a link's target is never taken for the journal.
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
        // Has to come before the commitment check and the file work, as both use paths taken from
        // the journal.
        if (!belongsTo(*journal, folder, name))
            return setAside(
                folder, name, archiveFolder,
                QStringLiteral("el registro nombra ficheros fuera de la carpeta del programa o a los que se "
                               "llega por un enlace simbólico"));

        // A committed journal is finished without asking check; the commitment matters only while
        // the state is still prepared.
        bool finish = journal->state == ReplacementJournal::State::Committed;
        if (!finish && journal->commitment) {
            // With no check given, the answer counts as Unavailable, so nothing is guessed and the
            // journal waits for a caller that can tell.
            const CommitmentState state
                = check ? check(journal->commitment->file, journal->commitment->value) : CommitmentState::Unavailable;
            if (state == CommitmentState::Unavailable) {
                Recovery undecided = made(Recovery::Outcome::Undecided,
                                          QStringLiteral("no se puede leer '%1'").arg(journal->commitment->file), path);
                undecided.commitmentFile = journal->commitment->file;
                return undecided;
            }
            // Waiting would not help here, so the journal is moved out of the way instead of
            // blocking each later attempt.
            if (state == CommitmentState::Undecidable)
                return setAside(folder, name, archiveFolder,
                                QStringLiteral("no se puede saber si llegó a terminar porque '%1' no es un fichero "
                                               "del que se pueda leer")
                                    .arg(journal->commitment->file));
            // NotReached leaves finish false, and the replacement is undone.
            finish = state == CommitmentState::Reached;
        }
        QStringList notDone;
        if (finish) {
            // An error thrown here ends in the catch below as Failed, with the journal still in
            // place for another attempt.
            notDone = finishFiles(*journal);
        } else {
            QString detail;
            // On failure the journal and work folder stay, since the next attempt needs the kept
            // files that were not yet put back. The files in notDone are not reported in that
            // case.
            if (!undoFiles(*journal, {}, &detail, &notDone, folder, name)) {
                return made(Recovery::Outcome::Failed, detail, path);
            }
        }
        // Some files have lost the version they needed, so what remains is archived, not deleted.
        // setAside reports SetAside, which is replaced by the more exact outcome.
        if (!notDone.isEmpty()) {
            Recovery partly = setAside(folder, name, archiveFolder, {});
            partly.outcome = finish ? Recovery::Outcome::PartlyFinished : Recovery::Outcome::PartlyUndone;
            partly.notDone = notDone;
            return partly;
        }
        // The journal's own work folder goes first, then whatever other runs left behind.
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
        // Unlike recoverReplacement, this leaves stray work folders alone when there is no
        // journal.
        if (!present(journalPath(folder, name)))
            return {};
        // The journal is not read at all, so this works for a damaged one too; no target is
        // finished or undone.
        return setAside(folder, name, archiveFolder, detail);
    } catch (const Error& error) {
        return made(Recovery::Outcome::Failed, error.description(), journalPath(folder, name));
    }
}

} // namespace platform::files
