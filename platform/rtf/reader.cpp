#include "platform/rtf/codepages.h"
#include "platform/rtf/documentbuilder.h"
#include "platform/rtf/keywords.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/lists.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/spacing.h"
#include "platform/rtf/styles.h"
#include "platform/rtf/tables.h"
#include "platform/rtf/units.h"

#include <QColor>
#include <QStringConverter>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform::rtf {

namespace {

using detail::Keyword;
using detail::Kw;
using detail::MaxTwips;
using detail::Token;

constexpr int MaxDepth = 256; // groups nested deeper are passed over whole

enum class Dest { Text, Skip, FontTable, ColorTable, ListMarker, Pn, ListTable, ListOverrideTable };
enum class ListKind { None, Bullet, Numbered };

struct CharState
{
    int font = -1; // number in the font table; -1 the document's default font
    int halfPoints = detail::DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool kerning = false;
    bool hidden = false;
    int foreground = 0; // colour table index; 0 automatic
    int background = 0;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;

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
    // A kept \pict, {\*\shppict} or shape (\shp, a floating picture with its position, wrapping and
    // anchor): shown where it stands in the text as well as kept.
    bool picture = false;
    bool endsNestedRow = false; // a nested table's row definition, which ends its row
    bool styleSheet = false; // the style sheet, read whole when it ends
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
    QList<detail::KeptGroup> before; // groups that stood in front of the run's text
    std::optional<QTextImageFormat> image; // a picture instead of text
};

// True when the bytes are one group that reads the same wherever it is written: they open with a
// brace that closes at their last byte, hold no binary data and no other unescaped brace
// imbalance.
bool isWholeGroup(QByteArrayView raw)
{
    if (!raw.startsWith('{') || !raw.endsWith('}'))
        return false;
    detail::Lexer lexer(raw);
    int depth = 0;
    for (;;) {
        const Token token = lexer.next();
        switch (token.kind) {
        case Token::Kind::End:
            return false;
        case Token::Kind::Binary:
            return false;
        case Token::Kind::GroupStart:
            ++depth;
            break;
        case Token::Kind::GroupEnd:
            if (--depth == 0)
                return lexer.position() == raw.size();
            break;
        default:
            break;
        }
    }
}

// Destinations the reader rebuilds from what it reads, or the writer writes afresh: never kept.
bool rebuiltDestination(QByteArrayView word)
{
    return word == "listtable" || word == "listoverridetable" || word == "nesttableprops" || word == "nonesttables";
}

int clampedTwips(const Token& t)
{
    return std::clamp(t.parameter, -MaxTwips, MaxTwips);
}

bool toggleValue(const Token& t)
{
    return !t.hasParameter || t.parameter != 0;
}

// One pass over the tokens with a stack of group states; the text of a paragraph gathers until its
// \par, when the formatting then in force makes its block.
class Reader
{
public:
    Reader(QByteArrayView data, QTextDocument* doc)
        : m_lexer(data)
        , m_data(data)
        , m_doc(doc)
        , m_builder(doc)
    { }

    bool run(QString* error);

private:
    Group& group() { return m_groups.back(); }

    void dispatch(const Token& token, bool starred);
    bool consumeFallback(const Token& token);
    void groupStart();
    void groupEnd();
    void controlWord(const Token& token, bool starred);
    void destinationWord(const Keyword& keyword);
    void skipDestination(QByteArrayView word);
    void pnWord(const Keyword& keyword);
    bool listTableWord(const Keyword& keyword);
    std::optional<QTextListFormat::Style> pnNumberStyle(const ParState& par) const;
    void listItem(const ParState& par, detail::Paragraph& paragraph);
    void markedItem(const ParState& par, detail::Paragraph& paragraph);
    void tableWord(const Keyword& keyword, const Token& token);
    void rowWord(const Keyword& keyword, const Token& token);
    void characterWord(const Keyword& keyword, const Token& token);
    void paragraphWord(const Keyword& keyword, const Token& token);
    void controlSymbol(char symbol);
    void textBytes(QByteArrayView bytes);
    void escapedByte(char byte);
    void bufferBytes(QByteArrayView bytes);
    void flushBytes();
    void appendText(const QString& text);
    void endParagraph(bool endsCell = false);
    void endCell();
    void endRow();
    void endTable();
    bool bodyStarted() const;
    void prependMarker();
    void finish();
    void keepGroup(const Group& closed, qsizetype end);
    bool keepPicture(QByteArrayView raw);
    void pageWord(QByteArrayView word, const Token& token);

    int codePage();
    const FontEntry* font(int number) const;
    QTextCharFormat charFormat(const CharState& chr) const;
    QTextBlockFormat blockFormat(const ParState& par, int listLevel) const;
    QColor colorAt(int index) const;

    detail::Lexer m_lexer;
    QByteArrayView m_data;
    QTextDocument* m_doc;
    detail::DocumentBuilder m_builder;
    detail::CodePageDecoder m_decoder;

    std::vector<Group> m_groups;
    int m_skippedDepth = 0; // groups open beyond MaxDepth
    bool m_tooDeep = false;
    bool m_ended = false; // the outermost group has closed
    bool m_starred = false;
    int m_fallbackLeft = 0; // characters still to skip after \u

    QByteArray m_bytes; // text bytes not yet decoded
    int m_bytesCodePage = detail::WesternCodePage;

    int m_codePage = detail::WesternCodePage;
    int m_defaultFont = 0;
    std::optional<int> m_defaultTab;
    std::map<int, FontEntry> m_fonts;
    int m_definingFont = -1;
    std::vector<QColor> m_colors;
    int m_rgb[3] = {-1, -1, -1};

