#include "platform/rtf/escaping.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/listlabels.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/writer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace platform::rtf::detail {

namespace {

// The place of a list style in one of the writer's tables of styles, `missing` where the table lacks
// it (a style with neither bullet nor number comes out as a bullet, never without a mark).
template<typename Entry, std::size_t N>
int styleIndex(const Entry (&table)[N], QTextListFormat::Style style, int missing)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [style](const Entry& entry) { return entry.style == style; });
    return found == std::end(table) ? missing : int(found - std::begin(table));
}

// The end of one of the writer's own lists in the list table, and the override that numbers it.
void closeOwnList(QByteArray& lists, QByteArray& overrides, int id, int number)
{
    appendNumber(lists, "\\listid", id);
    lists.append("}\r\n");
    appendNumber(overrides, "{\\listoverride\\listid", id);
    appendNumber(overrides, "\\listoverridecount0\\ls", number);
    overrides.append('}');
}

// A paragraph's indents (twips); an item of a list states them even when they are nothing, which
// would leave them to its list. \lin and \rin where they repeated \li and \ri.
void appendIndents(QByteArray& body, int left, int first, int right, int repeated, bool listed)
{
    if (first != 0 || listed)
        appendNumber(body, "\\fi", first);
    if (left != 0 || listed)
        appendNumber(body, "\\li", left);
    if (right != 0)
        appendNumber(body, "\\ri", right);
    if (repeated & LineStartRepeated)
        appendNumber(body, "\\lin", left);
    if (repeated & LineEndRepeated)
        appendNumber(body, "\\rin", right);
}

} // namespace

// The paragraph's list and its indents. A paragraph of a list states its indents even when they are
// nothing, which would leave them to its list.
void Writer::writeIndentsAndList(const QTextBlock& block, bool styled)
{
    const QTextBlockFormat format = block.blockFormat();
    const QTextList* list = block.textList();
    const int levels = list ? std::clamp(list->format().indent(), 1, MaxListLevels) : format.indent();
    int left = twips(format.leftMargin() + levels * m_doc.indentWidth());
    int first = twips(format.textIndent()) - (list ? BulletHangTwips : 0);
    // An item of a list read keeps the indents it was read with while it shows them.
    if (const QVariantList read = format.property(ListIndentsProperty).toList(); list && read.size() == 2) {
        const ShownIndents shown = shownIndents(read.at(0).toInt(), read.at(1).toInt(), levels, m_doc.indentWidth());
        if (shown == ShownIndents {format.leftMargin(), format.textIndent()}) {
            left = read.at(0).toInt();
            first = read.at(1).toInt();
        }
    }
    const int repeated = format.intProperty(RepeatedIndentsProperty);
    // An item shown at its level's indents as read states its own before its list and after it, as
    // it was read, for the readers that show them.
    if (const QVariantList read = format.property(ListWordIndentsProperty).toList(); list && read.size() == 8) {
        const ShownIndents shown = shownIndents(read.at(6).toInt(), read.at(7).toInt(), levels, m_doc.indentWidth());
        if (shown == ShownIndents {format.leftMargin(), format.textIndent()} && format.rightMargin() == 0) {
            appendIndents(m_body, read.at(0).toInt(), read.at(1).toInt(), read.at(2).toInt(), repeated, true);
            writeListProps(block, styled, true);
            appendIndents(m_body, read.at(3).toInt(), read.at(4).toInt(), read.at(5).toInt(), repeated, true);
            return;
        }
    }
    bool listed = true;
    if (list) {
        writeListProps(block, styled);
    } else {
        listed = writeUnlabelledListProps(format, styled);
        m_body.append(pnGroupAsRead(format, nullptr).value_or(QByteArray()));
    }
    appendIndents(m_body, left, first, twips(format.rightMargin()), repeated, listed);
}

// The item's label as readers without lists show it.
void Writer::writeListLabel(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    const QTextListFormat listFormat = list->format();
    const int numbered = styleIndex(NumberStyles, listFormat.style(), -1);
    if (numbered < 0) {
        appendGlyph("{\\pntext\\f", BulletGlyphs[styleIndex(BulletGlyphs, listFormat.style(), 0)], " ", "\\tab}");
        return;
    }
    std::optional<ListLabel> label;
    if (m_lists.has(listFormat.intProperty(ListNumberProperty)))
        label = m_numbering.next(listFormat.intProperty(ListNumberProperty), listFormat.intProperty(ListLevelProperty));
    m_body.append("{\\pntext ");
    // A long list goes on in lists that count from where the one before stopped.
    const QString goesOn = ownLabel(block);
    appendEscaped(m_body, label ? label->text : !goesOn.isEmpty() ? goesOn : list->itemText(block));
    m_body.append("\\tab}");
}

// A paragraph read as part of a level without label (a heading of an outline) stays part of it.
bool Writer::writeUnlabelledListProps(const QTextBlockFormat& format, bool styled)
{
    // A paragraph outside the lists has no number, not the number 0 that a damaged table may define.
    const int number = format.intProperty(ListNumberProperty);
    if (!format.hasProperty(ListNumberProperty) || !m_lists.has(number))
        return false;
    const int level = format.intProperty(ListLevelProperty);
    m_numbering.next(number, level);
    appendNumber(m_body, "\\ls", number);
    if (level > 0 || styled)
        appendNumber(m_body, "\\ilvl", level);
    return true;
}

