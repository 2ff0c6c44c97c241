#include "platform/rtf/bookmarks.h"
#include "platform/rtf/reader.h"
#include "platform/rtf/spacing.h"
#include "platform/rtf/wrappedpictures.h"

#include <QTextDocument>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
namespace platform::rtf::detail {

namespace {

// A picture in the text line takes the font of the text it stands in, which text typed beside it
// takes from it. One placed apart from the line (wrapped or floating) stands for no text.
QTextCharFormat pictureFormat(const QTextImageFormat& picture, const QTextCharFormat& text)
{
    QTextCharFormat format = picture;
    if (picture.hasProperty(WrappingFrameProperty) || picture.hasProperty(FloatingBoxProperty))
        return format;
    for (const int property : {int(QTextFormat::FontFamilies), int(QTextFormat::FontPointSize),
                               int(QTextFormat::FontWeight), int(QTextFormat::FontItalic)}) {
        if (text.hasProperty(property))
            format.setProperty(property, text.property(property));
    }
    return format;
}

} // namespace

// A page or column break: before any text of its paragraph (a list label is none), the paragraph's
// first break (a second one makes the paragraph an empty one of its own); after some, the
// paragraph's end.
void TextReader::breakParagraph(ParagraphBreak kind)
{
    if (!m_state.runs.empty() || m_state.group().par.inTable) {
        m_breakAfter = kind;
        endParagraph();
        return;
    }
    if (m_breakBefore != ParagraphBreak::None)
        endParagraph();
    m_breakBefore = kind;
}

void TextReader::endParagraph(bool endsCell, bool endsNestedCell)
{
    const ParagraphBreak before = std::exchange(m_breakBefore, ParagraphBreak::None);
    const ParagraphBreak after = std::exchange(m_breakAfter, ParagraphBreak::None);
    ++m_state.textAppended;
    m_reader.tables().endRowDefinition();
    const Group& current = m_state.group();
    const std::optional<ParState> closedParagraph = std::exchange(m_closedParagraph, std::nullopt);
    const ParState& par = closedParagraph ? *closedParagraph : current.par;
    Paragraph paragraph;
    if (par.listOverride > 0 && m_reader.lists().defines(par.listOverride))
        m_reader.lists().listItem(par, paragraph);
    else
        m_reader.lists().markedItem(par, paragraph);
    // A page break shows where it stands; one alone in an empty paragraph leaves the paragraph on the
    // page before, as word processors show it. A column break shows nothing.
    // Each break's number (and a hidden mark's below) told apart by the document's table of formats
    // too (preserved.h).
    if (before != ParagraphBreak::None) {
        addKeptKey(paragraph.block, m_state.nextGroupId);
        paragraph.block.setProperty(BreakBeforeProperty, QVariantList {int(before), m_state.nextGroupId++});
    }
    if (after != ParagraphBreak::None) {
        addKeptKey(paragraph.block, m_state.nextGroupId);
        paragraph.block.setProperty(BreakAfterProperty, QVariantList {int(after), m_state.nextGroupId++});
    }
    if (after == ParagraphBreak::Page || (before == ParagraphBreak::Page && m_state.runs.empty()))
        paragraph.block.setPageBreakPolicy(paragraph.block.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
    else if (before == ParagraphBreak::Page)
        paragraph.block.setPageBreakPolicy(paragraph.block.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    paragraph.mark = charFormat(current.chr);
    // A hidden paragraph mark: the paragraph shows, and goes back with its mark hidden.
    if (current.chr.hidden && current.dest == Dest::Text) {
        addKeptKey(paragraph.block, m_state.nextGroupId);
        paragraph.block.setProperty(
            HiddenMarkProperty, QVariantList {m_state.nextGroupId++, current.chr.deleted ? u"\\deleted"_s : u"\\v"_s});
        (current.chr.deleted ? m_state.unshown.trackedChanges : m_state.unshown.hiddenText) = true;
    }
    if (!m_state.pendingGroups.isEmpty()) {
        addKeptKey(paragraph.block, m_state.pendingGroups.front().id);
        paragraph.block.setProperty(GroupsAtEndProperty, toVariant(std::exchange(m_state.pendingGroups, {})));
    }
    for (const PendingRun& run : m_state.runs) {
        QTextCharFormat format = run.image ? pictureFormat(*run.image, charFormat(run.chr)) : charFormat(run.chr);
        if (const std::vector<OpenField>* chain = m_reader.fields().chain(run.chr.field)) {
            format.setProperty(FieldChainProperty, toVariant(*chain));
            addKeptKey(format, run.chr.field);
        }
        if (run.shownOnly)
            format.setProperty(ShownOnlyProperty, true);
        if (run.ownNoteMark)
            format.setProperty(OwnNoteMarkProperty, true);
        if (!run.before.isEmpty()) {
            format.setProperty(GroupsBeforeProperty, toVariant(run.before));
            addKeptKey(format, run.before.front().id);
        }
        m_state.wordsKept = m_state.wordsKept || !run.chr.keptWords.isEmpty();
        paragraph.runs.push_back({run.image ? QString() : sanitized(run.text), format});
    }
    // The mark's words go back only with an empty paragraph or a hidden mark.
    const bool markWritten = paragraph.runs.empty() || current.chr.hidden;
    m_state.wordsKept
        = m_state.wordsKept || (markWritten && !current.chr.keptWords.isEmpty()) || !par.keptWords.isEmpty();
    m_state.runs.clear();
    m_reader.keptWords().forgetUnknownWords();

    // A paragraph of a table inside a cell: \nestcell ends one even where it states no level.
    const int level = endsNestedCell ? std::max(current.par.tableLevel, 2) : current.par.tableLevel;
    if (level >= 2) {
        m_reader.tables().addNestedParagraph(std::move(paragraph), level, endsNestedCell);
        return;
    }
    m_reader.tables().closeNestedTables(1);
    if (current.par.inTable || endsCell) {
        m_reader.tables().addCellParagraph(std::move(paragraph));
        if (endsCell)
            m_reader.tables().endCell();
    } else {
        m_reader.tables().endTable();
        m_state.builder.add(paragraph);
    }
}

bool TextReader::bodyStarted() const
{
    return !m_state.builder.isEmpty() || m_reader.tables().started();
}

void TextReader::finish()
{
    if (m_state.groups.empty())
        m_state.groups.emplace_back();
    // A file cut short inside a destination still ends its last paragraph with the body's formatting.
    while (m_state.groups.size() > 1 && m_state.group().dest != Dest::Text)
        m_state.groups.pop_back();
    m_state.group().dest = Dest::Text;
    // The last \par ends the last paragraph; an empty paragraph after it is not part of the document,
    // unless groups kept after the last text would be lost with it.
    if (!m_state.runs.empty() || m_reader.lists().hasMarker())
        endParagraph();
    m_reader.tables().endTable();
    m_state.builder.endDocument();
    if (m_state.builder.isEmpty()) {
        m_state.group().par.inTable = false;
        endParagraph();
    } else if (!m_state.pendingGroups.isEmpty())
        m_state.builder.addGroupsAtEnd(toVariant(std::exchange(m_state.pendingGroups, {})));
    m_reader.sections().endDocument();
    m_reader.pictures().addDecoded();

    const QList<KeptGroup>& documentGroups = m_reader.keptGroups().documentGroups();
    const QString& documentWords = m_reader.keptWords().documentWords();
    setDocumentGroups(*m_state.doc, documentGroups);
    setListTable(*m_state.doc, m_reader.lists().table());
    setDefaultTab(*m_state.doc, m_state.defaultTab);
    setDocumentWords(*m_state.doc, documentWords.toLatin1());
    setPageSetup(*m_state.doc, m_reader.sections().page());
    setDocumentPage(*m_state.doc, m_reader.sections().documentPage());
    setChangesOnSave(*m_state.doc, m_state.changesOnSave);
    setUnshownContent(*m_state.doc, m_state.unshown);
    KeptTables tables;
    tables.defaultFont = m_state.defaultFont;
    m_reader.fonts().keepFor(tables);
    // Only a document with kept groups or words needs its colour table: they name colours by number.
    const bool groupsKept = !documentGroups.isEmpty() || m_state.groupsKeptInText || m_state.wordsKept
        || !m_reader.lists().table().isEmpty() || !documentWords.isEmpty();
    if (groupsKept)
        m_reader.colors().keepFor(tables);
    // The font table goes back as read, each entry with what it says of its font.
    setKeptTables(*m_state.doc, groupsKept || !tables.fonts.isEmpty() ? std::optional(tables) : std::nullopt);
}

QTextCharFormat TextReader::charFormat(const CharState& chr)
{
    const FontEntry* entry = m_reader.fonts().font(chr.font);
    const QString family = entry ? entry->name.trimmed() : QString();
    const QColor foreground = m_reader.colors().colorAt(chr.foreground);
    const QColor background = m_reader.colors().colorAt(chr.background);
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

QTextCharFormat TextReader::makeCharFormat(const CharState& chr, const QString& family, const QColor& foreground,
                                           const QColor& background) const
{
    QTextCharFormat format;
    if (!family.isEmpty())
        format.setFontFamilies({family});
    if (const std::optional<int> number = m_reader.fonts().entryNumber(chr.font))
        format.setProperty(FontNumberProperty, *number);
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
    if (!chr.bookmarks.isEmpty())
        format.setProperty(BookmarkSpanProperty, chr.bookmarks);
    if (chr.kerning)
        format.setFontKerning(true);
    if (chr.noteMark)
        format.setProperty(NoteMarkProperty, true);
    if (chr.symbolForm != SymbolForm::Bytes)
        format.setProperty(SymbolFormProperty, int(chr.symbolForm));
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

QTextBlockFormat TextReader::blockFormat(const ParState& par, int listLevel) const
{
    QTextBlockFormat format;
    if (par.align != Qt::AlignLeft)
        format.setAlignment(par.align);
    double left = par.left / TwipsPerPixel;
    double first = par.first / TwipsPerPixel;
    if (listLevel > 0) {
        const ShownIndents shown = shownIndents(par.left, par.first, listLevel, m_state.doc->indentWidth());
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
        setTabStops(format, m_reader.styles().sheet().tabStops(par.style));
        if (format.hasProperty(QTextFormat::TabPositions))
            format.setProperty(StyleTabsProperty, tabWords(format));
    }
    if (const QColor shading = m_reader.colors().colorAt(par.shading); shading.isValid())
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