    qsizetype m_tokenStart = 0;
    int m_nextGroupId = 1;
    bool m_groupsKeptInText = false;
    int m_textAppended = 0; // pieces of text and paragraph ends added to the body so far
    bool m_changesOnSave = false; // something read will not be written back as it was
    QList<detail::KeptGroup> m_documentGroups; // kept before any text of the body
    QList<detail::KeptGroup> m_pendingGroups; // kept since the last text
    std::optional<PageSetup> m_page;
    detail::StyleSheet m_styles;
    detail::ListTable m_listTable;
    detail::ListNumbering m_numbering {m_listTable};

    std::vector<PendingRun> m_runs; // the paragraph being read
    std::vector<PendingRun> m_marker; // its bullet or number as written for readers without lists
    int m_pendingCells = 0; // nested table cells ended since the last text: each becomes a tab
    bool m_pageBreakNext = false;
    bool m_sectionEnded = false; // the first section has ended: its page set-up is the one kept

    // The table being read: the row definition in force, the cell being defined and its border
    // being stated, and what was read of the cell, the row and the table so far.
    detail::RowDefinition m_rowDefinition;
    detail::CellDefinition m_cellDefinition;
    detail::CellBorder* m_border = nullptr;
    std::vector<detail::Paragraph> m_cellParagraphs;
    std::vector<detail::TableCell> m_rowCells;
    std::vector<detail::TableRow> m_tableRows;
    int m_tableCells = 0; // cells of the tables added to the document
};

bool Reader::run(QString* error)
{
    while (!m_ended) {
        m_tokenStart = m_lexer.position();
        const Token token = m_lexer.next();
        if (token.kind == Token::Kind::End)
            break;
        const bool starred = std::exchange(m_starred, false);
        if (m_fallbackLeft > 0 && consumeFallback(token))
            continue;
        dispatch(token, starred);
    }
    flushBytes();
    const bool truncated = !m_ended;
    finish();

    if (error) {
        if (m_tooDeep)
            *error = QStringLiteral("groups nested deeper than %1 levels were skipped").arg(MaxDepth);
        else if (truncated)
            *error = QStringLiteral("the RTF ends before its groups are closed");
        else
            error->clear();
    }
    return !m_tooDeep && !truncated;
}

void Reader::dispatch(const Token& token, bool starred)
{
    if (m_skippedDepth > 0) {
        if (token.kind == Token::Kind::GroupStart)
            ++m_skippedDepth;
        else if (token.kind == Token::Kind::GroupEnd)
            --m_skippedDepth;
        return;
    }
    // Bytes are decoded together, so that both halves of a double-byte character meet, whichever
    // way each was written; anything else ends them.
    const bool byte = token.kind == Token::Kind::Text || token.kind == Token::Kind::Hex
        || (token.kind == Token::Kind::Symbol && (token.symbol == '\\' || token.symbol == '{' || token.symbol == '}'));
    if (!byte)
        flushBytes();
    if (m_groups.empty() && token.kind != Token::Kind::GroupStart)
        return;

    switch (token.kind) {
    case Token::Kind::GroupStart:
        groupStart();
        break;
    case Token::Kind::GroupEnd:
        groupEnd();
        break;
    case Token::Kind::Word:
        controlWord(token, starred);
        break;
    case Token::Kind::Symbol:
        controlSymbol(token.symbol);
        break;
    case Token::Kind::Hex:
        escapedByte(char(token.byte));
        break;
    case Token::Kind::Text:
        textBytes(token.text);
        break;
    case Token::Kind::Binary:
    case Token::Kind::End:
        break;
    }
}

// The characters after \uN stand for it in readers without Unicode; a brace ends them early.
bool Reader::consumeFallback(const Token& token)
{
    switch (token.kind) {
    case Token::Kind::GroupStart:
    case Token::Kind::GroupEnd:
    case Token::Kind::End:
        m_fallbackLeft = 0;
        return false;
    case Token::Kind::Text: {
        const qsizetype skipped = std::min<qsizetype>(m_fallbackLeft, token.text.size());
        m_fallbackLeft -= int(skipped);
        if (skipped < token.text.size() && m_skippedDepth == 0)
            textBytes(token.text.sliced(skipped));
        return true;
    }
    default: // a control word, symbol, \'hh or \bin counts as one character
        --m_fallbackLeft;
        return true;
    }
}

void Reader::groupStart()
{
    if (m_groups.size() >= MaxDepth) {
        m_tooDeep = true;
        m_skippedDepth = 1;
        return;
    }
    m_groups.push_back(m_groups.empty() ? Group {} : m_groups.back());
    group().start = m_tokenStart;
    group().kept = false;
    group().endsNestedRow = false;
    group().styleSheet = false;
    group().textBefore = m_textAppended;
}

void Reader::groupEnd()
{
    if (m_groups.size() == 1) {
        m_ended = true; // the rest of the data is not part of the document
        return;
    }
    const Group closed = m_groups.back();
    m_groups.pop_back();
    if (closed.dest == Dest::Pn) {
        group().par.pn = closed.par.pn;
        group().par.pnStyle = closed.par.pnStyle;
    }
    if ((closed.dest == Dest::ListTable || closed.dest == Dest::ListOverrideTable) && group().dest != closed.dest) {
        qsizetype start = closed.start;
        while (start < m_lexer.position() && m_data[start] != '{')
            ++start;
        const QByteArrayView raw = m_data.sliced(start, m_lexer.position() - start);
        if (closed.dest == Dest::ListTable)
            m_listTable.readLists(raw);
        else
            m_listTable.readOverrides(raw);
    }
    if (closed.kept)
        keepGroup(closed, m_lexer.position());
    if (closed.endsNestedRow && group().dest == Dest::Text)
        endParagraph();
}

// A destination of the body the editor does not show: its bytes as they were, before the text that
// follows it, or at the start of the document when no text came before it.
void Reader::keepGroup(const Group& closed, qsizetype end)
{
    qsizetype start = closed.start;
    while (start < end && m_data[start] != '{')
        ++start;
    const QByteArrayView raw = m_data.sliced(start, end - start);
    if (!isWholeGroup(raw)) {
        m_changesOnSave = true; // a damaged group cannot be written back as it was
        return;
    }
    if (closed.picture && keepPicture(raw))
        return;
    // A picture or drawing the editor cannot show is kept all the same; the user is told on saving.
    if (closed.picture)
        m_changesOnSave = true;
    const detail::KeptGroup kept {m_nextGroupId++, raw.toByteArray()};
    const bool textBefore = bodyStarted() || std::any_of(m_runs.cbegin(), m_runs.cend(), [](const PendingRun& run) {
                                return run.image || !detail::sanitized(run.text).isEmpty();
                            });
    // Styles are named in the text only where the style sheet goes back whole in front of it.
    if (closed.styleSheet && !textBefore)
        m_styles.read(raw);
    if (!textBefore)
        m_documentGroups.append(kept);
    else
        m_pendingGroups.append(kept);
    m_groupsKeptInText = m_groupsKeptInText || !m_pendingGroups.isEmpty();
}

// A picture the editor can show: an image in the text, whose format holds the group to write back.
bool Reader::keepPicture(QByteArrayView raw)
{
    const auto picture = detail::pictureOf(raw);
    if (!picture || group().dest != Dest::Text)
        return false;
    const QString name = QStringLiteral("rtf-picture:%1").arg(m_nextGroupId++);
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), picture->image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(picture->size.width());
    format.setHeight(picture->size.height());
    format.setProperty(detail::PictureGroupProperty, raw.toByteArray());
    if (m_pendingCells > 0) {
        appendText(QString(m_pendingCells, u'\t'));
        m_pendingCells = 0;
    }
    m_runs.push_back({QString(), group().chr, std::exchange(m_pendingGroups, {}), format});
    ++m_textAppended;
    return true;
}

