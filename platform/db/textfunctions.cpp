/*
 * Gives SQLite text matching and sorting that ignore case and accents. FoldedReader turns text
 * into folded letters one at a time; the LIKE function collects them into strings to match, while
 * compareNoCaseEs reads two texts in step and weighs each pair, so both agree on which letters are
 * equal. noCaseEsCollation is a shortcut that falls back on compareNoCaseEs. UCASE stands apart
 * and keeps accents. Statements relying on these rules need registerTextFunctions to have run on
 * their connection first.
 */
#include "textfunctions.h"

#include "sqlitestatement.h"

#include <QChar>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include <sqlite3.h>

namespace platform::db::detail {

namespace {

// Lies beyond U+10FFFF, the last code point, so no character read from a text can be mistaken for
// it.
constexpr char32_t endOfText = 0xFFFFFFFF;
constexpr char32_t nWithTilde = 0x00F1;
constexpr char32_t combiningTilde = 0x0303;

// Reads a text the way searches compare it: each character reduced to its base letter and
// case-folded, combining accents dropped. ñ stays a letter of its own (Spanish alphabet), whether
// it comes precomposed or as n followed by a combining tilde.
class FoldedReader
{
public:
    explicit FoldedReader(QStringView text)
        : m_text(text)
    { }

    char32_t next()
    {
        // Another turn is taken only to drop an accent: A followed by U+0301 gives a, and the next
        // call skips the mark.
        for (;;) {
            char32_t c = readCodePoint();
            if (c == endOfText)
                return endOfText;
            if (c >= 0x80) {
                c = baseLetter(c);
                if (QChar::category(c) == QChar::Mark_NonSpacing)
                    continue;
            }
            // The tilde must be looked for here, because the next turn would drop it as an accent
            // and leave a plain n.
            if ((c == u'n' || c == u'N') && peekCodePoint() == combiningTilde) {
                readCodePoint();
                c = nWithTilde;
            }
            return c < 0x80 ? asciiLower(c) : QChar::toCaseFolded(c);
        }
    }

private:
    static char32_t asciiLower(char32_t c) { return (c >= u'A' && c <= u'Z') ? c + 32 : c; }

    static char32_t baseLetter(char32_t c)
    {
        // Á splits into A and U+0301 and only the A is kept. Ñ and ñ are exempt, or they would end
        // as n. Compatibility forms such as the ligature ﬁ are not split.
        while (c != nWithTilde && c != 0x00D1 && QChar::decompositionTag(c) == QChar::Canonical) {
            const QString parts = QChar::decomposition(c);
            if (parts.isEmpty())
                break;
            c = parts.at(0).isHighSurrogate() && parts.size() > 1 ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
                                                                  : char32_t(parts.at(0).unicode());
        }
        return c;
    }

    char32_t codePointAt(qsizetype pos, qsizetype* length) const
    {
        if (pos >= m_text.size()) {
            *length = 0;
            return endOfText;
        }
        const QChar first = m_text.at(pos);
        if (first.isHighSurrogate() && pos + 1 < m_text.size() && m_text.at(pos + 1).isLowSurrogate()) {
            *length = 2;
            return QChar::surrogateToUcs4(first, m_text.at(pos + 1));
        }
        *length = 1;
        return first.unicode();
    }

    char32_t readCodePoint()
    {
        qsizetype length = 0;
        const char32_t c = codePointAt(m_pos, &length);
        m_pos += length;
        return c;
    }

