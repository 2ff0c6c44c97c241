#pragma once

#include "layout.h"
#include "platform/db/row.h"

#include <QByteArray>

namespace platform::db {
class ValueView;
}

namespace platform::report {

// Whether a value is a number of any type (booleans count as 0 and 1).
bool isNumber(const QVariant& value);

// Appends the sort key of one sort or group value to key. Keys order values as bytes do (the key
// that is the start of another first): Null first, then numbers, dates and texts (texts by the
// default locale's collation, ignoring case). Values equal in that order get the same key.
void appendSortKey(const QVariant& value, QByteArray& key);
// The same for a value the database holds: as the value it reads into a Row.
void appendSortKey(const platform::db::ValueView& value, QByteArray& key);

// One sort or group value in comparable form.
class SortValue
{
public:
    static SortValue of(const QVariant& value);

    // <0, 0 or >0.
    int compare(const SortValue& other) const { return m_key.compare(other.m_key); }

private:
    QByteArray m_key;
};

// Row numbers of rows in the order of keys; rows with equal keys keep their order.
QList<qsizetype> sortedOrder(const platform::db::Rows& rows, const QList<SortKey>& keys);

} // namespace platform::report
