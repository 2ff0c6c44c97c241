#pragma once

#include "platform/rtf/bookmarks.h"
#include "platform/rtf/codepages.h"
#include "platform/rtf/effects.h"
#include "platform/rtf/fields.h"
#include "platform/rtf/lists.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/styles.h"
#include "platform/rtf/units.h"
#include "platform/rtf/wrappedpictures.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextListFormat>

#include <functional>
#include <iterator>
#include <set>
#include <vector>

class QBrush;
class QTextBlockFormat;
class QTextDocument;
class QTextFragment;
class QTextTable;
class QTextTableCell;
class QTextTableCellFormat;
class QTextTableFormat;

// The writer behind write() and Writing (writing.cpp): writer.cpp writes the header and the
// paragraphs, writerruns.cpp their runs, writerlists.cpp their lists and writertables.cpp the tables.
namespace platform::rtf::detail {

// How each bullet style is written: for readers that know only WordPad's lists (\pntext and \pn),
// as a glyph in the font that holds it, and in Word's list table (\ls), as the list of the style's
// place in this table (unless the document read defines lists of its own: see m_ownNumbers).
struct BulletGlyph
{
    QTextListFormat::Style style;
    const char* font;
    int charset;
    const char* glyph; // RTF text of the glyph in `font`
    const char* levelText; // the glyph in the list table, in the paragraph's font unless `levelFont` is set
    bool levelFont;
};

constexpr BulletGlyph BulletGlyphs[] = {
    {QTextListFormat::ListDisc, "Symbol", SymbolCharset, "\\'b7", "\\u8226 ?", false},
    {QTextListFormat::ListCircle, "Courier New", 0, "o", "o", true},
    {QTextListFormat::ListSquare, "Wingdings", SymbolCharset, "\\'a7", "\\u9642 ?", false},
};

// Numbered lists: WordPad's word for each style (its number format in the list table is
// numberFormatOf()). Their entries in the list table follow the bullets'.
struct NumberStyle
{
    QTextListFormat::Style style;
    const char* pnWord;
};

constexpr NumberStyle NumberStyles[] = {
    {QTextListFormat::ListDecimal, "\\pndec"},      {QTextListFormat::ListUpperRoman, "\\pnucrm"},
    {QTextListFormat::ListLowerRoman, "\\pnlcrm"},  {QTextListFormat::ListUpperAlpha, "\\pnucltr"},
    {QTextListFormat::ListLowerAlpha, "\\pnlcltr"},
};

// What a run's control words say, with fonts and colours as table indices.
struct CharProps
{
    int characterStyle = -1; // \cs, as read; -1 none
    int font = 0;
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    int underline = NoUnderline; // an index of UnderlineWords
    bool strike = false;
    bool doubleStrike = false;
    QFont::Capitalization capitals = QFont::MixedCase;
    int letterSpacing = 0; // twips
    bool kerning = false;
    int foreground = 0;
    int background = 0;
    BackgroundWord backgroundWord = HighlightWord;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    QByteArray kept; // the words read with the run that the editor does not show

    bool operator==(const CharProps&) const = default;
};

void appendWord(QByteArray& out, const char* word);
void appendNumber(QByteArray& out, const char* word, int value);
// Pixels of the document as twips, within what a reader takes.
int twips(double pixels);

// A run's properties as they may stand outside any group (writeBlock()).
CharProps outside(CharProps p);

// Which of the groups kept before a run are written: all, or, after a note's raised mark, those its
// group holds (up to the last note, as word processors write them) and those read after them.
enum class KeptPart { All, ThroughLastNote, AfterLastNote };

// Writes the blocks first, gathering the fonts, colours and bullet styles they use, then the
// header with its tables in front of them.
class Writer
{
public:
    // `progress`, when given, is told every so often how far into the document the writing is,
    // in characters, and the writing stops when it returns false (run() then throws Stopped).
    explicit Writer(const QTextDocument& doc, const Progress& progress = {})
        : m_doc(doc)
        , m_progress(progress)
        , m_lists(listTable(doc))
    { }

    struct Stopped
    {
    };

    QByteArray run();

