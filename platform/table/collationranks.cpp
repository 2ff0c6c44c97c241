#include "platform/table/collationranks.h"

#include "platform/core/collator.h"
#include "platform/table/mappedarray.h"
#include "platform/table/packedrows.h"
#include "platform/table/sortkeys.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <utility>

namespace platform::table {

namespace {

bool isAscii(QByteArrayView text)
{
    // Eight bytes at a time: plain ASCII has no byte with its top bit set.
    const char* p = text.data();
    const char* end = p + text.size();
    quint64 bits = 0;
    for (; end - p >= 8; p += 8) {
        quint64 eight;
        std::memcpy(&eight, p, 8);
        bits |= eight;
    }
    for (; p < end; ++p)
        bits |= uchar(*p);
    return (bits & 0x8080808080808080ULL) == 0;
}

size_t hashOf(QByteArrayView text)
{
    return std::hash<std::string_view>()(std::string_view(text.data(), size_t(text.size())));
}

// The collation keys of texts, back to back in the order they are added.
class Keys
{
public:
    explicit Keys(const QLocale& locale)
        : m_collator(locale)
    { }

    void add(QByteArrayView text)
    {
        // Plain ASCII widens byte by byte; anything else is read as QString reads it.
        if (isAscii(text)) {
            m_utf16.assign(text.begin(), text.end());
            appendSortKey(m_collator, m_utf16, m_keys);
        } else {
            appendSortKey(m_collator, QString::fromUtf8(text), m_keys);
        }
        m_starts.push_back(m_keys.size());
    }

    size_t count() const { return m_starts.size() - 1; }
    QByteArrayView key(size_t i) const
    {
        return QByteArrayView(m_keys.data() + m_starts[i], m_starts[i + 1] - m_starts[i]);
    }

private:
    Collator m_collator;
    MappedArray<char> m_keys;
    std::vector<qsizetype> m_starts {0};
    std::u16string m_utf16;
};

// The keys of a column's distinct texts. Making a key is most of a sort's work, so a long column
// makes its keys in slices side by side, each with a collator of its own.
class AllKeys
{
public:
    AllKeys(const QLocale& locale, const std::vector<QByteArrayView>& texts)
    {
        constexpr size_t PerSliceAtLeast = 16384;
        constexpr size_t SlicesAtMost = 4;
        const size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const size_t slices = std::clamp((texts.size() + PerSliceAtLeast - 1) / PerSliceAtLeast, size_t(1),
                                         std::min(cores, SlicesAtMost));
        m_slices.reserve(slices);
        for (size_t slice = 0; slice < slices; ++slice)
            m_slices.emplace_back(locale);
        std::vector<std::exception_ptr> errors(slices);
        const auto make = [&](size_t slice) {
            try {
                Keys& keys = m_slices[slice];
                const size_t end = (slice + 1) * texts.size() / slices;
                for (size_t i = slice * texts.size() / slices; i < end; ++i)
                    keys.add(texts[i]);
            } catch (...) {
                errors[slice] = std::current_exception();
            }
        };
        {
            std::vector<std::jthread> threads;
            for (size_t slice = 1; slice < slices; ++slice)
                threads.emplace_back(make, slice);
            make(0);
        }
        for (const std::exception_ptr& error : errors) {
            if (error)
                std::rethrow_exception(error);
        }
        m_keys.reserve(texts.size());
        for (const Keys& keys : m_slices) {
            for (size_t i = 0; i < keys.count(); ++i)
                m_keys.push_back(keys.key(i));
        }
    }

