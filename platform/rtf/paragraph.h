#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

#include <memory>
#include <vector>

namespace platform::rtf::detail {

struct TableLayout;

// A run of text, or a picture when its format is an image format.
struct Run
{
    QString text;
    QTextCharFormat format;
};

// One finished paragraph as the reader saw it at its end.
struct Paragraph
{
    QTextBlockFormat block;
    QTextCharFormat mark; // format of the paragraph mark: what typing into an empty paragraph uses
    std::vector<Run> runs;
    // The list the paragraph is an item of (no style: none), its indent the item's level from 1.
    QTextListFormat list;
    // The \ls of a list the document defines, whose items go on across other paragraphs; 0 for a
    // list made of WordPad's numbering or of bullets written as text, which such a paragraph ends.
    int listNumber = 0;
    // The item's number in its level as the document counts it; 0 for a bullet or a number kept as text.
    int itemNumber = 0;
    // A table inside a table's cell, which stands in the cell where this paragraph would.
    std::shared_ptr<const TableLayout> table;

    bool inList() const { return list.style() != QTextListFormat::ListStyleUndefined; }
};

} // namespace platform::rtf::detail