    // The same in steps, for a caller that does other work between them: each call goes on while
    // `goOn` says so, doing at least one paragraph or table row of the document's top level (a table
    // inside a cell goes with its row); true once the whole body is written. The document must not change
    // from the first step to finish().
    bool writeSome(const std::function<bool()>& goOn);
    // How far the steps have gone, in thousandths (finding the bookmarks and hidden marks first,
    // then writing).
    int permille() const;
    // Once the body is written: the header, then the body in parts of about a megabyte, to be stored
    // one after the other.
    QList<QByteArray> finish();

private:
    int freeFontNumber() const;
    int fontIndex(const QString& family, int charset = 0);
    int colorIndex(const QBrush& brush);
    CharProps props(const QTextCharFormat& format);
    CharProps props(const QTextFragment& fragment);
    void writeFrame(const QTextFrame& frame);
    void writeSectionWords(const QTextBlockFormat& format);
    // `start`: where the fragment starts in its paragraph.
    void appendRunText(const QTextFragment& fragment, const QTextCharFormat& format, int start, int codePage);
    int textCodePage(int font) const;
    int plainTextFont();
    bool holdWrappedPicture(const QTextFrame& frame);
    void writeWrappedPictures(int anchor);
    void writeTable(const QTextTable& table);
    // A table written a row at a time: what its rows share, and the table around it's to be put back.
    struct TableWriting
    {
        std::vector<int> edges;
        bool outerAsRead;
    };
    // `rowsLookedAt`: whether each row is looked at now for its definition as read (else by
    // lookAtRowAsRead(), every one before the first is written).
    TableWriting beginTable(const QTextTable& table, bool rowsLookedAt = true);
    void lookAtRowAsRead(const QTextTable& table, int row);
    void writeRow(const QTextTable& table, int row, const TableWriting& writing);
    void endTable(const TableWriting& writing);
    void writeRowDefinition(const QTextTable& table, int row, const std::vector<int>& edges);
    void writeCellDefinition(const QTextTableCell& cell, int row, const QTextTableCellFormat& cellFormat,
                             const QTextTableFormat& format, std::size_t part, const std::vector<int>& rights);
    void writeCellBorders(const QTextTableCellFormat& cell, const QTextTableFormat& table);
    void writeCell(const QTextTableCell& cell);
    void writeBlocksOf(const QTextFrame& frame);
    bool isBlockBeforeTable(const QTextBlock& block) const;
    bool isBlockAfterLastTable(const QTextBlock& block) const;
    void writeBlock(const QTextBlock& block, bool inTable = false, QByteArrayView end = "\\par");
    void writeParagraphProps(const QTextBlock& block, bool inTable);
    std::vector<int> columnEdges(const QTextTable& table) const;
    void writeCharProps(const CharProps& props);
    void writeCharChanges(const CharProps& from, const CharProps& to);
    CharProps characterStyleGives(int style) const;
    static CharProps styleGives(const std::vector<StyleWord>& words);
    void writeStyleTurnedOff(const CharProps& given, const CharProps& p);
    CharProps paragraphRunProps(const QTextBlock& block);
    void writeParagraphEnd(const QTextBlock& block, bool inTable, bool wroteText, QByteArrayView end,
                           bool groupsAtEndWritten = false);
    QByteArray hiddenMarkWords(const QTextBlock& block) const;
    QByteArray listTables();
    void writeIndentsAndList(const QTextBlock& block, bool styled);
    void writeListLabel(const QTextBlock& block);
    std::optional<QByteArray> pnGroupAsRead(const QTextBlockFormat& format, const QTextListFormat* list) const;
    void writeListProps(const QTextBlock& block, bool styled, bool levelFirst = false);
    bool writeUnlabelledListProps(const QTextBlockFormat& format, bool styled);
    void appendGlyph(const char* before, const BulletGlyph& glyph, const char* between, const char* after);
    void keepTables(const KeptTables& tables);
    void writeGroups(const QVariant& groups, KeptPart part = KeptPart::All);
    bool fieldsDiffer(const QTextCharFormat& format) const;
    std::size_t fieldsInCommon(const QTextCharFormat& format) const;
    bool openFieldsOf(const QTextCharFormat& format);
    void closeFields(std::size_t keep = 0);
    std::size_t fieldsGoingOn(const QTextBlock& block) const;
    bool hasGroupsToWrite(const QVariant& groups, KeptPart part = KeptPart::All) const;
    bool definesCellsWritten(const QByteArray& definition, const QTextTable& table, int row) const;
    void tellProgress(const QTextBlock& block);

