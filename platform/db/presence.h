#pragma once

#include <QList>
#include <QString>

namespace platform::db {

// A running program's mark beside the database it works on: a small file in the database's folder,
// ".<database name>.<host>.<pid>.abierto", holding the workstation's name and the process number,
// under an advisory lock (fcntl, which network shares pass on to the server) held for as long as the
// program runs. The program opens its connection only for each unit of work, so the database file
// itself says nothing of who has the program open; the mark does. The mark is removed at the end;
// one left behind by a program that ended without removing it (a crash, a power cut) holds no lock
// any more and is recognised as stale.
class Presence
{
public:
    // Marks databaseFile as in use by this process. A folder that takes no new file leaves no mark
    // (isMarked() false); the program works on without one.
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
    QString host;
    qint64 pid = 0;
    QString markFile;
};

// The programs whose marks beside databaseFile are held now, this process's own among them (a lock
// belongs to the mark's open file, not to the process). Stale marks are removed on the way. A mark
// whose lock cannot be tested (a share that keeps no locks) counts as held: the caller names its
// file, which whoever looks after the installation may remove.
QList<PresentProgram> programsPresent(const QString& databaseFile);

} // namespace platform::db
