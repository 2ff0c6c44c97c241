/*
 * Makes and recognises the names of a replacement's temporary files, work folders and set-aside
 * folders, and deletes those no longer wanted. A listing by wildcard only narrows the candidates;
 * a pattern over the whole name then decides, and the kind of entry is read without following
 * links. The functions that make names and those that match them must change together, or
 * leftovers would no longer be found.
 */
#include "platform/files/replacementnames.h"

#include "platform/files/names.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sys/stat.h>

namespace platform::files::replacementnames {

namespace {

// Shared by newSetAsideFolder and pruneSetAside: folders named with another mark would no longer
// be pruned.
const QString setAsideMark = QStringLiteral("-interrumpida-");

// What is at path itself (a link is a link, whatever it names); 0 when nothing is.
mode_t kindAt(const QString& path)
{
    struct stat info = {};
    return ::lstat(fileNameToBytes(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

bool matchesWhole(const QString& pattern, const QString& entry)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(entry).hasMatch();
}

// A folder set aside, by its name's time and number ("" and 1 when the name is none).
struct SetAside
{
    QString entry;
    QString stamp;
    // The first folder of a given second has no number in its name and counts as 1, as numbering
    // starts at 2.
    int number = 1;
};

} // namespace

QString temporaryPrefix(const QString& name)
{
    return u'.' + name + u'-';
}

bool isWorkFolderName(const QString& entry, const QString& name)
{
    // The name is escaped so that a dot in it matches only a dot. For "app", ".app-a1B2c3" matches
    // and ".app-notas.txt" does not.
    return matchesWhole(QRegularExpression::escape(temporaryPrefix(name)) + QStringLiteral("[A-Za-z0-9]{6}"), entry);
}

bool isTemporaryFileName(const QString& entry, const QString& name)
{
    return matchesWhole(QRegularExpression::escape(temporaryPrefix(name))
                            + QStringLiteral("(journal|restore|prueba)-[A-Za-z0-9]{6}"),
                        entry);
}

QStringList leftoversIn(const QString& folder, const QString& name)
{
    QStringList leftovers;
    // Hidden is needed for the leading dot, and System for links whose target is gone.
    const QStringList entries
        = QDir(folder).entryList({temporaryPrefix(name) + u'*'},
                                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (isWorkFolderName(entry, name) || isTemporaryFileName(entry, name))
            leftovers.append(entry);
    }
    return leftovers;
}

void removeLeftovers(const QString& folder, const QString& name)
{
    const QStringList leftovers = leftoversIn(folder, name);
    for (const QString& entry : leftovers) {
        const QString path = folder + u'/' + entry;
        // A link is not S_IFDIR here even when it names a folder, so only the link goes. Failures
        // are ignored.
        if (kindAt(path) == S_IFDIR)
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

QString newSetAsideFolder(const QString& archive, const QString& name)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString destination = archive + u'/' + name + setAsideMark + stamp;
    // Only picks a free name; the caller creates the folder. A dangling link also counts as taking
    // a name.
    for (int number = 2; kindAt(destination) != 0; ++number)
        destination = archive + u'/' + name + setAsideMark + stamp + u'-' + QString::number(number);
    return destination;
}

void pruneSetAside(const QString& archive, const QString& name, int keep, const QString& newest)
{
    const QString newestEntry = QFileInfo(newest).fileName();
    // At most nine digits are accepted for the number, so toInt cannot overflow.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name + setAsideMark) + QStringLiteral("(\\d{8}-\\d{6})(?:-(\\d{1,9}))?")));
    QList<SetAside> found;
    const QStringList entries = QDir(archive).entryList(
        {name + setAsideMark + u'*'}, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const auto match = pattern.match(entry);
        if (entry == newestEntry || !match.hasMatch() || kindAt(archive + u'/' + entry) != S_IFDIR)
            continue;
        found.append({entry, match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
    }
    // Newest first. The stamps have a fixed width, so comparing them as text orders them by time;
    // numbers are compared as integers, which puts 10 after 2.
    std::sort(found.begin(), found.end(), [](const SetAside& a, const SetAside& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    // The newest folder was skipped above and takes one of the places: with keep 3, items 0 and 1
    // stay and the rest go. With keep 0 or 1 all the others go.
    for (qsizetype i = std::max(keep - 1, 0); i < found.size(); ++i)
        QDir(archive + u'/' + found.at(i).entry).removeRecursively();
}

} // namespace platform::files::replacementnames
