#include "platform/rtf/codepages.h"
#include "platform/rtf/lists.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/spacing.h"
#include "platform/rtf/styles.h"
#include "platform/rtf/tables.h"
#include "platform/rtf/units.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace platform::rtf {

namespace {

// How each bullet style is written: for readers that know only WordPad's lists (\pntext and \pn),
// as a glyph in the font that holds it, and in Word's list table (\ls), as the list of the style's
// place in this table (unless the document read defines lists of its own: see ownNumbers()).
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
    {QTextListFormat::ListDisc, "Symbol", detail::SymbolCharset, "\\'b7", "\\u8226 ?", false},
    {QTextListFormat::ListCircle, "Courier New", 0, "o", "o", true},
    {QTextListFormat::ListSquare, "Wingdings", detail::SymbolCharset, "\\'a7", "\\u9642 ?", false},
};

// Numbered lists: the list table's number format of each style and WordPad's word for it. Their
// entries in the list table follow the bullets'.
struct NumberStyle
{
    QTextListFormat::Style style;
    int levelFormat;
    const char* pnWord;
};

constexpr NumberStyle NumberStyles[] = {
    {QTextListFormat::ListDecimal, 0, "\\pndec"},      {QTextListFormat::ListUpperRoman, 1, "\\pnucrm"},
    {QTextListFormat::ListLowerRoman, 2, "\\pnlcrm"},  {QTextListFormat::ListUpperAlpha, 3, "\\pnucltr"},
    {QTextListFormat::ListLowerAlpha, 4, "\\pnlcltr"},
};

int numberIndex(QTextListFormat::Style style)
{
    for (std::size_t i = 0; i < std::size(NumberStyles); ++i) {
        if (NumberStyles[i].style == style)
            return int(i);
    }
    return -1;
}

int bulletIndex(QTextListFormat::Style style)
{
    for (std::size_t i = 0; i < std::size(BulletGlyphs); ++i) {
        if (BulletGlyphs[i].style == style)
            return int(i);
    }
    return 0; // a style with neither bullet nor number comes out as a bullet, never without a mark
}

// The border word of each line the editor draws; null for none.
const char* borderWord(QTextFrameFormat::BorderStyle style)
{
    if (style == QTextFrameFormat::BorderStyle_None)
        return nullptr;
    const auto* line = std::find_if(std::cbegin(detail::BorderLines), std::cend(detail::BorderLines),
                                    [style](const detail::BorderLine& l) { return l.style == style; });
    return line != std::cend(detail::BorderLines) ? line->word : "brdrs";
}

void appendWord(QByteArray& out, const char* word)
{
    out.append('\\');
    out.append(word);
}

// The column after a table cell: where the next cell of its row starts.
int columnAfter(const QTextTableCell& cell)
{
    return cell.column() + std::max(cell.columnSpan(), 1);
}

// The cells of a table's row from left to right, a cell spanning columns once. A cell merged down
// from a row above is one of them too.
std::vector<QTextTableCell> cellsOfRow(const QTextTable& table, int row)
{
    std::vector<QTextTableCell> cells;
    for (int column = 0; column < table.columns(); column = columnAfter(cells.back()))
        cells.push_back(table.cellAt(row, column));
    return cells;
}

int twips(double pixels)
{
    const double value = std::round(pixels * detail::TwipsPerPixel);
    return int(std::clamp(value, -1e6, 1e6));
}

// What a run's control words say, with fonts and colours as table indices.
struct CharProps
{
    int font = 0;
    int halfPoints = detail::DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool kerning = false;
    int foreground = 0;
    int background = 0;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;

    bool operator==(const CharProps&) const = default;
};

void appendNumber(QByteArray& out, const char* word, int value)
{
    out.append(word);
    out.append(QByteArray::number(value));
}

