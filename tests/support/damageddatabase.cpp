/*
 * Asks SQLite where pages lie and then overwrites them through QFile, without SQLite knowing.
 * Sizes and page numbers come from firstValue, which closes its connection before returning, so
 * this code holds none while it changes the bytes. Page numbers count from 1: page n starts at
 * byte (n - 1) * page size.
 */
#include "damageddatabase.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QRandomGenerator>

namespace testsupport {

namespace {

// The first value of the first row sql gives, or 0 when the file cannot be read.
qint64 firstValue(const QString& databaseFile, const QString& sql, const platform::db::Params& params = {})
{
    try {
        platform::db::Connection connection;
        connection.open(platform::db::connectionStringFor(databaseFile));
        const platform::db::Rows rows = connection.query(sql, params);
        connection.close();
        return rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
    } catch (const platform::Error&) {
        return 0;
    }
}

} // namespace

qint64 pageSizeOf(const QString& databaseFile)
{
    return firstValue(databaseFile, QStringLiteral("PRAGMA page_size"));
}

qint64 pageCountOf(const QString& databaseFile)
{
    return firstValue(databaseFile, QStringLiteral("PRAGMA page_count"));
}

qint64 rootPageOf(const QString& databaseFile, const QString& table)
{
    return firstValue(databaseFile, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = :name"),
                      {{QStringLiteral(":name"), table}});
}

bool damageTable(const QString& databaseFile, const QString& table)
{
    const qint64 rootPage = rootPageOf(databaseFile, table);
    const qint64 pageSize = pageSizeOf(databaseFile);
    // Root page 0 means that the table was not found or the file could not be read; page 1 holds
    // SQLite's own schema table.
    if (rootPage < 2 || pageSize == 0)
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
    // With root page 3 and 4096-byte pages the offsets start at 2 * 4096 + 8 = 8200. Only the two
    // offsets trade places; the cells they point to stay where they are.
    return file.write(pointers.mid(2, 2) + pointers.left(2)) == 4;
}

bool damagePages(const QString& databaseFile, qint64 first, qint64 count, PageDamage damage)
{
    const qint64 pageSize = pageSizeOf(databaseFile);
    // The last page touched is first + count - 1: in a file of 10 pages, first 9 with count 2
    // passes and count 3 is refused, so the file does not grow.
    if (pageSize == 0 || first < 1 || count < 1 || first + count - 1 > pageCountOf(databaseFile))
        return false;
    QFile file(databaseFile);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((first - 1) * pageSize))
        return false;
    QByteArray bytes(qsizetype(pageSize * count), '\0');
    if (damage == PageDamage::Random) {
        QRandomGenerator generator(20261214);
        for (char& byte : bytes)
            byte = char(generator.bounded(256));
    }
    return file.write(bytes) == bytes.size();
}

} // namespace testsupport
