#pragma once

#include "platform/rtf/paragraph.h"
#include "platform/rtf/tablewords.h"

#include <QColor>
#include <QString>
#include <QTextFrameFormat>

class QTextDocument;
class QTextTable;

#include <array>
#include <functional>
#include <optional>
#include <vector>

// Tables as RTF states them, a row at a time, and as a grid of columns for the document.
namespace platform::rtf::detail {

// The most columns a table is laid out on, and the most cells the tables of one document hold;
// beyond, rows are read as paragraphs.
inline constexpr int MaxTableColumns = 63;
inline constexpr int MaxTableCells = 100000;
// The deepest a table inside cells is read; deeper paragraphs join the deepest table.
inline constexpr int MaxTableNesting = 16;

// On a table whose rows stated their own padding at the row's edges (\trpaddl, \trpaddr), as
// office suites write them: those paddings in twips, -1 where not stated. Office suites place such a
// table by them rather than by \trgaph, so they go back as read, with the cells' padding (the
// table's) stated on each cell. Two numbers, not a list: the document's table of formats tells lists
// apart by their length only.
inline constexpr int TableEdgePaddingLeftProperty = QTextFormat::UserProperty + 0x52B0;
inline constexpr int TableEdgePaddingRightProperty = QTextFormat::UserProperty + 0x52B2;

// On a table whose rows start left of the margin (\trleft below 0, as word processors place a
// table so that its first cell's text lines up with the margin): that start in twips. The editor
// shows the table at the margin; the start goes back as read while the table stays there.
inline constexpr int TableLeftProperty = QTextFormat::UserProperty + 0x52B1;

struct CellBorder
{
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int width = 0; // twips
    QColor color; // invalid: automatic

    bool visible() const { return style != QTextFrameFormat::BorderStyle_None; }
    bool operator==(const CellBorder&) const = default;
};

// One \cellx and the cell words before it.
struct CellDefinition
{
    int right = 0; // twips from the page's left margin
    int merge = 0; // CellMergeFlag values
    std::array<CellBorder, std::size(CellBorderProperties)> borders; // in CellBorderProperties order
    QColor shading;
    QColor shadingTint; // what a shading percentage or pattern shows over `shading` (cellshading.h)
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int paddingTop = -1; // the space above and below its text, twips; -1 when the cell states none
    int paddingBottom = -1;
    QString keptWords; // what the editor does not show, as read (keptwords.h)
};

struct RowDefinition
{
    std::vector<CellDefinition> cells;
    int left = 0; // \trleft, twips
    int gap = 108; // \trgaph or the padding words, twips: the padding inside each cell
    int edgePaddingLeft = -1; // \trpaddl, \trpaddr as read, twips; -1 when not stated
    int edgePaddingRight = -1;
    Qt::Alignment align = Qt::AlignLeft;
    bool header = false; // \trhdr: a heading row, repeated at the top of each page
    QByteArray raw; // the definition as read, from \trowd, when it holds no group
};

struct TableCell
{
    std::vector<Paragraph> paragraphs;
};

struct TableRow
{
    RowDefinition definition;
    std::vector<TableCell> cells;
    QByteArray endWords; // the words of its end mark's paragraph, before its \row (rowEndWords())
    bool definedAgain = false; // its definition stated again before its \row, as word processors write it
};

// A table inside a cell being read (\itap 2 and deeper): its cells end with \nestcell, its rows
// with \nestrow, after the row's definition in {\*\nesttableprops}.
struct NestedTable
{
    RowDefinition definition; // the last row's, for a row that states none
    std::vector<Paragraph> cellParagraphs;
    std::vector<TableCell> rowCells;
    std::vector<TableRow> rows;
    qsizetype rowEndStart = -1; // where the row's last \nestcell was read
};

// What of a cell of the grid its row in the file lacks. The editor's table is a grid: a row with
// fewer cells than the table has columns gets cells the file does not hold (none at all where the
// row ends before others; an edge but no text where the row defines more cells than it ends with
// \cell), and a row with more cells than edges holds cells it does not define. Bits of the cell
// format's CellNotInFileProperty.
enum CellNotInFile {
    // The row holds no text for it (no \cell): not written; shown with no border or shading, in the
    // font of the row's last cell. Typed into, it is a cell of the file, defined as the row's last
    // cell before it where the row did not define it.
    NoCellText = 1,
    // The row defines no edge for it (no \cellx): its text goes back without one.
    NoCellDefinition = 2,
};
inline constexpr int CellNotInFileProperty = QTextFormat::UserProperty + 0x52C3;
// On a cell the row defines but holds no text for: the format its definition gives (QTextFormat),
// which its definition is written from.
inline constexpr int CellDefinitionFormatProperty = QTextFormat::UserProperty + 0x52C4;

// On a cell merged across from cells of the file (\clmgf, then \clmrg): the edges between them as
// read, in twips, separated by spaces. The cell goes back as those cells, the text in the first and
// each other one empty, each with its edge: as read where they still fall inside the cell, else
// sharing its width evenly. (A string, not a list: the document's table of formats tells lists
// apart by their length only.)
inline constexpr int CellsJoinedProperty = QTextFormat::UserProperty + 0x52C2;

// A cell of the grid: where it stands, what it spans, how it looks and what it holds.
struct PlacedCell
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    CellDefinition definition;
    // A cell with no text in the file holds one empty paragraph in the format of the row's last cell.
    std::vector<Paragraph> paragraphs;
    int notInFile = 0; // CellNotInFile bits
    // Of a cell merged across (\clmgf, then \clmrg): the edges between the cells of the file it
    // joins, in twips, left to right (CellsJoinedProperty).
    std::vector<int> joinedEdges;
};