// Text as RTF: ASCII as itself, the RTF special characters escaped, everything else as \uN with
// '?' for readers without Unicode. Characters the document uses as markers are left out.
void appendText(QByteArray& out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            out.append('\\');
            out.append(char(u));
            break;
        case u'\t':
            out.append("\\tab ");
            break;
        case QChar::LineSeparator:
            out.append("\\line ");
            break;
        case QChar::Nbsp:
            out.append("\\~");
            break;
        case QChar::SoftHyphen:
            out.append("\\-");
            break;
        case 0x2011:
            out.append("\\_");
            break;
        case QChar::ObjectReplacementCharacter:
        case QChar::ParagraphSeparator:
        case 0xfdd0:
        case 0xfdd1:
            break;
        default:
            if (u >= 0x20 && u < 0x7f) {
                out.append(char(u));
            } else if (u >= 0x80) {
                appendNumber(out, "\\u", u > 0x7fff ? int(u) - 0x10000 : int(u));
                out.append('?');
            }
            break;
        }
    }
}

// Writes the blocks first, gathering the fonts, colours and bullet styles they use, then the
// header with its tables in front of them.
class Writer
{
public:
    explicit Writer(const QTextDocument& doc)
        : m_doc(doc)
        , m_lists(detail::listTable(doc))
    { }

    QByteArray run();

private:
    int freeFontNumber() const;
    int fontIndex(const QString& family, int charset = 0);
    int colorIndex(const QBrush& brush);
    CharProps props(const QTextCharFormat& format);
    void writeFrame(const QTextFrame& frame);
    void writeTable(const QTextTable& table);
    void writeRowDefinition(const QTextTable& table, int row, const std::vector<int>& edges);
    void writeCellBorders(const QTextTableCellFormat& cell, const QTextTableFormat& table);
    void writeCell(const QTextTableCell& cell);
    void writeBlocksOf(const QTextFrame& frame);
    void writeBlock(const QTextBlock& block, bool inTable = false, QByteArrayView end = "\\par");
    void writeParagraphProps(const QTextBlock& block, bool inTable);
    std::vector<int> columnEdges(const QTextTable& table) const;
    void writeCharProps(const CharProps& props);
    QByteArray listTables();
    void writeIndentsAndList(const QTextBlock& block, bool styled);
    void writeListLabel(const QTextBlock& block);
    void writeListProps(const QTextBlock& block, bool styled);
    bool writeUnlabelledListProps(const QTextBlockFormat& format, bool styled);
    void appendGlyph(const char* before, const BulletGlyph& glyph, const char* between, const char* after);
    void keepTables(const detail::KeptTables& tables);
    void writeGroups(const QVariant& groups);
    bool hasGroupsToWrite(const QVariant& groups) const;

    const QTextDocument& m_doc;
    QByteArray m_body;
    struct FontDef
    {
        QString family;
        int charset;
        int number;
    };
    std::vector<FontDef> m_fonts;
    int m_defaultFont = 0;
    // Every number the font table uses so far, kept fonts' included.
    std::set<int> m_fontNumbers;
    QSet<int> m_groupsWritten;
    QHash<QString, int> m_fontIndex; // charset|family → index
    std::vector<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    bool m_bulletUsed[std::size(BulletGlyphs)] = {};
    bool m_numberUsed[std::size(NumberStyles)] = {};
    // The lists of the document read, written back as they were, and the labels their items get.
    const detail::ListTable m_lists;
    detail::ListNumbering m_numbering {m_lists};
    // The numbers (\listid and \ls) of the writer's own lists, by their place in the bullet and
    // number tables: those the document's lists leave free.
    std::vector<int> m_ownIds;
    std::vector<int> m_ownNumbers;
};

// The first `count` numbers from 1 that `used` does not hold.
std::vector<int> freeNumbers(const QSet<int>& used, int count)
{
    std::vector<int> numbers;
    for (int candidate = 1; int(numbers.size()) < count; ++candidate) {
        if (!used.contains(candidate))
            numbers.push_back(candidate);
    }
    return numbers;
}

