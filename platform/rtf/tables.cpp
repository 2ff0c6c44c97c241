#include "platform/rtf/tables.h"

#include "platform/rtf/keptwords.h"
#include "platform/rtf/keywords.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/tablewords.h"

#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace platform::rtf::detail {

namespace {

// A cell whose definition is missing or runs backwards still gets some width.
constexpr int DefaultCellTwips = 1440;
constexpr int MinCellTwips = 15;

// A cell of a row between two edges, merged cells across already joined.
struct Span
{
    int left = 0;
    int right = 0;
    CellDefinition definition;
    std::vector<Paragraph> paragraphs;
    int notInFile = 0; // CellNotInFile bits
    std::vector<int> joinedEdges; // PlacedCell::joinedEdges
};

void appendContent(std::vector<Paragraph>& to, std::vector<Paragraph>&& from)
{
    // The empty paragraph a merged cell always holds is not text to keep.
    const bool content
        = std::any_of(from.cbegin(), from.cend(), [](const Paragraph& p) { return !p.runs.empty() || p.table; });
    if (content)
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

std::vector<Span> spansOf(TableRow& row)
{
    std::vector<Span> spans;
    const std::vector<CellDefinition>& definitions = row.definition.cells;
    int edge = row.definition.left;
    int lastWidth = DefaultCellTwips;
    for (std::size_t i = 0; i < std::max(row.cells.size(), definitions.size()); ++i) {
        const bool text = i < row.cells.size();
        std::vector<Paragraph> paragraphs = text ? std::move(row.cells[i].paragraphs) : std::vector<Paragraph>();
        CellDefinition definition;
        const int notInFile = (text ? 0 : NoCellText) | (i < definitions.size() ? 0 : NoCellDefinition);
        if (i < definitions.size()) {
            definition = definitions[i];
        } else {
            definition.right = edge + lastWidth;
            if (!definitions.empty())
                definition.borders = definitions.back().borders;
        }
        const bool continuation = (definition.merge & MergeNext) && !(definition.merge & MergeFirst) && text;
        if (!spans.empty() && (continuation || spans.size() == std::size_t(MaxTableColumns))) {
            Span& previous = spans.back();
            if (continuation) {
                previous.joinedEdges.push_back(previous.right);
                previous.right = std::max(previous.right, definition.right);
            }
            appendContent(previous.paragraphs, std::move(paragraphs));
            edge = previous.right;
            continue;
        }
        const int right = std::max(definition.right, edge + MinCellTwips);
        lastWidth = right - edge;
        spans.push_back({edge, right, definition, std::move(paragraphs), notInFile, {}});
        edge = right;
    }
    return spans;
}

// Of a paragraph's formats, how its text looks: the font, its size, weight, slant and colour (with
// the entry of the font table and the words kept with them), the alignment, indents and spacing;
// nothing that ties it to the file's other paragraphs (hidden marks, kept groups, breaks, lists).
Paragraph lookOf(const Paragraph& paragraph)
{
    Paragraph look;
    for (const auto& [property, value] : paragraph.mark.properties().asKeyValueRange()) {
        if ((property >= QTextFormat::FirstFontProperty && property <= QTextFormat::LastFontProperty)
            || property == QTextFormat::ForegroundBrush || property == FontNumberProperty
            || property == KeptCharacterWordsProperty)
            look.mark.setProperty(property, value);
    }
    for (const int property :
         {int(QTextFormat::BlockAlignment), int(QTextFormat::BlockTopMargin), int(QTextFormat::BlockBottomMargin),
          int(QTextFormat::BlockLeftMargin), int(QTextFormat::BlockRightMargin), int(QTextFormat::TextIndent),
          int(QTextFormat::LineHeight), int(QTextFormat::LineHeightType)}) {
        if (paragraph.block.hasProperty(property))
            look.block.setProperty(property, paragraph.block.property(property));
    }
    return look;
}

// The paragraph a cell the file does not hold shows: empty, looking as the last paragraph of the
// row's last cell of the file before it, or of the row's last one (`cells`: the row's cells of the
// file that hold text).
Paragraph rowLook(const std::vector<const PlacedCell*>& cells, int column)
{
    const PlacedCell* before = nullptr;
    const PlacedCell* any = nullptr;
    for (const PlacedCell* cell : cells) {
        if (cell->column < column && (!before || cell->column > before->column))
            before = cell;
        if (!any || cell->column > any->column)
            any = cell;
    }
    const PlacedCell* last = before ? before : any;
    if (!last)
        return {};
    const auto text = std::find_if(last->paragraphs.crbegin(), last->paragraphs.crend(),
                                   [](const Paragraph& paragraph) { return !paragraph.table; });
    return text != last->paragraphs.crend() ? lookOf(*text) : Paragraph();
}

// Asks whether to go on once every so many rows a step of the layout has gone through, so that
// giving up a long table's reading waits for a few rows' work at most, never the whole table's.
class RowPace
{
public:
    explicit RowPace(const std::function<bool()>& goOn)
        : m_goOn(goOn)
    { }

    // After a row of a step: false once told to stop.
    bool rowDone()
    {
        if (++m_rows < RowsBetweenAsks || !m_goOn)
            return true;
        m_rows = 0;
        return m_goOn();
    }

    // After a cell of a step that goes through the cells: a row done where the cell's row differs
    // from the cell's before.
    bool cellDone(int row) { return std::exchange(m_lastRow, row) == row || rowDone(); }

private:
    static constexpr int RowsBetweenAsks = 128;
    const std::function<bool()>& m_goOn;
    int m_rows = 0;
    int m_lastRow = -1;
};

// The cells of the grid no cell of the file covers, where a row ends before others (or starts
// after them): a cell of the grid for each stretch of columns, holding nothing of the file. Each row
// is walked by the stretches its cells cover, not column by column, and looks only at its own cells:
// a row of thousands of cells among thousands of short rows costs no more than its cells.
// False when told to stop.
bool addCellsNotInFile(TableLayout& layout, RowPace& pace)
{
    const int columns = layout.columns();
    std::vector<std::vector<std::pair<int, int>>> covered(std::size_t(layout.rows));
    for (const PlacedCell& cell : layout.cells) {
        if (!pace.cellDone(cell.row))
            return false;
        const int from = std::min(cell.column, columns);
        const int to = std::min(cell.column + cell.columnSpan, columns);
        if (to <= from)
            continue;
        for (int r = cell.row; r < std::min(cell.row + cell.rowSpan, layout.rows); ++r)
            covered[std::size_t(r)].emplace_back(from, to);
    }
    std::vector<PlacedCell> added;
    const auto addStretch = [&added](int row, int from, int to) {
        PlacedCell cell;
        cell.row = row;
        cell.column = from;
        cell.columnSpan = to - from;
        cell.notInFile = NoCellText | NoCellDefinition;
        added.push_back(std::move(cell));
    };
    for (int r = 0; r < layout.rows; ++r) {
        if (!pace.rowDone())
            return false;
        std::vector<std::pair<int, int>>& stretches = covered[std::size_t(r)];
        std::sort(stretches.begin(), stretches.end());
        int column = 0;
        for (const auto& [from, to] : stretches) {
            if (from > column)
                addStretch(r, column, from);
            column = std::max(column, to);
        }
        if (column < columns)
            addStretch(r, column, columns);
    }
    layout.cells.insert(layout.cells.end(), std::make_move_iterator(added.begin()),
                        std::make_move_iterator(added.end()));
    std::vector<std::vector<const PlacedCell*>> withText(std::size_t(layout.rows));
    for (const PlacedCell& cell : layout.cells) {
        if (!pace.cellDone(cell.row))
            return false;
        if (!(cell.notInFile & NoCellText) && !cell.paragraphs.empty() && cell.row >= 0 && cell.row < layout.rows)
            withText[std::size_t(cell.row)].push_back(&cell);
    }
    for (PlacedCell& cell : layout.cells) {
        if (!pace.cellDone(cell.row))
            return false;
        if (cell.notInFile & NoCellText)
            cell.paragraphs = {rowLook(withText[std::size_t(cell.row)], cell.column)};
    }
    return true;
}

} // namespace

std::optional<TableLayout> layOut(std::vector<TableRow> rows, const std::function<bool()>& goOn)
{
    TableLayout layout;
    if (rows.empty())
        return layout;
    RowPace pace(goOn);
    layout.rows = int(rows.size());
    for (const TableRow& row : rows) {
        if (!pace.rowDone())
            return std::nullopt;
        layout.rowDefinitions.push_back(row.definition.raw);
        layout.rowEnds.push_back(row.endWords);
        layout.rowsDefinedAgain.push_back(row.definedAgain);
    }
    layout.gap = rows.front().definition.gap;
    layout.edgePaddingLeft = rows.front().definition.edgePaddingLeft;
    layout.edgePaddingRight = rows.front().definition.edgePaddingRight;
    layout.align = rows.front().definition.align;
    const auto body
        = std::find_if(rows.cbegin(), rows.cend(), [](const TableRow& row) { return !row.definition.header; });
    layout.headerRows = int(body - rows.cbegin());
    layout.otherHeaderRows = std::any_of(body, rows.cend(), [](const TableRow& row) { return row.definition.header; });

    std::vector<std::vector<Span>> spans;
    std::vector<int> edges;
    std::vector<int> rowEdges;
    std::vector<int> edgesBefore; // the row before's: rows on the same edges add none
    std::size_t widest = 0;
    for (TableRow& row : rows) {
        if (!pace.rowDone())
            return std::nullopt;
        spans.push_back(spansOf(row));
        widest = std::max(widest, spans.back().size());
        rowEdges.clear();
        for (const Span& span : spans.back()) {
            rowEdges.push_back(span.left);
            rowEdges.push_back(span.right);
        }
        if (rowEdges != edgesBefore) {
            edges.insert(edges.end(), rowEdges.cbegin(), rowEdges.cend());
            std::swap(rowEdges, edgesBefore);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Rows that share few edges: each cell in a column of its own, the last one reaching the end.
    const bool byEdges = edges.size() >= 2 && edges.size() - 1 <= std::size_t(MaxTableColumns);
    if (byEdges) {
        layout.left = edges.front();
        for (std::size_t i = 0; i + 1 < edges.size(); ++i)
            layout.columnWidths.push_back(edges[i + 1] - edges[i]);
    } else {
        layout.left = rows.front().definition.left;
        layout.columnWidths.assign(std::max<std::size_t>(widest, 1), DefaultCellTwips);
        for (auto row = spans.crbegin(); row != spans.crend(); ++row) {
            for (std::size_t i = 0; i < row->size(); ++i)
                layout.columnWidths[i] = (*row)[i].right - (*row)[i].left;
        }
    }
    const auto column = [&](int edge) {
        return int(std::lower_bound(edges.cbegin(), edges.cend(), edge) - edges.cbegin());
    };

    // Column → the cell a \clvmrg below it joins, with its edges: a cell joins the one above only
    // where the two stand between the same edges (rows laid out a column per cell may place them
    // apart).
    struct Above
    {
        std::size_t cell = 0;
        int left = 0;
        int right = 0;
    };
    std::map<int, Above> mergingDown;
    for (std::size_t r = 0; r < spans.size(); ++r) {
        if (!pace.rowDone())
            return std::nullopt;
        for (std::size_t i = 0; i < spans[r].size(); ++i) {
            Span& span = spans[r][i];
            PlacedCell cell;
            cell.row = int(r);
            if (byEdges) {
                cell.column = column(span.left);
                cell.columnSpan = column(span.right) - cell.column;
            } else {
                cell.column = int(i);
                cell.columnSpan = i + 1 == spans[r].size() ? layout.columns() - int(i) : 1;
            }
            cell.notInFile = span.notInFile;
            const auto above = mergingDown.find(cell.column);
            if ((span.definition.merge & MergeDown) && !(span.notInFile & NoCellText) && above != mergingDown.end()
                && above->second.left == span.left && above->second.right == span.right) {
                PlacedCell& first = layout.cells[above->second.cell];
                if (first.columnSpan == cell.columnSpan && first.row + first.rowSpan == cell.row) {
                    ++first.rowSpan;
                    appendContent(first.paragraphs, std::move(span.paragraphs));
                    continue;
                }
            }
            if (span.definition.merge & MergeDownFirst)
                mergingDown[cell.column] = {layout.cells.size(), span.left, span.right};
            else
                mergingDown.erase(cell.column);
            cell.definition = span.definition;
            cell.paragraphs = std::move(span.paragraphs);
            cell.joinedEdges = std::move(span.joinedEdges);
            layout.cells.push_back(std::move(cell));
        }
    }
    if (!addCellsNotInFile(layout, pace))
        return std::nullopt;
    return layout;
}

namespace {

// The words a row's end mark's paragraph keeps: those of a paragraph's formatting, its style and its
// place in the table.
bool isRowEndWord(Kw kind)
{
    switch (kind) {
    case Kw::ParagraphDefault:
    case Kw::Style:
    case Kw::InTable:
    case Kw::TableLevel:
    case Kw::BorderStyle:
    case Kw::BorderWidth:
    case Kw::BorderColor:
    case Kw::BorderPart:
        return true;
    default:
        return isParagraphFormat(kind);
    }
}

} // namespace

QByteArray rowEndWords(QByteArrayView read)
{
    QByteArray words;
    Lexer lexer(read);
    int skipped = 0; // depth inside a starred group passed over
    bool groupStart = false;
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        const bool first = std::exchange(groupStart, false);
        if (token.kind == Token::Kind::GroupStart) {
            groupStart = skipped == 0;
            skipped += skipped > 0;
            continue;
        }
        if (token.kind == Token::Kind::GroupEnd) {
            skipped -= skipped > 0;
            continue;
        }
        if (token.kind == Token::Kind::Symbol && token.symbol == '*' && first) {
            skipped = 1;
            continue;
        }
        if (skipped > 0 || token.kind != Token::Kind::Word)
            continue;
        const Keyword* keyword = findKeyword(token.text);
        if (keyword && keyword->kw == Kw::RowDefault)
            break;
        if (!keyword || !isRowEndWord(keyword->kw))
            continue;
        words += '\\';
        words += token.text;
        if (token.hasParameter)
            words += QByteArray::number(token.parameter);
    }
    return words;
}

// The rows of a table as read (tables.h): each list empty where nothing of it is kept, else with an
// entry per row.
struct RowsAsRead
{
    std::vector<QByteArray> definitions;
    std::vector<QVariantList> looks; // what each row looked like when read (rowLook)
    std::vector<QByteArray> ends;
    std::vector<bool> definedAgain;
};

namespace {

// The rows as read of a document's tables, by the key on each table's format.
constexpr const char* TablesAsReadName = "platform.rtf.tablesAsRead";

const RowsAsRead* rowsAsRead(const QTextTable& table)
{
    const int key = table.format().intProperty(RowsAsReadKeyProperty);
    const QTextDocument* doc = table.document();
    if (key == 0 || !doc)
        return nullptr;
    const auto store = storeOf<RowsAsRead>(*doc, TablesAsReadName);
    if (!store)
        return nullptr;
    const auto found = store->find(key);
    // The store outlives the call: the document holds it.
    return found != store->end() ? &found->second : nullptr;
}

// What the row looks like: the table's format (but for the key to its rows as read), and each cell
// of the row with its place, spans and format.
QVariantList rowLook(const QTextTable& table, int row)
{
    QTextTableFormat tableFormat = table.format();
    tableFormat.clearProperty(RowsAsReadKeyProperty);
    QVariantList look {QVariant::fromValue(QTextFormat(tableFormat))};
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.column() != column)
            continue; // spanned from a column before
        // The cell's format once: its spans are in it (each of QTextTableCell's calls makes it anew).
        // Not the number of the table among the document's objects, which a copy numbers in its own
        // order.
        QTextCharFormat format = cell.format();
        format.clearProperty(QTextFormat::ObjectIndex);
        look << QVariantList {cell.row(), cell.column(), format.tableCellRowSpan(), format.tableCellColumnSpan(),
                              QVariant::fromValue(QTextFormat(format))};
    }
    return look;
}

// Each entry of `each`, where it has one for each of the table's rows and any is not empty.
template<typename T> std::vector<T> keptForRows(const std::vector<T>& each, int rows, const T& none)
{
    if (int(each.size()) != rows || std::all_of(each.cbegin(), each.cend(), [&](const T& v) { return v == none; }))
        return {};
    return each;
}

} // namespace

