#pragma once

#include "platform/rtf/codepages.h"
#include "platform/rtf/documentbuilder.h"
#include "platform/rtf/effects.h"
#include "platform/rtf/fields.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/keywords.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/lists.h"
#include "platform/rtf/notes.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/sections.h"
#include "platform/rtf/styles.h"
#include "platform/rtf/tables.h"
#include "platform/rtf/tabstops.h"
#include "platform/rtf/units.h"
#include "platform/rtf/wrappedpictures.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextImageFormat>
#include <QTextListFormat>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QTextDocument;

// The reader behind read(): reader.cpp walks the tokens and the groups, readerwords.cpp acts on the
// control words, readerparagraphs.cpp turns what was read into paragraphs, lists and tables.
namespace platform::rtf::detail {

constexpr int MaxDepth = 256; // groups nested deeper are passed over whole

enum class Dest { Text, Skip, FontTable, ColorTable, ListMarker, Pn, ListTable, ListOverrideTable };
enum class ListKind { None, Bullet, Numbered };

struct CharState
{
    int font = -1; // number in the font table; -1 the document's default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    int underline = NoUnderline; // an index of UnderlineWords
    bool strike = false;
    bool doubleStrike = false;
    bool caps = false;
    bool smallCaps = false;
    int letterSpacing = 0; // twips
    bool kerning = false;
    bool hidden = false;
    bool deleted = false; // hidden as a tracked deletion
    int field = 0; // the field whose result the text is part of; 0 none
    int characterStyle = -1; // \cs, a character style of the style sheet; -1 none
    bool noteMark = false; // a note's number (\chftn), counted by the reader
    int foreground = 0; // colour table index; 0 automatic
    int background = 0;
    BackgroundWord backgroundWord = HighlightWord;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    QString keptWords; // what the editor does not show, as read (keptwords.h)

    bool operator==(const CharState&) const = default;
};

struct ParState
{
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0; // twips
    int right = 0;
    int first = 0;
    bool leftStated = false; // \li and \fi said by the paragraph itself, not left to its list's level
    bool firstStated = false;
    int before = 0;
    int after = 0;
    bool beforeAuto = false; // \sbauto1: the space before as word processors choose it
    bool afterAuto = false;
    int lineSpacing = 0; // \sl, twips or 240ths of a line; 0 single
    bool spacingStated = false; // \sb, \sa or \sl said, even when nothing: not left to the style
    bool lineMultiple = false; // \slmult1: \sl counts lines
    bool pageBreakBefore = false;
    int listOverride = 0; // \ls: a Word list, 0 none
    int listLevel = -1; // \ilvl, from 0
    int outlineLevel = -1; // \outlinelevel, from 0; -1 none
    int style = -1; // \s, a style of the style sheet; -1 none
    ListKind pn = ListKind::None; // a WordPad list (\pn)
    int pnStyle = 0; // its numbering as a list style; 0 numbers kept as text
    bool inTable = false; // \intbl, or \itap above 0
    QList<TabStop> tabs; // shared between the groups that copy the state, not copied
    TabStop nextTab; // the kind and leader stated for the next \tx
    int shading = 0; // \cbpat, colour table index; 0 none
    QString keptWords; // what the editor does not show, as read (keptwords.h)
    int tableLevel = 0; // \itap: 1 a table's cell, 2 a cell of a table inside one, and so on
    int depth = 1; // how deep in groups the paragraph's formatting was last reset (\pard)
};

struct Group
{
    CharState chr;
    ParState par;
    Dest dest = Dest::Text;
    int unicodeSkip = 1; // \uc: fallback characters after each \u
    qsizetype start = 0; // offset of the group's opening brace
    bool kept = false; // a destination of the text kept whole for the writer
    int textBefore = 0; // text appended to the body before the group opened
    int firstKeptId = 0; // the id the first group kept inside this one gets
    // A kept \pict, {\*\shppict} or shape (\shp, a floating picture with its position, wrapping and
    // anchor): shown where it stands in the text as well as kept.
    bool picture = false;
    bool nestedRowDefinition = false; // {\*\nesttableprops}: a nested table's row definition
    bool styleSheet = false; // the style sheet, read whole when it ends
    bool characterDefaults = false; // {\*\defchp}: the text's formatting where it states none
    int field = 0; // the field this group is (\field): its instruction and result are inside
};

struct FontEntry
{
    QString name;
    int charset = -1;
    int codePage = 0;
    bool nameDone = false;
};

struct PendingRun
{
    QString text;
    CharState chr;
    QList<KeptGroup> before; // groups that stood in front of the run's text
    std::optional<QTextImageFormat> image; // a picture instead of text
    bool shownOnly = false; // a character shown for the groups before it, not written (fields.h)
};

// One pass over the tokens with a stack of group states; the text of a paragraph gathers until its
// \par, when the formatting then in force makes its block.
class Reader
{
public:
    Reader(QByteArrayView data, QTextDocument* doc, const Progress& progress = {})
        : m_lexer(data)
        , m_data(data)
        , m_doc(doc)
        , m_builder(doc)
        , m_progress(progress)
    { }

