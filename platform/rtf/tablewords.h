#pragma once

#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextFrameFormat>

#include <iterator>

// The RTF words of tables that both the reader's keyword table and the table layout name.
namespace platform::rtf::detail {

// How a cell joins its neighbours (\clmgf, \clmrg across; \clvmgf, \clvmrg down).
enum CellMergeFlag { MergeFirst = 1, MergeNext = 2, MergeDownFirst = 4, MergeDown = 8 };

// Each side of a cell: the RTF word that starts its border and the properties of a table cell's
// format that hold it: top, left, bottom, right.
struct BorderProperties
{
    const char* word;
    int width;
    int style;
    int brush;
};

inline constexpr BorderProperties CellBorderProperties[] = {
    {"clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
     QTextFormat::TableCellTopBorderBrush},
    {"clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
     QTextFormat::TableCellLeftBorderBrush},
    {"clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
     QTextFormat::TableCellBottomBorderBrush},
    {"clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
     QTextFormat::TableCellRightBorderBrush},
};

// Each kind of RTF border line as the nearest line the editor draws. A line is written as the
// first word that stands for it.
struct BorderLine
{
    const char* word;
    QTextFrameFormat::BorderStyle style;
};

inline constexpr BorderLine BorderLines[] = {
    {"brdrnone", QTextFrameFormat::BorderStyle_None},      {"brdrnil", QTextFrameFormat::BorderStyle_None},
    {"brdrtbl", QTextFrameFormat::BorderStyle_None},       {"brdrs", QTextFrameFormat::BorderStyle_Solid},
    {"brdrth", QTextFrameFormat::BorderStyle_Solid},       {"brdrsh", QTextFrameFormat::BorderStyle_Solid},
    {"brdrhair", QTextFrameFormat::BorderStyle_Solid},     {"brdrdb", QTextFrameFormat::BorderStyle_Double},
    {"brdrtriple", QTextFrameFormat::BorderStyle_Double},  {"brdrdot", QTextFrameFormat::BorderStyle_Dotted},
    {"brdrdash", QTextFrameFormat::BorderStyle_Dashed},    {"brdrdashsm", QTextFrameFormat::BorderStyle_Dashed},
    {"brdrdashd", QTextFrameFormat::BorderStyle_DotDash},  {"brdrdashdd", QTextFrameFormat::BorderStyle_DotDotDash},
    {"brdrinset", QTextFrameFormat::BorderStyle_Inset},    {"brdroutset", QTextFrameFormat::BorderStyle_Outset},
    {"brdrengrave", QTextFrameFormat::BorderStyle_Groove}, {"brdremboss", QTextFrameFormat::BorderStyle_Ridge},
};

// The vertical alignment of a cell's text and its RTF word.
struct CellVerticalWord
{
    const char* word;
    QTextCharFormat::VerticalAlignment alignment;
};

inline constexpr CellVerticalWord CellVerticalWords[] = {
    {"clvertalt", QTextCharFormat::AlignTop},
    {"clvertalc", QTextCharFormat::AlignMiddle},
    {"clvertalb", QTextCharFormat::AlignBottom},
};

} // namespace platform::rtf::detail
