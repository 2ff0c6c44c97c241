#pragma once

#include <QString>

namespace testsupport {

// Damages the database file so that its integrity check fails while every row of table stays
// readable: the first two entries of the table's root page swap places, so its row ids run out of
// order. The table must fit in one page (a few dozen short rows). False when it could not be done.
bool damageTable(const QString& databaseFile, const QString& table);

} // namespace testsupport