    bool run(QString* error);
    bool cancelled() const { return m_cancelled; }

private:
    Group& group() { return m_groups.back(); }

    void dispatch(const Token& token, bool starred);
    bool consumeFallback(const Token& token);
    void groupStart();
    void groupEnd();
    void controlWord(const Token& token, bool starred);
    bool listTableWord(const Keyword& keyword);
    void pnWord(const Keyword& keyword);
    void skipDestination(QByteArrayView word);

    // What each kind of control word does, chosen through wordHandler().
    using WordHandler = void (Reader::*)(const Keyword&, const Token&);
    static WordHandler wordHandler(Kw kind);
    void destinationWord(const Keyword& keyword, const Token& token);
    void skippedWord(const Keyword& keyword, const Token& token);
    void documentWord(const Keyword& keyword, const Token& token);
    void unicodeWord(const Keyword& keyword, const Token& token);
    void symbolWord(const Keyword& keyword, const Token& token);
    void pageWord(const Keyword& keyword, const Token& token);
    void fieldWord(const Keyword& keyword, const Token& token);
    void sectionWord(const Keyword& keyword, const Token& token);
    bool keepSectionWord(const Token& token);
    void noteMarkWord(const Keyword& keyword, const Token& token);
    void commentMarkWord(const Keyword& keyword, const Token& token);
    bool endnoteFollows() const;
    void endSection();
    void breakBeforeSection(const QByteArray& words, bool startsPage);
    const Group* parentGroup() const;
    std::optional<QTextListFormat::Style> pnNumberStyle(const ParState& par) const;
    void listItem(const ParState& par, Paragraph& paragraph);
    void markedItem(const ParState& par, Paragraph& paragraph);
    void tableWord(const Keyword& keyword, const Token& token);
    void rowWord(const Keyword& keyword, const Token& token);
    void characterWord(const Keyword& keyword, const Token& token);
    void applyStyleWords(const std::vector<StyleWord>& words, CharState& chr);
    static void applyCharacterWord(const Keyword& keyword, bool hasParameter, int parameter, CharState& chr);
    void breakWord(const Keyword& keyword, const Token& token);
    void paragraphWord(const Keyword& keyword, const Token& token);
    void tabWord(const Keyword& keyword, const Token& token);
    void borderWord(const Keyword& keyword, const Token& token);
    void keptWord(const Keyword& keyword, const Token& token);
    void keepBorderPart(const Token& token);
    void keepWordIn(QString& words, const Token& token, KeptWordKind kind = KeptWordKind::Setting);
    void unknownWord(const Token& token);
    void forgetUnknownWords();
    void endRowDefinition();
    void noteKeptCellWords(const TableLayout& layout);
    void keepHiddenText(const QString& text);
    QByteArray formattingWords(const CharState& chr) const;
    void controlSymbol(char symbol);
    void textBytes(QByteArrayView bytes);
    void escapedByte(char byte);
    void bufferBytes(QByteArrayView bytes);
    void flushBytes();
    void appendText(const QString& text);
    void endParagraph(bool endsCell = false, bool endsNestedCell = false);
    void breakParagraph(ParagraphBreak kind);
    void addNestedParagraph(Paragraph&& paragraph, int level, bool endsCell);
    void closeNestedTables(int level);
    void endNestedRow();
    void beginNestedRowDefinition();
    void endNestedRowDefinition();
    void endCell();
    void endRow();
    void endTable();
    bool bodyStarted() const;
    void prependMarker();
    void finish();
    void keepGroup(const Group& closed, qsizetype end);
    void showCheckBox(const Group& closed, qsizetype end);
    void dropGroupsKeptSince(int firstId);
    bool keepPicture(QByteArrayView raw);
    TextColumn textColumn();

    int codePage();
    const FontEntry* font(int number) const;
    QTextCharFormat charFormat(const CharState& chr);
    QTextCharFormat makeCharFormat(const CharState& chr, const QString& family, const QColor& foreground,
                                   const QColor& background) const;
    QTextBlockFormat blockFormat(const ParState& par, int listLevel) const;
    QColor colorAt(int index) const;

    Lexer m_lexer;
    QByteArrayView m_data;
    QTextDocument* m_doc;
    DocumentBuilder m_builder;
    Progress m_progress;
    qsizetype m_nextReport = 0; // where the progress is told next
    bool m_cancelled = false;
    CodePageDecoder m_decoder;

