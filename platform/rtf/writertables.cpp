#include "platform/rtf/cellshading.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/sections.h"
#include "platform/rtf/tables.h"
#include "platform/rtf/wrappedpictures.h"
#include "platform/rtf/writer.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <utility>

namespace platform::rtf::detail {

namespace {

// The border word of each line the editor draws; null for none.
const char* borderWord(QTextFrameFormat::BorderStyle style)
{
    if (style == QTextFrameFormat::BorderStyle_None)
        return nullptr;
    const auto* line = std::find_if(std::cbegin(BorderLines), std::cend(BorderLines),
                                    [style](const BorderLine& l) { return l.style == style; });
    return line != std::cend(BorderLines) ? line->word : "brdrs";
}

// The column after a table cell: where the next cell of its row starts.
int columnAfter(const QTextTableCell& cell)
{
    return cell.column() + std::max(cell.columnSpan(), 1);
}

// The cells of a table's row from left to right, a cell spanning columns once. A cell merged down
// from a row above is one of them too.
std::vector<QTextTableCell> cellsOfRow(const QTextTable& table, int row)
{
    std::vector<QTextTableCell> cells;
    for (int column = 0; column < table.columns(); column = columnAfter(cells.back()))
        cells.push_back(table.cellAt(row, column));
    return cells;
}

// What the file holds of a cell (tables.h): its text, ended by \cell, and its edge, \cellx. A cell
// of the grid the row had no text for holds it once something is typed into it.
struct InFile
{
    bool text = true;
    bool definition = true;
};

InFile inFile(const QTextTableCell& cell)
{
    const int missing = cell.format().intProperty(CellNotInFileProperty);
    if ((missing & NoCellText) && cell.lastPosition() > cell.firstPosition())
        return {};
    return {!(missing & NoCellText), !(missing & NoCellDefinition)};
}

// The format a cell's definition is written from: its own; for a cell the row defined but held no
// text for, the one its definition gave; for one the row did not define, typed into, that of the
// row's last cell of the file before it, but for the words kept with that cell.
QTextTableCellFormat definitionFormat(const QTextTable& table, const QTextTableCell& cell)
{
    const QTextTableCellFormat own = cell.format().toTableCellFormat();
    if (!(own.intProperty(CellNotInFileProperty) & NoCellText))
        return own;
    if (own.hasProperty(CellDefinitionFormatProperty))
        return own.property(CellDefinitionFormatProperty).value<QTextFormat>().toTableCellFormat();
    for (int column = cell.column() - 1; column >= 0; --column) {
        const QTextTableCell before = table.cellAt(cell.row(), column);
        QTextTableCellFormat format = before.format().toTableCellFormat();
        if (before.column() == column && !(format.intProperty(CellNotInFileProperty) & NoCellText)) {
            format.clearProperty(KeptCellWordsProperty);
            return format;
        }
    }
    return own;
}

// Whether the table's rows stated their own padding at their edges (TableEdgePaddingLeftProperty).
bool padsEdges(const QTextTableFormat& format)
{
    return format.hasProperty(TableEdgePaddingLeftProperty) && format.hasProperty(TableEdgePaddingRightProperty);
}

// The cells of the file a cell stands for: one, or those merged across into it (CellsJoinedProperty).
QStringList joinedEdges(const QTextTableCellFormat& format)
{
    return format.stringProperty(CellsJoinedProperty).split(u' ', Qt::SkipEmptyParts);
}

qsizetype cellsInFile(const QTextTableCell& cell)
{
    return joinedEdges(cell.format().toTableCellFormat()).size() + 1;
}

// The right edges of the cells of the file a cell between `left` and `right` stands for: its own
// right edge; for a cell merged across, the edges between the cells it joins before it, as read
// while they fall inside it in their order, else sharing its width evenly.
std::vector<int> fileCellEdges(const QTextTableCellFormat& format, int left, int right)
{
    const QStringList joined = joinedEdges(format);
    std::vector<int> edges;
    bool asRead = true;
    for (const QString& text : joined) {
        const int edge = text.toInt();
        asRead = asRead && edge > (edges.empty() ? left : edges.back()) && edge < right;
        edges.push_back(edge);
    }
    if (!asRead) {
        const int parts = int(joined.size()) + 1;
        for (int i = 1; i < parts; ++i)
            edges[std::size_t(i - 1)] = left + int(qint64(right - left) * i / parts);
    }
    edges.push_back(right);
    return edges;
}

} // namespace

// Whether a row's definition as read states the cells the writer writes for the row, as they are
// (cells merged across each with its edge), and a heading row the table cannot hold as one is
// written as a row of the body.
bool Writer::definesCellsWritten(const QByteArray& definition, const QTextTable& table, int row) const
{
    if (definition.isEmpty())
        return false;
    if (definition.contains("\\trhdr") != (row < table.format().headerRowCount()))
        return false;
    qsizetype edges = 0;
    for (qsizetype at = definition.indexOf("\\cellx"); at >= 0; at = definition.indexOf("\\cellx", at + 1))
        ++edges;
    qsizetype written = 0;
    for (const QTextTableCell& cell : cellsOfRow(table, row))
        written += inFile(cell).definition ? cellsInFile(cell) : 0;
    return edges == written;
}

// Each row states its cells' edges and looks before its text: cells merged across a first cell
// (\clmgf) holding the text and empty ones after it (\clmrg), cells merged downwards a first cell
// (\clvmgf) and empty ones below it (\clvmrg). A table inside a
// cell states its level (\itap) in each paragraph, ends its cells with \nestcell and each row with
// its definition, which word processors read only there, and an empty line for readers without
// such tables.
void Writer::writeTable(const QTextTable& table)
{
    const TableWriting writing = beginTable(table);
    for (int row = 0; row < table.rows(); ++row)
        writeRow(table, row, writing);
    endTable(writing);
}

Writer::TableWriting Writer::beginTable(const QTextTable& table, bool rowsLookedAt)
{
    ++m_tableLevel;
    TableWriting writing {columnEdges(table), m_rowsAsRead};
    // The rows' definitions go back as read while no row is edited: the table's format is made from
    // its first row's, which the others' as read would not follow.
    m_rowsAsRead = table.rows() > 0;
    for (int row = 0; rowsLookedAt && row < table.rows() && m_rowsAsRead; ++row)
        lookAtRowAsRead(table, row);
    return writing;
}

void Writer::lookAtRowAsRead(const QTextTable& table, int row)
{
    m_rowsAsRead = m_rowsAsRead && definesCellsWritten(rowDefinitionAsRead(table, row), table, row);
}

void Writer::writeRow(const QTextTable& table, int row, const TableWriting& writing)
{
    const bool nested = m_tableLevel > 1;
    const auto writeEmptyCells = [&](qsizetype count) {
        for (qsizetype i = 0; i < count; ++i) {
            m_body.append("\\pard\\intbl");
            if (nested)
                appendNumber(m_body, "\\itap", m_tableLevel);
            m_body.append(nested ? "\\nestcell\r\n" : "\\cell\r\n");
        }
    };
    if (!nested)
        writeRowDefinition(table, row, writing.edges);
    for (const QTextTableCell& cell : cellsOfRow(table, row)) {
        if (cell.row() != row) {
            writeEmptyCells(cellsInFile(cell));
        } else if (inFile(cell).text) {
            writeCell(cell);
            writeEmptyCells(cellsInFile(cell) - 1);
        }
    }
    // The row's end mark's paragraph, as read (how the row breaks across pages).
    m_body.append(rowEndWordsAsRead(table, row));
    if (!nested && rowDefinedAgain(table, row))
        writeRowDefinition(table, row, writing.edges);
    if (!nested) {
        m_body.append("\\row\r\n");
        return;
    }
    m_body.append("{\\*\\nesttableprops");
    writeRowDefinition(table, row, writing.edges);
    m_body.append("\\nestrow}{\\nonesttables\\par}\r\n");
}

void Writer::endTable(const TableWriting& writing)
{
    m_rowsAsRead = writing.outerAsRead;
    --m_tableLevel;
}

void Writer::writeRowDefinition(const QTextTable& table, int row, const std::vector<int>& edges)
{
    if (m_rowsAsRead) {
        m_body.append(rowDefinitionAsRead(table, row));
        m_body.append("\r\n");
        return;
    }
    const QTextTableFormat format = table.format();
    std::vector<QTextTableCell> cells = cellsOfRow(table, row);
    std::erase_if(cells, [](const QTextTableCell& cell) { return !inFile(cell).definition; });
    appendNumber(m_body, "\\trowd\\trgaph", twips(format.cellPadding()));
    appendNumber(m_body, "\\trleft", edges[std::size_t(cells.empty() ? 0 : cells.front().column())]);
    if (format.alignment() & Qt::AlignHCenter)
        m_body.append("\\trqc");
    else if (format.alignment() & Qt::AlignRight)
        m_body.append("\\trqr");
    if (row < format.headerRowCount())
        m_body.append("\\trhdr");
    // Paddings at the row's edges go back as read, and then each cell states the padding beside
    // its text, which \trgaph no longer gives it.
    if (padsEdges(format) && format.intProperty(TableEdgePaddingLeftProperty) >= 0)
        appendNumber(m_body, "\\trpaddfl3\\trpaddl", format.intProperty(TableEdgePaddingLeftProperty));
    if (padsEdges(format) && format.intProperty(TableEdgePaddingRightProperty) >= 0)
        appendNumber(m_body, "\\trpaddfr3\\trpaddr", format.intProperty(TableEdgePaddingRightProperty));
    for (const QTextTableCell& cell : cells) {
        const QTextTableCellFormat cellFormat = definitionFormat(table, cell);
        const std::vector<int> rights = fileCellEdges(cellFormat, edges[std::size_t(cell.column())],
                                                      edges[std::size_t(std::min(columnAfter(cell), table.columns()))]);
        for (std::size_t part = 0; part < rights.size(); ++part)
            writeCellDefinition(cell, row, cellFormat, format, part, rights);
    }
    m_body.append("\r\n");
}

// One cell of the file as the row defines it: of a cell merged across, the part `part`, whose right
// edge is `rights[part]`.
void Writer::writeCellDefinition(const QTextTableCell& cell, int row, const QTextTableCellFormat& cellFormat,
                                 const QTextTableFormat& format, std::size_t part, const std::vector<int>& rights)
{
    if (rights.size() > 1)
        m_body.append(part == 0 ? "\\clmgf" : "\\clmrg");
    if (cell.row() != row)
        m_body.append("\\clvmrg");
    else if (cell.rowSpan() > 1)
        m_body.append("\\clvmgf");
    for (const CellVerticalWord& vertical : CellVerticalWords) {
        if (vertical.alignment == cellFormat.verticalAlignment())
            appendWord(m_body, vertical.word);
    }
    writeCellBorders(cellFormat, format);
    // The space above and below the text, in twips (\clpadf3), where the cell has its own: the
    // space above as Word names it.
    if (cellFormat.hasProperty(QTextFormat::TableCellTopPadding))
        appendNumber(m_body, "\\clpadfl3\\clpadl", twips(cellFormat.topPadding()));
    if (cellFormat.hasProperty(QTextFormat::TableCellBottomPadding))
        appendNumber(m_body, "\\clpadfb3\\clpadb", twips(cellFormat.bottomPadding()));
    if (padsEdges(format)) {
        appendNumber(m_body, "\\clpadft3\\clpadt", twips(format.cellPadding()));
        appendNumber(m_body, "\\clpadfr3\\clpadr", twips(format.cellPadding()));
    }
    if (cellFormat.hasProperty(CellShadingProperty)
        && cellFormat.background() == QBrush(cellFormat.colorProperty(CellShadingProperty))) {
        // A shaded cell shows its tint: its background goes back as read, under its shading.
        if (const QColor background = cellFormat.colorProperty(CellShadingBackgroundProperty); background.isValid())
            appendNumber(m_body, "\\clcbpat", colorIndex(QBrush(background)));
    } else if (cellFormat.background().style() != Qt::NoBrush) {
        appendNumber(m_body, "\\clcbpat", colorIndex(cellFormat.background()));
    }
    if (cell.row() == row && part == 0)
        m_body.append(cellFormat.stringProperty(KeptCellWordsProperty).toLatin1());
    appendNumber(m_body, "\\cellx", rights[part]);
}

// A cell's own borders; a cell that states none has the table's border all round.
void Writer::writeCellBorders(const QTextTableCellFormat& cell, const QTextTableFormat& table)
{
    for (const BorderProperties& side : CellBorderProperties) {
        const bool own = cell.hasProperty(side.style) || cell.hasProperty(side.width);
        const auto style = own ? QTextFrameFormat::BorderStyle(cell.intProperty(side.style))
            : table.border() > 0 && table.borderStyle() != QTextFrameFormat::BorderStyle_None
            ? QTextFrameFormat::BorderStyle_Solid
            : QTextFrameFormat::BorderStyle_None;
        const double width = own ? cell.doubleProperty(side.width) : table.border();
        const char* line = borderWord(style);
        if (!line || width <= 0)
            continue;
        appendWord(m_body, side.word);
        appendWord(m_body, line);
        appendNumber(m_body, "\\brdrw", std::max(twips(width), 1));
        const QBrush brush = own ? cell.brushProperty(side.brush) : table.borderBrush();
        if (const int color = colorIndex(brush); color > 0)
            appendNumber(m_body, "\\brdrcf", color);
    }
}

void Writer::writeCell(const QTextTableCell& cell)
{
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* frame = it.currentFrame()) {
            if (holdWrappedPicture(*frame))
                continue;
            closeFields();
            if (const auto* table = qobject_cast<const QTextTable*>(frame))
                writeTable(*table);
            else
                writeBlocksOf(*frame);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        auto next = it;
        ++next;
        if (!next.atEnd() && isBlockBeforeTable(block))
            continue;
        writeBlock(block, true, next.atEnd() ? (m_tableLevel > 1 ? "\\nestcell" : "\\cell") : "\\par");
    }
}

