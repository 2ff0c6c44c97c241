#include "platform/db/decimal.h"

#include <QByteArray>

namespace platform::db {

double toDouble(const Decimal& decimal)
{
    // The exact decimal text, read whatever the locale and rounded to the nearest double (below
    // 2^53 units this is the quotient units / 10^scale, correctly rounded).
    const bool negative = decimal.units < 0;
    QByteArray digits = QByteArray::number(negative ? -quint64(decimal.units) : quint64(decimal.units));
    const int scale = qBound(0, decimal.scale, 18);
    if (digits.size() <= scale)
        digits.prepend(QByteArray(scale - digits.size() + 1, '0'));
    if (scale > 0)
        digits.insert(digits.size() - scale, '.');
    if (negative)
        digits.prepend('-');
    return digits.toDouble();
}

} // namespace platform::db