    std::vector<Group> m_groups;
    int m_skippedDepth = 0; // groups open beyond MaxDepth
    bool m_tooDeep = false;
    bool m_ended = false; // the outermost group has closed
    bool m_starred = false;
    int m_fallbackLeft = 0; // characters still to skip after \u

    QByteArray m_bytes; // text bytes not yet decoded
    int m_bytesCodePage = WesternCodePage;

    int m_codePage = WesternCodePage;
    int m_defaultFont = 0;
    std::optional<int> m_defaultTab;
    std::map<int, FontEntry> m_fonts;
    std::set<int> m_fontsNamed; // every number a word names a font by, in kept groups too
    int m_definingFont = -1;
    std::vector<QColor> m_colors;
    int m_rgb[3] = {-1, -1, -1};

    qsizetype m_tokenStart = 0;
    int m_nextGroupId = 1;
    bool m_groupsKeptInText = false;
    bool m_wordsKept = false; // words kept with the text, which may name fonts and colours by number
    bool m_unknownWordsKept = false; // unknown words kept with the paragraph being read or its runs
    int m_textAppended = 0; // pieces of text and paragraph ends added to the body so far
    bool m_changesOnSave = false; // something read will not be written back as it was
    Unshown m_unshown; // what the document holds that the editor does not show as it is
    QList<KeptGroup> m_documentGroups; // kept before any text of the body
    QString m_documentWords; // the document's words the reader does not know, as read
    QList<KeptGroup> m_pendingGroups; // kept since the last text
    // Hidden text and tracked deletions are kept as groups of their own; text read next in the same
    // formatting joins the last one while it is still the last group kept.
    int m_hiddenGroup = 0;
    CharState m_hiddenFormatting;
    // The page set-up as the document states it, with its first section's own over it; the
    // document's own, and which values of it the first section stated (setPageValue()'s bits).
    std::optional<PageSetup> m_page;
    PageSetup m_documentPage;
    unsigned m_firstSectionPage = 0;
    StyleSheet m_styles;
    CharState m_defaultChar; // what \plain goes back to: the document's default formatting
    std::map<int, std::vector<OpenField>> m_fieldChains; // by field: the fields its result stands in
    ListTable m_listTable;
    ListNumbering m_numbering {m_listTable};

    PictureDecoding m_pictures; // pictures decoded while the reading goes on
    std::vector<std::pair<QString, std::size_t>> m_picturesDecoding; // their names, by their number there

    // The formats made for the text so far, the latest last: a document's runs repeat a few, and
    // a format shared is stored by the document once, without comparing it again.
    struct MadeFormat
    {
        CharState chr;
        QString family;
        QColor foreground;
        QColor background;
        QTextCharFormat format;
    };
    std::vector<MadeFormat> m_madeFormats;

    std::vector<PendingRun> m_runs; // the paragraph being read
    std::vector<PendingRun> m_marker; // its bullet or number as written for readers without lists
    // The break that ends the paragraph being read in place of \par, and the one read before any
    // of its text.
    ParagraphBreak m_breakAfter = ParagraphBreak::None;
    ParagraphBreak m_breakBefore = ParagraphBreak::None;
    bool m_sectionEnded = false; // the first section has ended: its page set-up is the one kept
    // Sections: the words of the one being read; where the first one's stand among the document's
    // groups; the paragraph that ended the one before, which carries the words of this one.
    SectionWords m_sectionWords;
    qsizetype m_firstSectionWords = -1;
    int m_sectionBreakBlock = -1;
    int m_footnotes = 0; // the notes' marks read so far
    int m_endnotes = 0;

    // The table being read: the row definition in force, the cell being defined and its border
    // being stated, and what was read of the cell, the row and the table so far.
    RowDefinition m_rowDefinition;
    CellDefinition m_cellDefinition;
    bool m_inRowDefinition = false; // from \trowd to the first paragraph of the row's cells
    // The body's paragraphs have begun (\pard, \plain or text): words before them are the document's.
    bool m_paragraphsBegun = false;
    CellBorder* m_border = nullptr;
    // Whose border the border words being read describe, when not a cell's.
    enum class BorderOwner { None, Paragraph, Character, Page, Row } m_borderOwner = BorderOwner::None;
    std::vector<Paragraph> m_cellParagraphs;
    std::vector<TableCell> m_rowCells;
    std::vector<TableRow> m_tableRows;
    int m_tableCells = 0; // cells of the tables added to the document
    // Tables inside the cells of the table being read, the outermost first, and the row definition
    // of the table being read, kept aside while a nested row's is read.
    std::vector<NestedTable> m_nestedTables;
    std::optional<RowDefinition> m_outerRowDefinition;
};

} // namespace platform::rtf::detail
