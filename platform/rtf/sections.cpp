/*
 * Builds up the control words of each section while a document is read, and works out from a
 * block's properties which word ends its paragraph, stands before its text or closes its section.
 * SectionWords gathers words through add() until take() hands them over. The block functions
 * compare a property with the same one on the neighbouring block, because both halves of a split
 * paragraph carry it and only one may write it.
 */
#include "platform/rtf/sections.h"

#include <QTextBlock>

namespace platform::rtf::detail {

const std::unordered_set<std::string_view>& sectionWords()
{
    // Built once, on the first call. The views point into string literals, so they stay valid for
    // the whole run.
    static const std::unordered_set<std::string_view> words {
        "sectd",          "sbknone",      "sbkcol",       "sbkpage",       "sbkeven",      "sbkodd",
        "cols",           "colsx",        "colno",        "colsr",         "colw",         "linebetcol",
        "titlepg",        "pgwsxn",       "pghsxn",       "marglsxn",      "margrsxn",     "margtsxn",
        "margbsxn",       "guttersxn",    "margmirsxn",   "lndscpsxn",     "headery",      "footery",
        "pgnstarts",      "pgncont",      "pgnrestart",   "pgnx",          "pgny",         "pgndec",
        "pgnucrm",        "pgnlcrm",      "pgnucltr",     "pgnlcltr",      "pgnhn",        "pgnhnsh",
        "pgnhnsp",        "pgnhnsc",      "pgnhnsm",      "pgnhnsn",       "vertalt",      "vertalb",
        "vertalc",        "vertalj",      "linemod",      "linex",         "linestarts",   "linerestart",
        "lineppage",      "linecont",     "endnhere",     "binfsxn",       "binsxn",       "sectunlocked",
        "rtlsect",        "ltrsect",      "sectlinegrid", "sectdefaultcl", "sectexpand",   "sectspecifycl",
        "sectspecifygen", "sectspecifyl", "stextflow",    "sftnbj",        "sftntj",       "sftnstart",
        "sftnrstpg",      "sftnrestart",  "sftnrstcont",  "sftnnar",       "sftnnalc",     "sftnnauc",
        "sftnnrlc",       "sftnnruc",     "sftnnchi",     "saftnstart",    "saftnrestart", "saftnrstcont",
        "saftnnar",       "saftnnalc",    "saftnnauc",    "saftnnrlc",     "saftnnruc",    "saftnnchi",
        "pgbrdrt",        "pgbrdrl",      "pgbrdrb",      "pgbrdrr",       "pgbrdropt",    "pgbrdrsnap",
        "pgbrdrart"};
    return words;
}

bool isSectionWord(QByteArrayView word)
{
    // The lookup goes by the length of the view, so the word needs no terminating zero and is not
    // copied.
    return sectionWords().count(std::string_view(word.data(), std::size_t(word.size()))) > 0;
}

void SectionWords::add(QByteArrayView word, bool hasParameter, int parameter)
{
    // The word itself is still appended below, so the kept words begin with \sectd: \cols2,
    // \sectd, \sbknone leaves "\sectd\sbknone", with startsPage() first true again and then false.
    if (word == "sectd") {
        m_words.clear();
        m_startsPage = true;
        m_reset = true;
    } else if (word == "sbknone" || word == "sbkcol") {
        m_startsPage = false;
    } else if (word == "sbkpage" || word == "sbkeven" || word == "sbkodd") {
        m_startsPage = true;
    }
    m_words.append('\\');
    m_words.append(word.data(), word.size());
    // A stated 0 is written and a missing parameter is not, as RTF reads \cols0 and \cols
    // differently. Nothing delimits the last word, so text must not follow it directly.
    if (hasParameter)
        m_words.append(QByteArray::number(parameter));
}

QByteArray SectionWords::take()
{
    QByteArray taken;
    // Only the words go. m_startsPage and m_reset keep their values, which is how the next section
    // inherits them.
    taken.swap(m_words);
    return taken;
}

namespace {

// The break `property` of `block` states, unless `neighbour` states the same one: the other half
// of the paragraph split in two has it.
QByteArrayView breakWord(const QTextBlock& block, const QTextBlock& neighbour, int property)
{
    // An unset property gives an empty list, which the size test turns away. Two paragraphs that
    // each have their own page break differ in the number, so both breaks are written; halves of
    // one paragraph hold equal lists, so one half stays silent.
    const QVariantList stated = block.blockFormat().property(property).toList();
    if (stated.size() != 2 || (neighbour.isValid() && neighbour.blockFormat().property(property).toList() == stated))
        return {};
    switch (ParagraphBreak(stated.at(0).toInt())) {
    case ParagraphBreak::Page:
        return "\\page";
    case ParagraphBreak::Column:
        return "\\column";
    case ParagraphBreak::None:
        break;
    }
    return {};
}

} // namespace

QByteArrayView paragraphEnd(const QTextBlock& block, QByteArrayView otherwise)
{
    // Only a plain \par gives way to a break. The result may be a view of the caller's own bytes,
    // which must outlive it.
    if (otherwise != "\\par")
        return otherwise;
    const QByteArrayView word = breakWord(block, block.next(), BreakAfterProperty);
    return word.isEmpty() ? otherwise : word;
}

QByteArrayView breakBefore(const QTextBlock& block)
{
    return breakWord(block, block.previous(), BreakBeforeProperty);
}

bool endsSection(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(SectionBreakProperty))
        return false;
    const QTextBlock next = block.next();
    // A following block without the property reads as number 0, which differs from a section's
    // number as long as that is not 0. The last block of the document ends its section whatever
    // its number.
    return !next.isValid()
        || next.blockFormat().intProperty(SectionIdProperty) != format.intProperty(SectionIdProperty);
}

} // namespace platform::rtf::detail