// The document's page set-up, and its first section's own. A later section stating another is not
// kept: saving changes it.
void Reader::pageWord(QByteArrayView word, const Token& token)
{
    PageSetup page = m_page.value_or(PageSetup {});
    const int value = std::clamp(token.parameter, 0, MaxTwips * 2);
    if (word == "landscape" || word == "lndscpsxn")
        page.landscape = toggleValue(token);
    else if (!token.hasParameter)
        return;
    else if (word == "paperw" || word == "pgwsxn")
        page.paperWidth = value;
    else if (word == "paperh" || word == "pghsxn")
        page.paperHeight = value;
    else if (word == "margl" || word == "marglsxn")
        page.marginLeft = value;
    else if (word == "margr" || word == "margrsxn")
        page.marginRight = value;
    else if (word == "margt" || word == "margtsxn")
        page.marginTop = value;
    else if (word == "margb" || word == "margbsxn")
        page.marginBottom = value;
    else if (word == "headery")
        page.headerDistance = value;
    else if (word == "footery")
        page.footerDistance = value;
    else if (word == "gutter" || word == "guttersxn")
        page.gutter = value;
    if (m_sectionEnded)
        m_changesOnSave = m_changesOnSave || page != m_page;
    else
        m_page = page;
}

void Reader::controlWord(const Token& token, bool starred)
{
    if (group().dest == Dest::Skip)
        return;
    const Keyword* found = detail::findKeyword(token.text);
    // An unknown destination marked \* may be skipped whole; \*\pn and the list tables are read.
    if (starred
        && (!found || (found->kw != Kw::Pn && found->kw != Kw::ListTable && found->kw != Kw::ListOverrideTable))) {
        skipDestination(token.text);
        return;
    }
    if (!found)
        return;
    if (found->kw == Kw::PageSetup) {
        if (group().dest == Dest::Text)
            pageWord(token.text, token);
        return;
    }
    const Keyword& keyword = *found;

    if (group().dest == Dest::Pn) {
        pnWord(keyword);
        return;
    }
    if (listTableWord(keyword))
        return;
    switch (keyword.kw) {
    case Kw::FontTable:
    case Kw::ColorTable:
    case Kw::SkipDestination:
    case Kw::ListMarker:
    case Kw::Pn:
        if (keyword.kw == Kw::SkipDestination)
            skipDestination(token.text);
        else
            destinationWord(keyword);
        break;
    case Kw::CodePage:
        m_codePage = keyword.value;
        break;
    case Kw::AnsiCodePage:
        if (token.parameter > 0 && token.parameter < 100000)
            m_codePage = token.parameter;
        break;
    case Kw::DefaultFont:
        m_defaultFont = token.parameter;
        break;
    case Kw::DefaultTab:
        if (token.parameter > 0)
            m_defaultTab = std::min(token.parameter, MaxTwips);
        break;
    case Kw::UnicodeSkip:
        group().unicodeSkip = std::clamp(token.parameter, 0, 255);
        break;
    case Kw::Unicode: {
        if (!token.hasParameter)
            break;
        int value = token.parameter;
        if (value < 0 && value >= -32768)
            value += 65536;
        if (value > 0)
            appendText(QString(QChar(value <= 0xffff ? char16_t(value) : char16_t(QChar::ReplacementCharacter))));
        m_fallbackLeft = group().unicodeSkip;
        break;
    }
    case Kw::Font:
    case Kw::FontCharset:
    case Kw::FontCodePage:
    case Kw::Red:
    case Kw::Green:
    case Kw::Blue:
        tableWord(keyword, token);
        break;
    case Kw::Par:
    case Kw::Page:
    case Kw::Section:
    case Kw::Cell:
    case Kw::Row:
    case Kw::NestedCell:
    case Kw::NestedRow:
    case Kw::InTable:
    case Kw::TableLevel:
    case Kw::ParagraphDefault:
    case Kw::Style:
    case Kw::Align:
    case Kw::LeftIndent:
    case Kw::RightIndent:
    case Kw::FirstIndent:
    case Kw::SpaceBefore:
    case Kw::SpaceAfter:
    case Kw::SpaceBeforeAuto:
    case Kw::SpaceAfterAuto:
    case Kw::LineSpacing:
    case Kw::LineMultiple:
    case Kw::PageBreakBefore:
    case Kw::ListOverride:
    case Kw::ParagraphListLevel:
    case Kw::OutlineLevel:
        paragraphWord(keyword, token);
        break;
    case Kw::Character:
        appendText(QString(QChar(char16_t(keyword.value))));
        break;
    case Kw::RowDefault:
    case Kw::CellRight:
    case Kw::CellMerge:
    case Kw::CellBorder:
    case Kw::OtherBorder:
    case Kw::BorderStyle:
    case Kw::BorderWidth:
    case Kw::BorderColor:
    case Kw::CellShading:
    case Kw::CellVertical:
    case Kw::CellPaddingTop:
    case Kw::CellPaddingBottom:
    case Kw::RowAlign:
    case Kw::RowLeft:
    case Kw::RowGap:
        rowWord(keyword, token);
        break;
    default:
        characterWord(keyword, token);
        break;
    }
}

