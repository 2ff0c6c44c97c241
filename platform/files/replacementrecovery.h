#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The recovery of a replacement (see replacement.h) that a program's end interrupted: finished or
// undone from its journal alone, or set aside when the journal cannot be used.
namespace platform::files {

// Whether a commitment's file holds its value.
enum class CommitmentState {
    Reached,
    NotReached,
    // The file cannot be read now (gone, held by someone else): a later recovery may tell.
    Unavailable,
    // The file is there but is not one the value can be read from (not of its format): no recovery
    // will ever tell.
    Undecidable,
};
using CommitmentCheck = std::function<CommitmentState(const QString& file, qint64 value)>;

struct Recovery
{
    enum class Outcome {
        // No journal: nothing was interrupted (stale work folders are removed all the same).
        NothingToDo,
        // An interrupted replacement was finished: every file is new.
        Finished,
        // An interrupted replacement was undone: every file is as it was.
        Undone,
        // The replacement was to be finished, but the new version of some files (notDone) is gone
        // with its work folder: those are left as they are, the rest is new. The journal and what is
        // left of the work folder are set aside (archived).
        PartlyFinished,
        // The replacement was to be undone, but the old version of some files (notDone) is gone with
        // its work folder and has no lasting copy: those stay new, the rest is as it was. Lasting
        // copies are kept; the journal and the work folder are set aside (archived).
        PartlyUndone,
        // The journal cannot be used (unreadable, damaged, naming something outside the folder or
        // through a link, or its commitment's file will never tell): no file was put in place or
        // back; the journal and the work folders were moved into the archive folder (archived) and
        // links met in their place removed.
        SetAside,
        // A replacement is running in the folder now: nothing was touched.
        InProgress,
        // The commitment's file cannot be read now: nothing was touched, the journal stays.
        Undecided,
        // Some file could not be put in place or back (the system refused): the journal stays for
        // the next attempt.
        Failed,
    };
    Outcome outcome = Outcome::NothingToDo;
    // What went wrong or what was found, in the system's words, for the outcomes that are not whole.
    QString detail;
    // The journal as it was found.
    QString journal;
    // Undecided: the file that decides it.
    QString commitmentFile;
    // PartlyFinished, PartlyUndone: the files (targets) left as they were found.
    QStringList notDone;
    // PartlyFinished, PartlyUndone, SetAside: the folder they were moved to, then the journal and
    // each old file kept by the replacement, at their new paths.
    QString archive;
    QStringList archived;
};

// How many folders of replacements set aside an archive keeps: each new one removes the oldest beyond.
inline constexpr int setAsideKept = 3;

// Finishes or undoes a replacement of folder under name that ended early, and removes the work
// folders and temporary files that earlier replacements left (".<name>-XXXXXX",
// ".<name>-journal-XXXXXX", ".<name>-restore-XXXXXX", ".<name>-prueba-XXXXXX" in folder; nothing
// else of that beginning). check decides a journal that has a commitment and is not committed. What
// cannot be used or done whole is moved into a new folder "<name>-interrumpida-<date and time>" of
// the folder archiveName of folder ("Logs", say: made when missing; folder itself when it is a link
// or no folder), which keeps the newest setAsideKept of them. Only paths inside folder, reached
// through real folders, are touched; a link met where the journal or a work folder should be is
// removed, never followed.
Recovery recoverReplacement(const QString& folder, const QString& name, const CommitmentCheck& check,
                            const QString& archiveName);

// Moves an interrupted replacement's journal and work folders into the archive, as
// recoverReplacement does with one it cannot use, so that a new replacement can start over them.
// SetAside with detail, or NothingToDo when there is no journal; Failed when they cannot be moved;
// InProgress while a replacement runs.
Recovery setAsideReplacement(const QString& folder, const QString& name, const QString& archiveName,
                             const QString& detail);

} // namespace platform::files
