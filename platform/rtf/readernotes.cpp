#include "platform/rtf/reader.h"

#include <algorithm>
#include <utility>

namespace platform::rtf::detail {

// A note's mark in the text shows the number it stands for, counted apart for footnotes and
// endnotes; a mark inside the note itself is kept with the note.
void NoteReader::noteMarkWord(const Keyword&, const Token&)
{
    if (m_state.group().dest != Dest::Text)
        return;
    const bool endnote = endnoteFollows();
    const QString label = noteLabel(endnote ? ++m_state.endnotes : ++m_state.footnotes, endnote);
    const bool wasMark = std::exchange(m_state.group().chr.noteMark, true);
    m_reader.text().appendText(label);
    m_state.group().chr.noteMark = wasMark;
}

// A comment's mark shows nothing: it goes back where it stood, among the groups of the comment
// around it, before the text that follows.
void NoteReader::commentMarkWord(const Keyword&, const Token& token)
{
    if (m_state.group().dest != Dest::Text)
        return;
    m_state.pendingGroups.append(KeptGroup {m_state.nextGroupId++, '\\' + token.text.toByteArray() + ' '});
    m_state.groupsKeptInText = true;
}

// Whether the note the mark just read refers to is an endnote: the note's group follows its mark,
// and says so (\ftnalt) before anything else.
bool NoteReader::endnoteFollows() const
{
    constexpr qsizetype Lookahead = 256;
    const QByteArrayView ahead = m_state.data.sliced(m_state.lexer.position())
                                     .first(std::min(Lookahead, m_state.data.size() - m_state.lexer.position()));
    const qsizetype note = ahead.indexOf("\\footnote");
    if (note < 0)
        return false;
    const QByteArrayView words = ahead.sliced(note + 9);
    const qsizetype alternative = words.indexOf("\\ftnalt");
    const qsizetype text = words.indexOf("\\pard");
    return alternative >= 0 && (text < 0 || alternative < text);
}

// A note kept right after text of the group it stands in ({\cs17\super *{\footnote …}}): that text is
// the note's own mark, and the note goes back inside the mark's group, after it.
void NoteReader::noteKept()
{
    const Group& markGroup = m_state.group();
    if (m_state.runs.empty() || markGroup.textBefore == m_state.textAppended)
        return; // no text of the group before the note
    PendingRun& mark = m_state.runs.back();
    if (mark.image || mark.shownOnly || mark.chr.noteMark || !(mark.chr == markGroup.chr))
        return;
    mark.ownNoteMark = true;
}

} // namespace platform::rtf::detail