QByteArray Writer::run()
{
    QSet<int> ids;
    QSet<int> numbers;
    for (const detail::ListDefinition& list : m_lists.lists())
        ids.insert(list.id);
    for (const detail::ListOverride& override : m_lists.overrides())
        numbers.insert(override.number);
    constexpr int ownLists = int(std::size(BulletGlyphs) + std::size(NumberStyles));
    m_ownIds = freeNumbers(ids, ownLists);
    m_ownNumbers = freeNumbers(numbers, ownLists);
    const auto kept = detail::keptTables(m_doc);
    if (kept)
        keepTables(*kept);
    else
        fontIndex(m_doc.defaultFont().family()); // \f0, the document's default font
    writeFrame(*m_doc.rootFrame());
    const QByteArray lists = listTables();

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252";
    appendNumber(out, "\\deff", m_defaultFont);
    out.append("\r\n{\\fonttbl");
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        appendNumber(out, "{\\f", m_fonts[i].number);
        appendNumber(out, "\\fnil\\fcharset", m_fonts[i].charset);
        out.append(' ');
        appendText(out, QString(m_fonts[i].family).remove(u';'));
        out.append(";}");
    }
    out.append("}\r\n{\\colortbl ;");
    for (const QColor& color : m_colors) {
        if (!color.isValid()) {
            out.append(';');
            continue;
        }
        appendNumber(out, "\\red", color.red());
        appendNumber(out, "\\green", color.green());
        appendNumber(out, "\\blue", color.blue());
        out.append(';');
    }
    out.append("}\r\n");
    out.append(lists);
    // A4 unless the document said otherwise, the paper of the practice's documents (RTF's default
    // is US Letter); margins only where they differ from RTF's own defaults.
    const PageSetup page = pageSetup(m_doc).value_or(PageSetup {});
    const PageSetup defaults;
    if (const auto tab = detail::defaultTab(m_doc))
        appendNumber(out, "\\deftab", *tab);
    appendNumber(out, "\\viewkind4\\uc1\\paperw", page.paperWidth);
    appendNumber(out, "\\paperh", page.paperHeight);
    const std::pair<const char*, int> margins[]
        = {{"\\margl", page.marginLeft},      {"\\margr", page.marginRight}, {"\\margt", page.marginTop},
           {"\\margb", page.marginBottom},    {"\\gutter", page.gutter},     {"\\headery", page.headerDistance},
           {"\\footery", page.footerDistance}};
    const int defaultMargins[]
        = {defaults.marginLeft, defaults.marginRight,    defaults.marginTop,     defaults.marginBottom,
           defaults.gutter,     defaults.headerDistance, defaults.footerDistance};
    for (std::size_t i = 0; i < std::size(margins); ++i) {
        if (margins[i].second != defaultMargins[i])
            appendNumber(out, margins[i].first, margins[i].second);
    }
    if (page.landscape)
        out.append("\\landscape");
    out.append("\r\n");
    for (const detail::KeptGroup& group : detail::documentGroups(m_doc)) {
        out.append(group.rtf);
        out.append("\r\n");
    }
    out.append(m_body);
    out.append("}\r\n");
    return out;
}

int Writer::fontIndex(const QString& family, int charset)
{
    const QString name = family.isEmpty() ? m_doc.defaultFont().family() : family;
    const QString key = QString::number(charset) + u'|' + name;
    const auto found = m_fontIndex.constFind(key);
    if (found != m_fontIndex.cend())
        return *found;
    const int number = freeFontNumber();
    m_fontNumbers.insert(number);
    m_fonts.push_back({name, charset, number});
    m_fontIndex.insert(key, number);
    return number;
}

// A new font follows the highest number in use; a kept table that already holds the highest number
// there is leaves the new font the lowest number nobody uses.
int Writer::freeFontNumber() const
{
    if (m_fontNumbers.empty())
        return 0;
    const int highest = *m_fontNumbers.rbegin();
    if (highest < std::numeric_limits<int>::max())
        return std::max(highest + 1, 0);
    int number = 0;
    for (const int used : m_fontNumbers) {
        if (used > number)
            break;
        if (used == number)
            ++number;
    }
    return number;
}

