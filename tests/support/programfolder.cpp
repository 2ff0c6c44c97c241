/*
 * Builds a program folder inside a temporary directory and gathers each step's success in one flag
 * that isValid() reports.
 */
#include "tests/support/programfolder.h"

#include <QDir>
#include <QFile>

namespace testsupport {

TemporaryProgramFolder::TemporaryProgramFolder()
{
    QDir root(m_dir.path());
    m_valid = m_dir.isValid();
    // The flag is tested before mkdir, so the first failure stops further folders from being made.
    for (const auto* folder : {"Logs", "Excel", "Contratos", "Documentos"})
        m_valid = m_valid && root.mkdir(QString::fromLatin1(folder));
}

TemporaryProgramFolder::TemporaryProgramFolder(const QByteArray& iniContent)
    : TemporaryProgramFolder()
{
    m_valid = m_valid && writeIni(iniContent);
}

bool TemporaryProgramFolder::isValid() const
{
    return m_valid;
}

QString TemporaryProgramFolder::path() const
{
    // The closing slash lets filePath() append a relative name directly.
    return m_dir.path() + u'/';
}

QString TemporaryProgramFolder::filePath(const QString& relative) const
{
    return path() + relative;
}

QString TemporaryProgramFolder::iniPath() const
{
    return filePath(QStringLiteral("inicio.ini"));
}

bool TemporaryProgramFolder::writeIni(const QByteArray& content) const
{
    QFile ini(iniPath());
    // A short write also counts as failure, since the byte count must match the content.
    return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write(content) == content.size();
}

} // namespace testsupport
