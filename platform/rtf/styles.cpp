/*
 * Reads an RTF style sheet into paragraph and character styles kept by number, then answers what a
 * style gives the text that names it. Each style holds only what it states itself, with the number
 * of its base; the queries follow those numbers through chainOf(). Where words are collected they
 * run from the farthest base to the style itself, so that applying them in order lets the nearer
 * style win. Queries see only what read() has stored, and read() also empties the cache of shown
 * words.
 */
#include "platform/rtf/styles.h"

#include "platform/rtf/keywords.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/spacing.h"
#include "platform/rtf/units.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::rtf::detail {

namespace {

// The words that give text its look, hidden text included: what a style passes on to the text that
// names it.
bool isCharacterWord(Kw kind)
{
    return isCharacterFormat(kind) || kind == Kw::Hidden;
}

std::optional<StyleWord> characterWord(const Token& token)
{
    if (token.kind != Token::Kind::Word)
        return std::nullopt;
    const Keyword* found = findKeyword(token.text);
    // The null test has to come first, as a word without a keyword has no kind to look at.
    if (!found || !isCharacterWord(found->kw))
        return std::nullopt;
    return StyleWord {*found, token.hasParameter, token.parameter};
}

// A tab stop of a paragraph style: its kind and leader come before its position, which ends it.
// False when the token is no word of a tab stop.
bool styleTabWord(const Token& token, QList<TabStop>& tabs, TabStop& next)
{
    const Keyword* found = token.kind == Token::Kind::Word ? findKeyword(token.text) : nullptr;
    if (!found || (found->kw != Kw::TabKind && found->kw != Kw::TabLeader && found->kw != Kw::TabPosition))
        return false;
    readTabWord(*found, token.parameter, tabs, next); // stops beyond the most a paragraph keeps are dropped
    return true;
}

} // namespace

// Kind and leader collect in `next` until a position completes the stop. False means only that a
// stop was dropped because the list is full; a keyword of another kind changes nothing and returns
// true.
bool readTabWord(const Keyword& keyword, int parameter, QList<TabStop>& stops, TabStop& next)
{
    switch (keyword.kw) {
    case Kw::TabKind:
        next.type = QTextOption::TabType(keyword.value);
        break;
    case Kw::TabLeader:
        next.leader = keyword.value;
        break;
    case Kw::TabPosition: {
        // Emptied before the limit is tested, so that even a dropped stop takes its kind and
        // leader with it. After a kind, a leader, position 1440 and position 2880, the second stop
        // is a plain one.
        TabStop stop = std::exchange(next, {});
        if (stops.size() >= MaxTabStops)
            return false;
        stop.twips = std::clamp(parameter, 0, MaxTwips);
        stops.push_back(stop);
        break;
    }
    default:
        break;
    }
    return true;
}

