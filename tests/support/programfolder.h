#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary folder laid out like the program folder: "Logs/", "Excel/", "Contratos/" and
// "Documentos/", and "inicio.ini" when the test gives its content. Removed with the object.
class TemporaryProgramFolder
{
public:
    TemporaryProgramFolder();
    explicit TemporaryProgramFolder(const QByteArray& iniContent);

    bool isValid() const;
    // Ends in "/", as the program's folders do.
    QString path() const;
    QString filePath(const QString& relative) const;
    QString iniPath() const;
    // Replaces "inicio.ini" with exactly these bytes.
    bool writeIni(const QByteArray& content) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace testsupport