struct TableLayout
{
    int rows = 0;
    std::vector<int> columnWidths; // twips
    int left = 0; // twips from the page's left margin
    int gap = 108;
    int edgePaddingLeft = -1; // the first row's, as RowDefinition holds them
    int edgePaddingRight = -1;
    Qt::Alignment align = Qt::AlignLeft;
    int headerRows = 0; // the heading rows the table begins with
    bool otherHeaderRows = false; // heading rows after others, which the editor's table cannot hold
    std::vector<PlacedCell> cells;
    std::vector<QByteArray> rowDefinitions; // each row's as read (RowDefinition::raw)
    std::vector<QByteArray> rowEnds; // each row's end mark's words (TableRow::endWords)
    std::vector<bool> rowsDefinedAgain; // TableRow::definedAgain of each row

    int columns() const { return int(columnWidths.size()); }
};

// Lays the rows out on the columns their cells' edges make: a cell spans the columns between its
// left and right edges, merged cells (\clmgf/\clmrg across, \clvmgf/\clvmrg down) become one cell
// holding the text of all (a cell merged down only into the one above it between the same edges).
// Rows with cells beyond MaxTableColumns edges fall back to a column per cell. Each row keeps the
// cells and edges it was read with: the columns a row does not reach are cells of the grid the file
// does not hold (CellNotInFile). `goOn` is asked every so many rows of each step: nothing when it
// said to stop.
std::optional<TableLayout> layOut(std::vector<TableRow> rows, const std::function<bool()>& goOn = {});

// A row goes back with its definition as read (its words in their order: alignment, gap, left edge,
// paddings…) while it looks as it did when read: the table's format, and each of its cells' place,
// spans and format; with the words of its end mark's paragraph (\pard, \intbl, alignment, spacing,
// widow control, keeping with the next…, as word processors state them between the row's last cell
// and its \row, or before its {\*\nesttableprops}: they set how the row breaks across pages) as long as
// the table has as many rows as it was read with, an edited row's too, as they say nothing of its
// cells; and with its definition stated again before its end where the file stated it there (some
// office suites read a row's cells by that one).
//
// What a table's rows were read as is kept apart from its format, in a store the document holds
// (and the copies the writer makes of it share), found by a number on the table's format unique in
// the program: a format holding it would be one of its own for each table, which the document's
// table of formats, telling lists apart by their length only, would compare with every other
// table's of its size. A table copied into another document finds nothing there and is written afresh.
inline constexpr int RowsAsReadKeyProperty = QTextFormat::UserProperty + 0x52C1;

// The words of a row's end mark's paragraph among the bytes read between the row's last cell and
// its end, in their order: no text, no group starred, nothing of the row's definition stated again
// there (from its \trowd on, as some word processors write it), no character's word.
QByteArray rowEndWords(QByteArrayView read);

// On the empty block a document keeps after a table that ends it, where the file had no paragraph
// after the table: it is written only once it holds something (text typed, groups kept there). It
// takes the font of the table's last paragraph, so that what is typed there, or the block written,
// names no font the file did not.
inline constexpr int BlockAfterLastTableProperty = QTextFormat::UserProperty + 0x52CF;

// Keeps the rows' definitions as read, the words of their end marks and where they were defined
// again, for a table just made from them. `goOn` is asked every so many rows: false when it said to
// stop, and nothing is kept.
bool keepRowDefinitions(QTextTable& table, const TableLayout& layout, const std::function<bool()>& goOn = {});

// Forgets what the document's tables were read as (the document is read afresh).
void forgetTablesAsRead(QTextDocument& doc);

// The row's definition as read while the row looks as read; empty once it is edited.
QByteArray rowDefinitionAsRead(const QTextTable& table, int row);

// The words of the row's end mark as read; empty when it had none or the table has rows added or
// taken away.
QByteArray rowEndWordsAsRead(const QTextTable& table, int row);

// Whether the row's definition was stated again before its end, while the table has its rows as read.
bool rowDefinedAgain(const QTextTable& table, int row);

} // namespace platform::rtf::detail
