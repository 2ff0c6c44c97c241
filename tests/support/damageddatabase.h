#pragma once

#include <QString>

namespace testsupport {

// Damages the database file so that its integrity check fails while every row of table stays
// readable: the first two entries of the table's root page swap places, so its row ids run out of
// order. The table must fit in one page (a few dozen short rows). False when it could not be done.
bool damageTable(const QString& databaseFile, const QString& table);

// What a failing disk or a broken copy leaves on a page.
enum class PageDamage { Zeros, Random };

// Overwrites count whole pages of the database file from page first (counted from 1) with zeros or
// with random bytes (the same ones on every run). False when it could not be done.
bool damagePages(const QString& databaseFile, qint64 first, qint64 count, PageDamage damage);

// The database's page size and number of pages, and the page a table's rows start from (its root
// page); 0 when the file cannot be read.
qint64 pageSizeOf(const QString& databaseFile);
qint64 pageCountOf(const QString& databaseFile);
qint64 rootPageOf(const QString& databaseFile, const QString& table);

} // namespace testsupport
