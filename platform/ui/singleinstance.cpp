#include "platform/ui/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform::ui {

namespace {

// Names go into a file name: anything but plain letters, digits, dots, dashes and underscores becomes "_".
QString safeName(const QString& text)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return QString(text).replace(unsafe, QStringLiteral("_"));
}

QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = QDir::home().dirName();
    return user;
}

// The per-user runtime folder where the desktop has one; the temporary folder (shared by all
// users, hence the user in the name) otherwise.
QString lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

} // namespace

SingleInstance::SingleInstance(const QString& name)
    : m_lock(std::make_unique<QLockFile>(lockFolder() + u'/' + safeName(name) + u'-' + safeName(userName())
                                         + QStringLiteral(".lock")))
{ }

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

QString SingleInstance::lockFilePath() const
{
    return m_lock->fileName();
}

} // namespace platform::ui
