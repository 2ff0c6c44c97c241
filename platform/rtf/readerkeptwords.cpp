#include "platform/rtf/reader.h"

#include <utility>

namespace platform::rtf::detail {

namespace {

// The kept words the reader knows, in their order, as if the others had never been read: a word
// kept again after an unknown one (\nowidctlpar\zzq\nowidctlpar) is then kept once, as it would have been.
QString withoutUnknownWords(const QString& words)
{
    QString known;
    QString last;
    for (qsizetype at = words.indexOf(u'\\'); at >= 0;) {
        const qsizetype next = words.indexOf(u'\\', at + 1);
        const QString word = words.mid(at, next < 0 ? -1 : next - at);
        qsizetype letters = 1;
        while (letters < word.size() && word.at(letters).isLetter())
            ++letters;
        if (findKeyword(word.mid(1, letters - 1).toLatin1()) && word != last) {
            known += word;
            last = word;
        }
        at = next;
    }
    return known;
}

} // namespace

// A word the reader does not know at all goes back where it stood: in a row's definition with the
// cell it defines; before the paragraph's text, at the depth of the paragraph's \pard, with the
// paragraph; anywhere else with the run it stands in.
void KeptWordReader::unknownWord(const Token& token)
{
    if (m_state.group().dest != Dest::Text)
        return;
    if (m_reader.tables().inRowDefinition()) {
        keepWordIn(m_reader.tables().definedCellWords(), token);
        return;
    }
    if (!m_reader.text().paragraphsBegun()
        && m_state.groups.size() == 1) { // the document's own words, before its first paragraph
        if (token.text != "rtf")
            keepWordIn(m_documentWords, token);
        return;
    }
    const bool paragraphs = m_state.runs.empty() && int(m_state.groups.size()) <= m_state.group().par.depth;
    keepWordIn(paragraphs ? m_state.group().par.keptWords : m_state.group().chr.keptWords, token);
    m_unknownKept = true;
}

// An unknown word goes back with the paragraph it was read in (or its runs), not again with every
// paragraph its group goes on into: it is written once where it stood, whatever it means.
void KeptWordReader::forgetUnknownWords()
{
    if (!std::exchange(m_unknownKept, false))
        return;
    for (Group& open : m_state.groups) {
        open.chr.keptWords = withoutUnknownWords(open.chr.keptWords);
        open.par.keptWords = withoutUnknownWords(open.par.keptWords);
    }
}

void KeptWordReader::keptWord(const Keyword& keyword, const Token& token)
{
    QString& words = keyword.kw == Kw::KeptParagraph ? m_state.group().par.keptWords : m_state.group().chr.keptWords;
    keepWordIn(words, token, KeptWordKind(keyword.value));
}

void KeptWordReader::keepWordIn(QString& words, const Token& token, KeptWordKind kind)
{
    if (m_state.group().dest != Dest::Text)
        return;
    if (!keepWord(words, kind, token.text, token.hasParameter, token.parameter))
        m_state.changesOnSave = true;
}

// A paragraph's or a run's border, which the editor does not draw: its words are kept with it, those
// that describe its line (kind, width, colour) included.
void KeptWordReader::borderWord(const Keyword& keyword, const Token& token)
{
    if (keyword.kw == Kw::ParagraphBorder || keyword.kw == Kw::CharacterBorder) {
        m_reader.tables().endCellBorder();
        m_borderOwner = keyword.kw == Kw::ParagraphBorder ? BorderOwner::Paragraph : BorderOwner::Character;
    }
    keepBorderPart(token);
}

void KeptWordReader::keepBorderPart(const Token& token)
{
    if (m_borderOwner == BorderOwner::Paragraph)
        keepWordIn(m_state.group().par.keptWords, token, KeptWordKind::Listed);
    else if (m_borderOwner == BorderOwner::Character)
        keepWordIn(m_state.group().chr.keptWords, token, KeptWordKind::Listed);
    else if (m_borderOwner == BorderOwner::Page && m_state.group().dest == Dest::Text)
        m_reader.sections().keepSectionWord(token);
    else if (m_borderOwner == BorderOwner::Row && m_reader.tables().inRowDefinition())
        keepWordIn(m_reader.tables().definedCellWords(), token, KeptWordKind::Listed);
}

void KeptWordReader::paragraphDefault()
{
    if (m_borderOwner == BorderOwner::Paragraph || m_borderOwner == BorderOwner::Page)
        m_borderOwner = BorderOwner::None;
}

} // namespace platform::rtf::detail
