#include "atomicfile.h"

#include "platform/core/error.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace platform::xlsx {

AtomicFile::AtomicFile(const QString& target)
    : m_target(target)
{
    const QFileInfo info(target);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        throw Error(errors::PathFileAccess,
                    QStringLiteral("\"%1\" cannot be written: %2").arg(target, file.errorString()));
    m_temporary = file.fileName();
    file.close();
    // A temporary file is private to its owner; the finished file gets the permissions of the
    // file it replaces, or those of an ordinary new file.
    file.setPermissions(info.exists() ? QFile::permissions(target)
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

AtomicFile::~AtomicFile()
{
    if (!m_committed)
        QFile::remove(m_temporary);
}

void AtomicFile::commit()
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_temporary).toStdString(), QFile::encodeName(m_target).toStdString(),
                            error);
    if (error)
        throw Error(
            errors::PathFileAccess,
            QStringLiteral("\"%1\" cannot be written: %2").arg(m_target, QString::fromStdString(error.message())));
    m_committed = true;
}

} // namespace platform::xlsx
