/*
 * Searches and edits kept control words as plain text: one string of words, each a backslash, a
 * name and perhaps a signed number, with no parsed form beside it. Lookups by name go through
 * findWord(), which matches whole names only. keepWord() builds the string up, and keepSettings()
 * merges a second string through it word by word. The other functions read single words or cut
 * them out, leaving the rest in order.
 */
#include "platform/rtf/keptwords.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>

namespace platform::rtf::detail {

namespace {

constexpr std::array<const char16_t*, 5> Selectors = {u"\\rtlch", u"\\ltrch", u"\\hich", u"\\loch", u"\\dbch"};

// Where the word `name` (with its backslash) stands in `words` from `from` on, with its parameter:
// its start and length; -1 when not there.
std::pair<qsizetype, qsizetype> findWord(const QString& words, const QString& name, qsizetype from = 0)
{
    for (qsizetype at = words.indexOf(name, from); at >= 0; at = words.indexOf(name, at + 1)) {
        qsizetype end = at + name.size();
        // A letter here means a longer word: `\af` must not be found in `\afs24`.
        if (end < words.size() && words.at(end).isLetter())
            continue;
        if (end < words.size() && words.at(end) == u'-')
            ++end;
        while (end < words.size() && words.at(end).isDigit())
            ++end;
        // The span takes in sign and digits, so that replacing or removing it leaves no stray
        // number behind.
        return {at, end - at};
    }
    return {-1, 0};
}

// Where the last selector stands in `words` and which it is; {0, empty} when there is none.
std::pair<qsizetype, QString> lastSelector(const QString& words)
{
    qsizetype last = -1;
    QString which;
    for (const char16_t* selector : Selectors) {
        const QString name = QString::fromUtf16(selector);
        for (auto [at, length] = findWord(words, name); at >= 0; std::tie(at, length) = findWord(words, name, at + 1)) {
            // The selectors are searched one after another, so only the position tells which
            // stands last in `words`.
            if (at > last) {
                last = at;
                which = name;
            }
        }
    }
    return {std::max<qsizetype>(last, 0), which};
}

} // namespace

QByteArray wordsEndedByPlain(const QByteArray& words)
{
    static const QSet<QByteArrayView> Ended = {
        "rtlch", "ltrch", "hich",  "loch", "dbch",  "insrsid", "charrsid", "af",     "afs",      "ab",
        "ai",    "acf",   "alang", "fcs",  "cgrid", "lang",    "langfe",   "langnp", "langfenp", "noproof",
    };
    qsizetype at = words.indexOf('\\');
    while (at >= 0) {
        qsizetype end = at + 1;
        while (end < words.size() && std::isalpha(static_cast<unsigned char>(words.at(end))))
            ++end;
        if (!Ended.contains(QByteArrayView(words).sliced(at + 1, end - at - 1)))
            break;
        at = words.indexOf('\\', end);
    }
    return at < 0 ? words : words.left(at);
}

bool keepWord(QString& words, KeptWordKind kind, QByteArrayView name, bool hasParameter, int parameter)
{
    const QString bare = u'\\' + QString::fromLatin1(name);
    const QString word = hasParameter ? bare + QString::number(parameter) : bare;
    const auto [segment, selector] = lastSelector(words);
    switch (kind) {
    case KeptWordKind::Setting:
        // Searched by bare name, so the old number does not matter: with "\hich\af3\dbch\af8",
        // `\af5` replaces only `\af8`, as the search starts at `\dbch`. Without a selector it
        // starts at 0.
        if (const auto [at, length] = findWord(words, bare, segment); at >= 0) {
            words.replace(at, length, word);
            return true;
        }
        break;
    case KeptWordKind::Listed:
        // Only a repeat directly at the end is dropped; the same word further back does not count.
        if (words.endsWith(word))
            return true;
        break;
    case KeptWordKind::Selector:
        if (selector == word)
            return true;
        break;
    }
    // A word is appended whole or not at all, so a full string never ends in half a word.
    if (words.size() + word.size() > MaxKeptWords)
        return false;
    words += word;
    return true;
}

bool keepSettings(QString& words, const QString& more)
{
    bool kept = true;
    for (qsizetype at = more.indexOf(u'\\'); at >= 0;) {
        const qsizetype next = more.indexOf(u'\\', at + 1);
        const QString word = more.mid(at + 1, next < 0 ? -1 : next - at - 1);
        // Walks back from the end to part name and number: "lang1033" splits at 4, into "lang" and
        // 1033.
        qsizetype digits = word.size();
        while (digits > 0 && (word.at(digits - 1).isDigit() || word.at(digits - 1) == u'-'))
            --digits;
        const bool hasParameter = digits < word.size();
        // The call stands before `&& kept` so that later settings are still tried after one found
        // no room.
        kept = keepWord(words, KeptWordKind::Setting, word.left(digits).toLatin1(), hasParameter,
                        hasParameter ? word.mid(digits).toInt() : 0)
            && kept;
        at = next;
    }
    return kept;
}

KeptValue lastKept(const QString& words, QByteArrayView name)
{
    const QString bare = u'\\' + QString::fromLatin1(name);
    KeptValue last;
    for (auto [at, length] = findWord(words, bare); at >= 0; std::tie(at, length) = findWord(words, bare, at + 1)) {
        bool ok = false;
        const int value = words.mid(at + bare.size(), length - bare.size()).toInt(&ok);
        last = {at, ok ? std::optional(value) : std::nullopt};
    }
    return last;
}

bool takeRepeatedWord(QString& words, QByteArrayView name, int value)
{
    const QString bare = u'\\' + QString::fromLatin1(name);
    const auto [at, length] = findWord(words, bare);
    // Only the first occurrence is compared, number included; a bare word or another value leaves
    // `words` untouched.
    if (at < 0 || words.mid(at, length) != bare + QString::number(value))
        return false;
    words.remove(at, length);
    return true;
}

QString withoutInsertion(QString words)
{
    for (const char16_t* name : {u"\\revised", u"\\revauth", u"\\revdttm"}) {
        // The search resumes at `at` itself, because the removal moves the following text there.
        // `\revauthdel` stays, being a longer name.
        for (auto [at, length] = findWord(words, QString::fromUtf16(name)); at >= 0;
             std::tie(at, length) = findWord(words, QString::fromUtf16(name), at))
            words.remove(at, length);
    }
    return words;
}

bool marksInsertion(const QString& words)
{
    const KeptValue revised = lastKept(words, "revised");
    // The last statement decides: a bare `\revised` counts as on, `\revised0` as off. Position is
    // tested first because an absent word has no value either.
    return revised.at >= 0 && revised.value.value_or(1) != 0;
}

} // namespace platform::rtf::detail
