#include "platform/rtf/reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace platform::rtf::detail {

void Reader::sectionWord(const Keyword&, const Token& token)
{
    if (group().dest != Dest::Text)
        return;
    keepSectionWord(token);
    // A side of the page's border: the words of its line that follow are the section's too.
    if (const QByteArrayView word = token.text;
        word == "pgbrdrt" || word == "pgbrdrl" || word == "pgbrdrb" || word == "pgbrdrr") {
        m_border = nullptr;
        m_borderOwner = BorderOwner::Page;
    }
}

// A word of the section being read. The first section's words go back among the document's
// groups, where they were read; a later one's with the break that starts it. True when the word
// is kept among the first section's.
bool Reader::keepSectionWord(const Token& token)
{
    // The header's and footer's distances stated before the first \sectd are the document's page
    // set-up, which the writer states itself.
    const bool pageSetUp = token.text == "headery" || token.text == "footery";
    if (pageSetUp && !m_sectionEnded && !m_sectionWords.reset())
        return false;
    m_sectionWords.add(token.text, token.hasParameter, token.parameter);
    if (m_sectionEnded)
        return false;
    // \sectd sets the first section's page back to the document's.
    if (token.text == "sectd" && m_page) {
        m_page = m_documentPage;
        m_firstSectionPage = 0;
    }
    if (m_firstSectionWords < 0) {
        m_firstSectionWords = m_documentGroups.size();
        m_documentGroups.append(KeptGroup {m_nextGroupId++, {}});
    }
    m_documentGroups[m_firstSectionWords].rtf = m_sectionWords.words();
    return true;
}

// \sect ends its paragraph and the section: the break before this section gets its words, and the
// paragraph just ended is the break before the next.
void Reader::endSection()
{
    const bool inTable = group().par.inTable;
    endParagraph();
    const QByteArray words = m_sectionWords.take();
    if (m_sectionEnded)
        breakBeforeSection(words, m_sectionWords.startsPage());
    m_sectionEnded = true;
    if (inTable) {
        m_changesOnSave = true; // a section cannot end inside a table the editor holds
        return;
    }
    m_sectionBreakBlock = m_doc->lastBlock().blockNumber();
}

// The paragraph that ended the section before carries the words of the one it starts, and ends
// its page when the section starts on a new one.
void Reader::breakBeforeSection(const QByteArray& words, bool startsPage)
{
    const int number = std::exchange(m_sectionBreakBlock, -1);
    if (number < 0)
        return;
    const QTextBlock block = m_doc->findBlockByNumber(number);
    QTextBlockFormat format;
    format.setProperty(SectionBreakProperty, words);
    format.setProperty(SectionIdProperty, m_nextGroupId++);
    if (startsPage)
        format.setPageBreakPolicy(block.blockFormat().pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
    QTextCursor(block).mergeBlockFormat(format);
}

} // namespace platform::rtf::detail
