#pragma once

#include "platform/table/mappedarray.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <variant>
#include <vector>

namespace platform::table {

// A cell's value, typed as a database holds it: nothing (Null), a whole number, a real number, a
// date or a text.
using Value = std::variant<std::monostate, qint64, double, QDate, QString>;

// Rows of typed cells kept compactly, for tables of a million rows. Every row has the same number of
// cells, each of four bytes: the kind of its value and the value, or where the value lies: a UTF-8
// text in one buffer shared by every text of the table, after its length; a real number, a whole
// number too long for the cell or a date too far off among the numbers kept apart. A cell of a row
// that repeats its texts (towns, provinces, names) keeps each of them once: its cells point at the
// same bytes. Rows are written straight in (no string or list object per row), the buffers grow in
// place, and reordering the rows moves 32-bit indexes only. Rows are stored once and shown in an
// order of their own: a stored row keeps its index while it is in the table, whatever the order.
// Each stored row carries a flag (a tick). Positions are 0-based and must be valid.
class PackedRows
{
public:
    explicit PackedRows(int cells = 0)
        : m_cells(cells)
    { }

    // The cells of each row.
    int cells() const { return m_cells; }
    // The rows shown.
    int count() const { return int(m_order.size()); }
    bool empty() const { return m_order.empty(); }
    void clear();

    // Writing a row in place: startRow() (at the end) or startRowAt(position), then exactly cells()
    // values left to right. The new row's flag is clear.
    void startRow()
    {
        m_order.append(quint32(m_flags.size()));
        beginStoredRow();
    }
    void startRowAt(int position)
    {
        m_order.insert(position, quint32(m_flags.size()));
        beginStoredRow();
    }
    void appendNull() { m_words.append(Word(Kind::Null, 0)); }
    void appendInteger(qint64 value);
    void appendReal(double value);
    // An invalid date is Null.
    void appendDate(const QDate& date);
    void appendText(QByteArrayView utf8);
    void appendValue(const Value& value);

    // Its cells stay stored, unused, until the rows are cleared.
    void remove(int position) { m_order.remove(position); }
    // Appends the rows of others, which has as many cells a row, after these, flags and order kept.
    void append(const PackedRows& others);

    // The value of a cell of the row shown at a position; Null for a cell past the row's.
    Value value(int position, int cell) const;
    bool flagged(int position) const { return m_flags[stored(position)] != 0; }
    void setFlagged(int position, bool on) { m_flags[stored(position)] = on ? 1 : 0; }

    // The stored row shown at a position, and how many rows are stored (shown or taken away).
    int stored(int position) const { return int(m_order[position]); }
    int storedCount() const { return int(m_flags.size()); }
    Value storedValue(int storedRow, int cell) const { return valueOf(word(storedRow, cell)); }
    bool storedFlagged(int storedRow) const { return m_flags[storedRow] != 0; }
    // A stored row's cell as its value's identity and, for a text, its UTF-8 bytes: cells of equal
    // words hold equal values (equal texts, and numbers stored apart, need not share a word).
    struct Identity
    {
        // The word of an empty cell (Null).
        static constexpr quint64 Null = 0;

        quint64 word = 0;
        bool isText = false;
        QByteArrayView text;
    };
    Identity identity(int storedRow, int cell) const;

    // Puts the rows in a new order: element i of order is the current position of the row that goes
    // to position i.
    void reorder(const std::vector<int>& order);

    // Before writing the rows of a query of unknown length: room for far more rows than a view
    // shows, so that the buffers never move while they fill. The room is only reserved address
    // space: the system maps each page when a row first writes to it.
    void reserveRoom();
    // After the last row: the room left over is given back, and so are the tables of repeated texts.
    void squeeze();

private:
    // Text: where the text's length lies, its bytes after it. FarText: a text past where a cell can
    // point, by its stretch. LargeInteger, Real and FarDate: a number kept apart.
    enum class Kind : quint8 { Null, Integer, LargeInteger, Real, Date, Text, FarText, FarDate };
    struct Stretch
    {
        quint32 start = 0;
        quint32 length = 0;
    };
    // The kind in the top three bits, the value (or where it lies) in the other 29.
    static constexpr int ValueBits = 29;
    static constexpr quint32 ValueMask = (quint32(1) << ValueBits) - 1;
    static constexpr quint32 Word(Kind kind, quint64 value)
    {
        return (quint32(kind) << ValueBits) | (quint32(value) & ValueMask);
    }
    static Kind kindOf(quint32 word) { return Kind(word >> ValueBits); }
    static qint64 integerOf(quint32 word)
    {
        // The 29 bits back to a signed number.
        return qint64(qint32(word << (32 - ValueBits)) >> (32 - ValueBits));
    }

    void beginStoredRow()
    {
        m_flags.append(0);
        m_rowStart = m_words.size();
    }
    quint32 word(int storedRow, int cell) const { return m_words[qsizetype(storedRow) * m_cells + cell]; }
    QByteArrayView utf8Of(quint32 word) const;
    Value valueOf(quint32 word) const;
    // The word of a number kept apart, its bits given.
    quint32 wordApart(Kind kind, quint64 bits);
    // The word of a text written at start (its length, then its bytes), length bytes long.
    quint32 textWord(qsizetype start, qsizetype length)
    {
        return start <= qsizetype(ValueMask) ? Word(Kind::Text, quint64(start)) : farTextWord(start, length);
    }
    // The same for a text past where a word can point: its stretch kept apart.
    quint32 farTextWord(qsizetype start, qsizetype length);
    // Writes a text's length and bytes at the end of the texts; the word that points at them.
    quint32 writeText(QByteArrayView utf8);
    struct RepeatedTexts;
    // The word of a text of a cell that keeps a table of its texts: the one it already holds, or the
    // text written and put in the table.
    quint32 textFromTable(RepeatedTexts& table, QByteArrayView utf8);
    // Counts one more distinct text and makes the table larger (it would be past half full), its
    // texts put in again.
    static void growTable(RepeatedTexts& table);
    static void putInTable(RepeatedTexts& table, quint32 word, quint32 hash);

    int m_cells = 0;
    MappedArray<char> m_text;
    MappedArray<quint32> m_words;
    // Real numbers, whole numbers past 29 bits and dates too far off: what their words point at.
    MappedArray<quint64> m_apart;
    // The texts that lie further into the buffer than a word can point.
    MappedArray<Stretch> m_farTexts;
    // By stored row: its flag.
    MappedArray<quint8> m_flags;
    // By position: the stored row shown there.
    MappedArray<quint32> m_order;
    // Where the words of the row being written begin.
    qsizetype m_rowStart = 0;
    // By cell of a row: the texts that cell already holds, while it repeats them often enough to be
    // worth looking them up.
    struct Slot
    {
        quint32 word = 0;
        quint32 hash = 0;
    };
    struct RepeatedTexts
    {
        // Open addressing over the words of the distinct texts and their hashes, side by side; word
        // 0 marks a free slot.
        std::vector<Slot> entries;
        qsizetype distinct = 0;
        qsizetype seen = 0;
        bool active = true;
    };
    std::vector<RepeatedTexts> m_repeated;
};

} // namespace platform::table
