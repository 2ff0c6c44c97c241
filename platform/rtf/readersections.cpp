#include "platform/rtf/reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace platform::rtf::detail {

namespace {

// Sets what a page word states in `page`; which of its values that is (a bit of its own), or 0 when
// the word states none.
unsigned setPageValue(PageSetup& page, QByteArrayView word, const Token& token)
{
    const int value = std::clamp(token.parameter, 0, MaxTwips * 2);
    if (word == "landscape" || word == "lndscpsxn") {
        page.landscape = toggleValue(token);
        return 1u << 0;
    }
    if (!token.hasParameter)
        return 0;
    const std::pair<std::array<std::string_view, 2>, int PageSetup::*> values[]
        = {{{"paperw", "pgwsxn"}, &PageSetup::paperWidth},  {{"paperh", "pghsxn"}, &PageSetup::paperHeight},
           {{"margl", "marglsxn"}, &PageSetup::marginLeft}, {{"margr", "margrsxn"}, &PageSetup::marginRight},
           {{"margt", "margtsxn"}, &PageSetup::marginTop},  {{"margb", "margbsxn"}, &PageSetup::marginBottom},
           {{"headery", {}}, &PageSetup::headerDistance},   {{"footery", {}}, &PageSetup::footerDistance},
           {{"gutter", "guttersxn"}, &PageSetup::gutter}};
    const std::string_view name(word.data(), std::size_t(word.size()));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (values[i].first[0] == name || values[i].first[1] == name) {
            page.*values[i].second = value;
            return 1u << (i + 1);
        }
    }
    return 0;
}

} // namespace

void SectionReader::sectionWord(const Keyword&, const Token& token)
{
    if (m_state.group().dest != Dest::Text)
        return;
    keepSectionWord(token);
    // A section's defaults state no formats for the levels of old-style outlines: its own groups do.
    if (token.text == "sectd")
        m_reader.lists().sectionDefaults();
    // A side of the page's border: the words of its line that follow are the section's too.
    if (const QByteArrayView word = token.text;
        word == "pgbrdrt" || word == "pgbrdrl" || word == "pgbrdrb" || word == "pgbrdrr") {
        m_reader.tables().endCellBorder();
        m_reader.keptWords().setBorderOwner(BorderOwner::Page);
    }
}

// A word of the section being read. The first section's words go back among the document's
// groups, where they were read; a later one's with the break that starts it. True when the word
// is kept among the first section's.
bool SectionReader::keepSectionWord(const Token& token)
{
    // The header's and footer's distances stated before the first \sectd are the document's page
    // set-up, which the writer states itself.
    const bool pageSetUp = token.text == "headery" || token.text == "footery";
    if (pageSetUp && !m_ended && !m_words.reset())
        return false;
    m_words.add(token.text, token.hasParameter, token.parameter);
    if (m_ended)
        return false;
    // \sectd sets the first section's page back to the document's.
    if (token.text == "sectd" && m_page) {
        m_page = m_documentPage;
        m_firstSectionPage = 0;
    }
    // Its group stands where its first word was read; it gets the words once the section ends.
    if (m_firstSectionGroup < 0)
        m_firstSectionGroup = m_reader.keptGroups().keepWithDocument({});
    return true;
}

// The first section's words go to their group among the document's as it ends (at a \sect or at
// the document's end): once, not at each word, for a file may state many.
void SectionReader::keepFirstSectionWords()
{
    if (!m_ended && m_firstSectionGroup >= 0)
        m_reader.keptGroups().setDocumentGroup(m_firstSectionGroup, m_words.words());
}

void SectionReader::endDocument()
{
    keepFirstSectionWords();
    breakBeforeSection(m_words.take(), m_words.startsPage());
}

// \sect ends its paragraph and the section: the break before this section gets its words, and the
// paragraph just ended is the break before the next.
void SectionReader::endSection()
{
    const bool inTable = m_state.group().par.inTable;
    m_reader.text().endParagraph();
    keepFirstSectionWords();
    const QByteArray words = m_words.take();
    if (m_ended)
        breakBeforeSection(words, m_words.startsPage());
    m_ended = true;
    if (inTable) {
        m_state.changesOnSave = true; // a section cannot end inside a table the editor holds
        return;
    }
    m_breakBlock = m_state.doc->lastBlock().blockNumber();
}

// The paragraph that ended the section before carries the words of the one it starts, and ends
// its page when the section starts on a new one.
void SectionReader::breakBeforeSection(const QByteArray& words, bool startsPage)
{
    const int number = std::exchange(m_breakBlock, -1);
    if (number < 0)
        return;
    const QTextBlock block = m_state.doc->findBlockByNumber(number);
    QTextBlockFormat format;
    format.setProperty(SectionBreakProperty, words);
    format.setProperty(SectionIdProperty, m_state.nextGroupId++);
    if (startsPage)
        format.setPageBreakPolicy(block.blockFormat().pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
    QTextCursor(block).mergeBlockFormat(format);
}

// The document's page set-up, and its first section's own, which stands over the document's
// whichever of the two the file states first (the writer states the document's first). A later
// section's is kept with its section's other words only.
void SectionReader::pageWord(const Keyword&, const Token& token)
{
    if (m_state.group().dest != Dest::Text)
        return;
    const QByteArrayView word = token.text;
    // A page word among a section's words (after its \sectd, or in a later section) goes back there
    // too, where it stood among them.
    const bool sectionsWord = isSectionWord(word) || m_ended || m_words.reset();
    const bool keptWithFirstSection = sectionsWord && keepSectionWord(token);
    if (m_ended)
        return;
    PageSetup page = m_page.value_or(PageSetup {});
    unsigned stated = 0;
    if (keptWithFirstSection) {
        stated = setPageValue(page, word, token);
        m_firstSectionPage |= stated;
    } else {
        stated = setPageValue(m_documentPage, word, token);
        if (!(stated & m_firstSectionPage))
            setPageValue(page, word, token);
    }
    if (stated)
        m_page = page;
}

} // namespace platform::rtf::detail
