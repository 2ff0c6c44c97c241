#include "platform/rtf/reader.h"

#include <QSet>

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
    const QString label = noteLabel(endnote ? ++m_endnotes : ++m_footnotes, endnote);
    const bool wasMark = std::exchange(m_state.group().chr.noteMark, true);
    m_reader.text().appendText(label);
    m_state.group().chr.noteMark = wasMark;
}

namespace {

// The character words a group states for its own text, as read: not those of the groups inside it.
// Nothing where it states a paragraph's formatting or ends one: the mark is not all it holds.
QByteArray groupWords(QByteArrayView raw)
{
    static const QSet<QByteArrayView> Ends = {"par", "sect", "cell", "row", "nestcell", "nestrow", "page", "column"};
    QByteArray words;
    Lexer lexer(raw);
    int depth = 0;
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        if (token.kind == Token::Kind::GroupStart)
            ++depth;
        else if (token.kind == Token::Kind::GroupEnd)
            --depth;
        else if (depth == 0 && token.kind == Token::Kind::Word) {
            const Keyword* keyword = findKeyword(token.text);
            if (Ends.contains(token.text)
                || (keyword && (keyword->kw == Kw::ParagraphDefault || isParagraphFormat(keyword->kw))))
                return {};
            words += '\\' + token.text.toByteArray();
            if (token.hasParameter)
                words += QByteArray::number(token.parameter);
        }
    }
    return words;
}

} // namespace

// A comment's mark shows nothing: it goes back where it stood, among the groups of the comment
// around it, before the text that follows; in a group of its own with the words its group stated
// for it (the comment reference's character style and size), which end with it.
void NoteReader::commentMarkWord(const Keyword&, const Token& token)
{
    if (m_state.group().dest != Dest::Text)
        return;
    QByteArray mark = '\\' + token.text.toByteArray() + ' ';
    const qsizetype start = m_state.group().start + 1;
    if (m_state.groups.size() > 1 && m_state.group().textBefore == m_state.textAppended && start < m_state.tokenStart) {
        if (const QByteArray words = groupWords(m_state.data.sliced(start, m_state.tokenStart - start));
            !words.isEmpty())
            mark = '{' + words + ' ' + mark + '}';
    }
    m_state.keepBeforeText(KeptGroup {m_state.nextGroupId++, mark});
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
    if (mark.image || mark.shownOnly || mark.chr.noteMark
        || !(mark.chr == m_reader.styles().shownFormat(markGroup.chr)))
        return;
    mark.ownNoteMark = true;
}

} // namespace platform::rtf::detail