// The empty block in front of a table or a wrapped picture that begins a cell or the document, or
// between the wrapped pictures of one paragraph: no paragraph of the file, unless wrapped pictures
// wait for a paragraph and no more of them follow.
bool Writer::isBlockBeforeTable(const QTextBlock& block) const
{
    const QTextBlockFormat format = block.blockFormat();
    if (!format.boolProperty(BlockBeforeTableProperty) || block.length() != 1
        || hasGroupsToWrite(format.property(GroupsAtEndProperty)))
        return false;
    const QTextFrame* next = block.next().isValid() ? QTextCursor(block.next()).currentFrame() : nullptr;
    return m_wrappedPictures.empty() || (next && isWrappedPictureFrame(*next));
}

// The empty block after a table that ends the document, where the file had no paragraph: written
// once it holds anything, or once the table before it is gone.
bool Writer::isBlockAfterLastTable(const QTextBlock& block) const
{
    const QTextBlockFormat format = block.blockFormat();
    return format.boolProperty(BlockAfterLastTableProperty) && block.length() == 1 && !block.next().isValid()
        && block.previous().isValid() && QTextCursor(block.previous()).currentTable()
        && !hasGroupsToWrite(format.property(GroupsAtEndProperty)) && !format.hasProperty(BreakBeforeProperty)
        && !format.hasProperty(BreakAfterProperty);
}

