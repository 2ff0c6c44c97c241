#pragma once

#include "platform/rtf/readerstate.h"

// The reader's handlers, one for each destination (and one for the body's text), each over the
// reader's one state (readerstate.h) and each in files of its own (the map in README.md).
namespace platform::rtf::detail {

// The body's text: characters, the formatting of runs and paragraphs, the words that end a paragraph,
// and the paragraphs made of them (readerparagraphs.cpp), up to the document's end.
class TextReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void appendText(const QString& text);
    void unicodeWord(const Keyword& keyword, const Token& token);
    void symbolWord(const Keyword& keyword, const Token& token);
    void appendCharacter(char16_t character, bool unicode);
    void characterWord(const Keyword& keyword, const Token& token);
    static void applyCharacterWord(const Keyword& keyword, bool hasParameter, int parameter, CharState& chr);
    void breakWord(const Keyword& keyword, const Token& token);
    void paragraphWord(const Keyword& keyword, const Token& token);
    void tabWord(const Keyword& keyword, const Token& token);
    void breakParagraph(ParagraphBreak kind);
    void endParagraph(bool endsCell = false, bool endsNestedCell = false);
    bool bodyStarted() const;
    void finish();
    QTextCharFormat charFormat(const CharState& chr);
    QTextCharFormat makeCharFormat(const CharState& chr, const QString& family, const QColor& foreground,
                                   const QColor& background) const;
    QTextBlockFormat blockFormat(const ParState& par, int listLevel) const;
    void groupEnded(const Group& closed);
};

// The font table ({\fonttbl}): each font's number, name, character set and code page. Outside it, \f
// sets the text's font.
class FontTableReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void word(const Keyword& keyword, const Token& token);
    // The bytes of the table's text: the font being defined's name, up to the ';' that ends it.
    void nameBytes(QByteArrayView bytes);
    void nameText(const QString& text);
    // The table, from its '{' to just past its '}', has been read: each entry is kept as it was
    // written, its words in their order, for the writer to write back.
    void tableEnded(qsizetype start, qsizetype end);
};

// The colour table ({\colortbl}): \red, \green and \blue state a colour that ';' ends; an entry that
// states none is the automatic colour.
class ColorTableReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void word(const Keyword& keyword, const Token& token);
    void text(QByteArrayView bytes);
};

// The style sheet and the document's character defaults ({\*\defchp}), read whole when their groups
// end in front of the text; \s and \cs give the text what their style states.
class StyleReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void styleWord(const Keyword& keyword, const Token& token);
    // A group kept whole in front of the body's text: the style sheet or the character defaults.
    void groupKept(const Group& closed, QByteArrayView raw);
    void applyStyleWords(const std::vector<StyleWord>& words, CharState& chr);
    // What the paragraph style `style` (the paragraph's own where none is given) gives its text.
    void applyParagraphStyle(CharState& chr, std::optional<int> style = std::nullopt) const;
    // The formatting text read in `chr` shows.
    CharState shownFormat(CharState chr) const;

private:
    bool inContents(int field) const;
};

// Lists: the list table and its overrides (read whole when their groups end), WordPad's numbering
// (\pn), the labels written for readers without lists ({\listtext}, {\pntext}), and the list item or
// marked paragraph a paragraph makes.
class ListReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    bool listTableWord(const Keyword& keyword);
    void pnWord(const Keyword& keyword);
    void listWordOrder(const Keyword& keyword);
    void outlineLevelWord(const Keyword& keyword, const Token& token);
    void listItem(const ParState& par, Paragraph& paragraph);
    void markedItem(const ParState& par, Paragraph& paragraph);
    bool outlineItem(const ParState& par, Paragraph& paragraph);
    void keepPnGroup(const ParState& par, Paragraph& paragraph, bool definedList);
    void showLevelIndents(const ParState& par, const std::array<int, 2>& shown, int listLevel,
                          QTextBlockFormat& block) const;
    void prependMarker();
    std::optional<QTextListFormat::Style> pnNumberStyle(const ParState& par) const;
    void groupEnded(const Group& closed, qsizetype end);
};

// Fields of the body (\field, its \fldrslt read as text that stands in it), and a form's check box
// kept whole.
class FieldReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void fieldWord(const Keyword& keyword, const Token& token);
    void showFormField(const Group& closed, qsizetype end);
    void groupEnded(const Group& closed, qsizetype end);
};

// Pictures the editor shows (\pict, {\*\shppict}, shapes): an image in the text that keeps its group.
class PictureReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    bool keepPicture(QByteArrayView raw);
    TextColumn textColumn();
};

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
    QByteArray rowEndWordsSince(qsizetype start);
    void endTable();
    void noteKeptCellWords(const TableLayout& layout);
    void addNestedParagraph(Paragraph&& paragraph, int level, bool endsCell);
    void closeNestedTables(int level);
    void endNestedRow();
    void beginNestedRowDefinition();
    void endNestedRowDefinition();
};

// Notes' and comments' marks in the text: a note's mark shows its number; the note itself and the
// comment are kept groups.
class NoteReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void noteMarkWord(const Keyword& keyword, const Token& token);
    void commentMarkWord(const Keyword& keyword, const Token& token);
    bool endnoteFollows() const;
    void noteKept();
};

// Sections and the page: the words of each section, kept for its break, and the page set-up.
class SectionReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void sectionWord(const Keyword& keyword, const Token& token);
    bool keepSectionWord(const Token& token);
    void endSection();
    void breakBeforeSection(const QByteArray& words, bool startsPage);
    void pageWord(const Keyword& keyword, const Token& token);
};

// Destinations the editor does not show, kept whole where they stood; hidden text and tracked
// deletions as groups of their own.
class KeptGroupReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void skipDestination(QByteArrayView word);
    void keepGroup(const Group& closed, qsizetype end);
    void dropGroupsKeptSince(int firstId);
    void keepHiddenText(const QString& text);
    QByteArray formattingWords(const CharState& chr) const;
};

// Words the editor does not act on, kept as read with their run, paragraph or cell: those of known
// kinds, borders' parts, and words the reader does not know at all.
class KeptWordReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void unknownWord(const Token& token);
    void forgetUnknownWords();
    void keptWord(const Keyword& keyword, const Token& token);
    void keepWordIn(QString& words, const Token& token, KeptWordKind kind = KeptWordKind::Setting);
    void borderWord(const Keyword& keyword, const Token& token);
    void keepBorderPart(const Token& token);
};

} // namespace platform::rtf::detail