// A bullet's glyph in its font's number: `before`, the number, `between`, the glyph and `after`.
void Writer::appendGlyph(const char* before, const BulletGlyph& glyph, const char* between, const char* after)
{
    appendNumber(m_body, before, fontIndex(QString::fromLatin1(glyph.font), glyph.charset));
    m_body.append(between);
    m_body.append(glyph.glyph);
    m_body.append(after);
}

// The item's list: WordPad's numbering (\pn) for the readers that know no other, then the list of
// the document read that the item belongs to, or the writer's own list of its style; its level first
// where it was read so (`levelFirst`).
void Writer::writeListProps(const QTextBlock& block, bool styled, bool levelFirst)
{
    const QTextListFormat listFormat = block.textList()->format();
    const int levels = std::clamp(listFormat.indent(), 1, MaxListLevels);
    const int numbered = styleIndex(NumberStyles, listFormat.style(), -1);
    const int bullet = styleIndex(BulletGlyphs, listFormat.style(), 0);
    const BulletGlyph& glyph = BulletGlyphs[bullet];
    const int read = listFormat.intProperty(ListNumberProperty);
    const bool kept = m_lists.has(read);
    const int level = kept ? listFormat.intProperty(ListLevelProperty) : levels - 1;
    if (levelFirst)
        appendNumber(m_body, "\\ilvl", level);
    if (const auto pn = pnGroupAsRead(block.blockFormat(), &listFormat)) {
        m_body.append(*pn);
        // An item of an old-style numbering alone is numbered by its group.
        if (!kept)
            return;
    } else if (numbered >= 0) {
        m_body.append("{\\*\\pn\\pnlvlbody");
        m_body.append(NumberStyles[numbered].pnWord);
        m_body.append("\\pnstart1\\pnindent0{\\pntxta .}}");
    } else {
        appendGlyph("{\\*\\pn\\pnlvlblt\\pnf", glyph, "\\pnindent0{\\pntxtb ", "}}");
    }
    const int own = numbered >= 0 ? int(std::size(BulletGlyphs)) + numbered : bullet;
    if (!kept)
        m_ownUsed[std::size_t(own)] = true;
    appendNumber(m_body, "\\ls", kept ? read : m_ownNumbers[std::size_t(own)]);
    if (!levelFirst && (level > 0 || styled))
        appendNumber(m_body, "\\ilvl", level);
}

// The {\*\pn ...} group the paragraph was read with (perhaps none) while it shows the item it was read
// as (`list` none for a paragraph outside lists); nothing when the writer states its own.
std::optional<QByteArray> Writer::pnGroupAsRead(const QTextBlockFormat& format, const QTextListFormat* list) const
{
    if (!format.hasProperty(PnGroupProperty))
        return std::nullopt;
    const int style = list ? int(list->style()) : int(QTextListFormat::ListStyleUndefined);
    const int indent = list ? list->indent() : 0;
    if (format.intProperty(PnGroupStyleProperty) != style || format.intProperty(PnGroupIndentProperty) != indent)
        return std::nullopt;
    return format.stringProperty(PnGroupProperty).toLatin1();
}

// Word's list definitions: the document's as read, then the writer's own, one per list style used
// (bullets first), with the same glyph or number at every level; each paragraph states its indents.
QByteArray Writer::listTables()
{
    QByteArray lists = m_lists.pictures();
    QByteArray overrides;
    for (const ListDefinition& list : m_lists.lists()) {
        lists.append(list.rtf);
        lists.append("\r\n");
    }
    for (const ListOverride& override : m_lists.overrides())
        overrides.append(override.rtf);
    for (std::size_t own = 0; own < std::size(m_ownUsed); ++own) {
        if (!m_ownUsed[own])
            continue;
        appendNumber(lists, "{\\list\\listtemplateid", m_ownIds[own]);
        lists.append("\r\n");
        for (int level = 0; level < MaxListLevels; ++level) {
            if (own < std::size(BulletGlyphs)) {
                const BulletGlyph& glyph = BulletGlyphs[own];
                lists.append("{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'01");
                lists.append(glyph.levelText);
                lists.append(";}{\\levelnumbers;}");
                if (glyph.levelFont)
                    appendNumber(lists, "\\f", fontIndex(QString::fromLatin1(glyph.font), glyph.charset));
            } else {
                appendNumber(lists, "{\\listlevel\\levelnfc",
                             numberFormatOf(NumberStyles[own - std::size(BulletGlyphs)].style));
                // The level's own number followed by a full stop.
                appendNumber(lists, "\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'02\\'0", level);
                lists.append(".;}{\\levelnumbers \\'01;}");
            }
            appendNumber(lists, "\\fi", -BulletHangTwips);
            appendNumber(lists, "\\li", twips((level + 1) * m_doc.indentWidth()));
            lists.append("}\r\n");
        }
        closeOwnList(lists, overrides, m_ownIds[own], m_ownNumbers[own]);
    }
    if (lists.isEmpty())
        return {};
    return "{\\*\\listtable\r\n" + lists + "}\r\n{\\*\\listoverridetable" + overrides + "}\r\n";
}

} // namespace platform::rtf::detail
