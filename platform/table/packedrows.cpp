#include "platform/table/packedrows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace platform::table {

namespace {

// Texts are addressed with 32 bits: 4 GB of text is more than any view can show.
constexpr quint64 TextAtMost = std::numeric_limits<quint32>::max();

// A text's length before its bytes, seven bits a byte, the last byte without its top bit.
qsizetype writeLength(char* into, qsizetype length)
{
    qsizetype written = 0;
    for (; length >= 0x80; length >>= 7)
        into[written++] = char(0x80 | (length & 0x7f));
    into[written++] = char(length);
    return written;
}

qsizetype lengthBytes(qsizetype length)
{
    qsizetype bytes = 1;
    for (; length >= 0x80; length >>= 7)
        ++bytes;
    return bytes;
}

// A column's texts are looked up among those it already holds while at most half of them are new,
// checked every so many texts, and until it holds this many distinct ones: past that, a column of
// names or descriptions that hardly repeat pays for the look-ups without saving memory.
constexpr qsizetype TextsPerCheck = 4096;
constexpr qsizetype DistinctAtMost = qsizetype(1) << 18;

// A quick hash of a text's bytes, read eight at a time, for the tables of a column's repeated texts:
// an even spread of their entries, at a fraction of the cost of a general-purpose hash.
size_t hashOf(QByteArrayView text)
{
    constexpr quint64 Mix = 0x9e3779b97f4a7c15ULL;
    const auto mix = [](quint64 hash, quint64 word) {
        hash = (hash ^ word) * 0xff51afd7ed558ccdULL;
        return hash ^ (hash >> 32);
    };
    const auto read64 = [](const char* bytes) {
        quint64 word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    };
    const auto read32 = [](const char* bytes) {
        quint32 word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return quint64(word);
    };
    const char* bytes = text.data();
    const qsizetype length = text.size();
    quint64 hash = quint64(length) * Mix;
    if (length >= 8) {
        qsizetype read = 0;
        for (; read + 8 <= length; read += 8)
            hash = mix(hash, read64(bytes + read));
        // The last bytes, within the last eight (read again when the length is no multiple of 8).
        if (read < length)
            hash = mix(hash, read64(bytes + length - 8));
    } else if (length >= 4) {
        hash = mix(hash, read32(bytes) | (read32(bytes + length - 4) << 32));
    } else if (length > 0) {
        hash = mix(hash,
                   quint64(uchar(bytes[0])) | (quint64(uchar(bytes[length / 2])) << 8)
                       | (quint64(uchar(bytes[length - 1])) << 16));
    }
    return size_t(mix(hash, Mix));
}

} // namespace

void PackedRows::clear()
{
    m_repeated.clear();
    m_text.clear();
    m_words.clear();
    m_apart.clear();
    m_farTexts.clear();
    m_flags.clear();
    m_order.clear();
    m_rowStart = 0;
}

quint32 PackedRows::wordApart(Kind kind, quint64 bits)
{
    if (m_apart.size() > qsizetype(ValueMask))
        throw std::bad_alloc();
    const quint32 word = Word(kind, quint64(m_apart.size()));
    m_apart.append(bits);
    return word;
}

void PackedRows::appendInteger(qint64 value)
{
    if (integerOf(Word(Kind::Integer, quint64(value))) == value)
        m_words.append(Word(Kind::Integer, quint64(value)));
    else
        m_words.append(wordApart(Kind::LargeInteger, quint64(value)));
}

void PackedRows::appendReal(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    m_words.append(wordApart(Kind::Real, bits));
}

void PackedRows::appendDate(const QDate& date)
{
    if (!date.isValid()) {
        appendNull();
        return;
    }
    const qint64 day = date.toJulianDay();
    if (day >= 0 && day <= qint64(ValueMask))
        m_words.append(Word(Kind::Date, quint64(day)));
    else
        m_words.append(wordApart(Kind::FarDate, quint64(day)));
}

void PackedRows::putInTable(RepeatedTexts& table, quint32 word, quint32 hash)
{
    const size_t mask = table.entries.size() - 1;
    size_t slot = hash & mask;
    while (table.entries[slot].word != 0)
        slot = (slot + 1) & mask;
    table.entries[slot] = {word, hash};
}

