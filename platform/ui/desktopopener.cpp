/*
 * Finds and starts the desktop's default program for a document. The path goes through a chain:
 * its MIME type gives a desktop entry id, the id gives an entry file, the file gives an Exec line,
 * and that line with its field codes replaced gives the command to start. Each step that comes
 * back empty ends the chain, and open() turns the place where it stopped into one of the Document
 * codes. Nothing is kept between calls, so a changed default takes effect the next time.
 */
#include "platform/ui/desktopopener.h"

#include "platform/ui/dialogcontract.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

namespace platform::ui::desktopopener {

namespace {

// The desktop answers at once; a helper hanging longer is taken as no answer.
constexpr int QueryTimeoutMs = 10000;

// The entry file of desktopId: "vendor-viewer.desktop" may also live as "vendor/viewer.desktop".
QString entryFile(const QString& desktopId)
{
    const QString direct = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (!direct.isEmpty() || !desktopId.contains(QLatin1Char('-')))
        return direct;
    // Just the first dash becomes a folder: "a-b-c.desktop" is looked up as "a/b-c.desktop".
    QString nested = desktopId;
    nested[nested.indexOf(QLatin1Char('-'))] = QLatin1Char('/');
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, nested);
}

// The Exec value of the [Desktop Entry] group, or empty text.
QString execLineOf(const QString& file)
{
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&entry);
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Every group header sets this anew, so the Exec lines of other groups, such as an
            // entry's extra actions, are passed over.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        } else if (inMainGroup && line.startsWith(QLatin1String("Exec"))) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // The key must be exactly Exec, with blanks allowed around the equals sign: "Exec =
            // viewer %f" gives "viewer %f", while a longer key that begins with Exec is skipped.
            if (equals > 0 && QStringView(line).left(equals).trimmed() == QLatin1String("Exec"))
                return line.mid(equals + 1).trimmed();
        }
    }
    return {};
}

// An argument with its field codes replaced; nothing when it was a code that stands for nothing
// here (icon, name, entry file).
std::optional<QString> expandArgument(const QString& argument, const QString& path, bool& pathPlaced)
{
    // The list codes F and U are treated like f and u, since there is one path to pass.
    static const QString single = QStringLiteral("fFuU");
    static const QString dropped = QStringLiteral("ickdDnNvm");
    // A code that is the whole argument is handled apart, so that a dropped one removes the
    // argument instead of leaving an empty one for the program.
    if (argument.size() == 2 && argument.front() == QLatin1Char('%')) {
        const QChar code = argument.at(1);
        if (single.contains(code)) {
            pathPlaced = true;
            return code.toLower() == QLatin1Char('u') ? QUrl::fromLocalFile(path).toString() : path;
        }
        if (dropped.contains(code))
            return std::nullopt;
    }
    QString result;
    // Codes inside a longer argument: "--file=%f" becomes "--file=/tmp/a.pdf" and "%%" becomes
    // "%". Any other code vanishes with its percent sign, and a percent sign at the very end is
    // kept.
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument.at(i) != QLatin1Char('%') || i + 1 == argument.size()) {
            result += argument.at(i);
            continue;
        }
        const QChar code = argument.at(++i);
        if (code == QLatin1Char('%')) {
            result += code;
        } else if (single.contains(code)) {
            result += code.toLower() == QLatin1Char('u') ? QUrl::fromLocalFile(path).toString() : path;
            pathPlaced = true;
        }
    }
    return result;
}

} // namespace

QString defaultApplication(const QString& mimeType)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // The wait also fails when xdg-mime cannot be started, so a desktop without it counts as
    // naming no program.
    if (!query.waitForFinished(QueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

Command expandExec(const QString& execLine, const QString& path)
{
    Command command;
    bool pathPlaced = false;
    // The line is split before the path goes in, so a path with blanks or quotes stays one
    // argument.
    const QStringList parts = QProcess::splitCommand(execLine);
    for (const QString& part : parts) {
        const std::optional<QString> argument = expandArgument(part, path, pathPlaced);
        if (!argument)
            continue;
        // The first argument that is not dropped is the program.
        if (command.program.isEmpty())
            command.program = *argument;
        else
            command.arguments.append(*argument);
    }
    // "viewer --new" names no place for the path, so it becomes "viewer --new /tmp/a.pdf".
    if (!pathPlaced)
        command.arguments.append(path);
    return command;
}

std::optional<Command> commandFor(const QString& desktopId, const QString& path)
{
    const QString file = entryFile(desktopId);
    if (file.isEmpty())
        return std::nullopt;
    const QString execLine = execLineOf(file);
    if (execLine.isEmpty())
        return std::nullopt;
    Command command = expandExec(execLine, path);
    // A line made up of dropped codes alone leaves no program to start.
    if (command.program.isEmpty())
        return std::nullopt;
    return command;
}

int open(const QString& path)
{
    const QFileInfo document(path);
    if (!document.exists())
        return DocumentNotFound;
    // Made absolute so that neither the program nor a file URL depends on the current folder.
    const QString absolute = document.absoluteFilePath();
    const QString mimeType = QMimeDatabase().mimeTypeForFile(document).name();
    const QString desktopId = defaultApplication(mimeType);
    if (desktopId.isEmpty())
        return DocumentNoProgram;
    const std::optional<Command> command = commandFor(desktopId, absolute);
    if (!command)
        return DocumentNoProgram;
    // The program runs on its own, as the shell starts it; only whether it started is known.
    QProcess launch;
    launch.setProgram(command->program);
    launch.setArguments(command->arguments);
    if (!launch.startDetached()) {
        qWarning("openDocument: %s (%s) did not start for %s: %s", qUtf8Printable(command->program),
                 qUtf8Printable(desktopId), qUtf8Printable(absolute), qUtf8Printable(launch.errorString()));
        return DocumentProgramFailed;
    }
    return DocumentOpened;
}

} // namespace platform::ui::desktopopener