void StyleSheet::read(QByteArrayView group)
{
    // The cached lists derive from the styles about to change. References from
    // paragraphShownWords() do not outlive this call.
    m_shownWords.clear();
    enum class Kind { Paragraph, Character, Other };
    Lexer lexer(group);
    int depth = 0;
    Kind kind = Kind::Paragraph; // \sN, or style 0 stating no number
    bool firstWord = false;
    int number = 0;
    Style style;
    TabStop nextTab; // the kind and leader stated for the next \tx
    for (;;) {
        const Token token = lexer.next();
        if (token.kind == Token::Kind::End)
            return;
        if (token.kind == Token::Kind::GroupStart) {
            // Depth 1 is the sheet's own group and each group at depth 2 is one style, so
            // everything gathered starts afresh here.
            if (++depth == 2) {
                kind = Kind::Paragraph;
                firstWord = true;
                number = 0;
                style = {};
                nextTab = {};
            }
            continue;
        }
        if (token.kind == Token::Kind::GroupEnd) {
            // Tested before the depth falls, as this brace still belongs to the style. A later
            // style of the same number replaces the earlier one, and styles of other kinds are
            // dropped.
            if (depth == 2 && kind == Kind::Paragraph)
                m_paragraphStyles[number] = std::move(style);
            else if (depth == 2 && kind == Kind::Character)
                m_characterStyles[number] = std::move(style);
            if (--depth <= 0)
                return;
            continue;
        }
        // Words in groups nested inside a style do not describe its look and are passed over.
        if (depth != 2)
            continue;
        // Any token uses up the flag, so \s counts as the style's number only at its very start;
        // \* hands the flag on.
        const bool first = std::exchange(firstWord, false);
        if (token.kind == Token::Kind::Symbol && token.symbol == '*') {
            kind = Kind::Other; // section and table styles: {\*\dsN ...}, {\*\tsN ...}; \cs says so
            firstWord = first;
        } else if (token.kind == Token::Kind::Word && token.text == "s" && first) {
            number = token.parameter;
        } else if (token.kind == Token::Kind::Word && token.text == "cs") {
            kind = Kind::Character;
            number = token.parameter;
        } else if (token.kind == Token::Kind::Word && (token.text == "ds" || token.text == "ts")) {
            kind = Kind::Other;
        } else if (token.kind == Token::Kind::Word && token.text == "sbasedon") {
            style.basedOn = token.parameter;
        } else if (kind == Kind::Paragraph && token.kind == Token::Kind::Word
                   && (token.text == "sb" || token.text == "sa" || token.text == "sl")) {
            // Only the fact that the word was stated is kept, not its amount, so \sb0 counts too.
            style.spacingWords |= token.text == "sb" ? SpaceBeforeWord
                : token.text == "sa"                 ? SpaceAfterWord
                                                     : LineSpacingWord;
        } else if (kind == Kind::Paragraph && styleTabWord(token, style.tabs, nextTab)) {
            continue;
        } else if (const auto word = characterWord(token)) {
            style.words.push_back(*word);
        }
    }
}

// Unlike read(), this pays no heed to braces: character words of nested groups are collected as
// well.
std::vector<StyleWord> StyleSheet::wordsIn(QByteArrayView group)
{
    std::vector<StyleWord> words;
    Lexer lexer(group);
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        if (const auto word = characterWord(token))
            words.push_back(*word);
    }
    return words;
}

// The style and those it is based on, the style first. A chain of bases deeper than any word
// processor writes, or a loop, ends where it stands.
std::vector<const StyleSheet::Style*> StyleSheet::chainOf(const Styles& styles, int number)
{
    constexpr int MaxBases = 16;
    std::vector<const Style*> chain;
    // A number without a style ends the walk, so an unknown style gives an empty chain. Style 3
    // based on 1, itself based on 3, gives 3 and 1. The pointers refer to the map's own entries
    // and must not be kept past a change to it.
    for (auto found = styles.find(number); found != styles.end() && int(chain.size()) < MaxBases;
         found = styles.find(found->second.basedOn)) {
        if (std::find(chain.cbegin(), chain.cend(), &found->second) != chain.cend())
            break;
        chain.push_back(&found->second);
    }
    return chain;
}

// A style that states tab stops states all its paragraphs have: its own replace its bases'.
QList<TabStop> StyleSheet::tabStops(int number) const
{
    for (const Style* style : chainOf(m_paragraphStyles, number)) {
        if (!style->tabs.isEmpty())
            return style->tabs;
    }
    return {};
}

// The bases are left out; wordsOf() is the one that includes them.
std::vector<StyleWord> StyleSheet::paragraphOwnWords(int number) const
{
    const auto found = m_paragraphStyles.find(number);
    return found != m_paragraphStyles.end() ? found->second.words : std::vector<StyleWord> {};
}

// The kinds that shownWordsOf() leaves out, from the bases too, when the style itself states them.
bool StyleSheet::textStatesOwn(Kw kind)
{
    switch (kind) {
    case Kw::Bold:
    case Kw::Italic:
    case Kw::Underline:
    case Kw::UnderlineNone:
    case Kw::FontSize:
    case Kw::Foreground:
    case Kw::Font:
        return true;
    default:
        return false;
    }
}

