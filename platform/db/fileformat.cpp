#include "platform/db/fileformat.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QFileInfo>

namespace platform::db {

namespace {

// The SQLite header string, and the Jet/ACE page 0 signature: a four-byte page type followed by
// "Standard Jet DB" (Jet 3/4) or "Standard ACE DB" (ACE 12 and later).
constexpr QByteArrayView sqliteMagic("SQLite format 3\0", 16);
constexpr QByteArrayView jetMagic("Standard Jet DB");
constexpr QByteArrayView aceMagic("Standard ACE DB");
constexpr qsizetype jetMagicOffset = 4;

} // namespace

FileFormat fileFormatOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFormat::Unknown;
    const QByteArray head = file.read(32);
    if (head.startsWith(sqliteMagic))
        return FileFormat::SQLite;
    const QByteArrayView signature = QByteArrayView(head).sliced(std::min(jetMagicOffset, head.size()));
    if (signature.startsWith(jetMagic) || signature.startsWith(aceMagic))
        return FileFormat::Jet;
    return head.size() < sqliteMagic.size() ? FileFormat::Unknown : FileFormat::Other;
}

std::optional<bool> userVersionAtLeast(const QString& path, qint64 version)
{
    // Only a regular file of SQLite's format is opened: opening creates a missing file.
    if (!QFileInfo(path).isFile() || fileFormatOf(path) != FileFormat::SQLite)
        return std::nullopt;
    try {
        Connection connection;
        connection.open(connectionStringFor(path));
        const Rows rows = connection.query(QStringLiteral("PRAGMA user_version"));
        connection.close();
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first().value(0).toLongLong() >= version;
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace platform::db
