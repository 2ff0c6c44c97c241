#include "platform/rtf/reader.h"

#include <algorithm>

namespace platform::rtf::detail {

namespace {

// A group far larger than any numbering states is not written again on every paragraph it numbers.
constexpr qsizetype MaxPnGroup = 1024;

} // namespace

// The list table and its overrides are read whole when their groups end; true when the word was
// one of theirs.
bool ListReader::listTableWord(const Keyword& keyword)
{
    if (keyword.kw == Kw::ListTable || keyword.kw == Kw::ListOverrideTable) {
        if (m_state.group().dest == Dest::Text)
            m_state.group().dest = keyword.kw == Kw::ListTable ? Dest::ListTable : Dest::ListOverrideTable;
        return true;
    }
    return m_state.group().dest == Dest::ListTable || m_state.group().dest == Dest::ListOverrideTable;
}

void ListReader::pnWord(const Keyword& keyword)
{
    switch (keyword.kw) {
    case Kw::PnBullet:
        m_state.group().par.pn = ListKind::Bullet;
        break;
    case Kw::PnNumbered:
        if (m_state.group().par.pn != ListKind::Bullet)
            m_state.group().par.pn = ListKind::Numbered;
        if (keyword.value != 0)
            m_state.group().par.pnStyle = keyword.value;
        break;
    case Kw::PnContinue:
        m_state.group().par.pn = ListKind::None;
        break;
    case Kw::SkipDestination:
        m_state.group().dest = Dest::Skip;
        break;
    default:
        break;
    }
}

// Where the paragraph's indents come against its list's words decides whose indents it shows; those
// stated before the list are kept for the save.
void ListReader::listWordOrder(const Keyword& keyword)
{
    ParState& par = m_state.group().par;
    const bool indent = keyword.kw == Kw::LeftIndent || keyword.kw == Kw::FirstIndent || keyword.kw == Kw::RightIndent;
    const bool list = keyword.kw == Kw::ListOverride;
    par.listWordOrder = nextListWordOrder(par.listWordOrder, indent, keyword.kw == Kw::ParagraphListLevel, list);
    if (list && par.listWordOrder == ListWordOrder::LevelIndents)
        par.indentsBeforeList = {par.left, par.first, par.right};
}

// A paragraph of an old-style outline may state its level outside any {\*\pn} group (`\pnlvl3`), leaving
// its format to its section: the word is the paragraph's numbering, written back where the group
// would stand. Other words of the numbering outside their group state nothing.
void ListReader::outlineLevelWord(const Keyword&, const Token& token)
{
    ParState& par = m_state.group().par;
    if (m_state.group().dest != Dest::Text || token.text != "pnlvl" || !token.hasParameter || token.parameter < 1
        || token.parameter > 9 || par.pnGroup.size() > MaxPnGroup)
        return;
    par.pnGroup += "\\pnlvl" + QByteArray::number(token.parameter);
}

// An item of a list the document defines: labelled as its level says, indented as the level says
// unless the paragraph states its own indents. A level without a label (a heading's outline level)
// makes no list item.
void ListReader::listItem(const ParState& par, Paragraph& paragraph)
{
    const int level = std::max(par.listLevel, 0);
    ParState indented = par;
    const ListLevel* definition = m_listTable.level(par.listOverride, level);
    if (definition) {
        if (!par.leftStated && definition->left)
            indented.left = *definition->left;
        if (!par.firstStated && definition->first)
            indented.first = *definition->first;
    }
    // Indents stated before the list in the office suite's order give way to the level's.
    const bool levelIndents = par.listWordOrder == ListWordOrder::LevelIndents && definition;
    const std::array<int, 2> shown = levelIndents
        ? std::array {definition->left.value_or(0), definition->first.value_or(0)}
        : std::array {indented.left, indented.first};
    m_marker.clear(); // the label written for readers without lists
    const auto label = m_numbering.next(par.listOverride, level);
    if (!label) {
        paragraph.block = m_reader.text().blockFormat(indented, 0);
        paragraph.block.setProperty(ListNumberProperty, par.listOverride);
        paragraph.block.setProperty(ListLevelProperty, level);
        return;
    }
    paragraph.list.setStyle(label->style);
    paragraph.list.setIndent(level + 1);
    if (!label->prefix.isEmpty() || !label->suffix.isEmpty()) {
        paragraph.list.setNumberPrefix(label->prefix);
        paragraph.list.setNumberSuffix(label->suffix);
    }
    if (label->number == 0) {
        if (const auto sign = shownBulletSign(label->text))
            paragraph.list.setProperty(ListBulletProperty, *sign);
    }
    paragraph.list.setProperty(ListNumberProperty, par.listOverride);
    paragraph.list.setProperty(ListLevelProperty, level);
    paragraph.listNumber = par.listOverride;
    paragraph.itemNumber = label->number;
    paragraph.block = m_reader.text().blockFormat(indented, level + 1);
    if (levelIndents)
        showLevelIndents(par, shown, level + 1, paragraph.block);
    paragraph.block.setProperty(ListIndentsProperty, QVariantList {shown[0], shown[1]});
    keepPnGroup(par, paragraph, true);
}

// An item shown at its level's indents, its own kept for the save to write in the order read.
void ListReader::showLevelIndents(const ParState& par, const std::array<int, 2>& shown, int listLevel,
                                  QTextBlockFormat& block) const
{
    const ShownIndents indents = shownIndents(shown[0], shown[1], listLevel, m_state.doc->indentWidth());
    block.setLeftMargin(indents.left);
    block.setTextIndent(indents.first);
    block.clearProperty(QTextFormat::BlockRightMargin);
    const auto& before = par.indentsBeforeList;
    block.setProperty(
        ListWordIndentsProperty,
        QVariantList {before[0], before[1], before[2], par.left, par.first, par.right, shown[0], shown[1]});
}

// The paragraph's {\*\pn ...} group goes back as read while its item shows what it was read with; an
// item of a list the document defines that had none gets none.
void ListReader::keepPnGroup(const ParState& par, Paragraph& paragraph, bool definedList)
{
    if (par.pnGroup.isEmpty() && !definedList)
        return;
    paragraph.block.setProperty(PnGroupProperty, QString::fromLatin1(par.pnGroup));
    paragraph.block.setProperty(PnGroupStyleProperty, int(paragraph.list.style()));
    paragraph.block.setProperty(PnGroupIndentProperty, paragraph.inList() ? paragraph.list.indent() : 0);
}

// An item of an old-style outline (\pnlvl1 to \pnlvl9) whose group or section's level states how it
// numbers (its own words first): numbered in its level, the deeper levels starting again under it;
// false for any other paragraph.
bool ListReader::outlineItem(const ParState& par, Paragraph& paragraph)
{
    if (par.pnGroup.isEmpty())
        return false;
    const PnNumber pn = m_outlineLevels.completed(readPn(par.pnGroup));
    if (pn.kind != PnNumber::Kind::Outline || !pn.numberFormat)
        return false;
    m_marker.clear(); // the label written for readers without numbering
    paragraph.list.setStyle(numberStyleOf(*pn.numberFormat));
    paragraph.list.setIndent(pn.level);
    paragraph.list.setNumberPrefix(pn.before);
    paragraph.list.setNumberSuffix(pn.after);
    paragraph.itemNumber = m_outline.next(pn.level, pn.start.value_or(1));
    paragraph.block = m_reader.text().blockFormat(par, pn.level);
    paragraph.block.setProperty(ListIndentsProperty, QVariantList {par.left, par.first});
    keepPnGroup(par, paragraph, false);
    return true;
}

// A paragraph of WordPad's numbering (\pn), of a list the document does not define, or with its
// label written as text (\pntext, \listtext): a lone sign is a bullet, a numbering WordPad states is
// a numbered list, and any other label stays in front of the text as it was written.
void ListReader::markedItem(const ParState& par, Paragraph& paragraph)
{
    if (outlineItem(par, paragraph))
        return;
    QString markerText;
    for (const PendingRun& run : m_marker)
        markerText += run.text;
    markerText = markerText.trimmed();
    const bool listed = par.pn != ListKind::None || par.listOverride > 0;
    std::optional<QTextListFormat::Style> style = pnNumberStyle(par);
    bool labelAsText = false;
    if (!style && !markerText.isEmpty()) {
        const FontEntry* markerFont = m_reader.fonts().font(m_marker.front().chr.font);
        const bool symbolFont = markerFont && markerFont->charset == SymbolCharset;
        const bool bullet
            = markerText.size() == 1 && (!markerText[0].isLetterOrNumber() || markerText[0] == u'o' || symbolFont);
        if (bullet)
            style = bulletStyleOf(markerText[0]);
        else
            prependMarker();
        labelAsText = !bullet;
    } else if (!style && listed && par.pn != ListKind::Numbered) {
        style = QTextListFormat::ListDisc;
    }
    m_marker.clear();
    const int level = style ? (par.listLevel >= 0 ? par.listLevel + 1 : 1) : 0;
    if (style) {
        paragraph.list.setStyle(*style);
        paragraph.list.setIndent(level);
    }
    paragraph.block = m_reader.text().blockFormat(par, level);
    if (style)
        paragraph.block.setProperty(ListIndentsProperty, QVariantList {par.left, par.first});
    // A label kept as text goes back as text, without the numbering that would number it again.
    if (!labelAsText)
        keepPnGroup(par, paragraph, false);
}

// A number written for readers without lists stays in front of the text, as they would show it.
void ListReader::prependMarker()
{
    auto first = m_marker.begin();
    while (first != m_marker.end()) {
        const qsizetype blanks
            = std::find_if_not(first->text.cbegin(), first->text.cend(), [](QChar c) { return c.isSpace(); })
            - first->text.cbegin();
        first->text.remove(0, blanks);
        if (!first->text.isEmpty())
            break;
        ++first;
    }
    m_state.runs.insert(m_state.runs.begin(), first, m_marker.end());
}

// The numbering of a WordPad list (\pn), when a list style shows it.
std::optional<QTextListFormat::Style> ListReader::pnNumberStyle(const ParState& par) const
{
    if (par.pn == ListKind::Numbered && par.pnStyle != 0)
        return QTextListFormat::Style(par.pnStyle);
    return std::nullopt;
}

// \pn's group gives its paragraph the list it states, a section's {\*\pnseclvlN} its outlines' level N
// from there on; the list table and its overrides are read whole when their groups end.
void ListReader::groupEnded(const Group& closed, qsizetype end)
{
    if (closed.dest == Dest::Pn && m_state.group().dest != Dest::Pn) {
        m_state.group().par.pn = closed.par.pn;
        m_state.group().par.pnStyle = closed.par.pnStyle;
        // Only a group that opens with \pn: one that names it later (damaged input) would bring back
        // the text in front of it on every save.
        const QByteArrayView group = m_state.groupBytes(closed, end);
        m_state.group().par.pnGroup
            = group.size() <= MaxPnGroup && groupOpensWith(group, "pn") ? group.toByteArray() : QByteArray();
    }
    // A destination of the body the reader passes over (it is kept as read where it stood).
    if (closed.dest == Dest::Skip && m_state.group().dest == Dest::Text) {
        if (const QByteArrayView group = m_state.groupBytes(closed, end); groupOpensWith(group, "pnseclvl"))
            m_outlineLevels.read(group);
        return;
    }
    if ((closed.dest != Dest::ListTable && closed.dest != Dest::ListOverrideTable)
        || m_state.group().dest == closed.dest)
        return;
    if (closed.dest == Dest::ListTable)
        m_listTable.readLists(m_state.groupBytes(closed, end));
    else
        m_listTable.readOverrides(m_state.groupBytes(closed, end));
}

} // namespace platform::rtf::detail
