#pragma once

#include <QString>

// The names a replacement (platform/files/replacement.h) gives what it makes in its folder and in
// the archive, and the clearing of what earlier ones left: only what bears one of those names, never
// a file of the user's that happens to begin like them (a ".<name>-notas.txt").
namespace platform::files::replacementnames {

// ".<name>-": what every name of a replacement of name in its folder begins with.
QString temporaryPrefix(const QString& name);

// A work folder, ".<name>-XXXXXX" (six letters or digits, as mkdtemp makes them).
bool isWorkFolderName(const QString& entry, const QString& name);
// A temporary file of its journal or of a restore, ".<name>-journal-XXXXXX", ".<name>-restore-XXXXXX",
// or of its caller's test for room, ".<name>-prueba-XXXXXX" (updater/modRequisitos.cpp).
bool isTemporaryFileName(const QString& entry, const QString& name);

// The names in folder that a replacement of name made there and left (work folders, temporary
// files, or whatever took their place: a link is removed, never followed).
QStringList leftoversIn(const QString& folder, const QString& name);

// Removes the leftovers of folder (work folders with what they hold; a link is removed, never
// followed).
void removeLeftovers(const QString& folder, const QString& name);

// "<name>-interrumpida-<yyyyMMdd-HHmmss>", then "-2", "-3"... while one of that name is in archive:
// where a replacement set aside now goes.
QString newSetAsideFolder(const QString& archive, const QString& name);

// Removes from archive, with what they hold, the folders of replacements of name set aside there but
// newest (the one just made, whatever the clock said then) and the newest keep - 1 others (by the
// time in their names, then their number).
void pruneSetAside(const QString& archive, const QString& name, int keep, const QString& newest);

} // namespace platform::files::replacementnames