    char32_t peekCodePoint() const
    {
        qsizetype length = 0;
        return codePointAt(m_pos, &length);
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

std::u32string folded(QStringView text)
{
    std::u32string result;
    result.reserve(size_t(text.size()));
    FoldedReader reader(text);
    for (char32_t c = reader.next(); c != endOfText; c = reader.next())
        result.push_back(c);
    return result;
}

// Sort weight of a folded letter: code point order, except that ñ falls between n and o.
quint64 weight(char32_t c)
{
    // n weighs 220, ñ 221 and o 222; doubling opens the gap that ñ takes.
    if (c == nWithTilde)
        return quint64(u'n') * 2 + 1;
    return quint64(c) * 2;
}

bool likeMatchesFolded(const std::u32string& pattern, const std::u32string& text, std::optional<char32_t> escape)
{
    constexpr size_t none = std::u32string::npos;
    size_t p = 0;
    size_t t = 0;
    size_t afterPercent = none; // pattern position just after the last "%"
    size_t percentText = 0; // text position that "%" has been tried to stop at
    // Only the last "%" need be retried. For "%na" on "banana" the first "na" uses up the pattern
    // with text left over; matching resumes from position 3, fails on the a, and finds the final
    // "na" at 4.
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t pc = pattern[p];
            // Tested before the wildcards, so an escaped "%" or "_" stands for itself: with escape
            // "\", "10\%" matches "10%" but not "100". An escape ending the pattern matches
            // nothing.
            if (escape && pc == *escape) {
                if (p + 1 < pattern.size() && pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == u'%') {
                afterPercent = ++p;
                percentText = t;
                continue;
            } else if (pc == u'_' || pc == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (afterPercent == none)
            return false;
        // Let the last "%" swallow one more character and try again from there.
        p = afterPercent;
        t = ++percentText;
    }
    // With the text used up, the rest of the pattern may only be "%": "ab%" matches "ab", "ab_"
    // does not.
    while (p < pattern.size() && pattern[p] == u'%' && !(escape && *escape == u'%'))
        ++p;
    return p == pattern.size();
}

// The escape character compared in the folded pattern, so that an escape letter matches itself.
char32_t foldedEscape(char32_t escape)
{
    const std::u32string foldedText = folded(QString::fromUcs4(&escape, 1));
    return foldedText.size() == 1 ? foldedText.front() : escape;
}

QStringView valueText(sqlite3_value* value)
{
    // The conversion to UTF-16 must come before the byte count, which then measures the converted
    // text. The view points into SQLite's memory and must not outlive the callback.
    const void* text = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return text ? QStringView(static_cast<const char16_t*>(text), bytes / 2) : QStringView();
}

void ucaseFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString upper = valueText(args[0]).toString().toUpper();
    sqlite3_result_text16(context, upper.utf16(), int(upper.size() * 2), SQLITE_TRANSIENT);
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** args)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(args[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    const QStringView pattern = valueText(args[0]);
    sqlite3* db = sqlite3_context_db_handle(context);
    if (pattern.size() > sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        // Set after the message, because sqlite3_result_error puts SQLITE_ERROR; errorNumberFor
        // then reports QueryTooComplex.
        sqlite3_result_error_code(context, SQLITE_TOOBIG);
        return;
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        const QList<uint> escapeText = valueText(args[2]).toString().toUcs4();
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = foldedEscape(escapeText.front());
    }

    // A constant pattern is folded once per statement, not once per row.
    if (const auto* cached = static_cast<const std::u32string*>(sqlite3_get_auxdata(context, 0))) {
        sqlite3_result_int(context, likeMatchesFolded(*cached, folded(valueText(args[1])), escape) ? 1 : 0);
        return;
    }
    auto foldedPattern = std::make_unique<std::u32string>(folded(pattern));
    // The match comes before the pattern is handed over: SQLite may discard auxiliary data at
    // once, so the string must not be touched after sqlite3_set_auxdata.
    sqlite3_result_int(context, likeMatchesFolded(*foldedPattern, folded(valueText(args[1])), escape) ? 1 : 0);
    sqlite3_set_auxdata(context, 0, foldedPattern.release(),
                        [](void* data) { std::unique_ptr<std::u32string>(static_cast<std::u32string*>(data)); });
}

// Sorting calls the collation for every pair of rows, so plain ASCII (most names) is compared on
// the stored UTF-8 bytes; the first non-ASCII character hands the rest to the full comparison.
int noCaseEsCollation(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto* left = static_cast<const unsigned char*>(a);
    const auto* right = static_cast<const unsigned char*>(b);
    const auto lower = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : int(c);
    };
    int i = 0;
    for (;; ++i) {
        const bool leftEnded = i == lengthA;
        const bool rightEnded = i == lengthB;
        if (leftEnded && rightEnded)
            return 0;
        // Checked before the end of either text: "a" against "a" plus U+0301 must be equal, which
        // only the full comparison can see.
        if ((!leftEnded && left[i] >= 0x80) || (!rightEnded && right[i] >= 0x80))
            break;
        if (leftEnded || rightEnded)
            return leftEnded ? -1 : 1;
        const int l = lower(left[i]);
        const int r = lower(right[i]);
        // A decision here stands even if an n turns out to carry a tilde, since ñ still falls
        // between n and o.
        if (l != r)
            return l < r ? -1 : 1;
    }
    // An n just before a combining tilde belongs to the ñ that follows: start the rest there.
    if (i > 0 && lower(left[i - 1]) == 'n')
        --i;
    const QString restA = QString::fromUtf8(reinterpret_cast<const char*>(left + i), lengthA - i);
    const QString restB = QString::fromUtf8(reinterpret_cast<const char*>(right + i), lengthB - i);
    return compareNoCaseEs(restA, restB);
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc);
}

} // namespace

int compareNoCaseEs(QStringView a, QStringView b)
{
    FoldedReader left(a);
    FoldedReader right(b);
    for (;;) {
        const char32_t l = left.next();
        const char32_t r = right.next();
        // A text that is the beginning of the other sorts first.
        if (l == endOfText || r == endOfText)
            return l == r ? 0 : (l == endOfText ? -1 : 1);
        const quint64 wl = weight(l);
        const quint64 wr = weight(r);
        if (wl != wr)
            return wl < wr ? -1 : 1;
    }
}

void registerTextFunctions(sqlite3* db)
{
    const int textFlags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    check(db, sqlite3_create_function_v2(db, "UCASE", 1, textFlags, nullptr, ucaseFunction, nullptr, nullptr, nullptr));
    // Both forms of like are replaced, as LIKE with ESCAPE calls the one with three arguments.
    check(db, sqlite3_create_function_v2(db, "like", 2, textFlags, nullptr, likeFunction, nullptr, nullptr, nullptr));
    check(db, sqlite3_create_function_v2(db, "like", 3, textFlags, nullptr, likeFunction, nullptr, nullptr, nullptr));
    // SQLITE_UTF8 matches the bytes the collation reads. An index using NOCASE_ES is kept in this
    // order, so changed folding or weights would call for REINDEX.
    check(db, sqlite3_create_collation_v2(db, "NOCASE_ES", SQLITE_UTF8, nullptr, noCaseEsCollation, nullptr));
}

} // namespace platform::db::detail