    // Keys compare as QCollatorSortKey compares them: byte by byte, a shorter key first.
    int compare(size_t a, size_t b) const { return m_keys[a].compare(m_keys[b]); }

private:
    std::vector<Keys> m_slices;
    std::vector<QByteArrayView> m_keys;
};

// The distinct values of a column, each with the UTF-8 text shown for it, and for each
// stored row the index of its value among them.
struct Distinct
{
    std::vector<QByteArrayView> texts;
    std::vector<int> ofRow;
    // The texts of the values that are not texts, made once per distinct value, back to back.
    MappedArray<char> made;
};

// Appends the UTF-8 text a cell shows for value; whole numbers (codes, registration numbers),
// which a column rarely repeats, as their digits without a string of their own.
void writeText(const CollationOrder& order, const Value& value, MappedArray<char>& into)
{
    // Null collates as the empty text.
    if (std::holds_alternative<std::monostate>(value))
        return;
    if (const qint64* number = std::get_if<qint64>(&value)) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, *number).ptr;
        into.append(digits, end - digits);
        return;
    }
    const QByteArray text = order.textOf(value).toUtf8();
    into.append(text.constData(), text.size());
}

Distinct distinctOf(const CollationOrder& order, const PackedRows& rows, int cell)
{
    const int count = rows.storedCount();
    Distinct distinct;
    distinct.ofRow.resize(size_t(count));
    // Open addressing over a table at least twice the rows: each slot holds a distinct index. A
    // text is told by its bytes, any other value by its cell's word.
    size_t size = 16;
    while (size < 2 * size_t(count))
        size *= 2;
    const size_t mask = size - 1;
    std::vector<int> table(size, -1);
    // By distinct value: the first row that holds it (its identity is read again from there) and
    // its hash.
    std::vector<int> firstRow;
    std::vector<quint32> hashes;
    firstRow.reserve(size_t(count));
    hashes.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        const PackedRows::Identity identity = rows.identity(row, cell);
        const size_t hash = identity.isText ? hashOf(identity.text) : std::hash<quint64>()(identity.word);
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const int index = table[slot];
            if (index < 0) {
                table[slot] = int(firstRow.size());
                distinct.ofRow[size_t(row)] = int(firstRow.size());
                firstRow.push_back(row);
                hashes.push_back(quint32(hash));
                break;
            }
            if (hashes[size_t(index)] != quint32(hash))
                continue;
            // Cells of one word hold one value; texts stored apart are told by their bytes.
            const PackedRows::Identity other = rows.identity(firstRow[size_t(index)], cell);
            if (other.word == identity.word || (other.isText && identity.isText && other.text == identity.text)) {
                distinct.ofRow[size_t(row)] = index;
                break;
            }
        }
    }
    // The texts made for the other values are all written before any is pointed at: the buffer
    // may move while it grows.
    distinct.texts.resize(firstRow.size());
    std::vector<std::pair<size_t, qsizetype>> made;
    for (size_t value = 0; value < firstRow.size(); ++value) {
        const PackedRows::Identity identity = rows.identity(firstRow[value], cell);
        if (identity.isText) {
            distinct.texts[value] = identity.text;
            continue;
        }
        made.emplace_back(value, distinct.made.size());
        writeText(order, rows.storedValue(firstRow[value], cell), distinct.made);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        const qsizetype end = i + 1 < made.size() ? made[i + 1].second : distinct.made.size();
        distinct.texts[made[i].first] = QByteArrayView(distinct.made.data() + made[i].second, end - made[i].second);
    }
    return distinct;
}

// Whether a column of more rows than a sample holds texts that hardly repeat (descriptions,
// file numbers), told by a sample spread over its stored rows: gathering its distinct values
// would cost more than it saves. Only a column of texts (or nothing) qualifies.
bool hardlyRepeats(const PackedRows& rows, int cell)
{
    constexpr int Sample = 4096;
    const int count = rows.storedCount();
    if (count < 8 * Sample)
        return false;
    std::unordered_set<std::string_view> seen;
    seen.reserve(Sample);
    for (int i = 0; i < Sample; ++i) {
        const PackedRows::Identity identity = rows.identity(int(qint64(i) * count / Sample), cell);
        if (!identity.isText && identity.word != PackedRows::Identity::Null)
            return false;
        seen.emplace(identity.text.data(), size_t(identity.text.size()));
    }
    return seen.size() >= size_t(Sample) * 9 / 10;
}

