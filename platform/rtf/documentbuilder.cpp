#include "platform/rtf/documentbuilder.h"

#include "platform/rtf/cellshading.h"
#include "platform/rtf/fields.h"
#include "platform/rtf/hiddenmarks.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/listlabels.h"
#include "platform/rtf/lists.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/tables.h"
#include "platform/rtf/units.h"
#include "platform/rtf/wrappedpictures.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <utility>

namespace platform::rtf::detail {

namespace {

QTextTableFormat tableFormat(const TableLayout& layout)
{
    QTextTableFormat format;
    // Borders are the cells' own, drawn once between neighbours as word processors do.
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(layout.gap / TwipsPerPixel);
    format.setAlignment(layout.align);
    if (layout.left > 0)
        format.setLeftMargin(layout.left / TwipsPerPixel);
    else if (layout.left < 0)
        format.setProperty(TableLeftProperty, layout.left);
    QList<QTextLength> widths;
    for (const int width : layout.columnWidths)
        widths.append(QTextLength(QTextLength::FixedLength, width / TwipsPerPixel));
    format.setColumnWidthConstraints(widths);
    format.setHeaderRowCount(layout.headerRows);
    if (layout.edgePaddingLeft >= 0 || layout.edgePaddingRight >= 0) {
        format.setProperty(TableEdgePaddingLeftProperty, layout.edgePaddingLeft);
        format.setProperty(TableEdgePaddingRightProperty, layout.edgePaddingRight);
    }
    return format;
}

QTextTableCellFormat cellFormat(const CellDefinition& definition)
{
    QTextTableCellFormat format;
    for (std::size_t side = 0; side < std::size(CellBorderProperties); ++side) {
        const CellBorder& border = definition.borders[side];
        const BorderProperties& properties = CellBorderProperties[side];
        format.setProperty(properties.style, int(border.style));
        format.setProperty(properties.width, border.visible() ? border.width / TwipsPerPixel : 0.0);
        if (border.color.isValid())
            format.setProperty(properties.brush, QBrush(border.color));
    }
    if (definition.shadingTint.isValid()) {
        format.setBackground(definition.shadingTint);
        format.setProperty(CellShadingProperty, definition.shadingTint);
        if (definition.shading.isValid())
            format.setProperty(CellShadingBackgroundProperty, definition.shading);
    } else if (definition.shading.isValid()) {
        format.setBackground(definition.shading);
    }
    if (definition.vertical != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(definition.vertical);
    if (definition.paddingTop >= 0)
        format.setTopPadding(definition.paddingTop / TwipsPerPixel);
    if (definition.paddingBottom >= 0)
        format.setBottomPadding(definition.paddingBottom / TwipsPerPixel);
    if (!definition.keptWords.isEmpty())
        format.setProperty(KeptCellWordsProperty, definition.keptWords);
    return format;
}

} // namespace

QTextTable* insertTable(QTextCursor& cursor, const TableLayout& layout, const GoOn& goOn)
{
    QTextTable* table = cursor.insertTable(layout.rows, layout.columns(), tableFormat(layout));
    for (const PlacedCell& placed : layout.cells) {
        if (placed.rowSpan > 1 || placed.columnSpan > 1)
            table->mergeCells(placed.row, placed.column, placed.rowSpan, placed.columnSpan);
    }
    // Filled once merged: merging cells joins their text.
    // Whether to go on is asked between rows, once so many paragraphs have been added since last.
    constexpr std::size_t ParagraphsBetweenAsks = 256;
    std::size_t added = 0;
    int row = 0;
    for (const PlacedCell& placed : layout.cells) {
        if (placed.row != std::exchange(row, placed.row) && added >= ParagraphsBetweenAsks && goOn) {
            added = 0;
            if (!goOn())
                throw DocumentBuilder::Stopped();
        }
        added += std::max<std::size_t>(1, placed.paragraphs.size());
        QTextTableCell cell = table->cellAt(placed.row, placed.column);
        ParagraphAppender content(cell.firstCursorPosition(), true);
        for (const Paragraph& paragraph : placed.paragraphs)
            content.add(paragraph);
        QTextTableCellFormat format = cellFormat(placed.notInFile & NoCellText ? CellDefinition() : placed.definition);
        if (placed.notInFile != 0)
            format.setProperty(CellNotInFileProperty, placed.notInFile);
        if (placed.notInFile == NoCellText)
            format.setProperty(CellDefinitionFormatProperty,
                               QVariant::fromValue(QTextFormat(cellFormat(placed.definition))));
        if (!placed.joinedEdges.empty()) {
            QStringList edges;
            for (const int edge : placed.joinedEdges)
                edges << QString::number(edge);
            format.setProperty(CellsJoinedProperty, edges.join(u' '));
        }
        if (!placed.paragraphs.empty())
            format.merge(placed.paragraphs.front().mark);
        cell.setFormat(format);
    }
    if (!keepRowDefinitions(*table, layout, goOn))
        throw DocumentBuilder::Stopped();
    return table;
}

void ParagraphAppender::add(const Paragraph& paragraph)
{
    if (paragraph.table) {
        addTable(*paragraph.table);
        return;
    }
    if (m_joining && joinable(paragraph)) {
        joinTo(paragraph);
        return;
    }
    m_joining.reset();
    addWrappedPictures(paragraph);
    if (std::exchange(m_intoCurrentBlock, false)) {
        m_cursor.setBlockFormat(paragraph.block);
        if (!std::exchange(m_intoCell, false))
            m_cursor.setBlockCharFormat(paragraph.mark);
    } else {
        m_cursor.insertBlock(paragraph.block, paragraph.mark);
    }
    insertRuns(paragraph);
    attachToList(paragraph);
    if (joinsNext(paragraph))
        m_joining = paragraph;
}

// A paragraph after one whose mark is hidden goes on in the same block, after the hidden mark; the
// block's mark is now its own.
void ParagraphAppender::joinTo(const Paragraph& paragraph)
{
    m_cursor.insertText(QString(QChar(JoinMark)), joinMarkFormat(*m_cursor.document(), *m_joining, paragraph));
    insertRuns(paragraph);
    QTextBlockFormat block = m_cursor.blockFormat();
    if (const QVariant mark = paragraph.block.property(HiddenMarkProperty); mark.isValid())
        block.setProperty(HiddenMarkProperty, mark);
    else
        block.clearProperty(HiddenMarkProperty);
    // Told apart from the block's formats before by the key of the mark it now ends with.
    if (paragraph.block.hasProperty(KeptKeyProperty))
        block.setProperty(KeptKeyProperty, paragraph.block.property(KeptKeyProperty));
    m_cursor.setBlockFormat(block);
    m_cursor.setBlockCharFormat(paragraph.mark);
    m_joining = joinsNext(paragraph) ? std::optional(paragraph) : std::nullopt;
}

// The paragraph's text and pictures at the cursor, but for the pictures the text wraps round (a
// paragraph that joins the one before has none).
void ParagraphAppender::insertRuns(const Paragraph& paragraph)
{
    for (const Run& run : paragraph.runs) {
        if (isWrapped(run))
            continue;
        if (run.format.isImageFormat())
            m_cursor.insertImage(run.format.toImageFormat());
        else if (!run.text.isEmpty())
            m_cursor.insertText(run.text, run.format);
    }
}

// A picture the text wraps round floats beside its paragraph, unless it stands in a field, whose
// result it would leave.
bool ParagraphAppender::isWrapped(const Run& run)
{
    return run.format.isImageFormat() && run.format.hasProperty(WrappingFrameProperty)
        && !run.format.hasProperty(FieldChainProperty);
}

// The frames of the paragraph's wrapped pictures, in front of its block: each after the block before
// it, or, in the first block of the document or of a cell, after that block, which is then no
// paragraph of the file.
void ParagraphAppender::addWrappedPictures(const Paragraph& paragraph)
{
    int anchor = 0;
    for (const Run& run : paragraph.runs) {
        if (!isWrapped(run)) {
            anchor += run.format.isImageFormat() ? 1 : int(run.text.size());
            continue;
        }
        if (m_intoCurrentBlock) {
            QTextBlockFormat before;
            before.setProperty(BlockBeforeTableProperty, true);
            m_cursor.mergeBlockFormat(before);
        } else {
            m_cursor.movePosition(QTextCursor::EndOfBlock);
        }
        insertWrappedPicture(m_cursor, run.format.toImageFormat(), anchor);
        m_intoCurrentBlock = true;
        m_intoCell = false;
    }
}

// A table inside a cell, after the cell's paragraphs so far; the cell's text goes on after it. A
// table a cell begins with has an empty block before it, no paragraph of the file.
void ParagraphAppender::addTable(const TableLayout& layout)
{
    if (m_intoCurrentBlock) {
        QTextBlockFormat before;
        before.setProperty(BlockBeforeTableProperty, true);
        m_cursor.mergeBlockFormat(before);
    }
    QTextCursor after = insertTable(m_cursor, layout)->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    continueAt(after);
}

void ParagraphAppender::continueAt(const QTextCursor& cursor)
{
    m_cursor = cursor;
    m_joining.reset();
    std::erase_if(m_lists, [](const OpenList& open) { return open.number == 0; });
    m_intoCell = false;
    m_intoCurrentBlock = true;
}

// An item joins the open list of its level when it goes on with that list's count; otherwise it
// starts a list of its own, which says its first number when that is not 1. The text layout counts
// every list from 1: such a list's items leave their label out of the layout (see listlabels.h).
void ParagraphAppender::attachToList(const Paragraph& paragraph)
{
    if (!paragraph.inList()) {
        std::erase_if(m_lists, [](const OpenList& open) { return open.number == 0; });
        return;
    }
    const int level = paragraph.list.indent();
    // A shallower item closes the deeper lists of its own, as a new outline branch starts there.
    std::erase_if(m_lists, [&](const OpenList& open) {
        return open.number == paragraph.listNumber && open.format.indent() > level;
    });
    const auto open = std::find_if(m_lists.begin(), m_lists.end(), [&](const OpenList& o) {
        return o.number == paragraph.listNumber && o.format.indent() == level;
    });
    // The text layout marks every item of a list changed whenever one joins it, so that a long list
    // would cost time as the square of its items: a list goes on in a new list every so many items,
    // numbered from where it stands.
    constexpr int MaxItemsPerList = 128;
    const bool sameList = open != m_lists.end() && open->format == paragraph.list;
    const bool full = sameList && open->list->count() >= MaxItemsPerList;
    const auto goesOn = [&](const OpenList& o) {
        return paragraph.itemNumber == 0 || firstNumber(o.list->format()) + o.list->count() == paragraph.itemNumber;
    };
    if (sameList && !full && goesOn(*open)) {
        open->list->add(m_cursor.block());
    } else {
        const QTextListFormat::Style style = paragraph.list.style();
        const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare;
        // Numbers the layout counts go on from the list that is full.
        const int first = full && paragraph.itemNumber == 0 && !bullet
            ? firstNumber(open->list->format()) + open->list->count()
            : paragraph.itemNumber;
        QTextListFormat format = paragraph.list;
        if (first != 0 && first != 1)
            format.setProperty(ListStartProperty, first);
        const OpenList created {m_cursor.createList(format), paragraph.list, paragraph.listNumber};
        if (open != m_lists.end())
            *open = created;
        else
            m_lists.push_back(created);
    }
    if (!labelDrawnByLayout(m_cursor.block())) {
        QTextBlockFormat hidden;
        hidden.setProperty(QTextFormat::ListStyle, QTextListFormat::ListStyleUndefined);
        m_cursor.mergeBlockFormat(hidden);
    }
}

DocumentBuilder::DocumentBuilder(QTextDocument* doc, GoOn goOn)
    : m_body(QTextCursor(doc))
    , m_goOn(std::move(goOn))
{
    m_body.cursor().beginEditBlock();
}

DocumentBuilder::~DocumentBuilder()
{
    m_body.cursor().endEditBlock();
}

void DocumentBuilder::add(const Paragraph& paragraph)
{
    m_body.add(paragraph);
    ++m_parts;
    m_lastIsTable = false;
}

void DocumentBuilder::addTable(const TableLayout& layout)
{
    QTextCursor& cursor = m_body.cursor();
    if (m_parts == 0) {
        // A document cannot begin with a table: the empty block before it is no paragraph of the file.
        QTextBlockFormat before = cursor.blockFormat();
        before.setProperty(BlockBeforeTableProperty, true);
        cursor.setBlockFormat(before);
    }
    ++m_parts;
    m_lastIsTable = true;
    QTextCursor after = insertTable(cursor, layout, m_goOn)->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    m_body.continueAt(after);
}

void DocumentBuilder::endDocument()
{
    QTextCursor& cursor = m_body.cursor();
    const QTextBlock last = cursor.block().previous();
    if (!m_lastIsTable || !last.isValid())
        return;
    QTextBlockFormat format = cursor.blockFormat();
    format.setProperty(BlockAfterLastTableProperty, true);
    cursor.setBlockFormat(format);
    QTextCharFormat font;
    font.setFont(last.charFormat().font(), QTextCharFormat::FontPropertiesSpecifiedOnly);
    cursor.setBlockCharFormat(font);
    cursor.setCharFormat(font);
}

void DocumentBuilder::addGroupsAtEnd(const QVariant& groups)
{
    QTextCursor& cursor = m_body.cursor();
    QTextBlockFormat format = cursor.blockFormat();
    QVariantList all = format.property(GroupsAtEndProperty).toList();
    all.append(groups.toList());
    format.setProperty(GroupsAtEndProperty, all);
    cursor.setBlockFormat(format);
}

namespace {

// A character sanitized() drops or replaces.
bool unsafe(QChar c)
{
    const char16_t u = c.unicode();
    return c.isSurrogate() || (u < 0x20 && u != u'\t') || u == 0x7f || u == QChar::ParagraphSeparator
        || u == QChar::ObjectReplacementCharacter || u == 0xfdd0 || u == 0xfdd1 || u == 0xfeff;
}

} // namespace

QString sanitized(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), unsafe) ? sanitized(QStringView(text)) : text;
}

QString sanitized(QStringView text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean.append(c);
            clean.append(text[++i]);
        } else if (c.isSurrogate()) {
            clean.append(QChar::ReplacementCharacter);
        } else if (unsafe(c)) {
            continue; // control characters, the document's block and frame markers and byte-order marks
        } else {
            clean.append(c);
        }
    }
    return clean;
}

} // namespace platform::rtf::detail