    void begin();
    void writeFrameItem(const QTextFrame::iterator& it);

    const QTextDocument& m_doc;
    const Progress m_progress;
    int m_blocksSinceTold = 0;
    // Where the steps are: the document's words set up, then each block scanned, then each item of
    // the top frame written.
    enum class Phase { Begin, Scanning, Writing, Written };
    Phase m_phase = Phase::Begin;
    QTextBlock m_scanned; // the next block to scan
    QTextFrame::iterator m_next; // the next item of the top frame to write
    // A table of the top frame being written, a row at each step: the row next.
    struct TableInSteps
    {
        const QTextTable* table;
        TableWriting writing;
        int looked = 0; // the rows looked at for their definitions as read
        int row = 0;
    };
    std::optional<TableInSteps> m_tableInSteps;
    bool writeTableRow();
    qint64 writingAt() const;
    // What each of the document's character formats states, by its index.
    QHash<int, CharProps> m_propsOfFormat;
    QByteArray m_body;
    // The body written before m_body, in parts: growing one buffer of tens of megabytes copies it
    // whole at each step and takes all its pages anew, a pause of a tenth of a second and more.
    QList<QByteArray> m_bodyParts;
    struct FontDef
    {
        QString family;
        int charset;
        int number;
        int codePage = 0; // \cpg as read
        QByteArray asRead; // the entry as read, written back as it was; empty for a font the writer adds
    };
    std::vector<FontDef> m_fonts;
    int m_defaultFont = 0;
    // Every number the font table uses so far, kept fonts' included.
    std::set<int> m_fontNumbers;
    QSet<int> m_groupsWritten;
    bool m_rowsAsRead = false; // the table being written goes back with its rows' definitions as read
    BookmarkPairs m_bookmarks; // bookmarks an edit left with one end: shrunk to what remains of them
    QHash<int, int> m_hiddenMarkBlocks; // a hidden mark's number: the last block holding it
    int m_tableLevel = 0; // the tables being written, one inside the other's cell
    std::vector<int> m_openFields; // the fields whose results are being written, outermost first
    // Wrapped pictures waiting for the paragraph they stood in, with how far into it each stood.
    struct HeldPicture
    {
        QTextImageFormat picture; // invalid once deleted
        TypedText typed; // beside it, in its frame
        int anchor = 0;
    };
    std::vector<HeldPicture> m_wrappedPictures;
    // The paragraph's properties as written, and how many fields were open when they were.
    QByteArray m_paragraphProps;
    std::size_t m_paragraphFields = 0;
    std::vector<CharProps> m_runProps; // the text runs' of the paragraph being written
    StyleSheet m_styles; // the style sheet kept with the document, as the reader reads it
    bool m_paragraphColourStated = false; // the style of the paragraph being written states \cf itself
    CharProps m_paragraphStyleGives; // what that style gives its text after \plain (paragraphShownWords)
    QHash<QString, int> m_fontIndex; // charset|family → index
    QHash<int, QString> m_keptFamilies; // the entries kept as read: number → family
    CodePageEncoder m_encoder; // text in fonts of other code pages than the document's
    std::vector<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    bool m_ownUsed[std::size(BulletGlyphs) + std::size(NumberStyles)] = {}; // by their place, as m_ownIds
    // The lists of the document read, written back as they were, and the labels their items get.
    const ListTable m_lists;
    ListNumbering m_numbering {m_lists};
    // The numbers (\listid and \ls) of the writer's own lists, by their place in the bullet and
    // number tables: those the document's lists leave free.
    std::vector<int> m_ownIds;
    std::vector<int> m_ownNumbers;
};

} // namespace platform::rtf::detail
