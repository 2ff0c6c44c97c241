#include "damageddatabase.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QFile>
#include <QtEndian>

namespace testsupport {

bool damageTable(const QString& databaseFile, const QString& table)
{
    qint64 rootPage = 0;
    qint64 pageSize = 0;
    try {
        platform::db::Connection connection;
        connection.open(platform::db::connectionStringFor(databaseFile));
        const platform::db::Rows root
            = connection.query(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = :name"),
                               {{QStringLiteral(":name"), table}});
        pageSize = connection.query(QStringLiteral("PRAGMA page_size")).first().value(0).toLongLong();
        if (root.isEmpty())
            return false;
        rootPage = root.first().value(0).toLongLong();
        connection.close();
    } catch (const platform::Error&) {
        return false;
    }
    if (rootPage < 2)
        return false;
    QFile file(databaseFile);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // A leaf page of a table: an 8-byte header, then the 2-byte offsets of its cells.
    const qint64 cellPointers = (rootPage - 1) * pageSize + 8;
    if (!file.seek(cellPointers))
        return false;
    const QByteArray pointers = file.read(4);
    if (pointers.size() != 4 || !file.seek(cellPointers))
        return false;
    return file.write(pointers.mid(2, 2) + pointers.left(2)) == 4;
}

} // namespace testsupport
