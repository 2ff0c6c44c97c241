#include "platform/table/latinweights.h"

#include "platform/core/collator.h"
#include "platform/table/mappedarray.h"
#include "platform/table/sortkeys.h"

#include <QLocale>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace platform::table {

namespace {

// The characters the weights cover besides printable ASCII: those of Latin-1 that collate as one
// letter or sign with at most one accent (not æ, ß, ø, ð, þ, fractions or spacing accents, which
// the collator expands or treats apart).
constexpr char16_t KnownLatin1[] = u"¡ª«°·º»¿ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";

// The next character of a UTF-8 text, read as Latin-1 from position i, which it moves past it; -1
// for one outside Latin-1 or a broken sequence.
int nextLatin1(QByteArrayView utf8, qsizetype& i)
{
    const auto byte = uchar(utf8[i++]);
    if (byte < 0x80)
        return byte;
    if ((byte == 0xc2 || byte == 0xc3) && i < utf8.size() && (uchar(utf8[i]) & 0xc0) == 0x80)
        return ((byte & 0x1f) << 6) | (uchar(utf8[i++]) & 0x3f);
    return -1;
}

// A collation key of the collator split at its first level separator: the letters without case or
// accent, then the rest.
struct KeyParts
{
    QByteArrayView letters;
    QByteArrayView whole;
};

} // namespace

LatinWeights::LatinWeights(const QLocale& locale)
{
    std::vector<char16_t> characters;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        characters.push_back(c);
    for (const char16_t c : std::u16string_view(KnownLatin1))
        characters.push_back(c);

    const Collator collator(locale);
    MappedArray<char> bytes;
    std::vector<qsizetype> starts {0};
    for (const char16_t c : characters) {
        appendSortKey(collator, QStringView(&c, 1), bytes);
        starts.push_back(bytes.size());
    }
    std::vector<KeyParts> keys;
    std::vector<size_t> withLetter;
    for (size_t i = 0; i < characters.size(); ++i) {
        const QByteArrayView whole(bytes.data() + starts[i], starts[i + 1] - starts[i]);
        const qsizetype separator = whole.indexOf('\x01');
        keys.push_back({whole.first(separator < 0 ? 0 : separator), whole});
        // A character the collator ignores (or without a collator, every one) is left out.
        if (!keys.back().letters.empty())
            withLetter.push_back(i);
    }

    // Letters in the collator's order, each weight one more than the last; accents within a letter
    // likewise from 0, the bare letter's.
    std::sort(withLetter.begin(), withLetter.end(), [&](size_t a, size_t b) {
        const int letters = keys[a].letters.compare(keys[b].letters);
        return letters != 0 ? letters < 0 : keys[a].whole.compare(keys[b].whole) < 0;
    });
    int letter = 0;
    int accent = 0;
    for (size_t i = 0; i < withLetter.size() && letter < 255; ++i) {
        const KeyParts& key = keys[withLetter[i]];
        if (i == 0 || keys[withLetter[i - 1]].letters != key.letters) {
            ++letter;
            accent = 0;
        } else if (keys[withLetter[i - 1]].whole != key.whole) {
            ++accent;
        }
        m_letter[characters[withLetter[i]]] = static_cast<unsigned char>(letter);
        m_accent[characters[withLetter[i]]] = static_cast<unsigned char>(accent);
    }
}

qsizetype LatinWeights::writeLetters(QByteArrayView utf8, unsigned char* into) const
{
    unsigned char* letter = into;
    for (qsizetype i = 0; i < utf8.size();) {
        const int c = nextLatin1(utf8, i);
        if (c < 0 || m_letter[size_t(c)] == 0)
            return -1;
        *letter++ = m_letter[size_t(c)];
    }
    return letter - into;
}

int LatinWeights::compareAccents(QByteArrayView a, QByteArrayView b) const
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const int accentA = m_accent[size_t(nextLatin1(a, i))];
        const int accentB = m_accent[size_t(nextLatin1(b, j))];
        if (accentA != accentB)
            return accentA - accentB;
    }
    return 0;
}

