#include "platform/rtf/reader.h"

namespace platform::rtf::detail {

// A comment's mark shows nothing: it goes back where it stood, among the groups of the comment
// around it, before the text that follows.
void Reader::commentMarkWord(const Keyword&, const Token& token)
{
    if (group().dest != Dest::Text)
        return;
    m_pendingGroups.append(KeptGroup {m_nextGroupId++, '\\' + token.text.toByteArray() + ' '});
    m_groupsKeptInText = true;
}

// A note's mark in the text shows the number it stands for, counted apart for footnotes and
// endnotes; a mark inside the note itself is kept with the note.
void Reader::noteMarkWord(const Keyword&, const Token&)
{
    if (group().dest != Dest::Text)
        return;
    const bool endnote = endnoteFollows();
    const QString label = noteLabel(endnote ? ++m_endnotes : ++m_footnotes, endnote);
    const bool wasMark = std::exchange(group().chr.noteMark, true);
    appendText(label);
    group().chr.noteMark = wasMark;
}

// Whether the note the mark just read refers to is an endnote: the note's group follows its mark,
// and says so (\ftnalt) before anything else.
bool Reader::endnoteFollows() const
{
    constexpr qsizetype Lookahead = 256;
    const QByteArrayView ahead
        = m_data.sliced(m_lexer.position()).first(std::min(Lookahead, m_data.size() - m_lexer.position()));
    const qsizetype note = ahead.indexOf("\\footnote");
    if (note < 0)
        return false;
    const QByteArrayView words = ahead.sliced(note + 9);
    const qsizetype alternative = words.indexOf("\\ftnalt");
    const qsizetype text = words.indexOf("\\pard");
    return alternative >= 0 && (text < 0 || alternative < text);
}

} // namespace platform::rtf::detail
