/*
 * Replaces a set of files under a folder lock, with a journal that tells how far the outcome is
 * settled. The constructor takes the lock and makes the work folder, the add methods fill the plan
 * in memory, and begin checks the plan and writes it to disk. Only then should createFolder and
 * install change the folder, until commit or undo ends the work. The flags m_begun, m_decided,
 * m_committed and m_done tell the destructor and undo what may still be taken back.
 */
#include "platform/files/replacement.h"

#include "platform/core/error.h"
#include "platform/files/filework.h"
#include "platform/files/names.h"
#include "platform/files/replacementnames.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <sys/stat.h>

namespace platform::files {

using namespace detail;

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

// A replacement that is decided but not committed is left as it is, journal included, for the next
// recovery. One that never began has only its work folder to remove. The lock is a member, so it
// is released after this body has run.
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
    // With m_given /link/app and m_folder /srv/app, /link/app/x becomes /srv/app/x. Other paths
    // pass unchanged, among them those built from workFolder, which are already resolved.
    if (absolute.startsWith(m_given + u'/'))
        return m_folder + absolute.mid(m_given.size());
    return absolute;
}

int Replacement::addFile(const QString& target, const QString& staged, const QString& copy)
{
    const int index = int(m_journal.files.size());
    // The disk is looked at now, not in install. Without an old regular file both kept and copy
    // stay empty, so install skips those steps.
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
        // The digest is of the staged file as it is now, so its content must be complete before
        // begin.
        file.digest = digestOf(file.staged);
        if (file.digest.isEmpty())
            throw fileError(file.staged, errno ? errno : EIO);
    }
    writeJournal(m_folder, m_name, m_journal);
    // Set only after the journal is written: if anything above throws, the destructor removes just
    // the work folder.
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
    // The new folder's entry is synced before the caller goes on to put files in it.
    syncFolder(parentOf(folder));
    reached(ReplacementStep::FolderCreated, folder);
}

void Replacement::install(int index)
{
    const ReplacementJournal::File& file = m_journal.files.at(index);
    // The old file needs its second name before the rename below, which takes the target's name
    // away from it. The lasting copy is made from the kept file, and addFile leaves copy empty
    // whenever kept is empty.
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
    // Set before the hook runs, so that a hook that throws cannot lead the destructor to undo a
    // decided replacement.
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
    // Set before the attempt, so the destructor does not try again after a failure; the journal
    // and the work folder then stay for recovery.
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

} // namespace platform::files
