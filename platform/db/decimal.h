#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace platform::db {

// An exact decimal number handed to a statement: units of 10^-scale (1234.50 is {123450, 2}).
// Bound as the REAL that number columns hold: the binary number nearest to its exact value, the
// same the text "1234.50" gives, so that it reads back to the same units. A value keeps its exact
// form up to the bind; only the bind turns it into the column's number.
struct Decimal
{
    qint64 units = 0;
    int scale = 0;

    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// The nearest double to the exact value (scale 0 to 18).
double toDouble(const Decimal& decimal);

} // namespace platform::db

Q_DECLARE_METATYPE(platform::db::Decimal)
