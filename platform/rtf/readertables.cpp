#include "platform/rtf/cellshading.h"
#include "platform/rtf/reader.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::rtf::detail {

namespace {

// Whether the bytes are a row's definition and nothing else: one \trowd, then words of rows, cells
// and their borders, or words the reader does not know (kept with the cells); no group, text or
// word that acts on anything else.
bool onlyRowWords(QByteArrayView raw)
{
    static constexpr Kw RowKinds[] = {
        Kw::CellRight,   Kw::CellMerge,   Kw::CellBorder,   Kw::OtherBorder,    Kw::BorderStyle,       Kw::BorderWidth,
        Kw::BorderColor, Kw::CellShading, Kw::CellVertical, Kw::CellPaddingTop, Kw::CellPaddingBottom, Kw::RowAlign,
        Kw::RowLeft,     Kw::RowGap,      Kw::RowHeader,    Kw::BorderPart,     Kw::WrittenAfresh};
    Lexer lexer(raw);
    bool first = true;
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        if (token.kind == Token::Kind::Text && QByteArrayView(token.text).trimmed().isEmpty())
            continue;
        if (token.kind != Token::Kind::Word)
            return false;
        const Keyword* keyword = findKeyword(token.text);
        if (std::exchange(first, false)) {
            if (!keyword || keyword->kw != Kw::RowDefault)
                return false;
            continue;
        }
        if (keyword
            && (std::find(std::begin(RowKinds), std::end(RowKinds), keyword->kw) == std::end(RowKinds)
                || token.text == "viewkind"))
            return false;
    }
    return !first;
}

} // namespace

// The words that define a table's row and its cells.
void TableReader::rowWord(const Keyword& keyword, const Token& token)
{
    if (m_state.group().dest != Dest::Text)
        return;
    switch (keyword.kw) {
    case Kw::RowDefault:
        m_rowDefinition = {};
        m_cellDefinition = {};
        m_inRowDefinition = true;
        m_rowDefinitionStart = m_state.tokenStart;
        m_border = nullptr;
        m_reader.keptWords().setBorderOwner(BorderOwner::None);
        break;
    case Kw::CellRight:
        m_cellDefinition.right = clampedTwips(token);
        m_cellDefinition.shadingTint = shadingTint(m_cellDefinition.keptWords, m_cellDefinition.shading,
                                                   [this](int index) { return m_reader.colors().colorAt(index); });
        if (m_rowDefinition.cells.size() < std::size_t(MaxTableColumns))
            m_rowDefinition.cells.push_back(m_cellDefinition);
        m_cellDefinition = {};
        m_border = nullptr;
        m_reader.keptWords().setBorderOwner(BorderOwner::None);
        break;
    case Kw::CellMerge:
        m_cellDefinition.merge |= keyword.value;
        break;
    case Kw::CellBorder:
        m_reader.keptWords().setBorderOwner(BorderOwner::None);
        m_border = &m_cellDefinition.borders[std::size_t(keyword.value)];
        *m_border = {QTextFrameFormat::BorderStyle_None, 10, QColor()}; // a hairline unless \brdrw says
        break;
    case Kw::OtherBorder: // a side of the row's border, kept with its definition as the words of its line
        m_border = nullptr;
        m_reader.keptWords().setBorderOwner(BorderOwner::Row);
        m_reader.keptWords().keepBorderPart(token);
        break;
    case Kw::BorderStyle:
    case Kw::BorderWidth:
    case Kw::BorderColor:
        if (!m_border)
            m_reader.keptWords().keepBorderPart(token);
        else if (keyword.kw == Kw::BorderStyle)
            m_border->style = QTextFrameFormat::BorderStyle(keyword.value);
        else if (keyword.kw == Kw::BorderWidth)
            m_border->width = std::clamp(token.parameter, 0, 1440);
        else
            m_border->color = m_reader.colors().colorAt(token.parameter);
        break;
    case Kw::CellShading:
        m_cellDefinition.shading = m_reader.colors().colorAt(token.parameter);
        break;
    case Kw::CellVertical:
        m_cellDefinition.vertical = QTextCharFormat::VerticalAlignment(keyword.value);
        break;
    case Kw::CellPaddingTop:
        m_cellDefinition.paddingTop = std::clamp(token.parameter, 0, 1440);
        break;
    case Kw::CellPaddingBottom:
        m_cellDefinition.paddingBottom = std::clamp(token.parameter, 0, 1440);
        break;
    case Kw::RowAlign:
        m_rowDefinition.align = Qt::Alignment(keyword.value);
        break;
    case Kw::RowLeft:
        m_rowDefinition.left = clampedTwips(token);
        break;
    case Kw::RowGap:
        m_rowDefinition.gap = std::clamp(token.parameter, 0, 1440);
        if (token.text == "trpaddl")
            m_rowDefinition.edgePaddingLeft = m_rowDefinition.gap;
        else if (token.text == "trpaddr")
            m_rowDefinition.edgePaddingRight = m_rowDefinition.gap;
        break;
    case Kw::RowHeader:
        m_rowDefinition.header = true;
        break;
    default:
        break;
    }
}

