#pragma once

#include "platform/rtf/codepages.h"
#include "platform/rtf/documentbuilder.h"
#include "platform/rtf/effects.h"
#include "platform/rtf/keywords.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/lists.h"
#include "platform/rtf/lostwords.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/symbolfonts.h"
#include "platform/rtf/tabstops.h"
#include "platform/rtf/units.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextImageFormat>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QTextDocument;

// The reader's state: what the dispatcher (reader.h) and the destinations' handlers share while the
// tokens are read, and the records they are made of.
namespace platform::rtf::detail {

constexpr int MaxDepth = 256; // groups nested deeper are passed over whole

enum class Dest { Text, Skip, FontTable, ColorTable, ListMarker, Pn, ListTable, ListOverrideTable };
enum class ListKind { None, Bullet, Numbered };

struct CharState
{
    int font = -1; // number in the font table; -1 the document's default font
    int halfPoints = DefaultHalfPoints;
    bool sizeStated = false; // \fs said in the text since \plain, not only given by a style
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
    SymbolForm symbolForm = SymbolForm::Bytes; // how text in a symbol font was written
    QString bookmarks; // the bookmarks a run's text stands in (bookmarks.h); set on runs only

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
    ListWordOrder listWordOrder = ListWordOrder::None; // how the indents and the list came (lists.h)
    std::array<int, 3> indentsBeforeList {}; // left, first, right as stated before \ls
    int outlineLevel = -1; // \outlinelevel, from 0; -1 none
    int style = -1; // \s, a style of the style sheet; -1 none
    ListKind pn = ListKind::None; // a WordPad list (\pn)
    int pnStyle = 0; // its numbering as a list style; 0 numbers kept as text
    QByteArray pnGroup; // its {\*\pn ...} group as read, written back with the paragraph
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
    qsizetype wordsLostBefore = 0; // the words of text lost when it opened (ReaderState::lost)
    // A kept \pict, {\*\shppict} or shape (\shp, a floating picture with its position, wrapping and
    // anchor): shown where it stands in the text as well as kept.
    bool picture = false;
    bool nestedRowDefinition = false; // {\*\nesttableprops}: a nested table's row definition
    bool styleSheet = false; // the style sheet, read whole when it ends
    bool characterDefaults = false; // {\*\defchp}: the text's formatting where it states none
    int field = 0; // the field this group is (\field): its instruction and result are inside
    bool note = false; // a footnote or endnote ({\footnote}), kept whole
};

struct FontEntry
{
    QString name;
    int charset = -1;
    int codePage = 0;
    bool nameDone = false;
    QByteArray asRead; // the entry as written, in a group of its own ({\f1\froman…Times;})
};

struct PendingRun
{
    QString text;
    CharState chr;
    QList<KeptGroup> before; // groups that stood in front of the run's text
    std::optional<QTextImageFormat> image; // a picture instead of text
    bool shownOnly = false; // a character shown for the groups before it, not written (fields.h)
    bool ownNoteMark = false; // a note's mark of its own (\*, †…), the note inside its group (notes.h)
};

// A character format made for the text, with what it was made from.
struct MadeFormat
{
    CharState chr;
    QString family;
    QColor foreground;
    QColor background;
    QTextCharFormat format;
};

// Whose border the border words being read describe, when not a cell's.
enum class BorderOwner { None, Paragraph, Character, Page, Row };

inline int clampedTwips(const Token& t)
{
    return std::clamp(t.parameter, -MaxTwips, MaxTwips);
}

// A toggle word: on without a number, or with any number but 0.
inline bool toggleValue(const Token& t)
{
    return !t.hasParameter || t.parameter != 0;
}

// What the dispatcher (reader.h) and every handler share: the tokens and the groups open, with the
// character and paragraph state of each, the document being built and the paragraph being read. What
// one destination reads is its handler's own (readerparts.h).
struct ReaderState
{
    // `goOn`: whether to go on building the document, asked between a table's rows.
    ReaderState(QByteArrayView bytes, QTextDocument* document, GoOn goOn = {})
        : lexer(bytes)
        , data(bytes)
        , doc(document)
        , builder(document, std::move(goOn))
    { }
    ReaderState(const ReaderState&) = delete;
    ReaderState& operator=(const ReaderState&) = delete;

    Group& group() { return groups.back(); }
    const Group& group() const { return groups.back(); }
    const Group* parentGroup() const { return groups.size() >= 2 ? &groups[groups.size() - 2] : nullptr; }
    // A group kept to go back in front of the next text of the body.
    void keepBeforeText(KeptGroup kept)
    {
        pendingGroups.append(std::move(kept));
        groupsKeptInText = true;
    }
    // A group's bytes from its brace up to `end`.
    QByteArrayView groupBytes(const Group& group, qsizetype end) const
    {
        qsizetype start = group.start;
        while (start < end && data[start] != '{')
            ++start;
        return data.sliced(start, end - start);
    }

    Lexer lexer;
    QByteArrayView data;
    QTextDocument* doc;
    DocumentBuilder builder;
    qsizetype tokenStart = 0;
    std::vector<Group> groups;
    int nextGroupId = 1;
    int textAppended = 0; // pieces of text and paragraph ends added to the body so far

    // The document's own words: the text's code page where its font names none, the default font
    // and tab.
    int documentCodePage = WesternCodePage;
    int defaultFont = 0;
    std::optional<int> defaultTab;
    CodePageDecoder decoder;

    // The paragraph being read, and the groups kept since the last text, which go in front of the next.
    std::vector<PendingRun> runs;
    QList<KeptGroup> pendingGroups;

    // What the document keeps for the writer, and what the save will not write back as read.
    bool groupsKeptInText = false;
    bool wordsKept = false; // words kept with the text, which may name fonts and colours by number
    bool changesOnSave = false; // something read will not be written back as it was
    Unshown unshown; // what the document holds that the editor does not show as it is
    LostWords lost; // the words of text the reading could not keep
};

// A run's text joins the last run where it looks the same.
inline void appendToRuns(std::vector<PendingRun>& runs, const QString& text, const CharState& chr)
{
    if (!runs.empty() && !runs.back().image && !runs.back().shownOnly && runs.back().chr == chr)
        runs.back().text += text;
    else
        runs.push_back({text, chr, {}, std::nullopt});
}

// A part of the reader: the handling of one destination (or of the body's text), over the state the parts share.
class Reader;
class ReaderPart
{
public:
    ReaderPart(Reader& reader, ReaderState& state)
        : m_reader(reader)
        , m_state(state)
    { }

protected:
    Reader& m_reader;
    ReaderState& m_state;
};

} // namespace platform::rtf::detail