void Reader::destinationWord(const Keyword& keyword)
{
    switch (keyword.kw) {
    case Kw::FontTable:
        group().dest = Dest::FontTable;
        break;
    case Kw::ColorTable:
        group().dest = Dest::ColorTable;
        m_colors.clear();
        break;
    case Kw::ListMarker:
        group().dest = Dest::ListMarker;
        m_marker.clear();
        break;
    case Kw::Pn:
        // a \pn without a level word numbers its paragraph
        group().dest = Dest::Pn;
        group().par.pn = ListKind::Numbered;
        break;
    default:
        group().dest = Dest::Skip;
        break;
    }
}

// A destination the editor does not show: kept whole when it stands in the body's text.
void Reader::skipDestination(QByteArrayView word)
{
    const bool inBody
        = group().dest == Dest::Text && m_groups.size() >= 2 && m_groups[m_groups.size() - 2].dest == Dest::Text;
    // A group that gave text to the body before it turned out to be a destination cannot be written
    // back whole without that text appearing twice.
    const bool untouched = group().textBefore == m_textAppended;
    group().dest = Dest::Skip;
    group().kept = inBody && untouched && !rebuiltDestination(word);
    group().picture = group().kept && (word == "pict" || word == "shppict" || word == "shp");
    group().endsNestedRow = word == "nesttableprops";
    group().styleSheet = word == "stylesheet";
}

// The list table and its overrides are read whole when their groups end; true when the word was
// one of theirs.
bool Reader::listTableWord(const Keyword& keyword)
{
    if (keyword.kw == Kw::ListTable || keyword.kw == Kw::ListOverrideTable) {
        if (group().dest == Dest::Text)
            group().dest = keyword.kw == Kw::ListTable ? Dest::ListTable : Dest::ListOverrideTable;
        return true;
    }
    return group().dest == Dest::ListTable || group().dest == Dest::ListOverrideTable;
}

// The numbering of a WordPad list (\pn), when a list style shows it.
std::optional<QTextListFormat::Style> Reader::pnNumberStyle(const ParState& par) const
{
    if (par.pn == ListKind::Numbered && par.pnStyle != 0)
        return QTextListFormat::Style(par.pnStyle);
    return std::nullopt;
}

void Reader::pnWord(const Keyword& keyword)
{
    switch (keyword.kw) {
    case Kw::PnBullet:
        group().par.pn = ListKind::Bullet;
        break;
    case Kw::PnNumbered:
        if (group().par.pn != ListKind::Bullet)
            group().par.pn = ListKind::Numbered;
        if (keyword.value != 0)
            group().par.pnStyle = keyword.value;
        break;
    case Kw::PnContinue:
        group().par.pn = ListKind::None;
        break;
    case Kw::SkipDestination:
        group().dest = Dest::Skip;
        break;
    default:
        break;
    }
}

void Reader::tableWord(const Keyword& keyword, const Token& token)
{
    if (keyword.kw == Kw::Font) {
        if (group().dest == Dest::FontTable) {
            m_definingFont = token.parameter;
            m_fonts.try_emplace(m_definingFont);
        } else if (token.hasParameter) {
            group().chr.font = token.parameter;
        }
        return;
    }
    if (group().dest == Dest::FontTable && m_definingFont != -1 && m_fonts.count(m_definingFont)) {
        FontEntry& entry = m_fonts[m_definingFont];
        if (keyword.kw == Kw::FontCharset)
            entry.charset = token.parameter;
        else if (keyword.kw == Kw::FontCodePage)
            entry.codePage = token.parameter > 0 && token.parameter < 100000 ? token.parameter : 0;
        return;
    }
    if (group().dest == Dest::ColorTable) {
        const int component = keyword.kw == Kw::Red ? 0 : keyword.kw == Kw::Green ? 1 : keyword.kw == Kw::Blue ? 2 : -1;
        if (component >= 0)
            m_rgb[component] = std::clamp(token.parameter, 0, 255);
    }
}

