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
        // A lasting copy of the old file the replacement makes (empty: none); removed when undone.
        QString copy;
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

// Whether a commitment's file holds its value: true or false, or nothing when the file cannot be
// read now (gone, held by someone else), so that the outcome cannot be decided.
using CommitmentCheck = std::function<std::optional<bool>(const QString& file, qint64 value)>;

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
// when the lock is held or the work folder cannot be made.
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
        // A replacement is running in the folder now: nothing was touched.
        InProgress,
        // The commitment's file could not be read: nothing was touched, the journal stays.
        Undecided,
        // Some file could not be put in place or back, or the journal is unreadable: the journal
        // stays for the next attempt.
        Failed,
    };
    Outcome outcome = Outcome::NothingToDo;
    // What went wrong, in the system's words, for Undecided and Failed.
    QString detail;
};

// Finishes or undoes a replacement of folder under name that ended early, and removes the work
// folders that earlier replacements left (".<name>-*" in folder). check decides a journal that has
// a commitment and is not committed.
Recovery recoverReplacement(const QString& folder, const QString& name, const CommitmentCheck& check);

} // namespace platform::files
