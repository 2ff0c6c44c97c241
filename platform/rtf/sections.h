#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QTextFormat>

#include <string_view>
#include <unordered_set>

class QTextBlock;

// Sections (\sect): what each section sets (its page, columns, first page with its own header and
// footer, page numbers, how it breaks from the one before) is kept as the control words read and
// written back where its section starts. The first section's words stand among the groups at the
// start of the document; each later section's words are carried by the paragraph that ends the
// section before it, which the writer ends with \sect.
namespace platform::rtf::detail {

// On the paragraph that ends a section: the words of the section that follows it (QByteArray), and a
// number unique in the document, so that a paragraph split in two ends the section once, at its end.
inline constexpr int SectionBreakProperty = QTextFormat::UserProperty + 0x5267;
inline constexpr int SectionIdProperty = QTextFormat::UserProperty + 0x5268;

// Page and column breaks (\page, \column) go back where they stood: one that ends a paragraph's text
// in place of its \par, one read before any text of its paragraph in front of that text (office
// suites write a column break before the paragraph it starts, and word processors a page break
// alone in an empty paragraph). Each is a property of its paragraph: the break (ParagraphBreak) and
// a number unique in the document, so that a paragraph split in two has the break once: at the end
// of the second half, at the start of the first.
inline constexpr int BreakAfterProperty = QTextFormat::UserProperty + 0x526A;
inline constexpr int BreakBeforeProperty = QTextFormat::UserProperty + 0x526B;
enum class ParagraphBreak { None, Page, Column };

// What ends `block` where the writer would end it with `otherwise`: its break in place of \par.
QByteArrayView paragraphEnd(const QTextBlock& block, QByteArrayView otherwise);
// The break that goes in front of the text of `block`, if any.
QByteArrayView breakBefore(const QTextBlock& block);

// The control words of a section's formatting.
const std::unordered_set<std::string_view>& sectionWords();
bool isSectionWord(QByteArrayView word);

// The section words read so far of the section being read, as they are written back, and whether
// it starts on a new page.
class SectionWords
{
public:
    // Adds a word (name and parameter as read); \sectd starts the words afresh, as it sets the
    // section back to its defaults.
    void add(QByteArrayView word, bool hasParameter, int parameter);
    // The words of the section read, leaving the next one with none of its own: it goes on with
    // what this one set until it says otherwise, as a reader of the file sees it.
    QByteArray take();
    const QByteArray& words() const { return m_words; }
    // Whether a \sectd has been read: what comes after it is the sections', not the document's.
    bool reset() const { return m_reset; }
    // A section starts on a new page unless it says it runs on (\sbknone) or starts a column.
    bool startsPage() const { return m_startsPage; }

private:
    QByteArray m_words;
    bool m_startsPage = true;
    bool m_reset = false;
};

// True when the writer ends `block` with \sect: it carries a section break and the paragraph after
// it is not the rest of the same paragraph split by an edit.
bool endsSection(const QTextBlock& block);

} // namespace platform::rtf::detail