// The words that define a table's row and its cells.
void Reader::rowWord(const Keyword& keyword, const Token& token)
{
    if (group().dest != Dest::Text)
        return;
    switch (keyword.kw) {
    case Kw::RowDefault:
        m_rowDefinition = {};
        m_cellDefinition = {};
        m_border = nullptr;
        break;
    case Kw::CellRight:
        m_cellDefinition.right = clampedTwips(token);
        if (m_rowDefinition.cells.size() < std::size_t(detail::MaxTableColumns))
            m_rowDefinition.cells.push_back(m_cellDefinition);
        m_cellDefinition = {};
        m_border = nullptr;
        break;
    case Kw::CellMerge:
        m_cellDefinition.merge |= keyword.value;
        break;
    case Kw::CellBorder:
        m_border = &m_cellDefinition.borders[std::size_t(keyword.value)];
        *m_border = {QTextFrameFormat::BorderStyle_None, 10, QColor()}; // a hairline unless \brdrw says
        break;
    case Kw::OtherBorder:
        m_border = nullptr;
        break;
    case Kw::BorderStyle:
        if (m_border)
            m_border->style = QTextFrameFormat::BorderStyle(keyword.value);
        break;
    case Kw::BorderWidth:
        if (m_border)
            m_border->width = std::clamp(token.parameter, 0, 1440);
        break;
    case Kw::BorderColor:
        if (m_border)
            m_border->color = colorAt(token.parameter);
        break;
    case Kw::CellShading:
        m_cellDefinition.shading = colorAt(token.parameter);
        break;
    case Kw::CellVertical:
        m_cellDefinition.vertical = QTextCharFormat::VerticalAlignment(keyword.value);
        break;
    case Kw::CellPaddingTop:
        m_cellDefinition.paddingTop = std::clamp(token.parameter, 0, 1440);
        break;
    case Kw::CellPaddingBottom:
        m_cellDefinition.paddingBottom = std::clamp(token.parameter, 0, 1440);
        break;
    case Kw::RowAlign:
        m_rowDefinition.align = Qt::Alignment(keyword.value);
        break;
    case Kw::RowLeft:
        m_rowDefinition.left = clampedTwips(token);
        break;
    case Kw::RowGap:
        m_rowDefinition.gap = std::clamp(token.parameter, 0, 1440);
        break;
    default:
        break;
    }
}

void Reader::characterWord(const Keyword& keyword, const Token& token)
{
    CharState& chr = group().chr;
    switch (keyword.kw) {
    case Kw::Plain:
        chr = CharState {};
        break;
    case Kw::Bold:
        chr.bold = toggleValue(token);
        break;
    case Kw::Italic:
        chr.italic = toggleValue(token);
        break;
    case Kw::Underline:
        chr.underline = toggleValue(token);
        break;
    case Kw::UnderlineNone:
        chr.underline = false;
        break;
    case Kw::Strike:
        chr.strike = toggleValue(token);
        break;
    case Kw::Kerning:
        chr.kerning = toggleValue(token);
        break;
    case Kw::Hidden:
        chr.hidden = toggleValue(token);
        break;
    case Kw::FontSize:
        chr.halfPoints
            = token.parameter > 0 ? std::min(token.parameter, detail::MaxHalfPoints) : detail::DefaultHalfPoints;
        break;
    case Kw::Foreground:
        chr.foreground = std::max(token.parameter, 0);
        break;
    case Kw::Background:
        chr.background = std::max(token.parameter, 0);
        break;
    case Kw::Super:
        chr.vertical = toggleValue(token) ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        break;
    case Kw::Sub:
        chr.vertical = toggleValue(token) ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        break;
    case Kw::NoSuperSub:
        chr.vertical = QTextCharFormat::AlignNormal;
        break;
    default:
        break;
    }
}

void Reader::paragraphWord(const Keyword& keyword, const Token& token)
{
    ParState& par = group().par;
    const bool inText = group().dest == Dest::Text;
    switch (keyword.kw) {
    case Kw::Par:
        if (inText)
            endParagraph();
        break;
    case Kw::Page:
        if (inText) {
            endParagraph();
            m_pageBreakNext = true;
        }
        break;
    case Kw::Section:
        if (inText) {
            endParagraph();
            m_sectionEnded = true;
        }
        break;
    case Kw::Cell:
        if (inText)
            endParagraph(true);
        break;
    case Kw::Row:
        if (inText)
            endRow();
        break;
    case Kw::NestedCell:
        // A table inside a cell is kept as its text, a line per row.
        if (inText) {
            ++m_pendingCells;
            m_changesOnSave = true;
        }
        break;
    case Kw::NestedRow:
        if (inText) {
            endParagraph();
            m_changesOnSave = true;
        }
        break;
    case Kw::InTable:
        par.inTable = true;
        break;
    case Kw::TableLevel:
        par.inTable = token.parameter > 0;
        break;
    case Kw::ParagraphDefault:
        par = ParState {};
        break;
    case Kw::Style:
        // Word processors give a style they know by name its own look: the paragraph names it again.
        if (inText && m_styles.has(token.parameter))
            par.style = token.parameter;
        break;
    case Kw::Align:
        par.align = Qt::Alignment(keyword.value);
        break;
    case Kw::LeftIndent:
        par.left = clampedTwips(token);
        par.leftStated = true;
        break;
    case Kw::RightIndent:
        par.right = clampedTwips(token);
        break;
    case Kw::FirstIndent:
        par.first = clampedTwips(token);
        par.firstStated = true;
        break;
    case Kw::SpaceBefore:
        par.before = std::max(clampedTwips(token), 0);
        par.spacingStated = true;
        break;
    case Kw::SpaceAfter:
        par.after = std::max(clampedTwips(token), 0);
        par.spacingStated = true;
        break;
    case Kw::SpaceBeforeAuto:
        par.beforeAuto = toggleValue(token);
        break;
    case Kw::SpaceAfterAuto:
        par.afterAuto = toggleValue(token);
        break;
    case Kw::LineSpacing:
        par.lineSpacing = clampedTwips(token);
        par.spacingStated = true;
        break;
    case Kw::LineMultiple:
        par.lineMultiple = toggleValue(token);
        break;
    case Kw::PageBreakBefore:
        par.pageBreakBefore = toggleValue(token);
        break;
    case Kw::ListOverride:
        par.listOverride = std::max(token.parameter, 0);
        break;
    case Kw::ParagraphListLevel:
        par.listLevel = std::clamp(token.parameter, 0, detail::MaxListLevels - 1);
        break;
    case Kw::OutlineLevel:
        par.outlineLevel = std::clamp(token.parameter, -1, detail::MaxListLevels);
        break;
    default:
        break;
    }
}

