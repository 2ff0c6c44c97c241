#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::ui {

// Opens documents with the desktop's default program for their type, the way the freedesktop
// desktops record it: "xdg-mime query default <type>" names the program's desktop entry, whose
// Exec line is started directly, so that a missing program or a failed start is known at once
// instead of being swallowed by a helper that always reports success.
namespace desktopopener {

// The program line for path: the program first, then its arguments with the entry's field codes
// replaced (the path appended when the line names none).
struct Command
{
    QString program;
    QStringList arguments;
};

// The desktop entry id ("viewer.desktop") of the default program for mimeType, or empty text when
// the desktop names none or cannot be asked.
QString defaultApplication(const QString& mimeType);
// The command of the desktop entry desktopId for path, or nothing when the entry cannot be found
// or has no Exec line.
std::optional<Command> commandFor(const QString& desktopId, const QString& path);
// The Exec line execLine of an entry, with its field codes, applied to path.
Command expandExec(const QString& execLine, const QString& path);

// Opens path: DocumentOpened once its program has started, DocumentNotFound, DocumentNoProgram,
// or DocumentProgramFailed when the program the desktop names does not start.
int open(const QString& path);

} // namespace desktopopener

} // namespace platform::ui