// A document read with kept groups keeps its font and colour tables as they were, so that the
// groups' font and colour numbers still name the same fonts and colours; what the editor added
// comes after them.
void Writer::keepTables(const detail::KeptTables& tables)
{
    m_defaultFont = tables.defaultFont;
    for (const detail::FontDefinition& font : tables.fonts) {
        m_fonts.push_back({font.name, font.charset, font.number});
        m_fontNumbers.insert(font.number);
        for (const int charset : {font.charset, 0, 1}) {
            const QString key = QString::number(charset) + u'|' + font.name;
            if (charset == font.charset || (font.charset <= 1 && !m_fontIndex.contains(key)))
                m_fontIndex.insert(key, font.number);
        }
    }
    for (qsizetype i = 1; i < tables.colors.size(); ++i) {
        const QColor color = tables.colors.at(i);
        m_colors.push_back(color);
        if (color.isValid() && !m_colorIndex.contains(color.rgb()))
            m_colorIndex.insert(color.rgb(), int(i));
    }
}

bool Writer::hasGroupsToWrite(const QVariant& groups) const
{
    const QList<detail::KeptGroup> kept = detail::groupsOf(groups);
    return std::any_of(kept.cbegin(), kept.cend(),
                       [this](const detail::KeptGroup& group) { return !m_groupsWritten.contains(group.id); });
}

void Writer::writeGroups(const QVariant& groups)
{
    for (const detail::KeptGroup& group : detail::groupsOf(groups)) {
        if (m_groupsWritten.contains(group.id))
            continue;
        m_groupsWritten.insert(group.id);
        m_body.append(group.rtf);
    }
}

int Writer::colorIndex(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QRgb rgb = brush.color().rgb();
    const auto found = m_colorIndex.constFind(rgb);
    if (found != m_colorIndex.cend())
        return *found;
    m_colors.push_back(QColor::fromRgb(rgb));
    const int index = int(m_colors.size()); // 0 is the automatic colour
    m_colorIndex.insert(rgb, index);
    return index;
}

CharProps Writer::props(const QTextCharFormat& format)
{
    const QFont font = format.font().resolve(m_doc.defaultFont());
    CharProps p;
    p.font = fontIndex(font.family());
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / 96.0;
    if (points > 0)
        p.halfPoints = int(std::lround(std::clamp(points * 2, 1.0, double(detail::MaxHalfPoints))));
    p.bold = format.fontWeight() > QFont::Medium;
    p.italic = format.fontItalic();
    p.underline = format.fontUnderline();
    p.strike = format.fontStrikeOut();
    p.kerning = format.hasProperty(QTextFormat::FontKerning) && format.fontKerning();
    p.foreground = colorIndex(format.foreground());
    p.background = colorIndex(format.background());
    const QTextCharFormat::VerticalAlignment vertical = format.verticalAlignment();
    if (vertical == QTextCharFormat::AlignSuperScript || vertical == QTextCharFormat::AlignSubScript)
        p.vertical = vertical;
    return p;
}

void Writer::writeFrame(const QTextFrame& frame)
{
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(*table);
            else
                writeFrame(*child);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextBlockFormat format = block.blockFormat();
        if (format.boolProperty(detail::BlockBeforeTableProperty) && block.length() == 1
            && !hasGroupsToWrite(format.property(detail::GroupsAtEndProperty)))
            continue;
        writeBlock(block);
    }
}

// Each row states its cells' edges and looks before its text: a merged heading is one wide cell,
// cells merged downwards a first cell (\clvmgf) and empty ones below it (\clvmrg).
void Writer::writeTable(const QTextTable& table)
{
    const std::vector<int> edges = columnEdges(table);
    for (int row = 0; row < table.rows(); ++row) {
        writeRowDefinition(table, row, edges);
        for (const QTextTableCell& cell : cellsOfRow(table, row)) {
            if (cell.row() == row)
                writeCell(cell);
            else
                m_body.append("\\pard\\intbl\\cell\r\n");
        }
        m_body.append("\\row\r\n");
    }
}