void Reader::controlSymbol(char symbol)
{
    switch (symbol) {
    case '*':
        m_starred = true;
        break;
    case '~':
        appendText(QString(QChar(QChar::Nbsp)));
        break;
    case '-':
        appendText(QString(QChar(QChar::SoftHyphen)));
        break;
    case '_':
        appendText(QString(QChar(0x2011)));
        break;
    case '\\':
    case '{':
    case '}':
        escapedByte(symbol);
        break;
    case '\r':
    case '\n':
        if (group().dest == Dest::Text)
            endParagraph();
        break;
    default:
        break;
    }
}

void Reader::textBytes(QByteArrayView bytes)
{
    switch (group().dest) {
    case Dest::Skip:
    case Dest::Pn:
    case Dest::ListTable:
    case Dest::ListOverrideTable:
        return;
    case Dest::ColorTable:
        for (const char c : bytes) {
            if (c != ';')
                continue;
            const bool automatic = m_rgb[0] < 0 && m_rgb[1] < 0 && m_rgb[2] < 0;
            m_colors.push_back(automatic ? QColor()
                                         : QColor(std::max(m_rgb[0], 0), std::max(m_rgb[1], 0), std::max(m_rgb[2], 0)));
            std::fill(std::begin(m_rgb), std::end(m_rgb), -1);
        }
        return;
    case Dest::FontTable:
        // ';' ends a font's name; it is never the second byte of a double-byte character.
        while (!bytes.isEmpty()) {
            const qsizetype end = bytes.indexOf(';');
            bufferBytes(end < 0 ? bytes : bytes.first(end));
            if (end < 0)
                break;
            flushBytes();
            if (const auto entry = m_fonts.find(m_definingFont); entry != m_fonts.end())
                entry->second.nameDone = true;
            bytes = bytes.sliced(end + 1);
        }
        return;
    case Dest::Text:
    case Dest::ListMarker:
        bufferBytes(bytes);
        return;
    }
}

// A byte written as \'hh or \{: text, but never the end of a font's name or colour.
void Reader::escapedByte(char byte)
{
    switch (group().dest) {
    case Dest::Text:
    case Dest::ListMarker:
    case Dest::FontTable:
        bufferBytes(QByteArrayView(&byte, 1));
        break;
    default:
        break;
    }
}

