#pragma once

#include <QByteArrayView>

namespace platform::rtf::detail {

// What a control word does, as far as the reader acts on it.
enum class Kw {
    FontTable,
    ColorTable,
    SkipDestination,
    ListMarker,
    Pn,
    PnBullet,
    PnNumbered,
    PnContinue,
    CodePage,
    AnsiCodePage,
    DefaultFont,
    DefaultTab, // \deftab: the distance between the default tab stops
    UnicodeSkip,
    Unicode,
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Plain,
    Bold,
    Italic,
    Underline, // value: an index of UnderlineWords
    UnderlineNone,
    Strike,
    Kerning, // \kerning: pairs of characters kerned
    FontSize,
    Foreground,
    Background, // value: a BackgroundWord, the word it goes back with
    Super,
    Sub,
    NoSuperSub,
    Hidden,
    Deleted, // \deleted: text a tracked change removed, not shown
    Revised, // \revised: text a tracked change inserted, shown as it stands
    ParagraphDefault,
    Style, // \s: the paragraph's style
    CharacterStyle, // \cs: the run's style
    Align,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    SpaceBeforeAuto, // \sbauto: the space before as word processors choose it
    SpaceAfterAuto,
    LineSpacing, // \sl: at least (above 0) or exactly (below 0) so many twips, or lines with \slmult1
    LineMultiple, // \slmult
    PageBreakBefore,
    ListOverride,
    ParagraphListLevel,
    OutlineLevel, // \outlinelevel: the paragraph's level in the document's outline
    Par,
    Page,
    Section, // \sect: the end of a section, and of its paragraph
    Column, // \column: the end of a paragraph, and of its column
    Cell, // end of a table cell
    Row, // end of a table row
    NestedCell, // the same in a table inside a cell
    NestedRow,
    InTable, // \intbl: the paragraph is part of a table
    TableLevel, // \itap: how deep in nested tables the paragraph is; 0 none
    RowDefault, // \trowd: a new row definition
    CellRight, // \cellx: a cell's right edge, ending its definition
    CellMerge, // value: a CellMergeFlag
    CellBorder, // value: the side, as an index of CellBorderProperties
    OtherBorder, // a side of a row's border: the border words after it are the row's, not a cell's
    BorderStyle, // value: a QTextFrameFormat::BorderStyle
    BorderWidth,
    BorderColor,
    CellShading,
    CellVertical, // value: a QTextCharFormat::VerticalAlignment
    CellPaddingTop, // the space above a cell's text
    CellPaddingBottom,
    RowAlign, // value: a Qt::Alignment
    RowLeft,
    RowGap, // the padding inside the cells: half the space between the texts of two cells
    Character,
    PageSetup, // paper size, margins and orientation of the document or its section
    ListTable, // Word's list definitions, read whole when their group ends
    ListOverrideTable, // their numbers as paragraphs name them (\ls)
    Field, // \field: a field, its instruction and its result
    FieldResult, // \fldrslt: the text a field shows
    Caps, // \caps: all capitals
    SmallCaps, // \scaps
    DoubleStrike, // \striked1: struck through twice
    LetterSpacing, // \expndtw, or \expnd in quarter points; value: twips to the unit
    TabKind, // \tqr \tqc \tqdec, the kind of the next tab stop; value: a QTextOption::TabType
    TabLeader, // \tldot…, the leader of the next tab stop; value: an index of TabLeaders
    TabPosition, // \tx: a tab stop so many twips from the margin
    ParagraphShading, // \cbpat: the paragraph's background colour
    ParagraphBorder, // a side of the paragraph's border: the border words after it are the paragraph's
    CharacterBorder, // \chbrdr: the border words after it are the run's
    BorderPart, // a border word no cell shows (\brsp, the space to the text, and some kinds of line)
    KeptCharacter, // a word of the run the editor does not show, kept with it; value: a KeptWordKind
    KeptParagraph, // a word of the paragraph the editor does not show, kept with it; value: a KeptWordKind
    RowHeader, // \trhdr: the row is a heading of its table, repeated on each page
    NoteMark, // \chftn: a note's number where the text refers to it
    CommentMark, // \chatn: where a comment refers to the text; shows nothing
    SectionWord, // a word of a section's formatting (sections.h), kept as read
    WrittenAfresh, // a word the writer writes afresh (\viewkind; \clpadfl3, the unit of \clpadl): passed over
    Count // how many kinds there are; stays last
};

struct Keyword
{
    Kw kw;
    int value = 0; // the character, code page or alignment the keyword stands for
};

// The meaning of a control word, or null for a word the reader passes over.
const Keyword* findKeyword(QByteArrayView word);

// Whether a kind is one of a paragraph's own formatting (alignment, indents, spacing, breaks, shading,
// borders, tabs, the paragraph words kept as read): what \pard sets back.
bool isParagraphFormat(Kw kind);

// Whether a kind gives characters their look (font, size, weight, slant, lines, colours, raising,
// capitals, spacing): what a style passes on to the text that names it.
bool isCharacterFormat(Kw kind);

} // namespace platform::rtf::detail