namespace {

// The letters of every text in one buffer, sorted eight at a time: the texts are grouped by their
// first eight letters, each group of more than one by the next eight, and so on. Lists repeat long
// beginnings ("Vivienda unifamiliar de …"), which a comparison sort would read again at every
// comparison.
class LetterOrder
{
public:
    LetterOrder(const LatinWeights& weights, const std::vector<QByteArrayView>& texts)
    {
        // A letter takes at most one byte of its text: each text's letters are written where its
        // bytes would lie, and whatever room a character of two bytes leaves is skipped.
        m_spans.resize(texts.size());
        size_t bytes = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            m_spans[i].start = bytes;
            bytes += size_t(texts[i].size());
        }
        // Eight bytes can always be read from a key's start, however short it is.
        unsigned char* letters = m_letters.appendUninitialized(qsizetype(bytes) + 8);
        std::fill(letters + bytes, letters + bytes + 8, 0);
        for (size_t i = 0; i < texts.size(); ++i) {
            const qsizetype length = weights.writeLetters(texts[i], letters + m_spans[i].start);
            if (length < 0) {
                m_known = false;
                return;
            }
            m_spans[i].length = size_t(length);
        }
        m_pairs.resize(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            m_pairs[i].text = int(i);
        sortFrom(m_pairs.data(), m_pairs.data() + m_pairs.size(), 0);
    }

    // Whether every text had weights for all its characters: if not, nothing is sorted.
    bool known() const { return m_known; }
    size_t count() const { return m_pairs.size(); }
    // The text at a place of the order.
    int text(size_t place) const { return m_pairs[place].text; }
    bool sameLetters(int a, int b) const
    {
        const Span& spanA = m_spans[size_t(a)];
        const Span& spanB = m_spans[size_t(b)];
        // An empty span may stand where no letter is kept at all: it is not looked up.
        return spanA.length == spanB.length
            && (spanA.length == 0
                || std::memcmp(&m_letters[qsizetype(spanA.start)], &m_letters[qsizetype(spanB.start)], spanA.length)
                    == 0);
    }

private:
    struct Pair
    {
        quint64 eight = 0;
        int text = 0;
    };

    // Letters from to from + 7 of a text as one number, the first the most significant; 0 past its
    // end, which no letter weighs.
    quint64 eight(int text, size_t from) const
    {
        const auto [start, length] = m_spans[size_t(text)];
        if (from >= length)
            return 0;
        quint64 word = 0;
        std::memcpy(&word, &m_letters[qsizetype(start + from)], 8);
        word = qFromBigEndian(word);
        const size_t left = length - from;
        return left >= 8 ? word : word & ~(~quint64(0) >> (8 * left));
    }

    void sortFrom(Pair* from, Pair* to, size_t letter)
    {
        for (;;) {
            for (Pair* pair = from; pair != to; ++pair)
                pair->eight = eight(pair->text, letter);
            const bool allEqual
                = std::all_of(from + 1, to, [&](const Pair& pair) { return pair.eight == from->eight; });
            if (!allEqual)
                break;
            // The texts of the group have the same letters when they end within these eight.
            if ((from->eight & 0xff) == 0)
                return;
            letter += 8;
        }
        std::sort(from, to, [](const Pair& a, const Pair& b) { return a.eight < b.eight; });
        for (Pair* group = from; group != to;) {
            Pair* end = group + 1;
            while (end != to && end->eight == group->eight)
                ++end;
            if (end - group > 1 && (group->eight & 0xff) != 0)
                sortFrom(group, end, letter + 8);
            group = end;
        }
    }

    bool m_known = true;
    // Where a text's letters lie in m_letters.
    struct Span
    {
        size_t start = 0;
        size_t length = 0;
    };
    MappedArray<unsigned char> m_letters;
    std::vector<Span> m_spans;
    std::vector<Pair> m_pairs;
};

} // namespace

std::optional<std::vector<int>> simpleRanks(const LatinWeights& weights, const std::vector<QByteArrayView>& texts,
                                            int& count)
{
    const LetterOrder order(weights, texts);
    if (!order.known())
        return std::nullopt;

    // Texts of the same letters are told apart by their accents.
    std::vector<int> ranks(texts.size());
    std::vector<int> equal;
    int rank = -1;
    for (size_t place = 0; place < order.count();) {
        equal.assign(1, order.text(place));
        for (++place; place < order.count() && order.sameLetters(equal.front(), order.text(place)); ++place)
            equal.push_back(order.text(place));
        const auto accents = [&](int a, int b) {
            return weights.compareAccents(texts[size_t(a)], texts[size_t(b)]);
        };
        std::sort(equal.begin(), equal.end(), [&](int a, int b) { return accents(a, b) < 0; });
        for (size_t i = 0; i < equal.size(); ++i) {
            if (i == 0 || accents(equal[i - 1], equal[i]) != 0)
                ++rank;
            ranks[size_t(equal[i])] = rank;
        }
    }
    count = rank + 1;
    return ranks;
}

} // namespace platform::table