void Writer::writeRowDefinition(const QTextTable& table, int row, const std::vector<int>& edges)
{
    const QTextTableFormat format = table.format();
    appendNumber(m_body, "\\trowd\\trgaph", twips(format.cellPadding()));
    appendNumber(m_body, "\\trleft", edges.front());
    if (format.alignment() & Qt::AlignHCenter)
        m_body.append("\\trqc");
    else if (format.alignment() & Qt::AlignRight)
        m_body.append("\\trqr");
    for (const QTextTableCell& cell : cellsOfRow(table, row)) {
        const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        if (cell.row() != row)
            m_body.append("\\clvmrg");
        else if (cell.rowSpan() > 1)
            m_body.append("\\clvmgf");
        for (const detail::CellVerticalWord& vertical : detail::CellVerticalWords) {
            if (vertical.alignment == cellFormat.verticalAlignment())
                appendWord(m_body, vertical.word);
        }
        writeCellBorders(cellFormat, format);
        // The space above and below the text, in twips (\clpadf3), where the cell has its own: the
        // space above as Word names it.
        if (cellFormat.hasProperty(QTextFormat::TableCellTopPadding))
            appendNumber(m_body, "\\clpadfl3\\clpadl", twips(cellFormat.topPadding()));
        if (cellFormat.hasProperty(QTextFormat::TableCellBottomPadding))
            appendNumber(m_body, "\\clpadfb3\\clpadb", twips(cellFormat.bottomPadding()));
        if (cellFormat.background().style() != Qt::NoBrush)
            appendNumber(m_body, "\\clcbpat", colorIndex(cellFormat.background()));
        appendNumber(m_body, "\\cellx", edges[std::size_t(std::min(columnAfter(cell), table.columns()))]);
    }
    m_body.append("\r\n");
}

// A cell's own borders; a cell that states none has the table's border all round.
void Writer::writeCellBorders(const QTextTableCellFormat& cell, const QTextTableFormat& table)
{
    for (const detail::BorderProperties& side : detail::CellBorderProperties) {
        const bool own = cell.hasProperty(side.style) || cell.hasProperty(side.width);
        const auto style = own ? QTextFrameFormat::BorderStyle(cell.intProperty(side.style))
            : table.border() > 0 && table.borderStyle() != QTextFrameFormat::BorderStyle_None
            ? QTextFrameFormat::BorderStyle_Solid
            : QTextFrameFormat::BorderStyle_None;
        const double width = own ? cell.doubleProperty(side.width) : table.border();
        const char* line = borderWord(style);
        if (!line || width <= 0)
            continue;
        appendWord(m_body, side.word);
        appendWord(m_body, line);
        appendNumber(m_body, "\\brdrw", std::max(twips(width), 1));
        const QBrush brush = own ? cell.brushProperty(side.brush) : table.borderBrush();
        if (const int color = colorIndex(brush); color > 0)
            appendNumber(m_body, "\\brdrcf", color);
    }
}

void Writer::writeCell(const QTextTableCell& cell)
{
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* frame = it.currentFrame()) {
            writeBlocksOf(*frame); // a table inside a cell: its cells' text, a paragraph each
            continue;
        }
        auto next = it;
        ++next;
        writeBlock(it.currentBlock(), true, next.atEnd() ? "\\cell" : "\\par");
    }
}

// The frame's paragraphs, each a paragraph of the cell that holds the frame.
void Writer::writeBlocksOf(const QTextFrame& frame)
{
    for (QTextBlock block = m_doc.findBlock(frame.firstPosition());
         block.isValid() && block.position() <= frame.lastPosition(); block = block.next())
        writeBlock(block, true);
}

// The edges of the table's columns in twips from the page's margin, the first its left indent.
// Widths in percent are of the width between the margins; columns of no set width share what is
// left of it.
std::vector<int> Writer::columnEdges(const QTextTable& table) const
{
    const QTextTableFormat format = table.format();
    const PageSetup page = pageSetup(m_doc).value_or(PageSetup {});
    const int left = std::max(twips(format.leftMargin()), 0);
    const int available = std::max(page.paperWidth - page.marginLeft - page.marginRight - left, 1440);
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const int columns = table.columns();
    std::vector<int> widths(std::size_t(columns), 0);
    int used = 0;
    int shared = 0;
    for (int i = 0; i < columns; ++i) {
        const QTextLength length = i < constraints.size() ? constraints.at(i) : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[std::size_t(i)] = twips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            widths[std::size_t(i)] = int(std::lround(available * length.rawValue() / 100.0));
        else
            ++shared;
        used += widths[std::size_t(i)];
    }
    const int share = shared > 0 ? std::max(available - used, available / columns) / shared : 0;
    std::vector<int> edges {left};
    for (int i = 0; i < columns; ++i)
        edges.push_back(edges.back() + std::max(widths[std::size_t(i)] > 0 ? widths[std::size_t(i)] : share, 15));
    return edges;
}

