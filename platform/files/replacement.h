#pragma once

#include "platform/files/replacementjournal.h"
#include "platform/files/replacementrecovery.h"

#include <QString>

#include <memory>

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

namespace detail {
// The exclusive lock a replacement or a recovery holds on its folder.
class FolderLock;
} // namespace detail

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
    std::unique_ptr<detail::FolderLock> m_lock;
    bool m_begun = false;
    bool m_decided = false;
    bool m_committed = false;
    bool m_done = false;
};

} // namespace platform::files
