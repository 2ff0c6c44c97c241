#pragma once

#include "platform/rtf/fields.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/notes.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/readerstate.h"
#include "platform/rtf/sections.h"
#include "platform/rtf/styles.h"
#include "platform/rtf/tables.h"
#include "platform/rtf/wrappedpictures.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

// The reader's handlers, one for each destination (and one for the body's text), each holding what its
// destination reads, over the state they share (readerstate.h); each in files of its own (the map in
// README.md).
namespace platform::rtf::detail {

// The body's text: characters, the formatting of runs and paragraphs, the words that end a paragraph,
// and the paragraphs made of them (readerparagraphs.cpp), up to the document's end.
class TextReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void appendText(const QString& text);
    void unicodeWord(const Keyword& keyword, const Token& token);
    // A word that stands for a character (\tab, \emdash, \bullet…).
    void symbolWord(const Keyword& keyword, const Token&) { appendCharacter(char16_t(keyword.value), false); }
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
    // The body's paragraphs have begun (\pard, \plain or text): words before them are the document's.
    bool paragraphsBegun() const { return m_paragraphsBegun; }

private:
    // The formats made for the text so far, the latest last: a document's runs repeat a few, and
    // a format shared is stored by the document once, without comparing it again.
    std::vector<MadeFormat> m_madeFormats;
    // The formatting of the paragraph being read when it was set in a group closed before its end.
    std::optional<ParState> m_closedParagraph;
    // The break that ends the paragraph being read in place of \par, and the one read before any
    // of its text.
    ParagraphBreak m_breakAfter = ParagraphBreak::None;
    ParagraphBreak m_breakBefore = ParagraphBreak::None;
    bool m_paragraphsBegun = false;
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
    // A number a word names a font by, in kept groups too.
    void fontNamed(int number) { m_named.insert(number); }
    // The entry of a font number, and its number; a number the table lacks, or -1, reads as the
    // default font. None when the table lacks that too.
    const FontEntry* font(int number) const;
    std::optional<int> entryNumber(int number) const;
    // The code page the text bytes being read are in: their font's, else the document's.
    int codePage() const;
    // The fonts as read, for the writer: the entries and the numbers named that the table lacks.
    void keepFor(KeptTables& tables) const;

private:
    std::map<int, FontEntry> m_fonts;
    std::set<int> m_named;
    int m_defining = -1; // the entry being read
};

// The colour table ({\colortbl}): \red, \green and \blue state a colour that ';' ends; an entry that
// states none is the automatic colour.
class ColorTableReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void begin() { m_colors.clear(); }
    void word(const Keyword& keyword, const Token& token);
    void text(QByteArrayView bytes);
    // The table's entry, invalid for the automatic colour and for entries the table lacks.
    QColor colorAt(int index) const
    {
        return index > 0 && std::size_t(index) < m_colors.size() ? m_colors[std::size_t(index)] : QColor();
    }
    // The table as read, for the writer (its first entry the automatic colour).
    void keepFor(KeptTables& tables) const;

private:
    std::vector<QColor> m_colors;
    std::array<int, 3> m_rgb {-1, -1, -1}; // the entry being read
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
    // What \plain goes back to: the document's default formatting.
    const CharState& defaultChar() const { return m_defaultChar; }
    const StyleSheet& sheet() const { return m_styles; }

private:
    bool inContents(int field) const;

    StyleSheet m_styles;
    CharState m_defaultChar;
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
    // The label written for readers without lists ({\listtext}, {\pntext}): begun, and its text.
    void beginMarker() { m_marker.clear(); }
    void markerText(const QString& text, const CharState& chr) { appendToRuns(m_marker, text, chr); }
    bool hasMarker() const { return !m_marker.empty(); }
    bool defines(int listOverride) const { return m_listTable.has(listOverride); }
    const ListTable& table() const { return m_listTable; }
    // \sectd: the section states no levels of old-style outlines until its own groups do.
    void sectionDefaults() { m_outlineLevels.clear(); }

private:
    std::vector<PendingRun> m_marker; // the paragraph's bullet or number as written for readers without lists
    ListTable m_listTable;
    ListNumbering m_numbering {m_listTable};
    PnCounter m_outline; // the items of old-style outlines (\pnlvl1...)
    PnSectionLevels m_outlineLevels; // their levels' formats as the section being read states them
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
    // The fields the result of `field` stands in, the outermost first; null for text outside any.
    const std::vector<OpenField>* chain(int field) const;

private:
    std::map<int, std::vector<OpenField>> m_chains; // by field
};

// Pictures the editor shows (\pict, {\*\shppict}, shapes): an image in the text that keeps its group.
class PictureReader : public ReaderPart
{
public:
    PictureReader(Reader& reader, ReaderState& state, const PictureBudget& budget)
        : ReaderPart(reader, state)
        , m_decoding(budget)
    { }