Q_ALWAYS_INLINE quint32 PackedRows::writeText(QByteArrayView utf8)
{
    const qsizetype length = utf8.size();
    // The usual text, shorter than 128 bytes, has a length of one byte.
    const qsizetype prefix = length < 0x80 ? 1 : lengthBytes(length);
    const qsizetype start = m_text.size();
    if (quint64(start) + quint64(prefix) + quint64(length) > TextAtMost)
        throw std::bad_alloc();
    char* into = m_text.appendUninitialized(prefix + length);
    if (prefix == 1)
        *into++ = char(length);
    else
        into += writeLength(into, length);
    if (length > 0)
        std::memcpy(into, utf8.data(), size_t(length));
    return textWord(start, length);
}

// Inlined into appendText, as writeText is: a call each would cost a text as much as its look-up.
Q_ALWAYS_INLINE quint32 PackedRows::textFromTable(RepeatedTexts& table, QByteArrayView utf8)
{
    const auto hash = quint32(hashOf(utf8));
    // One probe finds the text, or the free slot where it goes.
    if (!table.entries.empty()) {
        const size_t mask = table.entries.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            Slot& inTable = table.entries[slot];
            if (inTable.word == 0) {
                // At most half full, so that a look-up ends soon: past that, the table grows first.
                if (2 * size_t(table.distinct + 1) > table.entries.size())
                    break;
                ++table.distinct;
                inTable = {writeText(utf8), hash};
                return inTable.word;
            }
            if (inTable.hash == hash) {
                const QByteArrayView kept = utf8Of(inTable.word);
                // An empty text may have no bytes at all: memcmp is not asked about a null pointer.
                if (kept.size() == utf8.size()
                    && (utf8.isEmpty() || std::memcmp(kept.data(), utf8.data(), size_t(utf8.size())) == 0))
                    return inTable.word;
            }
        }
    }
    const quint32 word = writeText(utf8);
    growTable(table);
    putInTable(table, word, hash);
    return word;
}

void PackedRows::growTable(RepeatedTexts& table)
{
    ++table.distinct;
    const std::vector<Slot> entries = std::exchange(
        table.entries, std::vector<Slot>(std::bit_ceil(std::max<size_t>(64, 4 * size_t(table.distinct)))));
    for (const Slot& slot : entries) {
        if (slot.word != 0)
            putInTable(table, slot.word, slot.hash);
    }
}

void PackedRows::appendText(QByteArrayView utf8)
{
    if (m_repeated.empty())
        m_repeated.resize(size_t(m_cells));
    RepeatedTexts& repeated = m_repeated[size_t(m_words.size() - m_rowStart)];
    if (repeated.active && ++repeated.seen % TextsPerCheck == 0
        && (2 * repeated.distinct > repeated.seen || repeated.distinct > DistinctAtMost))
        repeated = RepeatedTexts {{}, 0, 0, false};
    m_words.append(repeated.active ? textFromTable(repeated, utf8) : writeText(utf8));
}

quint32 PackedRows::farTextWord(qsizetype start, qsizetype length)
{
    if (m_farTexts.size() > qsizetype(ValueMask))
        throw std::bad_alloc();
    const quint32 word = Word(Kind::FarText, quint64(m_farTexts.size()));
    m_farTexts.append({quint32(start + lengthBytes(length)), quint32(length)});
    return word;
}

QByteArrayView PackedRows::utf8Of(quint32 word) const
{
    if (kindOf(word) == Kind::FarText) {
        const Stretch stretch = m_farTexts[qsizetype(word & ValueMask)];
        return QByteArrayView(m_text.data() + stretch.start, stretch.length);
    }
    const char* text = m_text.data() + (word & ValueMask);
    qsizetype length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = uchar(*text++);
        length |= qsizetype(byte & 0x7f) << shift;
        if (byte < 0x80)
            break;
    }
    return QByteArrayView(text, length);
}

Value PackedRows::valueOf(quint32 word) const
{
    switch (kindOf(word)) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return integerOf(word);
    case Kind::LargeInteger:
        return qint64(m_apart[qsizetype(word & ValueMask)]);
    case Kind::Real: {
        double number = 0;
        std::memcpy(&number, &m_apart[qsizetype(word & ValueMask)], sizeof number);
        return number;
    }
    case Kind::Date:
        return QDate::fromJulianDay(qint64(word & ValueMask));
    case Kind::FarDate:
        return QDate::fromJulianDay(qint64(m_apart[qsizetype(word & ValueMask)]));
    case Kind::Text:
    case Kind::FarText:
        return QString::fromUtf8(utf8Of(word));
    }
    return {};
}

