#include "rowsort.h"

#include <QCollator>
#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <vector>

namespace platform::report {

namespace {

QCollator& collator()
{
    // Built once per thread: a collator is costly to make and not safe to share between threads.
    thread_local QCollator instance = [] {
        QCollator collator {QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        return collator;
    }();
    return instance;
}

} // namespace

int compareTexts(QStringView a, QStringView b)
{
    return collator().compare(a, b);
}

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

SortValue SortValue::of(const QVariant& value)
{
    SortValue result;
    if (!value.isValid() || value.isNull())
        return result;
    if (isNumber(value)) {
        result.m_kind = Kind::Number;
        result.m_number = value.toDouble();
    } else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        result.m_kind = Kind::Date;
        const QDateTime moment = value.typeId() == QMetaType::QDate ? QDateTime() : value.toDateTime();
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : moment.date();
        const QTime time = moment.time();
        result.m_number = double(date.toJulianDay()) + (time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0);
    } else {
        result.m_kind = Kind::Text;
        result.m_text = collator().sortKey(value.toString());
    }
    return result;
}

int SortValue::compare(const SortValue& other) const
{
    if (m_kind != other.m_kind)
        return int(m_kind) < int(other.m_kind) ? -1 : 1;
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Number:
    case Kind::Date:
        return m_number < other.m_number ? -1 : (m_number > other.m_number ? 1 : 0);
    case Kind::Text:
        return m_text->compare(*other.m_text);
    }
    return 0;
}

QList<qsizetype> sortedOrder(const platform::db::Rows& rows, const QList<SortKey>& keys)
{
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    if (keys.isEmpty() || rows.isEmpty())
        return order;

    // Keys are made once per row and field, all in one array (row after row); collation keys
    // make each comparison cheap.
    const qsizetype width = keys.size();
    std::vector<SortValue> values;
    values.reserve(size_t(rows.size() * width));
    for (const platform::db::Row& row : rows) {
        for (const SortKey& key : keys)
            values.push_back(SortValue::of(row.value(key.field)));
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        for (qsizetype k = 0; k < width; ++k) {
            const int result = values[size_t(a * width + k)].compare(values[size_t(b * width + k)]);
            if (result != 0)
                return keys.at(k).descending ? result > 0 : result < 0;
        }
        return false;
    });
    return order;
}

} // namespace platform::report
