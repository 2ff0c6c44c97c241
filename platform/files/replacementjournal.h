#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The journal of a replacement (see replacement.h): what it writes into the folder before it changes
// anything, the moments it reports, and the file work that finishes or undoes it from the journal
// alone, which the replacement and its recovery share.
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

// The journal's own work, for the replacement and its recovery only.
namespace detail {

// "<folder>/.<name>.journal".
QString journalPath(const QString& folder, const QString& name);
// Writes the journal whole and on disk, in place of the one there.
void writeJournal(const QString& folder, const QString& name, const ReplacementJournal& journal);
// A journal names only files inside its folder, reached through real folders, and its staged and
// kept files inside its own work folder, so that a damaged one cannot make a recovery touch anything
// else.
bool belongsTo(const ReplacementJournal& journal, const QString& folder, const QString& name);

// Every new file in place; the targets that do not hold their new file afterwards (its staged file
// gone with the work folder).
QStringList finishFiles(const ReplacementJournal& journal);
// Every old file back and what was added gone; false (with the first failure in detail) when the
// system refused some step. A file whose old version is gone with the work folder and has no
// lasting copy is left as it is and named in notDone; a lasting copy is removed only once its file
// is back from the work folder.
bool undoFiles(const ReplacementJournal& journal, const StepHook& hook, QString* detail, QStringList* notDone,
               const QString& folder, const QString& name) noexcept;
// The journal first: once it is gone nothing is left to finish or undo; the work folder after it.
void removeJournalAndWork(const QString& folder, const QString& name, const ReplacementJournal& journal);

} // namespace detail

} // namespace platform::files