Value PackedRows::value(int position, int cell) const
{
    if (cell < 0 || cell >= m_cells)
        return {};
    return storedValue(stored(position), cell);
}

PackedRows::Identity PackedRows::identity(int storedRow, int cell) const
{
    static_assert(Word(Kind::Null, 0) == Identity::Null);
    const quint32 value = word(storedRow, cell);
    const Kind kind = kindOf(value);
    if (kind == Kind::Text || kind == Kind::FarText)
        return {value, true, utf8Of(value)};
    // A number stored apart has a word of its own: equal ones are told equal by their keys.
    return {value, false, {}};
}

void PackedRows::appendValue(const Value& value)
{
    struct
    {
        PackedRows& rows;
        void operator()(std::monostate) const { rows.appendNull(); }
        void operator()(qint64 number) const { rows.appendInteger(number); }
        void operator()(double number) const { rows.appendReal(number); }
        void operator()(const QDate& date) const { rows.appendDate(date); }
        void operator()(const QString& text) const { rows.appendText(text.toUtf8()); }
    } append {*this};
    std::visit(append, value);
}

void PackedRows::append(const PackedRows& others)
{
    Q_ASSERT(others.m_cells == m_cells);
    // The other rows' texts and numbers follow these ones whole: their cells move by the same
    // distances, a text that ends up further than a cell can point by its stretch.
    if (quint64(m_text.size()) + quint64(others.m_text.size()) > TextAtMost
        || m_apart.size() + others.m_apart.size() > qsizetype(ValueMask))
        throw std::bad_alloc();
    const qsizetype textShift = m_text.size();
    const quint32 apartShift = quint32(m_apart.size());
    const quint32 farShift = quint32(m_farTexts.size());
    const quint32 rowShift = quint32(m_flags.size());
    m_text.append(others.m_text.data(), others.m_text.size());
    m_apart.append(others.m_apart.data(), others.m_apart.size());
    Stretch* far = m_farTexts.appendUninitialized(others.m_farTexts.size());
    for (qsizetype i = 0; i < others.m_farTexts.size(); ++i) {
        far[i] = others.m_farTexts[i];
        far[i].start += quint32(textShift);
    }
    quint32* words = m_words.appendUninitialized(others.m_words.size());
    for (qsizetype i = 0; i < others.m_words.size(); ++i) {
        const quint32 word = others.m_words[i];
        switch (kindOf(word)) {
        case Kind::Text:
            words[i] = textWord(textShift + qsizetype(word & ValueMask), others.utf8Of(word).size());
            break;
        case Kind::FarText:
            words[i] = word + farShift;
            break;
        case Kind::LargeInteger:
        case Kind::Real:
        case Kind::FarDate:
            words[i] = word + apartShift;
            break;
        default:
            words[i] = word;
            break;
        }
    }
    m_flags.append(others.m_flags.data(), others.m_flags.size());
    quint32* order = m_order.appendUninitialized(others.m_order.size());
    for (qsizetype i = 0; i < others.m_order.size(); ++i)
        order[i] = others.m_order[i] + rowShift;
}

void PackedRows::reorder(const std::vector<int>& order)
{
    // The indexes are copied aside and written back in their new order, in the same buffer: a
    // fresh one would be faulted in page by page on every sort.
    const std::vector<quint32> before(m_order.data(), m_order.data() + m_order.size());
    for (size_t i = 0; i < order.size(); ++i)
        m_order[qsizetype(i)] = before[size_t(order[i])];
}

void PackedRows::reserveRoom()
{
    // Room for a million rows of 128 bytes of text; a longer table grows its buffers in place.
    constexpr qsizetype Rows = 1024 * 1024;
    // Largest first: each takes the largest stretch a table freed that fits its room (see
    // mappedmemory), so that a table filled after another reuses the same buffers' pages.
    m_text.reserve(128 * Rows);
    m_words.reserve(qsizetype(m_cells) * Rows);
    m_order.reserve(Rows);
    m_flags.reserve(Rows);
}

void PackedRows::squeeze()
{
    m_repeated.clear();
    m_text.squeeze();
    m_words.squeeze();
    m_apart.squeeze();
    m_farTexts.squeeze();
    m_flags.squeeze();
    m_order.squeeze();
}

} // namespace platform::table
