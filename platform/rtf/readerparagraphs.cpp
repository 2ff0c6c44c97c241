#include "platform/rtf/keptwords.h"
#include "platform/rtf/reader.h"
#include "platform/rtf/spacing.h"

#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform::rtf::detail {

// A page or column break: before any text of its paragraph (a list label is none), the paragraph's
// first break (a second one makes the paragraph an empty one of its own); after some, the
// paragraph's end.
void Reader::breakParagraph(ParagraphBreak kind)
{
    if (!m_runs.empty() || group().par.inTable) {
        m_breakAfter = kind;
        endParagraph();
        return;
    }
    if (m_breakBefore != ParagraphBreak::None)
        endParagraph();
    m_breakBefore = kind;
}

void Reader::endParagraph(bool endsCell, bool endsNestedCell)
{
    const ParagraphBreak before = std::exchange(m_breakBefore, ParagraphBreak::None);
    const ParagraphBreak after = std::exchange(m_breakAfter, ParagraphBreak::None);
    ++m_textAppended;
    endRowDefinition();
    const Group& current = group();
    Paragraph paragraph;
    if (current.par.listOverride > 0 && m_listTable.has(current.par.listOverride))
        listItem(current.par, paragraph);
    else
        markedItem(current.par, paragraph);
    // A page break shows where it stands; one alone in an empty paragraph leaves the paragraph on the
    // page before, as word processors show it. A column break shows nothing.
    if (before != ParagraphBreak::None)
        paragraph.block.setProperty(BreakBeforeProperty, QVariantList {int(before), m_nextGroupId++});
    if (after != ParagraphBreak::None)
        paragraph.block.setProperty(BreakAfterProperty, QVariantList {int(after), m_nextGroupId++});
    if (after == ParagraphBreak::Page || (before == ParagraphBreak::Page && m_runs.empty()))
        paragraph.block.setPageBreakPolicy(paragraph.block.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
    else if (before == ParagraphBreak::Page)
        paragraph.block.setPageBreakPolicy(paragraph.block.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    paragraph.mark = charFormat(current.chr);
    // A hidden paragraph mark: the paragraph shows, and goes back with its mark hidden.
    if (current.chr.hidden && current.dest == Dest::Text) {
        paragraph.block.setProperty(HiddenMarkProperty,
                                    QVariantList {m_nextGroupId++, current.chr.deleted ? u"\\deleted"_s : u"\\v"_s});
        (current.chr.deleted ? m_unshown.trackedChanges : m_unshown.hiddenText) = true;
    }
    if (!m_pendingGroups.isEmpty()) {
        addKeptKey(paragraph.block, m_pendingGroups.front().id);
        paragraph.block.setProperty(GroupsAtEndProperty, toVariant(std::exchange(m_pendingGroups, {})));
    }
    for (const PendingRun& run : m_runs) {
        QTextCharFormat format = run.image ? QTextCharFormat(*run.image) : charFormat(run.chr);
        if (const auto chain = m_fieldChains.find(run.chr.field); chain != m_fieldChains.end()) {
            format.setProperty(FieldChainProperty, toVariant(chain->second));
            addKeptKey(format, run.chr.field);
        }
        if (run.shownOnly)
            format.setProperty(ShownOnlyProperty, true);
        if (!run.before.isEmpty()) {
            format.setProperty(GroupsBeforeProperty, toVariant(run.before));
            addKeptKey(format, run.before.front().id);
        }
        m_wordsKept = m_wordsKept || !run.chr.keptWords.isEmpty();
        paragraph.runs.push_back({run.image ? QString() : sanitized(run.text), format});
    }
    // The mark's words go back only with an empty paragraph or a hidden mark.
    const bool markWritten = paragraph.runs.empty() || current.chr.hidden;
    m_wordsKept = m_wordsKept || (markWritten && !current.chr.keptWords.isEmpty()) || !current.par.keptWords.isEmpty();
    m_runs.clear();
    forgetUnknownWords();

    // A paragraph of a table inside a cell: \nestcell ends one even where it states no level.
    const int level = endsNestedCell ? std::max(current.par.tableLevel, 2) : current.par.tableLevel;
    if (level >= 2) {
        addNestedParagraph(std::move(paragraph), level, endsNestedCell);
        return;
    }
    closeNestedTables(1);
    if (current.par.inTable || endsCell) {
        m_cellParagraphs.push_back(std::move(paragraph));
        if (endsCell)
            endCell();
    } else {
        endTable();
        m_builder.add(paragraph);
    }
}

// An item of a list the document defines: labelled as its level says, indented as the level says
// unless the paragraph states its own indents. A level without a label (a heading's outline level)
// makes no list item.
void Reader::listItem(const ParState& par, Paragraph& paragraph)
{
    const int level = std::max(par.listLevel, 0);
    ParState indented = par;
    if (const ListLevel* definition = m_listTable.level(par.listOverride, level)) {
        if (!par.leftStated && definition->left)
            indented.left = *definition->left;
        if (!par.firstStated && definition->first)
            indented.first = *definition->first;
    }
    m_marker.clear(); // the label written for readers without lists
    const auto label = m_numbering.next(par.listOverride, level);
    if (!label) {
        paragraph.block = blockFormat(indented, 0);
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
    paragraph.block = blockFormat(indented, level + 1);
    paragraph.block.setProperty(ListIndentsProperty, QVariantList {indented.left, indented.first});
}

// A paragraph of WordPad's numbering (\pn), of a list the document does not define, or with its
// label written as text (\pntext, \listtext): a lone sign is a bullet, a numbering WordPad states is
// a numbered list, and any other label stays in front of the text as it was written.
void Reader::markedItem(const ParState& par, Paragraph& paragraph)
{
    QString markerText;
    for (const PendingRun& run : m_marker)
        markerText += run.text;
    markerText = markerText.trimmed();
    const bool listed = par.pn != ListKind::None || par.listOverride > 0;
    std::optional<QTextListFormat::Style> style = pnNumberStyle(par);
    if (!style && !markerText.isEmpty()) {
        const FontEntry* markerFont = font(m_marker.front().chr.font);
        const bool symbolFont = markerFont && markerFont->charset == SymbolCharset;
        const bool bullet
            = markerText.size() == 1 && (!markerText[0].isLetterOrNumber() || markerText[0] == u'o' || symbolFont);
        if (bullet)
            style = bulletStyleOf(markerText[0]);
        else
            prependMarker();
    } else if (!style && listed && par.pn != ListKind::Numbered) {
        style = QTextListFormat::ListDisc;
    }
    m_marker.clear();
    const int level = style ? (par.listLevel >= 0 ? par.listLevel + 1 : 1) : 0;
    if (style) {
        paragraph.list.setStyle(*style);
        paragraph.list.setIndent(level);
    }
    paragraph.block = blockFormat(par, level);
}

void Reader::endCell()
{
    m_rowCells.push_back({std::exchange(m_cellParagraphs, {})});
}

// Text after the last cell of a row is a cell of its own; a row without cells is none.
void Reader::endRow()
{
    if (!m_runs.empty() || !m_marker.empty())
        endParagraph(true);
    closeNestedTables(1);
    if (!m_cellParagraphs.empty())
        endCell();
    if (!m_rowCells.empty())
        m_tableRows.push_back({m_rowDefinition, std::exchange(m_rowCells, {})});
}

// A paragraph outside the table, or the end of the document, ends it. A document whose tables
// would hold too many cells gets the cells' paragraphs instead.
void Reader::endTable()
{
    endRow();
    if (m_tableRows.empty())
        return;
    const TableLayout layout = layOut(std::exchange(m_tableRows, {}));
    noteKeptCellWords(layout);
    m_changesOnSave = m_changesOnSave || layout.otherHeaderRows;
    const qint64 cells = qint64(layout.rows) * layout.columns();
    if (cells > MaxTableCells - m_tableCells) {
        m_changesOnSave = true;
        for (const PlacedCell& cell : layout.cells) {
            for (const Paragraph& paragraph : cell.paragraphs)
                m_builder.add(paragraph);
        }
        return;
    }
    m_tableCells += int(cells);
    m_builder.addTable(layout);
}

// Words kept with cells may name fonts and colours by number: the document keeps its tables.
void Reader::noteKeptCellWords(const TableLayout& layout)
{
    m_wordsKept = m_wordsKept || std::any_of(layout.cells.cbegin(), layout.cells.cend(), [](const PlacedCell& cell) {
                      return !cell.definition.keptWords.isEmpty();
                  });
}

bool Reader::bodyStarted() const
{
    return !m_builder.isEmpty() || !m_tableRows.empty() || !m_rowCells.empty() || !m_cellParagraphs.empty();
}

// A number written for readers without lists stays in front of the text, as they would show it.
void Reader::prependMarker()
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
    m_runs.insert(m_runs.begin(), first, m_marker.end());
}

void Reader::finish()
{
    if (m_groups.empty())
        m_groups.emplace_back();
    // A file cut short inside a destination still ends its last paragraph with the body's formatting.
    while (m_groups.size() > 1 && group().dest != Dest::Text)
        m_groups.pop_back();
    group().dest = Dest::Text;
    // The last \par ends the last paragraph; an empty paragraph after it is not part of the document,
    // unless groups kept after the last text would be lost with it.
    if (!m_runs.empty() || !m_marker.empty())
        endParagraph();
    endTable();
    if (m_builder.isEmpty()) {
        group().par.inTable = false;
        endParagraph();
    } else if (!m_pendingGroups.isEmpty())
        m_builder.addGroupsAtEnd(toVariant(std::exchange(m_pendingGroups, {})));
    breakBeforeSection(m_sectionWords.take(), m_sectionWords.startsPage());

    m_pictures.waitForDone();
    for (const auto& [name, number] : m_picturesDecoding)
        m_doc->addResource(QTextDocument::ImageResource, QUrl(name), m_pictures.image(number));

    setDocumentGroups(*m_doc, m_documentGroups);
    setListTable(*m_doc, m_listTable);
    setDefaultTab(*m_doc, m_defaultTab);
    setDocumentWords(*m_doc, m_documentWords.toLatin1());
    setPageSetup(*m_doc, m_page);
    setDocumentPage(*m_doc, m_page ? std::optional(m_documentPage) : std::nullopt);
    setChangesOnSave(*m_doc, m_changesOnSave || m_tooDeep);
    setUnshownContent(*m_doc, m_unshown);
    KeptTables tables;
    tables.defaultFont = m_defaultFont;
    for (const auto& [number, entry] : m_fonts)
        tables.fonts.append({number, entry.name.trimmed(), entry.charset < 0 ? 0 : entry.charset});
    for (const int number : m_fontsNamed) {
        if (!m_fonts.contains(number))
            tables.namedOnly.append(number);
    }
    tables.colors.append(QColor());
    for (std::size_t i = 1; i < m_colors.size(); ++i)
        tables.colors.append(m_colors[i]);
    // Only a document with kept groups or words needs its tables: they name fonts and colours by number.
    const bool groupsKept = !m_documentGroups.isEmpty() || m_groupsKeptInText || m_wordsKept || !m_listTable.isEmpty()
        || !m_documentWords.isEmpty();
    setKeptTables(*m_doc, groupsKept ? std::optional(tables) : std::nullopt);
}

// The numbering of a WordPad list (\pn), when a list style shows it.
std::optional<QTextListFormat::Style> Reader::pnNumberStyle(const ParState& par) const
{
    if (par.pn == ListKind::Numbered && par.pnStyle != 0)
        return QTextListFormat::Style(par.pnStyle);
    return std::nullopt;
}

int Reader::codePage()
{
    const int number = group().dest == Dest::FontTable ? m_definingFont : group().chr.font;
    if (const FontEntry* entry = font(number)) {
        if (entry->codePage > 0)
            return entry->codePage;
        if (const int page = codePageOfCharset(entry->charset); page > 0)
            return page;
    }
    return m_codePage;
}

const FontEntry* Reader::font(int number) const
{
    auto found = m_fonts.find(number < 0 ? m_defaultFont : number);
    if (found == m_fonts.end())
        found = m_fonts.find(m_defaultFont); // a font missing from the table reads as the default one
    return found == m_fonts.end() ? nullptr : &found->second;
}

QTextCharFormat Reader::charFormat(const CharState& chr)
{
    const FontEntry* entry = font(chr.font);
    const QString family = entry ? entry->name.trimmed() : QString();
    const QColor foreground = colorAt(chr.foreground);
    const QColor background = colorAt(chr.background);
    const auto made = std::find_if(m_madeFormats.rbegin(), m_madeFormats.rend(), [&](const MadeFormat& m) {
        return m.chr == chr && m.family == family && m.foreground == foreground && m.background == background;
    });
    if (made != m_madeFormats.rend())
        return made->format;
    constexpr std::size_t FormatsKept = 16;
    if (m_madeFormats.size() == FormatsKept)
        m_madeFormats.erase(m_madeFormats.begin());
    m_madeFormats.push_back({chr, family, foreground, background, makeCharFormat(chr, family, foreground, background)});
    return m_madeFormats.back().format;
}

QTextCharFormat Reader::makeCharFormat(const CharState& chr, const QString& family, const QColor& foreground,
                                       const QColor& background) const
{
    QTextCharFormat format;
    if (!family.isEmpty())
        format.setFontFamilies({family});
    format.setFontPointSize(chr.halfPoints / 2.0);
    if (chr.bold)
        format.setFontWeight(QFont::Bold);
    if (chr.italic)
        format.setFontItalic(true);
    if (chr.underline != NoUnderline) {
        const QTextCharFormat::UnderlineStyle style = UnderlineWords[chr.underline].style;
        format.setUnderlineStyle(style);
        if (underlineWordOf(style) != chr.underline)
            format.setProperty(UnderlineWordProperty, chr.underline);
    }
    if (chr.strike)
        format.setFontStrikeOut(true);
    if (chr.doubleStrike)
        format.setProperty(DoubleStrikeProperty, true);
    if (const QFont::Capitalization caps = capitalization(chr.caps, chr.smallCaps); caps != QFont::MixedCase)
        format.setFontCapitalization(caps);
    setLetterSpacing(format, chr.letterSpacing);
    if (!chr.keptWords.isEmpty()) {
        format.setProperty(KeptCharacterWordsProperty, chr.keptWords);
        // Characters scaled in width show in the nearest stretch of their font.
        if (const std::optional<int> scale = lastKept(chr.keptWords, "charscalex").value; scale && *scale != 100)
            format.setFontStretch(std::clamp(*scale, 1, 4000));
    }
    if (chr.characterStyle >= 0)
        format.setProperty(CharacterStyleProperty, chr.characterStyle);
    if (chr.kerning)
        format.setFontKerning(true);
    if (chr.noteMark)
        format.setProperty(NoteMarkProperty, true);
    if (chr.vertical != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(chr.vertical);
    if (foreground.isValid())
        format.setForeground(foreground);
    if (background.isValid()) {
        format.setBackground(background);
        if (chr.backgroundWord != HighlightWord)
            format.setProperty(BackgroundWordProperty, int(chr.backgroundWord));
    }
    return format;
}

// The colour table's entry, invalid for the automatic colour and for entries the table lacks.
QColor Reader::colorAt(int index) const
{
    return index > 0 && size_t(index) < m_colors.size() ? m_colors[size_t(index)] : QColor();
}

QTextBlockFormat Reader::blockFormat(const ParState& par, int listLevel) const
{
    QTextBlockFormat format;
    if (par.align != Qt::AlignLeft)
        format.setAlignment(par.align);
    double left = par.left / TwipsPerPixel;
    double first = par.first / TwipsPerPixel;
    if (listLevel > 0) {
        const ShownIndents shown = shownIndents(par.left, par.first, listLevel, m_doc->indentWidth());
        left = shown.left;
        first = shown.first;
    }
    if (left != 0)
        format.setLeftMargin(left);
    if (first != 0)
        format.setTextIndent(first);
    if (par.right != 0)
        format.setRightMargin(par.right / TwipsPerPixel);
    setParagraphSpacing(format,
                        {par.before, par.after, par.beforeAuto, par.afterAuto, par.lineSpacing, par.lineMultiple});
    if (par.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (par.outlineLevel >= 0)
        format.setProperty(OutlineLevelProperty, par.outlineLevel);
    setTabStops(format, par.tabs);
    // Stops the paragraph has only from its style show all the same; they go back with the style.
    if (par.tabs.isEmpty() && par.style >= 0) {
        setTabStops(format, m_styles.tabStops(par.style));
        if (format.hasProperty(QTextFormat::TabPositions))
            format.setProperty(StyleTabsProperty, tabWords(format));
    }
    if (const QColor shading = colorAt(par.shading); shading.isValid())
        format.setBackground(shading);
    QString kept = par.keptWords;
    int repeated = 0;
    if (takeRepeatedWord(kept, "lin", par.left))
        repeated |= LineStartRepeated;
    if (takeRepeatedWord(kept, "rin", par.right))
        repeated |= LineEndRepeated;
    if (repeated != 0)
        format.setProperty(RepeatedIndentsProperty, repeated);
    if (!kept.isEmpty())
        format.setProperty(KeptParagraphWordsProperty, kept);
    // A paragraph that runs right to left (\rtlpar, not set back by \ltrpar after it) shows so; its
    // alignment stays the side the file names.
    if (const qsizetype rtl = lastKept(kept, "rtlpar").at; rtl >= 0 && rtl > lastKept(kept, "ltrpar").at) {
        format.setLayoutDirection(Qt::RightToLeft);
        format.setAlignment(par.align | Qt::AlignAbsolute);
    }
    if (par.style >= 0) {
        format.setProperty(StyleProperty, par.style);
        if (par.spacingStated)
            format.setProperty(SpacingStatedProperty, true);
    }
    return format;
}

} // namespace platform::rtf::detail
