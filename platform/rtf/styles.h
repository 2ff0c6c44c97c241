#pragma once

#include "platform/rtf/keywords.h"
#include "platform/rtf/tabstops.h"

#include <QByteArrayView>
#include <QList>
#include <QTextFormat>

#include <map>
#include <optional>
#include <vector>

// The styles of a document's style sheet: the paragraph styles its paragraphs name (\sN) and the
// character styles its runs name (\csN), with the character formatting each gives, its own and
// what it is based on (\sbasedon).
namespace platform::rtf::detail {

// A block read from a paragraph naming a style keeps its number, written back with it: word
// processors give a style they know by its name their own look. Its spacing, when the paragraph
// stated it, is written even where it is nothing, so that the style's does not take its place.
inline constexpr int StyleProperty = QTextFormat::UserProperty + 0x525E;
inline constexpr int SpacingStatedProperty = QTextFormat::UserProperty + 0x525F;
// A run read naming a character style (\cs) keeps its number, written back with it.
inline constexpr int CharacterStyleProperty = QTextFormat::UserProperty + 0x52A2;
// A block showing the tab stops of its style, which the paragraph did not state: the stops' words
// as they were shown, so that they go back with the style alone while they stand unchanged.
inline constexpr int StyleTabsProperty = QTextFormat::UserProperty + 0x52A3;

// A word of a tab stop (Kw::TabKind, Kw::TabLeader, Kw::TabPosition): the kind and leader go into
// `next`; the position ends the stop and adds it to `stops`. False when the stop found no room.
bool readTabWord(const Keyword& keyword, int parameter, QList<TabStop>& stops, TabStop& next);

// A character word a style states, as the reader acts on it.
struct StyleWord
{
    Keyword keyword;
    bool hasParameter = false;
    int parameter = 0;
};

class StyleSheet
{
public:
    // Reads the {\stylesheet ...} group.
    void read(QByteArrayView group);
    bool has(int number) const { return m_paragraphStyles.count(number) > 0; }
    // The character words the character style gives its text, those of the styles it is based on first.
    std::vector<StyleWord> characterWords(int number) const { return wordsOf(m_characterStyles, number); }
    // The character words the paragraph style states itself, without those of its bases.
    std::vector<StyleWord> paragraphOwnWords(int number) const;
    // The character words the paragraph style gives its text, as office suites print it: those of its
    // chain but the kinds the text states for itself where the style states them itself (bold,
    // italic, underline, size, colour: textStatesOwn()), and the font, always the text's own (\plain
    // names the default font). Text that does not state them shows the defaults there, even after
    // the style is named; what the style's bases state of the rest it shows.
    const std::vector<StyleWord>& paragraphShownWords(int number) const;
    // The size office suites give the text of a character style that states none itself: a style
    // based on another (\sbasedon) stands for all the defaults give (12 points) where style 0 states
    // another size, else for its base's; one based on none leaves the size to the paragraph.
    std::optional<int> characterStyleSize(int number) const;
    // The tab stops the paragraph style sets, those of the styles it is based on first.
    QList<TabStop> tabStops(int number) const;
    // The spacing words (SpacingWord) the paragraph style or those it is based on state; every one
    // for a style the sheet does not define.
    int spacingWordsStated(int number) const;

    // Whether a paragraph style's own word of this kind reaches its text only where the text states it.
    static bool textStatesOwn(Kw kind);

    // The character words of a group such as {\*\defchp ...}.
    static std::vector<StyleWord> wordsIn(QByteArrayView group);

private:
    struct Style
    {
        int basedOn = -1;
        std::vector<StyleWord> words;
        QList<TabStop> tabs;
        int spacingWords = 0; // SpacingWord
    };
    using Styles = std::map<int, Style>;
    std::vector<StyleWord> shownWordsOf(int number) const;
    static std::vector<const Style*> chainOf(const Styles& styles, int number);
    static std::vector<StyleWord> wordsOf(const Styles& styles, int number);
    static std::optional<int> ownSize(const Style& style);
    // The size (\fs, half points) the paragraph style states itself, without its bases'.
    std::optional<int> paragraphOwnSize(int number) const;

    Styles m_paragraphStyles;
    Styles m_characterStyles;
    // paragraphShownWords() of each style asked for: text names its paragraph's style at every \plain.
    mutable std::map<int, std::vector<StyleWord>> m_shownWords;
};

} // namespace platform::rtf::detail
