#pragma once

#include "platform/core/error.h"
#include "row.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <source_location>

namespace platform::db {

// Exclusive use of a database file for as long as the object lives: a connection of its own with
// no busy timeout takes an exclusive lock at once. Construction throws platform::Error with
// errors::DatabaseBusy while any other connection (of this or another process) holds the file.
// Compaction, backup and restore run on it so that nobody can come in between. Errors are placed at
// the caller's statement, as on Connection.
class ExclusiveAccess
{
public:
    explicit ExclusiveAccess(const QString& databaseFile, std::source_location where = std::source_location::current());
    ~ExclusiveAccess();
    ExclusiveAccess(const ExclusiveAccess&) = delete;
    ExclusiveAccess& operator=(const ExclusiveAccess&) = delete;

    // VACUUM: rebuilds the file in place, atomically. A file that fails its integrity check is left
    // untouched (a rebuild would keep only what it can still read): errors::DatabaseDamaged.
    void compact(std::source_location where = std::source_location::current())
    {
        placedAt(where, [&] { compactHere(); });
    }
    // Writes a consistent copy of the database to target (replaced atomically); a file that fails
    // its integrity check is not copied (errors::DatabaseDamaged), so no damaged copy replaces a sound one.
    void backupTo(const QString& targetFile, std::source_location where = std::source_location::current())
    {
        placedAt(where, [&] { backupToHere(targetFile); });
    }
    // Replaces the database's content with that of source, which must be an intact database
    // holding requiredTables (see isIntactDatabase); throws otherwise, leaving the database as it was.
    void restoreFrom(const QString& sourceFile, const QStringList& requiredTables = {},
                     std::source_location where = std::source_location::current())
    {
        placedAt(where, [&] { restoreFromHere(sourceFile, requiredTables); });
    }

    // Statements on the exclusive connection itself, for work that nobody may watch half done (a
    // schema migration); parameters are bound as on Connection.
    Rows query(const QString& sql, const Params& params = {},
               std::source_location where = std::source_location::current())
    {
        return placedAt(where, [&] { return queryHere(sql, params); });
    }
    // The number of rows the statement changed.
    int execute(const QString& sql, const Params& params = {},
                std::source_location where = std::source_location::current())
    {
        return placedAt(where, [&] { return executeHere(sql, params); });
    }
    // Runs work in a savepoint: what its statements changed is kept when it returns and undone when
    // it throws, and the error goes on to the caller. Savepoints nest.
    void inSavepoint(const std::function<void()>& work);

private:
    // The work of the public functions, whose errors they place at their caller.
    void lock(const QString& databaseFile);
    void compactHere();
    void backupToHere(const QString& targetFile);
    void restoreFromHere(const QString& sourceFile, const QStringList& requiredTables);
    Rows queryHere(const QString& sql, const Params& params);
    int executeHere(const QString& sql, const Params& params);

    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

// True when file is a readable SQLite database that passes its integrity check and holds every
// table named in requiredTables.
bool isIntactDatabase(const QString& file, const QStringList& requiredTables = {});

// What is wrong with file as a database, in a few words that follow "dañada: " ("es un fichero
// vacío", "no es un fichero de base de datos", "su contenido está dañado o incompleto", "no tiene
// ninguna de las tablas del programa", "le faltan tablas …", "es una carpeta, no un fichero"); nothing when it is a
// sound database holding requiredTables, or when it cannot be judged now (missing, held by another, with a rollback
// journal to apply first, refused by the system). The file is only read.
std::optional<QString> damageOf(const QString& file, const QStringList& requiredTables = {});

// Puts a copy of sourceFile, which must be an intact database holding requiredTables, in the place
// of databaseFile when databaseFile is damaged (damageOf) so badly that it cannot even be locked
// for restoreFrom. The copy is written beside it and renamed over it, so that databaseFile is at
// every moment the damaged file or the whole copy; a rollback journal left beside it, which
// belongs to the damaged file alone, is removed first. Throws, changing nothing, when sourceFile is not intact or
// databaseFile is a sound database (a damaged one the caller moved aside counts as damaged).
void replaceDamagedDatabase(const QString& databaseFile, const QString& sourceFile,
                            const QStringList& requiredTables = {});

// True while another connection (of this or another process) holds file so that it cannot be read
// now: it has it for itself, or is writing its changes into it. Answers at once, without waiting
// and without changing anything; any other failure to read the file is no such hold (false).
bool isHeldByAnother(const QString& file);

} // namespace platform::db