void Writer::writeBlock(const QTextBlock& block, bool inTable, QByteArrayView end)
{
    writeParagraphProps(block, inTable);

    CharProps current;
    bool inForce = false; // whether `current` is what the text written last stands in
    bool wroteText = false;
    // Raised and lowered text goes in a group of its own: some readers hold it back, looking for a
    // note's mark, until its group ends. Neighbouring fragments written alike share one group.
    bool raisedOpen = false;
    const auto closeRaised = [&] {
        if (std::exchange(raisedOpen, false))
            m_body.append('}');
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QVariant groups = fragment.charFormat().property(detail::GroupsBeforeProperty);
        if (hasGroupsToWrite(groups)) {
            closeRaised();
            writeGroups(groups);
        }
        if (fragment.charFormat().isImageFormat()) {
            // A picture read from a file goes back as it came; others have no RTF to write.
            const QByteArray picture = fragment.charFormat().property(detail::PictureGroupProperty).toByteArray();
            if (!picture.isEmpty()) {
                closeRaised();
                for (int i = 0; i < fragment.length(); ++i)
                    m_body.append(picture);
                wroteText = true;
            }
            continue;
        }
        const CharProps p = props(fragment.charFormat());
        wroteText = true;
        if (p.vertical != QTextCharFormat::AlignNormal) {
            if (!raisedOpen || p != current) {
                closeRaised();
                m_body.append('{');
                writeCharProps(p);
                current = p;
                raisedOpen = true;
            }
            appendText(m_body, fragment.text());
            inForce = false;
            continue;
        }
        closeRaised();
        if (!inForce || p != current) {
            writeCharProps(p);
            current = p;
            inForce = true;
        }
        appendText(m_body, fragment.text());
    }
    closeRaised();
    // An empty paragraph keeps the format of its mark: what will be typed into it.
    if (!wroteText)
        writeCharProps(props(block.charFormat()));
    writeGroups(block.blockFormat().property(detail::GroupsAtEndProperty));
    m_body.append(end.data(), end.size());
    m_body.append("\r\n");
}

void Writer::writeParagraphProps(const QTextBlock& block, bool inTable)
{
    const QTextBlockFormat format = block.blockFormat();
    m_body.append("\\pard");
    if (inTable)
        m_body.append("\\intbl");
    const bool styled = format.hasProperty(detail::StyleProperty);
    if (styled)
        appendNumber(m_body, "\\s", format.intProperty(detail::StyleProperty));

    const Qt::Alignment align = format.alignment();
    if (align & Qt::AlignHCenter)
        m_body.append("\\qc");
    else if (align & Qt::AlignRight)
        m_body.append("\\qr");
    else if (align & Qt::AlignJustify)
        m_body.append("\\qj");
    writeIndentsAndList(block, styled);
    m_body.append(
        detail::spacingWords(detail::paragraphSpacing(format), format.boolProperty(detail::SpacingStatedProperty)));
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_body.append("\\pagebb");
    if (format.hasProperty(detail::OutlineLevelProperty))
        appendNumber(m_body, "\\outlinelevel", format.intProperty(detail::OutlineLevelProperty));
    if (block.textList())
        writeListLabel(block);
}

