#include "platform/rtf/reader.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::rtf::detail {

void StyleReader::styleWord(const Keyword& keyword, const Token& token)
{
    if (m_state.group().dest != Dest::Text)
        return;
    if (keyword.kw == Kw::CharacterStyle) {
        CharState& chr = m_state.group().chr;
        applyStyleWords(m_styles.characterWords(token.parameter), chr);
        chr.characterStyle = std::max(token.parameter, 0);
        return;
    }
    // Word processors give a style they know by name its own look: the paragraph names it again.
    if (m_styles.has(token.parameter)) {
        m_state.group().par.style = token.parameter;
        applyParagraphStyle(m_state.group().chr);
    }
}

// What the paragraph's style gives the text in `chr`, as office suites print it: where it names
// the style, and again where \plain sets the text's formatting back.
void StyleReader::applyParagraphStyle(CharState& chr, std::optional<int> given) const
{
    if (const int style = given.value_or(m_state.group().par.style); style >= 0 && m_styles.has(style)) {
        for (const StyleWord& word : m_styles.paragraphShownWords(style))
            TextReader::applyCharacterWord(word.keyword, word.hasParameter, word.parameter, chr);
    }
}

// Styles are named in the text only where the style sheet goes back whole in front of it.
void StyleReader::groupKept(const Group& closed, QByteArrayView raw)
{
    if (closed.styleSheet)
        m_styles.read(raw);
    if (closed.characterDefaults) {
        const std::vector<StyleWord> words = StyleSheet::wordsIn(raw);
        applyStyleWords(words, m_defaultChar);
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

// Office suites size the text of a character style based on another by what the style's own words
// and the defaults say, not by its paragraph (styles.h), where the text states no size of its own
// since \plain. A size the text states is kept as the file states it: other word processors show
// it, and a save that wrote another size would change the document there.
CharState StyleReader::shownFormat(CharState chr) const
{
    if (std::exchange(chr.sizeStated, false) || chr.characterStyle < 0 || inContents(chr.field))
        return chr;
    if (const std::optional<int> styleSize = m_styles.characterStyleSize(chr.characterStyle))
        chr.halfPoints = *styleSize;
    return chr;
}

// Office suites make a table of contents of their own of a TOC field's result, its entries in the
// sizes their paragraphs give them, whatever their character styles.
bool StyleReader::inContents(int field) const
{
    const std::vector<OpenField>* chain = m_reader.fields().chain(field);
    if (!chain)
        return false;
    return std::any_of(chain->cbegin(), chain->cend(), [](const OpenField& open) {
        return instructionName(open.opening).compare(QByteArrayView("TOC"), Qt::CaseInsensitive) == 0;
    });
}

} // namespace platform::rtf::detail
