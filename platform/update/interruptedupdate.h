#pragma once

#include "platform/files/replacement.h"
#include "platform/ui/dialogcontract.h"

#include <QString>

#include <optional>

// An update of a program folder that ended early (the updater killed, a power cut), as every program
// of the folder recovers it at its start: finished, undone, or, when its journal cannot be used, set
// aside into the folder's "Logs" for the administrator, so that no start is ever refused over it.
// The update is the updater's replacement of the folder's files (platform/files/replacement.h),
// decided by the commit of the database it migrates.
namespace platform::update {

// The folder of the program folder where what a recovery cannot use is kept.
inline const QString archiveName = QStringLiteral("Logs");

// Whether the database file has reached version. A file that is missing or cannot be read now is
// Unavailable (a later start may tell); one that is there but is no database is Undecidable.
files::CommitmentState databaseCommitment(const QString& file, qint64 version);

// Finishes, undoes or sets aside an update by updater (the updater's program name, under which it
// keeps its journal) of programFolder that ended early.
files::Recovery recoverInterruptedUpdate(const QString& programFolder, const QString& updater);

// Sets aside the journal of an update that could not be finished or undone, so that updater can
// install its set whole over what it finds.
files::Recovery setAsideInterruptedUpdate(const QString& programFolder, const QString& updater, const QString& detail);

// What the user is told of a recovery, in both programs' words; nothing when nothing was interrupted.
std::optional<ui::Message> recoveryMessage(const files::Recovery& recovery, const QString& updater);

// True when the program that ran the recovery may go on: no file of the folder was put in place or
// back, or nothing could be decided yet (the database's version checks then keep the data safe).
bool programMayGoOn(const files::Recovery& recovery);

} // namespace platform::update
