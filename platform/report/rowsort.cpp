#include "rowsort.h"

#include "platform/core/collator.h"
#include "platform/db/rowview.h"

#include <QDateTime>
#include <QLocale>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <numeric>
#include <optional>
#include <vector>

namespace platform::report {

namespace {

// What a key starts with: values of a kind sort before those of the kinds after it.
enum class Kind : char { Null, Number, Date, Text };

// The collation of texts: the default locale's, ignoring case, set up as QCollator sets it up, so
// that a text's key holds the bytes QCollator::sortKey gives it.
class TextCollation
{
public:
    TextCollation()
    {
        if (QLocale().language() == QLocale::C)
            return;
        m_collator.emplace(QLocale());
        if (!m_collator->isValid()) {
            // Without a collation every text sorts equal: rows keep the query's order.
            qWarning("No se ha podido preparar el cotejo de los informes: %d", m_collator->status());
        }
    }

    void appendKey(QStringView text, QByteArray& key) const
    {
        if (!m_collator) {
            // The C locale has no collation: texts sort by their characters.
            key.append(text.toUtf8());
            return;
        }
        const qsizetype start = key.size();
        const qsizetype length = m_collator->writeSortKey(text, [&](qsizetype room) {
            key.resize(start + room);
            return key.data() + start;
        });
        // Without the zero that ends it, so that the key can be followed by another.
        key.resize(start + std::max(qsizetype(0), length - 1));
    }

private:
    // None in the C locale.
    std::optional<platform::Collator> m_collator;
};

const TextCollation& collation()
{
    // Built once per thread: a collator is costly to make and not safe to share between threads.
    thread_local const TextCollation instance;
    return instance;
}

void appendText(QStringView text, QByteArray& key)
{
    key.append(char(Kind::Text));
    collation().appendKey(text, key);
}

// A number as 8 bytes whose order as bytes is the order of the numbers: the sign bit set for
// positives, every bit inverted for negatives, most significant byte first.
void appendNumber(Kind kind, double number, QByteArray& key)
{
    // -0 is 0.
    const auto bits = std::bit_cast<quint64>(number == 0 ? 0.0 : number);
    constexpr quint64 Sign = quint64(1) << 63;
    const quint64 ordered = qToBigEndian((bits & Sign) ? ~bits : bits | Sign);
    key.append(char(kind));
    key.append(reinterpret_cast<const char*>(&ordered), sizeof ordered);
}

double dayNumber(const QVariant& value)
{
    const QDateTime moment = value.typeId() == QMetaType::QDate ? QDateTime() : value.toDateTime();
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : moment.date();
    const QTime time = moment.time();
    return double(date.toJulianDay()) + (time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0);
}

} // namespace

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

void appendSortKey(const QVariant& value, QByteArray& key)
{
    if (!value.isValid() || value.isNull())
        key.append(char(Kind::Null));
    else if (isNumber(value))
        appendNumber(Kind::Number, value.toDouble(), key);
    else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        appendNumber(Kind::Date, dayNumber(value), key);
    else
        appendText(value.toString(), key);
}

void appendSortKey(const platform::db::ValueView& value, QByteArray& key)
{
    using platform::db::ColumnType;
    switch (value.type()) {
    case ColumnType::Null:
        key.append(char(Kind::Null));
        return;
    case ColumnType::Integer:
        appendNumber(Kind::Number, double(value.integer()), key);
        return;
    case ColumnType::Real:
        appendNumber(Kind::Number, value.real(), key);
        return;
    case ColumnType::Text:
    case ColumnType::Blob:
        // A blob reads as the text of its bytes, as a QByteArray converts to a QString.
        appendText(QString::fromUtf8(value.utf8()), key);
        return;
    }
}

SortValue SortValue::of(const QVariant& value)
{
    SortValue result;
    appendSortKey(value, result.m_key);
    return result;
}

QList<qsizetype> sortedOrder(const platform::db::Rows& rows, const QList<SortKey>& keys)
{
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    if (keys.isEmpty() || rows.isEmpty())
        return order;

    // Keys are made once per row and field, all in one array (row after row), so that each
    // comparison only compares bytes.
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
