#pragma once

#include <QList>
#include <QString>

namespace platform::db {

// A running program's mark beside the database it works on: a small file in the database's folder,
// ".<database name>.<host>.<pid>.<random>.abierto", holding the workstation's name and the process
// number, under an advisory lock (fcntl, which network shares pass on to the server) held for as long
// as the program runs. The program opens its connection only for each unit of work, so the database
// file itself says nothing of who has the program open; the mark does. The random part makes the name
// the program's own even where two workstations share a name and a process number (cloned machines,
// containers); a mark is never put over another file. The mark is removed at the end; one left
// behind by a program that ended without removing it (a crash, a power cut) holds no lock any more
// and is recognised as stale, through any descriptor the looker may open (a mark another account
// left, which this one may only read, as well).
class Presence
{
public:
    // Marks databaseFile as in use by this process. Clears first what ended programs left beside it:
    // marks nobody holds and drafts of starts that were cut short. A folder that takes no new file
    // leaves no mark (isMarked() false); the program works on without one.
    explicit Presence(const QString& databaseFile);
    ~Presence();
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;

    bool isMarked() const { return m_descriptor >= 0; }
    // The mark's file, empty when there is none.
    const QString& markFile() const { return m_markFile; }

private:
    int m_descriptor = -1;
    QString m_markFile;
};

// A program that has the database open, as its mark says.
struct PresentProgram
{
    // Empty when the mark does not say (a file of another kind under a mark's name), as for a mark
    // that could not be judged.
    QString host;
    qint64 pid = 0;
    QString markFile;
    // Why the mark's lock could not be tested (a file this account may not even read, a share that
    // keeps no locks), in the system's words; empty when the lock was found held. Such a mark may
    // have been left by a program that has ended: whoever looks after the installation removes it
    // once that workstation is surely closed.
    QString notJudgedBecause;

    bool judged() const { return notJudgedBecause.isEmpty(); }
};

// The programs whose marks beside databaseFile are held now, this process's own among them (a lock
// belongs to the mark's open file, not to the process), and the marks whose lock cannot be tested.
// Stale marks are removed on the way when the folder lets them be. Links and files of other kinds
// under a mark's name are no marks: never followed, never counted, left as they are.
QList<PresentProgram> programsPresent(const QString& databaseFile);

// A program of programsPresent as a message names it: "equipo (proceso 123)", an unidentified
// workstation with its mark's file, or a mark that could not be judged with its file and why.
QString describedForUser(const PresentProgram& program);

// What the user of a whole-database operation does about the marks of present that could not be
// judged: a sentence naming each file, to be removed once that workstation is surely closed, before
// running the operation (retry, "vuelva a ejecutar la actualización") again; empty when every mark was
// judged.
QString adviceForUnjudged(const QList<PresentProgram>& present, const QString& retry);

} // namespace platform::db
