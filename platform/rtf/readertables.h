#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// Tables: the row definition (\trowd, \cellx and the cell's words), cells, rows and tables made of
// the paragraphs read, and tables inside cells at any depth (readernested.cpp).
class TableReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void rowWord(const Keyword& keyword, const Token& token);
    void endRowDefinition();
    void keepDefinitionAsRead();
    void endCell();
    void endRow();
    void endTable();
    void noteKeptCellWords(const TableLayout& layout);
    void addNestedParagraph(Paragraph&& paragraph, int level, bool endsCell);
    void closeNestedTables(int level);
    void endNestedRow();
    void beginNestedRowDefinition();
    void endNestedRowDefinition();
};

} // namespace platform::rtf::detail
