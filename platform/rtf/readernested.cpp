#include "platform/rtf/reader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace platform::rtf::detail {

// A paragraph of a table inside a cell, at its level (2 the first table inside a cell): the tables
// deeper than it have ended; \nestcell ends its cell.
void TableReader::addNestedParagraph(Paragraph&& paragraph, int level, bool endsCell)
{
    closeNestedTables(level);
    while (int(m_nestedTables.size()) < level - 1)
        m_nestedTables.emplace_back();
    NestedTable& table = m_nestedTables.back();
    table.cellParagraphs.push_back(std::move(paragraph));
    if (endsCell) {
        table.rowCells.push_back({std::exchange(table.cellParagraphs, {})});
        table.rowEndStart = m_state.tokenStart;
    }
}

// The tables inside cells deeper than `level` end, each a paragraph of the cell that holds it.
void TableReader::closeNestedTables(int level)
{
    while (int(m_nestedTables.size()) > std::max(level - 1, 0)) {
        NestedTable table = std::move(m_nestedTables.back());
        m_nestedTables.pop_back();
        std::vector<Paragraph>& holder
            = m_nestedTables.empty() ? m_cellParagraphs : m_nestedTables.back().cellParagraphs;
        if (!table.cellParagraphs.empty()) // text after the last cell is a cell of its own
            table.rowCells.push_back({std::exchange(table.cellParagraphs, {})});
        if (!table.rowCells.empty())
            table.rows.push_back({table.definition, std::exchange(table.rowCells, {}), {}});
        if (table.rows.empty())
            continue;
        std::optional<TableLayout> laidOut = layOut(std::move(table.rows), m_state.builder.goOn());
        if (!laidOut)
            throw DocumentBuilder::Stopped();
        Paragraph paragraph;
        paragraph.table = std::make_shared<const TableLayout>(std::move(*laidOut));
        noteKeptCellWords(*paragraph.table);
        holder.push_back(std::move(paragraph));
    }
}

// \nestrow ends the row of the deepest table inside a cell, with the definition just read.
void TableReader::endNestedRow()
{
    if (m_state.group().dest != Dest::Text || m_nestedTables.empty())
        return;
    endRowDefinition(); // the definition as read ends here, with its group
    NestedTable& table = m_nestedTables.back();
    if (m_outerRowDefinition)
        table.definition = m_rowDefinition;
    // Its end mark's words stand between its last cell and its definition's group.
    const qsizetype rowEnd = std::exchange(table.rowEndStart, -1);
    if (!table.cellParagraphs.empty())
        table.rowCells.push_back({std::exchange(table.cellParagraphs, {})});
    else if (!table.rowCells.empty())
        table.rows.push_back({table.definition, std::exchange(table.rowCells, {}), rowEndWordsSince(rowEnd)});
    if (!table.rowCells.empty())
        table.rows.push_back({table.definition, std::exchange(table.rowCells, {}), {}});
}

// A nested row's definition is read with the words of any row, the definition of the table that
// holds it set aside until its group ends.
void TableReader::beginNestedRowDefinition()
{
    m_state.group().nestedRowDefinition = true;
    if (!m_outerRowDefinition)
        m_outerRowDefinition = std::exchange(m_rowDefinition, {});
    m_cellDefinition = {};
    m_border = nullptr;
}

void TableReader::endNestedRowDefinition()
{
    if (!m_outerRowDefinition)
        return;
    m_rowDefinition = std::move(*m_outerRowDefinition);
    m_outerRowDefinition.reset();
    m_cellDefinition = {};
    m_border = nullptr;
}

} // namespace platform::rtf::detail