    bool keepPicture(QByteArrayView raw);
    TextColumn textColumn();
    // The pictures decoded while the reading went on, once done, added to the document.
    void addDecoded();

private:
    PictureDecoding m_decoding;
    std::vector<std::pair<QString, std::size_t>> m_decodingNames; // by their number there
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
    // A paragraph of the cell being read.
    void addCellParagraph(Paragraph&& paragraph) { m_cellParagraphs.push_back(std::move(paragraph)); }
    // Part of a table has been read, not yet added to the document.
    bool started() const { return !m_tableRows.empty() || !m_rowCells.empty() || !m_cellParagraphs.empty(); }
    // From \trowd to the first paragraph of the row's cells; the words kept with the cell being defined.
    bool inRowDefinition() const { return m_inRowDefinition; }
    QString& definedCellWords() { return m_cellDefinition.keptWords; }
    // Border words that follow describe no side of the cell being defined.
    void endCellBorder() { m_border = nullptr; }
    // The column of the cell being read in the `page`'s, when its row's definition came before it;
    // at a level deeper than 1, or past the cells defined, of no width.
    TextColumn cellColumn(const TextColumn& page, int tableLevel) const;

private:
    // The row definition in force, the cell being defined and its border being stated.
    RowDefinition m_rowDefinition;
    CellDefinition m_cellDefinition;
    CellBorder* m_border = nullptr;
    bool m_inRowDefinition = false;
    qsizetype m_rowDefinitionStart = -1; // where the row definition being read began (its \trowd)
    // What was read of the cell, the row and the table so far.
    std::vector<Paragraph> m_cellParagraphs;
    std::vector<TableCell> m_rowCells;
    std::vector<TableRow> m_tableRows;
    qsizetype m_rowEndStart = -1; // where the row's last \cell was read: its end mark's words follow
    int m_tableCells = 0; // cells of the tables added to the document
    // Tables inside the cells of the table being read, the outermost first, and the row definition
    // of the table being read, kept aside while a nested row's is read.
    std::vector<NestedTable> m_nestedTables;
    std::optional<RowDefinition> m_outerRowDefinition;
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

private:
    int m_footnotes = 0; // the notes' marks read so far
    int m_endnotes = 0;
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
    // The document has ended: the last section's words go to the break before it.
    void endDocument();
    // The page set-up as the document states it, with its first section's own over it.
    const std::optional<PageSetup>& page() const { return m_page; }
    // The page set-up the document itself states, when it states one.
    std::optional<PageSetup> documentPage() const { return m_page ? std::optional(m_documentPage) : std::nullopt; }
    // The id of the document's group that holds the first section's words; -1 before any.
    int firstSectionGroup() const { return m_firstSectionGroup; }

private:
    void keepFirstSectionWords();

    std::optional<PageSetup> m_page;
    PageSetup m_documentPage;
    unsigned m_firstSectionPage = 0; // which values of the page the first section stated (setPageValue()'s bits)
    bool m_ended = false; // the first section has ended: its page set-up is the one kept
    // The words of the section being read; the group among the document's that holds the first
    // one's; the paragraph that ended the one before, which carries the words of this one.
    SectionWords m_words;
    int m_firstSectionGroup = -1;
    int m_breakBlock = -1;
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
    void keepHidden(const QByteArray& escaped);
    QByteArray formattingWords(const CharState& chr) const;
    // A group kept before any text of the body, with the document; its id.
    int keepWithDocument(QByteArray rtf);
    void setDocumentGroup(int id, QByteArray rtf);
    const QList<KeptGroup>& documentGroups() const { return m_documentGroups; }
    // The bookmarks whose start was read and whose end not yet (bookmarks.h).
    const QString& openBookmarks() const { return m_openBookmarks; }

private:
    QList<KeptGroup> m_documentGroups; // kept before any text of the body
    QString m_openBookmarks;
    // Hidden text and tracked deletions are kept as groups of their own; text read next in the same
    // formatting joins the last one while it is still the last group kept.
    int m_hiddenGroup = 0;
    CharState m_hiddenFormatting;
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
    // Whose border the border words that follow describe, when not a side of a cell's.
    void setBorderOwner(BorderOwner owner) { m_borderOwner = owner; }
    // \pard: a paragraph's or the page's border ends with the paragraph's formatting.
    void paragraphDefault();
    // The document's words the reader does not know, as read.
    const QString& documentWords() const { return m_documentWords; }

private:
    bool m_unknownKept = false; // unknown words kept with the paragraph being read or its runs
    QString m_documentWords;
    BorderOwner m_borderOwner = BorderOwner::None;
};

} // namespace platform::rtf::detail