// The frame's paragraphs, each a paragraph of the cell that holds the frame.
void Writer::writeBlocksOf(const QTextFrame& frame)
{
    for (QTextBlock block = m_doc.findBlock(frame.firstPosition());
         block.isValid() && block.position() <= frame.lastPosition(); block = block.next())
        writeBlock(block, true);
}

// The edges of the table's columns in twips from the page's margin, the first its left indent.
// Widths in percent are of the width between the margins; columns of no set width share what is
// left of it.
std::vector<int> Writer::columnEdges(const QTextTable& table) const
{
    const QTextTableFormat format = table.format();
    const PageSetup page = pageSetup(m_doc).value_or(PageSetup {});
    const int shownLeft = std::max(twips(format.leftMargin()), 0);
    const int left = shownLeft == 0 && format.hasProperty(TableLeftProperty)
        ? std::max(format.intProperty(TableLeftProperty), -MaxTwips)
        : shownLeft;
    const int available = std::max(page.paperWidth - page.marginLeft - page.marginRight - shownLeft, 1440);
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const int columns = table.columns();
    std::vector<int> widths(std::size_t(columns), 0);
    int used = 0;
    int shared = 0;
    for (int i = 0; i < columns; ++i) {
        const QTextLength length = i < constraints.size() ? constraints.at(i) : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[std::size_t(i)] = twips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            widths[std::size_t(i)] = int(std::lround(available * length.rawValue() / 100.0));
        else
            ++shared;
        used += widths[std::size_t(i)];
    }
    const int share = shared > 0 ? std::max(available - used, available / columns) / shared : 0;
    std::vector<int> edges {left};
    for (int i = 0; i < columns; ++i)
        edges.push_back(edges.back() + std::max(widths[std::size_t(i)] > 0 ? widths[std::size_t(i)] : share, 15));
    return edges;
}

} // namespace platform::rtf::detail