// The paragraph's list and its indents. A paragraph of a list states its indents even when they are
// nothing, which would leave them to its list.
void Writer::writeIndentsAndList(const QTextBlock& block, bool styled)
{
    const QTextBlockFormat format = block.blockFormat();
    const QTextList* list = block.textList();
    const int levels = list ? std::clamp(list->format().indent(), 1, detail::MaxListLevels) : format.indent();
    int left = twips(format.leftMargin() + levels * m_doc.indentWidth());
    int first = twips(format.textIndent()) - (list ? detail::BulletHangTwips : 0);
    // An item of a list read keeps the indents it was read with while it shows them.
    if (const QVariantList read = format.property(detail::ListIndentsProperty).toList(); list && read.size() == 2) {
        const detail::ShownIndents shown
            = detail::shownIndents(read.at(0).toInt(), read.at(1).toInt(), levels, m_doc.indentWidth());
        if (shown == detail::ShownIndents {format.leftMargin(), format.textIndent()}) {
            left = read.at(0).toInt();
            first = read.at(1).toInt();
        }
    }
    bool listed = true;
    if (list)
        writeListProps(block, styled);
    else
        listed = writeUnlabelledListProps(format, styled);
    if (first != 0 || listed)
        appendNumber(m_body, "\\fi", first);
    if (left != 0 || listed)
        appendNumber(m_body, "\\li", left);
    if (const int right = twips(format.rightMargin()); right != 0)
        appendNumber(m_body, "\\ri", right);
}

// The item's label as readers without lists show it.
void Writer::writeListLabel(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    const QTextListFormat listFormat = list->format();
    const int numbered = numberIndex(listFormat.style());
    if (numbered < 0) {
        appendGlyph("{\\pntext\\f", BulletGlyphs[bulletIndex(listFormat.style())], " ", "\\tab}");
        return;
    }
    std::optional<detail::ListLabel> label;
    if (m_lists.has(listFormat.intProperty(detail::ListNumberProperty)))
        label = m_numbering.next(listFormat.intProperty(detail::ListNumberProperty),
                                 listFormat.intProperty(detail::ListLevelProperty));
    m_body.append("{\\pntext ");
    appendText(m_body, label ? label->text : list->itemText(block));
    m_body.append("\\tab}");
}

// A paragraph read as part of a level without label (a heading of an outline) stays part of it.
bool Writer::writeUnlabelledListProps(const QTextBlockFormat& format, bool styled)
{
    const int number = format.intProperty(detail::ListNumberProperty);
    if (!m_lists.has(number))
        return false;
    const int level = format.intProperty(detail::ListLevelProperty);
    m_numbering.next(number, level);
    appendNumber(m_body, "\\ls", number);
    if (level > 0 || styled)
        appendNumber(m_body, "\\ilvl", level);
    return true;
}

// A bullet's glyph in its font's number: `before`, the number, `between`, the glyph and `after`.
void Writer::appendGlyph(const char* before, const BulletGlyph& glyph, const char* between, const char* after)
{
    appendNumber(m_body, before, fontIndex(QString::fromLatin1(glyph.font), glyph.charset));
    m_body.append(between);
    m_body.append(glyph.glyph);
    m_body.append(after);
}

// The item's list: WordPad's numbering (\pn) for the readers that know no other, then the list of
// the document read that the item belongs to, or the writer's own list of its style.
void Writer::writeListProps(const QTextBlock& block, bool styled)
{
    const QTextListFormat listFormat = block.textList()->format();
    const int levels = std::clamp(listFormat.indent(), 1, detail::MaxListLevels);
    const int numbered = numberIndex(listFormat.style());
    const int bullet = bulletIndex(listFormat.style());
    const BulletGlyph& glyph = BulletGlyphs[bullet];
    const int read = listFormat.intProperty(detail::ListNumberProperty);
    const bool kept = m_lists.has(read);
    if (numbered >= 0) {
        m_body.append("{\\*\\pn\\pnlvlbody");
        m_body.append(NumberStyles[numbered].pnWord);
        m_body.append("\\pnstart1\\pnindent0{\\pntxta .}}");
    } else {
        appendGlyph("{\\*\\pn\\pnlvlblt\\pnf", glyph, "\\pnindent0{\\pntxtb ", "}}");
    }
    const int own = numbered >= 0 ? int(std::size(BulletGlyphs)) + numbered : bullet;
    if (!kept) {
        if (numbered >= 0)
            m_numberUsed[numbered] = true;
        else
            m_bulletUsed[bullet] = true;
    }
    appendNumber(m_body, "\\ls", kept ? read : m_ownNumbers[std::size_t(own)]);
    const int level = kept ? listFormat.intProperty(detail::ListLevelProperty) : levels - 1;
    if (level > 0 || styled)
        appendNumber(m_body, "\\ilvl", level);
}

