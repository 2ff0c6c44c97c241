#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// A set of files in one folder replaced as one: either every file is new or every file is as it
// was, whatever stops the program on the way (a kill, a power cut).
//
// Before it changes anything, a replacement writes a journal into the folder (whole, on disk) that
// names each file it will replace, where the new file waits and where the old one is kept. A
// replacement that ends early leaves the journal behind, and recoverReplacement, called at the next
// start of any program that uses the folder, finishes it or undoes it from the journal alone.
//
// The outcome is decided at one point: the journal's own commit, or, when a file that has a
// transaction of its own changes with the set (a database), that file's commit, told by a value it
// holds (see Commitment).
namespace platform::files {

// What a replacement writes to its journal.
struct ReplacementJournal
{
    enum class State {
        // Anything may have been done: the replacement is undone, unless its commitment is met.
        Prepared,
        // Every file is in place: the replacement is finished.
        Committed,
    };

    struct File
    {
        // Where the new file goes.
        QString target;
        // The new file, in the work folder until it is renamed into place.
        QString staged;
        // Where the old file is kept, in the work folder, while the replacement lasts; empty when
        // there was no file at target.
        QString kept;
        // A lasting copy of the old file the replacement makes (empty: none); removed when undone
        // once the old file is back, and kept whenever it is the last copy of it.
        QString copy;
        // The SHA-256 of the new file, in hexadecimal: whether target holds the new file is told by
        // it, whatever is left of the work folder (empty in journals written without it).
        QByteArray digest;
    };

    // A file whose own transaction decides the outcome: the replacement counts as done once the
    // file holds value (what that value is, and how it is read, is the caller's: see
    // CommitmentCheck).
    struct Commitment
    {
        QString file;
        qint64 value = 0;
    };

    State state = State::Prepared;
    // The replacement's own folder inside the folder: the staged and kept files, removed at the end.
    QString workFolder;
    QList<File> files;
    // Folders the replacement creates, parents first: removed when undone if they are empty.
    QStringList folders;
    // Other files the replacement makes: removed when undone.
    QStringList madeFiles;
    std::optional<Commitment> commitment;

    QByteArray toBytes() const;
    // Nothing when bytes are not a journal.
    static std::optional<ReplacementJournal> fromBytes(const QByteArray& bytes);
};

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

// The moments of a replacement, each reported to its StepHook with the file concerned.
enum class ReplacementStep {
    JournalWritten,
    FolderCreated,
    // The old file kept in the work folder.
    Kept,
    // The lasting copy of the old file made.
    Copied,
    // Just before the new file is put in place.
    Installing,
    Installed,
    // A file made by the caller (madeFiles), reported by the caller.
    Made,
    // The caller's commitment reached (its file committed), reported by the caller.
    CommitmentReached,
    Committed,
    // Just before an old file is put back.
    Restoring,
};

// Called after (or, where the step says, before) each moment; it may throw to make that moment
// fail, or end the process, which is how tests stop a replacement at every step.
using StepHook = std::function<void(ReplacementStep, const QString& file)>;

// The exclusive lock a replacement or a recovery holds on its folder.
class FolderLock;

// One replacement. Created for a folder and a name: it holds the folder's lock (no other
// replacement or recovery of that folder runs meanwhile) and its work folder is
// "<folder>/.<name>-XXXXXX". Its journal is "<folder>/.<name>.journal". Throws platform::Error
// when the lock is held or the work folder cannot be made. Every path it is given is taken in the
// folder as the system resolves it (its canonical path); begin refuses a plan that names anything
// outside it or reaches a file through a symbolic link.
class Replacement
{
public:
    Replacement(const QString& folder, const QString& name, StepHook hook = {});
    // A replacement neither committed nor undone is undone.
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    QString workFolder() const;

    // The plan, before begin. A file to put at target from staged (a file in the work folder);
    // copy, when not empty, is where a lasting copy of the old file goes. Its index.
    int addFile(const QString& target, const QString& staged, const QString& copy = {});
    // A folder to create (its parent must exist or be planned before it).
    void addFolder(const QString& folder);
    // A file the caller makes itself while the replacement lasts.
    void addMadeFile(const QString& file);
    void setCommitment(const ReplacementJournal::Commitment& commitment);

    // Writes the journal: from here an interruption is finished or undone by recoverReplacement.
    void begin();
    // Creates a planned folder when it is missing.
    void createFolder(const QString& folder);
    // Keeps the old file of file index, makes its lasting copy and puts the new one in place.
    void install(int index);
    // Reports a moment of the caller's to the hook.
    void reached(ReplacementStep step, const QString& file);
    // The caller's commitment is reached (its file committed): from here the replacement is never
    // undone, only finished, here or by the next recovery.
    void commitmentReached(const QString& file);
    bool decided() const { return m_decided || m_committed; }
    // Marks the replacement done in its journal, then removes the work folder and the journal.
    // Throws only while the outcome is still open (no commitment reached and the journal not
    // written); what it cannot remove afterwards the next recovery removes.
    void commit();
    // Puts back every old file, removes what the replacement added; true when everything is as it
    // was (the journal and the work folder are then removed; otherwise they stay for the next
    // recovery to try again). Once the replacement is decided (commitmentReached, commit) nothing
    // is undone: false, and the next recovery finishes it.
    bool undo() noexcept;

private:
    // A path given in the folder as the caller names it, in the folder as the system resolves it.
    QString resolved(const QString& path) const;

    // The folder as the caller names it, and as the system resolves it.
    QString m_given;
    QString m_folder;
    QString m_name;
    StepHook m_hook;
    ReplacementJournal m_journal;
    std::unique_ptr<FolderLock> m_lock;
    bool m_begun = false;
    bool m_decided = false;
    bool m_committed = false;
    bool m_done = false;
};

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
// else of that beginning). check decides a
// journal that has a commitment and is not committed. What cannot be used or done whole is moved into a new folder
// "<name>-interrumpida-<date and time>" of the folder archiveName of folder ("Logs", say: made when
// missing; folder itself when it is a link or no folder), which keeps the newest setAsideKept of
// them. Only paths inside folder, reached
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