// The row's definition ends where its cells' paragraphs begin; words stated after its last \cellx
// go back with its last cell.
void TableReader::endRowDefinition()
{
    if (!std::exchange(m_inRowDefinition, false))
        return;
    keepDefinitionAsRead();
    if (!m_cellDefinition.keptWords.isEmpty() && !m_rowDefinition.cells.empty()
        && !keepSettings(m_rowDefinition.cells.back().keptWords, m_cellDefinition.keptWords))
        m_state.changesOnSave = true;
    m_cellDefinition.keptWords.clear();
}

// The row's definition as read, from its \trowd up to where it ends, goes back as read while the row
// is not edited (tables.h). One holding a group is not kept: the group is kept on its own.
void TableReader::keepDefinitionAsRead()
{
    const qsizetype start = std::exchange(m_rowDefinitionStart, -1);
    if (start < 0 || start > m_state.tokenStart)
        return;
    const QByteArrayView raw = m_state.data.sliced(start, m_state.tokenStart - start).trimmed();
    if (!onlyRowWords(raw))
        return;
    m_rowDefinition.raw = raw.toByteArray();
    // Its words name colours by their number in the table as read.
    m_state.wordsKept = m_state.wordsKept || raw.contains("cf") || raw.contains("pat");
}

void TableReader::endCell()
{
    m_rowCells.push_back({std::exchange(m_cellParagraphs, {})});
    m_rowEndStart = m_state.tokenStart;
}

// The words of the row's end mark, read since its last cell up to here (tables.h).
QByteArray TableReader::rowEndWordsSince(qsizetype start)
{
    if (start < 0 || start > m_state.tokenStart)
        return {};
    QByteArray words = rowEndWords(m_state.data.sliced(start, m_state.tokenStart - start));
    // Their borders and shading name colours by their number in the table as read.
    m_state.wordsKept = m_state.wordsKept || words.contains("cf") || words.contains("pat");
    return words;
}

// Text after the last cell of a row is a cell of its own; a row without cells is none.
void TableReader::endRow()
{
    qsizetype rowEnd = std::exchange(m_rowEndStart, -1);
    if (!m_state.runs.empty() || m_reader.lists().hasMarker() || !m_cellParagraphs.empty())
        rowEnd = -1; // no end mark of its own: its words were a cell's
    if (!m_state.runs.empty() || m_reader.lists().hasMarker())
        m_reader.text().endParagraph(true);
    closeNestedTables(1);
    if (!m_cellParagraphs.empty())
        endCell();
    const bool definedAgain = m_inRowDefinition; // stated again before \row, as word processors write it
    if (definedAgain)
        keepDefinitionAsRead();
    if (!m_rowCells.empty())
        m_tableRows.push_back({m_rowDefinition, std::exchange(m_rowCells, {}), rowEndWordsSince(rowEnd), definedAgain});
    m_rowEndStart = -1;
}

// A paragraph outside the table, or the end of the document, ends it. A document whose tables
// would hold too many cells gets the cells' paragraphs instead.
void TableReader::endTable()
{
    endRow();
    if (m_tableRows.empty())
        return;
    const std::optional<TableLayout> laidOut = layOut(std::exchange(m_tableRows, {}), m_state.builder.goOn());
    if (!laidOut)
        throw DocumentBuilder::Stopped();
    const TableLayout& layout = *laidOut;
    noteKeptCellWords(layout);
    m_state.changesOnSave = m_state.changesOnSave || layout.otherHeaderRows;
    const qint64 cells = qint64(layout.rows) * layout.columns();
    if (cells > MaxTableCells - m_tableCells) {
        m_state.changesOnSave = true;
        for (const PlacedCell& cell : layout.cells) {
            if (cell.notInFile & NoCellText)
                continue;
            for (const Paragraph& paragraph : cell.paragraphs)
                m_state.builder.add(paragraph);
        }
        return;
    }
    m_tableCells += int(cells);
    m_state.builder.addTable(layout);
}

// Words kept with cells may name fonts and colours by number: the document keeps its tables.
void TableReader::noteKeptCellWords(const TableLayout& layout)
{
    m_state.wordsKept = m_state.wordsKept
        || std::any_of(layout.cells.cbegin(), layout.cells.cend(),
                       [](const PlacedCell& cell) { return !cell.definition.keptWords.isEmpty(); });
}

TextColumn TableReader::cellColumn(const TextColumn& page, int tableLevel) const
{
    const std::size_t cell = m_rowCells.size();
    if (tableLevel > 1 || cell >= m_rowDefinition.cells.size())
        return {page.left, 0};
    const int cellLeft = cell > 0 ? m_rowDefinition.cells[cell - 1].right : m_rowDefinition.left;
    return {page.left + cellLeft, m_rowDefinition.cells[cell].right - cellLeft};
}

} // namespace platform::rtf::detail