// The texts of every stored row of a column, each its own value, Null as the empty text; nullopt
// when a cell holds something else.
std::optional<Distinct> textsOfEachRow(const PackedRows& rows, int cell)
{
    const int count = rows.storedCount();
    Distinct eachRow;
    eachRow.texts.resize(size_t(count));
    for (int row = 0; row < count; ++row) {
        const PackedRows::Identity identity = rows.identity(row, cell);
        if (!identity.isText && identity.word != PackedRows::Identity::Null)
            return std::nullopt;
        eachRow.texts[size_t(row)] = identity.text;
    }
    eachRow.ofRow.resize(size_t(count));
    std::iota(eachRow.ofRow.begin(), eachRow.ofRow.end(), 0);
    return eachRow;
}

// Sorts with less, a long range in slices side by side (one thread each) that are then merged: a
// column of a million distinct texts spent most of its first click in one sort.
template<typename Less> void sortInSlices(std::vector<int>& values, Less less)
{
    constexpr size_t PerSliceAtLeast = 65536;
    constexpr size_t SlicesAtMost = 4;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t slices = std::clamp(values.size() / PerSliceAtLeast, size_t(1), std::min(cores, SlicesAtMost));
    const auto start = [&](size_t slice) {
        return values.begin() + std::ptrdiff_t(slice * values.size() / slices);
    };
    {
        std::vector<std::jthread> threads;
        for (size_t slice = 1; slice < slices; ++slice)
            threads.emplace_back([&, slice] { std::sort(start(slice), start(slice + 1), less); });
        std::sort(start(0), start(1), less);
    }
    // Neighbouring sorted slices merged into ever longer ones.
    for (size_t width = 1; width < slices; width *= 2) {
        for (size_t slice = 0; slice + width < slices; slice += 2 * width)
            std::inplace_merge(start(slice), start(slice + width), start(std::min(slice + 2 * width, slices)), less);
    }
}

// Dense ranks of the distinct values from their order and a comparison of two of them.
template<typename Compare> std::vector<int> ranksOfDistinct(size_t count, Compare compare, int& ranks)
{
    std::vector<int> inOrder(count);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    sortInSlices(inOrder, [&](int a, int b) { return compare(size_t(a), size_t(b)) < 0; });
    std::vector<int> rankOfDistinct(count);
    int rank = -1;
    for (size_t i = 0; i < inOrder.size(); ++i) {
        if (i == 0 || compare(size_t(inOrder[i - 1]), size_t(inOrder[i])) != 0)
            ++rank;
        rankOfDistinct[size_t(inOrder[i])] = rank;
    }
    ranks = rank + 1;
    return rankOfDistinct;
}

} // namespace

CollationOrder::CollationOrder(const QLocale& locale, TextOf textOf)
    : m_locale(locale)
    , m_weights(locale)
    , m_textOf(textOf)
{ }

Ranks collationRanks(const PackedRows& rows, int cell, const CollationOrder& order)
{
    Ranks ranks;
    // A cell the rows do not have is empty in every row: one rank for all.
    if (cell < 0 || cell >= rows.cells()) {
        ranks.ofRow.assign(size_t(rows.storedCount()), 0);
        ranks.count = 1;
        return ranks;
    }
    std::optional<Distinct> eachRow;
    if (hardlyRepeats(rows, cell))
        eachRow = textsOfEachRow(rows, cell);
    const Distinct distinct = eachRow ? std::move(*eachRow) : distinctOf(order, rows, cell);
    // Most columns need no collation key: their texts' letters and accents are weighed directly.
    std::vector<int> rankOfDistinct;
    if (auto simple = simpleRanks(order.weights(), distinct.texts, ranks.count)) {
        rankOfDistinct = std::move(*simple);
    } else {
        const AllKeys keys(order.locale(), distinct.texts);
        rankOfDistinct = ranksOfDistinct(
            distinct.texts.size(), [&](size_t a, size_t b) { return keys.compare(a, b); }, ranks.count);
    }
    ranks.ofRow.resize(distinct.ofRow.size());
    for (size_t row = 0; row < distinct.ofRow.size(); ++row)
        ranks.ofRow[row] = rankOfDistinct[size_t(distinct.ofRow[row])];
    return ranks;
}

} // namespace platform::table
