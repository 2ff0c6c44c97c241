#pragma once

#include "platform/rtf/keywords.h"

#include <QByteArrayView>
#include <QTextFormat>

#include <map>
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
    // The character words the style gives its text, those of the styles it is based on first.
    std::vector<StyleWord> paragraphWords(int number) const { return wordsOf(m_paragraphStyles, number); }
    std::vector<StyleWord> characterWords(int number) const { return wordsOf(m_characterStyles, number); }

    // The character words of a group such as {\*\defchp ...}.
    static std::vector<StyleWord> wordsIn(QByteArrayView group);

private:
    struct Style
    {
        int basedOn = -1;
        std::vector<StyleWord> words;
    };
    using Styles = std::map<int, Style>;
    static std::vector<StyleWord> wordsOf(const Styles& styles, int number);

    Styles m_paragraphStyles;
    Styles m_characterStyles;
};

} // namespace platform::rtf::detail