void Reader::bufferBytes(QByteArrayView bytes)
{
    const int page = codePage();
    if (!m_bytes.isEmpty() && page != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = page;
    m_bytes.append(bytes);
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = m_decoder.decode(m_bytesCodePage, m_bytes);
    m_bytes.clear();
    appendText(text);
}

void Reader::appendText(const QString& text)
{
    if (text.isEmpty())
        return;
    const auto append = [](std::vector<PendingRun>& runs, const QString& part, const CharState& chr) {
        if (!runs.empty() && !runs.back().image && runs.back().chr == chr)
            runs.back().text += part;
        else
            runs.push_back({part, chr, {}, std::nullopt});
    };
    const Group& current = group();
    switch (current.dest) {
    case Dest::Text:
        if (current.chr.hidden) {
            m_changesOnSave = true;
            return;
        }
        ++m_textAppended;
        if (m_pendingCells > 0) {
            append(m_runs, QString(m_pendingCells, u'\t'), current.chr);
            m_pendingCells = 0;
        }
        // Kept groups stand before text the document will hold, never before characters it drops.
        if (!m_pendingGroups.isEmpty() && !detail::sanitized(text).isEmpty()) {
            m_runs.push_back({text, current.chr, std::exchange(m_pendingGroups, {}), std::nullopt});
            break;
        }
        append(m_runs, text, current.chr);
        break;
    case Dest::ListMarker:
        append(m_marker, text, current.chr);
        break;
    case Dest::FontTable:
        if (const auto entry = m_fonts.find(m_definingFont); entry != m_fonts.end() && !entry->second.nameDone)
            entry->second.name += text;
        break;
    default:
        break;
    }
}

void Reader::endParagraph(bool endsCell)
{
    ++m_textAppended;
    const Group& current = group();
    detail::Paragraph paragraph;
    if (current.par.listOverride > 0 && m_listTable.has(current.par.listOverride))
        listItem(current.par, paragraph);
    else
        markedItem(current.par, paragraph);
    if (std::exchange(m_pageBreakNext, false))
        paragraph.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    paragraph.mark = charFormat(current.chr);
    if (!m_pendingGroups.isEmpty())
        paragraph.block.setProperty(detail::GroupsAtEndProperty, detail::toVariant(std::exchange(m_pendingGroups, {})));
    for (const PendingRun& run : m_runs) {
        QTextCharFormat format = run.image ? QTextCharFormat(*run.image) : charFormat(run.chr);
        if (!run.before.isEmpty())
            format.setProperty(detail::GroupsBeforeProperty, detail::toVariant(run.before));
        paragraph.runs.push_back({run.image ? QString() : detail::sanitized(run.text), format});
    }
    m_runs.clear();
    m_pendingCells = 0;

    if (current.par.inTable || endsCell) {
        m_cellParagraphs.push_back(std::move(paragraph));
        if (endsCell)
            endCell();
    } else {
        endTable();
        m_builder.add(paragraph);
    }
}

// An item of a list the document defines: labelled as its level says, indented as the level says
// unless the paragraph states its own indents. A level without a label (a heading's outline level)
// makes no list item.
void Reader::listItem(const ParState& par, detail::Paragraph& paragraph)
{
    const int level = std::max(par.listLevel, 0);
    ParState indented = par;
    if (const detail::ListLevel* definition = m_listTable.level(par.listOverride, level)) {
        if (!par.leftStated && definition->left)
            indented.left = *definition->left;
        if (!par.firstStated && definition->first)
            indented.first = *definition->first;
    }
    m_marker.clear(); // the label written for readers without lists
    const auto label = m_numbering.next(par.listOverride, level);
    if (!label) {
        paragraph.block = blockFormat(indented, 0);
        paragraph.block.setProperty(detail::ListNumberProperty, par.listOverride);
        paragraph.block.setProperty(detail::ListLevelProperty, level);
        return;
    }
    paragraph.list.setStyle(label->style);
    paragraph.list.setIndent(level + 1);
    if (!label->prefix.isEmpty() || !label->suffix.isEmpty()) {
        paragraph.list.setNumberPrefix(label->prefix);
        paragraph.list.setNumberSuffix(label->suffix);
    }
    paragraph.list.setProperty(detail::ListNumberProperty, par.listOverride);
    paragraph.list.setProperty(detail::ListLevelProperty, level);
    paragraph.listNumber = par.listOverride;
    paragraph.block = blockFormat(indented, level + 1);
    paragraph.block.setProperty(detail::ListIndentsProperty, QVariantList {indented.left, indented.first});
}

// A paragraph of WordPad's numbering (\pn), of a list the document does not define, or with its
// label written as text (\pntext, \listtext): a lone sign is a bullet, a numbering WordPad states is
// a numbered list, and any other label stays in front of the text as it was written.
void Reader::markedItem(const ParState& par, detail::Paragraph& paragraph)
{
    QString markerText;
    for (const PendingRun& run : m_marker)
        markerText += run.text;
    markerText = markerText.trimmed();
    const bool listed = par.pn != ListKind::None || par.listOverride > 0;
    std::optional<QTextListFormat::Style> style = pnNumberStyle(par);
    if (!style && !markerText.isEmpty()) {
        const FontEntry* markerFont = font(m_marker.front().chr.font);
        const bool symbolFont = markerFont && markerFont->charset == detail::SymbolCharset;
        const bool bullet
            = markerText.size() == 1 && (!markerText[0].isLetterOrNumber() || markerText[0] == u'o' || symbolFont);
        if (bullet)
            style = detail::bulletStyleOf(markerText[0]);
        else
            prependMarker();
    } else if (!style && listed && par.pn != ListKind::Numbered) {
        style = QTextListFormat::ListDisc;
    }
    m_marker.clear();
    const int level = style ? (par.listLevel >= 0 ? par.listLevel + 1 : 1) : 0;
    if (style) {
        paragraph.list.setStyle(*style);
        paragraph.list.setIndent(level);
    }
    paragraph.block = blockFormat(par, level);
}

void Reader::endCell()
{
    m_rowCells.push_back({std::exchange(m_cellParagraphs, {})});
}

// Text after the last cell of a row is a cell of its own; a row without cells is none.
void Reader::endRow()
{
    if (!m_runs.empty() || !m_marker.empty())
        endParagraph(true);
    if (!m_cellParagraphs.empty())
        endCell();
    if (!m_rowCells.empty())
        m_tableRows.push_back({m_rowDefinition, std::exchange(m_rowCells, {})});
}

// A paragraph outside the table, or the end of the document, ends it. A document whose tables
// would hold too many cells gets the cells' paragraphs instead.
void Reader::endTable()
{
    endRow();
    if (m_tableRows.empty())
        return;
    const detail::TableLayout layout = detail::layOut(std::exchange(m_tableRows, {}));
    const qint64 cells = qint64(layout.rows) * layout.columns();
    if (cells > detail::MaxTableCells - m_tableCells) {
        m_changesOnSave = true;
        for (const detail::PlacedCell& cell : layout.cells) {
            for (const detail::Paragraph& paragraph : cell.paragraphs)
                m_builder.add(paragraph);
        }
        return;
    }
    m_tableCells += int(cells);
    m_builder.addTable(layout);
}

bool Reader::bodyStarted() const
{
    return !m_builder.isEmpty() || !m_tableRows.empty() || !m_rowCells.empty() || !m_cellParagraphs.empty();
}

// A number written for readers without lists stays in front of the text, as they would show it.
void Reader::prependMarker()
{
    auto first = m_marker.begin();
    while (first != m_marker.end()) {
        const qsizetype blanks
            = std::find_if_not(first->text.cbegin(), first->text.cend(), [](QChar c) { return c.isSpace(); })
            - first->text.cbegin();
        first->text.remove(0, blanks);
        if (!first->text.isEmpty())
            break;
        ++first;
    }
    m_runs.insert(m_runs.begin(), first, m_marker.end());
}

void Reader::finish()
{
    if (m_groups.empty())
        m_groups.emplace_back();
    // A file cut short inside a destination still ends its last paragraph with the body's formatting.
    while (m_groups.size() > 1 && group().dest != Dest::Text)
        m_groups.pop_back();
    group().dest = Dest::Text;
    // The last \par ends the last paragraph; an empty paragraph after it is not part of the document,
    // unless groups kept after the last text would be lost with it.
    if (!m_runs.empty() || !m_marker.empty())
        endParagraph();
    endTable();
    if (m_builder.isEmpty()) {
        group().par.inTable = false;
        endParagraph();
    } else if (!m_pendingGroups.isEmpty())
        m_builder.addGroupsAtEnd(detail::toVariant(std::exchange(m_pendingGroups, {})));

    detail::setDocumentGroups(*m_doc, m_documentGroups);
    detail::setListTable(*m_doc, m_listTable);
    detail::setDefaultTab(*m_doc, m_defaultTab);
    setPageSetup(*m_doc, m_page);
    setChangesOnSave(*m_doc, m_changesOnSave || m_tooDeep);
    detail::KeptTables tables;
    tables.defaultFont = m_defaultFont;
    for (const auto& [number, entry] : m_fonts)
        tables.fonts.append({number, entry.name.trimmed(), entry.charset < 0 ? 0 : entry.charset});
    tables.colors.append(QColor());
    for (std::size_t i = 1; i < m_colors.size(); ++i)
        tables.colors.append(m_colors[i]);
    // Only a document with kept groups needs its tables: the groups refer to them by number.
    const bool groupsKept = !m_documentGroups.isEmpty() || m_groupsKeptInText || !m_listTable.isEmpty();
    detail::setKeptTables(*m_doc, groupsKept ? std::optional(tables) : std::nullopt);
}

int Reader::codePage()
{
    const int number = group().dest == Dest::FontTable ? m_definingFont : group().chr.font;
    if (const FontEntry* entry = font(number)) {
        if (entry->codePage > 0)
            return entry->codePage;
        if (const int page = detail::codePageOfCharset(entry->charset); page > 0)
            return page;
    }
    return m_codePage;
}

const FontEntry* Reader::font(int number) const
{
    auto found = m_fonts.find(number < 0 ? m_defaultFont : number);
    if (found == m_fonts.end())
        found = m_fonts.find(m_defaultFont); // a font missing from the table reads as the default one
    return found == m_fonts.end() ? nullptr : &found->second;
}

QTextCharFormat Reader::charFormat(const CharState& chr) const
{
    QTextCharFormat format;
    if (const FontEntry* entry = font(chr.font)) {
        const QString family = entry->name.trimmed();
        if (!family.isEmpty())
            format.setFontFamilies({family});
    }
    format.setFontPointSize(chr.halfPoints / 2.0);
    if (chr.bold)
        format.setFontWeight(QFont::Bold);
    if (chr.italic)
        format.setFontItalic(true);
    if (chr.underline)
        format.setFontUnderline(true);
    if (chr.strike)
        format.setFontStrikeOut(true);
    if (chr.kerning)
        format.setFontKerning(true);
    if (chr.vertical != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(chr.vertical);
    if (const QColor foreground = colorAt(chr.foreground); foreground.isValid())
        format.setForeground(foreground);
    if (const QColor background = colorAt(chr.background); background.isValid())
        format.setBackground(background);
    return format;
}

// The colour table's entry, invalid for the automatic colour and for entries the table lacks.
QColor Reader::colorAt(int index) const
{
    return index > 0 && size_t(index) < m_colors.size() ? m_colors[size_t(index)] : QColor();
}

QTextBlockFormat Reader::blockFormat(const ParState& par, int listLevel) const
{
    QTextBlockFormat format;
    if (par.align != Qt::AlignLeft)
        format.setAlignment(par.align);
    double left = par.left / detail::TwipsPerPixel;
    double first = par.first / detail::TwipsPerPixel;
    if (listLevel > 0) {
        const detail::ShownIndents shown = detail::shownIndents(par.left, par.first, listLevel, m_doc->indentWidth());
        left = shown.left;
        first = shown.first;
    }
    if (left != 0)
        format.setLeftMargin(left);
    if (first != 0)
        format.setTextIndent(first);
    if (par.right != 0)
        format.setRightMargin(par.right / detail::TwipsPerPixel);
    detail::setParagraphSpacing(
        format, {par.before, par.after, par.beforeAuto, par.afterAuto, par.lineSpacing, par.lineMultiple});
    if (par.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (par.outlineLevel >= 0)
        format.setProperty(detail::OutlineLevelProperty, par.outlineLevel);
    if (par.style >= 0) {
        format.setProperty(detail::StyleProperty, par.style);
        if (par.spacingStated)
            format.setProperty(detail::SpacingStatedProperty, true);
    }
    return format;
}

QString plainText(const QByteArray& data)
{
    if (const auto encoding = QStringConverter::encodingForData(data))
        return QStringDecoder(*encoding).decode(data); // the byte-order mark names it
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return detail::CodePageDecoder().decode(detail::WesternCodePage, data);
}

} // namespace

bool looksLikeRtf(const QByteArray& data)
{
    QByteArrayView view(data);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return view.trimmed().startsWith("{\\rtf");
}

bool read(const QByteArray& data, QTextDocument* doc, QString* error)
{
    if (!doc) {
        if (error)
            *error = QStringLiteral("no document to read into");
        return false;
    }
    if (!looksLikeRtf(data)) {
        doc->setPlainText(plainText(data));
        detail::setDocumentGroups(*doc, {});
        detail::setKeptTables(*doc, std::nullopt);
        setPageSetup(*doc, std::nullopt);
        detail::setListTable(*doc, {});
        detail::setDefaultTab(*doc, std::nullopt);
        setChangesOnSave(*doc, false);
        if (error)
            error->clear();
        return true;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false); // loading is not an edit to undo
    doc->clear();
    bool ok = false;
    {
        Reader reader(data, doc);
        ok = reader.run(error);
    }
    doc->setUndoRedoEnabled(undo);
    return ok;
}

} // namespace platform::rtf