// Word's list definitions, one per bullet style used, with the same glyph at every level; each
// paragraph still states its own indents.
QByteArray Writer::listTables()
{
    QByteArray lists;
    QByteArray overrides;
    for (const detail::ListDefinition& list : m_lists.lists()) {
        lists.append(list.rtf);
        lists.append("\r\n");
    }
    for (const detail::ListOverride& override : m_lists.overrides())
        overrides.append(override.rtf);
    for (std::size_t i = 0; i < std::size(BulletGlyphs); ++i) {
        if (!m_bulletUsed[i])
            continue;
        const BulletGlyph& glyph = BulletGlyphs[i];
        const int id = m_ownIds[i];
        const int number = m_ownNumbers[i];
        appendNumber(lists, "{\\list\\listtemplateid", id);
        lists.append("\r\n");
        for (int level = 0; level < detail::MaxListLevels; ++level) {
            lists.append("{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'01");
            lists.append(glyph.levelText);
            lists.append(";}{\\levelnumbers;}");
            if (glyph.levelFont)
                appendNumber(lists, "\\f", fontIndex(QString::fromLatin1(glyph.font), glyph.charset));
            appendNumber(lists, "\\fi", -detail::BulletHangTwips);
            appendNumber(lists, "\\li", twips((level + 1) * m_doc.indentWidth()));
            lists.append("}\r\n");
        }
        appendNumber(lists, "\\listid", id);
        lists.append("}\r\n");
        appendNumber(overrides, "{\\listoverride\\listid", id);
        appendNumber(overrides, "\\listoverridecount0\\ls", number);
        overrides.append('}');
    }
    for (std::size_t i = 0; i < std::size(NumberStyles); ++i) {
        if (!m_numberUsed[i])
            continue;
        const int id = m_ownIds[std::size(BulletGlyphs) + i];
        const int number = m_ownNumbers[std::size(BulletGlyphs) + i];
        appendNumber(lists, "{\\list\\listtemplateid", id);
        lists.append("\r\n");
        for (int level = 0; level < detail::MaxListLevels; ++level) {
            appendNumber(lists, "{\\listlevel\\levelnfc", NumberStyles[i].levelFormat);
            // The level's own number followed by a full stop.
            appendNumber(lists, "\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'02\\'0", level);
            lists.append(".;}{\\levelnumbers \\'01;}");
            appendNumber(lists, "\\fi", -detail::BulletHangTwips);
            appendNumber(lists, "\\li", twips((level + 1) * m_doc.indentWidth()));
            lists.append("}\r\n");
        }
        appendNumber(lists, "\\listid", id);
        lists.append("}\r\n");
        appendNumber(overrides, "{\\listoverride\\listid", id);
        appendNumber(overrides, "\\listoverridecount0\\ls", number);
        overrides.append('}');
    }
    if (lists.isEmpty())
        return {};
    return "{\\*\\listtable\r\n" + lists + "}\r\n{\\*\\listoverridetable" + overrides + "}\r\n";
}

void Writer::writeCharProps(const CharProps& p)
{
    appendNumber(m_body, "\\plain\\f", p.font);
    appendNumber(m_body, "\\fs", p.halfPoints);
    if (p.bold)
        m_body.append("\\b");
    if (p.italic)
        m_body.append("\\i");
    if (p.underline)
        m_body.append("\\ul");
    if (p.strike)
        m_body.append("\\strike");
    if (p.kerning)
        m_body.append("\\kerning1");
    if (p.foreground)
        appendNumber(m_body, "\\cf", p.foreground);
    if (p.background)
        appendNumber(m_body, "\\highlight", p.background);
    if (p.vertical == QTextCharFormat::AlignSuperScript)
        m_body.append("\\super");
    else if (p.vertical == QTextCharFormat::AlignSubScript)
        m_body.append("\\sub");
    m_body.append(' ');
}

} // namespace

QByteArray write(const QTextDocument& doc)
{
    return Writer(doc).run();
}

} // namespace platform::rtf
