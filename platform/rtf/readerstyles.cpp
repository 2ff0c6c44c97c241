#include "platform/rtf/reader.h"

#include <algorithm>

namespace platform::rtf::detail {

void StyleReader::styleWord(const Keyword& keyword, const Token& token)
{
    if (m_state.group().dest != Dest::Text)
        return;
    if (keyword.kw == Kw::CharacterStyle) {
        CharState& chr = m_state.group().chr;
        applyStyleWords(m_state.styles.characterWords(token.parameter), chr);
        chr.characterStyle = std::max(token.parameter, 0);
        return;
    }
    // Word processors give a style they know by name its own look: the paragraph names it again.
    if (m_state.styles.has(token.parameter)) {
        m_state.group().par.style = token.parameter;
        applyStyleWords(m_state.styles.paragraphWords(token.parameter), m_state.group().chr);
    }
}

// Styles are named in the text only where the style sheet goes back whole in front of it.
void StyleReader::groupKept(const Group& closed, QByteArrayView raw)
{
    if (closed.styleSheet)
        m_state.styles.read(raw);
    if (closed.characterDefaults) {
        const std::vector<StyleWord> words = StyleSheet::wordsIn(raw);
        applyStyleWords(words, m_state.defaultChar);
        for (Group& open : m_state.groups)
            applyStyleWords(words, open.chr);
    }
}

// What a style or the document's defaults state, as if the text stated it.
void StyleReader::applyStyleWords(const std::vector<StyleWord>& words, CharState& chr)
{
    for (const StyleWord& word : words) {
        if (word.keyword.kw == Kw::Font) {
            if (word.hasParameter)
                chr.font = word.parameter;
        } else {
            TextReader::applyCharacterWord(word.keyword, word.hasParameter, word.parameter, chr);
        }
    }
}

} // namespace platform::rtf::detail
