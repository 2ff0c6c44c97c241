#pragma once

#include "layout.h"
#include "platform/db/row.h"

#include <QCollatorSortKey>

#include <optional>

namespace platform::report {

// Whether a value is a number of any type (booleans count as 0 and 1).
bool isNumber(const QVariant& value);

// The value of one sort or group field in comparable form: Null first, then numbers, dates and
// texts (texts by the default locale's collation, ignoring case).
class SortValue
{
public:
    static SortValue of(const QVariant& value);

    // <0, 0 or >0.
    int compare(const SortValue& other) const;

private:
    enum class Kind { Null, Number, Date, Text };
    Kind m_kind = Kind::Null;
    double m_number = 0;
    std::optional<QCollatorSortKey> m_text;
};

// Two texts in the order of SortValue: the default locale's collation, ignoring case.
int compareTexts(QStringView a, QStringView b);

// Row numbers of rows in the order of keys; rows with equal keys keep their order.
QList<qsizetype> sortedOrder(const platform::db::Rows& rows, const QList<SortKey>& keys);

} // namespace platform::report