bool keepRowDefinitions(QTextTable& table, const TableLayout& layout, const std::function<bool()>& goOn)
{
    RowsAsRead rows;
    rows.ends = keptForRows(layout.rowEnds, table.rows(), QByteArray());
    rows.definedAgain = keptForRows(layout.rowsDefinedAgain, table.rows(), false);
    rows.definitions = keptForRows(layout.rowDefinitions, table.rows(), QByteArray());
    constexpr int RowsBetweenAsks = 128;
    for (int row = 0; row < int(rows.definitions.size()); ++row) {
        if (row % RowsBetweenAsks == RowsBetweenAsks - 1 && goOn && !goOn())
            return false;
        rows.looks.push_back(rowLook(table, row));
    }
    if (rows.ends.empty() && rows.definedAgain.empty() && rows.definitions.empty())
        return true;
    const int key = addToStore(*table.document(), TablesAsReadName, std::move(rows));
    QTextTableFormat format = table.format();
    format.setProperty(RowsAsReadKeyProperty, key);
    table.setFormat(format);
    return true;
}

void forgetTablesAsRead(QTextDocument& doc)
{
    doc.setProperty(TablesAsReadName, QVariant());
}

QByteArray rowDefinitionAsRead(const QTextTable& table, int row)
{
    const RowsAsRead* rows = rowsAsRead(table);
    if (!rows || row < 0 || row >= int(rows->definitions.size()) || int(rows->definitions.size()) != table.rows())
        return {};
    if (rows->looks.at(std::size_t(row)) != rowLook(table, row))
        return {};
    return rows->definitions.at(std::size_t(row));
}

bool rowDefinedAgain(const QTextTable& table, int row)
{
    const RowsAsRead* rows = rowsAsRead(table);
    return rows && row >= 0 && row < int(rows->definedAgain.size()) && int(rows->definedAgain.size()) == table.rows()
        && rows->definedAgain.at(std::size_t(row));
}

QByteArray rowEndWordsAsRead(const QTextTable& table, int row)
{
    const RowsAsRead* rows = rowsAsRead(table);
    if (!rows || row < 0 || row >= int(rows->ends.size()) || int(rows->ends.size()) != table.rows())
        return {};
    return rows->ends.at(std::size_t(row));
}

} // namespace platform::rtf::detail