const std::vector<StyleWord>& StyleSheet::paragraphShownWords(int number) const
{
    const auto found = m_shownWords.find(number);
    if (found != m_shownWords.end())
        return found->second;
    // Worked out on first request and kept, even for an unknown number, whose list is empty. This
    // writes to the cache from a const method, so calls from several threads need a lock.
    return m_shownWords.emplace(number, shownWordsOf(number)).first->second;
}

std::vector<StyleWord> StyleSheet::shownWordsOf(int number) const
{
    const std::vector<const Style*> chain = chainOf(m_paragraphStyles, number);
    if (chain.empty())
        return {};
    // Looks only at the style itself, the front of the chain. If it states bold and its base
    // states bold, italic and a size, the result is the base's italic and size, with neither bold.
    const auto ownKind = [&chain](Kw kind) {
        // Underlining is one kind, whichever word states it.
        const auto same = [kind](Kw other) {
            const auto underline = [](Kw k) {
                return k == Kw::Underline || k == Kw::UnderlineNone;
            };
            return other == kind || (underline(other) && underline(kind));
        };
        return textStatesOwn(kind)
            && std::any_of(chain.front()->words.cbegin(), chain.front()->words.cend(),
                           [&](const StyleWord& word) { return same(word.keyword.kw); });
    };
    std::vector<StyleWord> words;
    for (auto style = chain.crbegin(); style != chain.crend(); ++style) {
        for (const StyleWord& word : (*style)->words) {
            // The font is the text's own: \plain names the document's default font.
            if (!ownKind(word.keyword.kw) && word.keyword.kw != Kw::Font)
                words.push_back(word);
        }
    }
    return words;
}

std::optional<int> StyleSheet::ownSize(const Style& style)
{
    std::optional<int> size;
    for (const StyleWord& word : style.words) {
        // The last positive size wins; a word without a number, or with 0, is ignored.
        if (word.keyword.kw == Kw::FontSize && word.hasParameter && word.parameter > 0)
            size = word.parameter;
    }
    return size;
}

std::optional<int> StyleSheet::paragraphOwnSize(int number) const
{
    const auto found = m_paragraphStyles.find(number);
    return found != m_paragraphStyles.end() ? ownSize(found->second) : std::nullopt;
}

std::optional<int> StyleSheet::characterStyleSize(int number) const
{
    const std::vector<const Style*> chain = chainOf(m_characterStyles, number);
    // Nothing is returned for a style that states its own size: the search below is only for one
    // that leaves it to its bases.
    if (chain.empty() || ownSize(*chain.front()))
        return std::nullopt;
    // The size compared against is that of paragraph style 0, or the default where it states none.
    const int normal = paragraphOwnSize(0).value_or(DefaultHalfPoints);
    for (const Style* style : chain) {
        if (style->basedOn < 0)
            return ownSize(*style);
        // A style with a base but no size counts as DefaultHalfPoints. If that is 24 and paragraph
        // style 0 has 20, the first such style already answers 24; if both are 24, the walk goes
        // on to a base of, say, 28. A style without a base ends the walk with its own size, if
        // any.
        const int size = ownSize(*style).value_or(DefaultHalfPoints);
        if (size != normal)
            return size;
    }
    return std::nullopt;
}

int StyleSheet::spacingWordsStated(int number) const
{
    // When has() denies the number, all flags are set, so that spacingWords() given them writes
    // each word even at zero.
    if (!has(number))
        return EverySpacingWord;
    int words = 0;
    // Flags add up along the chain: \sb in the style and \sl in its base give 1 | 4 = 5.
    for (const Style* style : chainOf(m_paragraphStyles, number))
        words |= style->spacingWords;
    return words;
}

std::vector<StyleWord> StyleSheet::wordsOf(const Styles& styles, int number)
{
    const std::vector<const Style*> chain = chainOf(styles, number);
    std::vector<StyleWord> words;
    // Nothing is filtered here, so the font and the kinds the style repeats from its bases stay
    // in, unlike in shownWordsOf().
    for (auto style = chain.crbegin(); style != chain.crend(); ++style)
        words.insert(words.end(), (*style)->words.cbegin(), (*style)->words.cend());
    return words;
}

} // namespace platform::rtf::detail
