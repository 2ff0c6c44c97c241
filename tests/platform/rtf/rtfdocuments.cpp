/*
 * Turns a QTextDocument into plain strings that a test can compare, and makes the documents and
 * the input bytes that the tests start from. The describers walk blocks, fragments and frames and
 * lean on one another: dump joins what the two describe overloads give for paragraphs and runs,
 * and describeTables gets cell text and borders from cellContent and describeBorders. Pixel
 * lengths in tables are printed as twips, 15 to a pixel. readDocument starts from newDocument,
 * whose fixed default font is what unset run formats are resolved against, so descriptions of two
 * documents match only when both have the same default font.
 */
#include "rtfdocuments.h"

#include "platform/rtf/listlabels.h"
#include "platform/rtf/rtf.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

namespace rtftest {

// The document's text, one entry per paragraph.
QStringList blockTexts(const QTextDocument& doc)
{
    QStringList texts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

// Six significant digits without trailing zeros: 12.0 gives "12" and 10.5 stays "10.5", while a
// rounding error far behind the decimal point, as unit conversions leave, does not make two
// descriptions differ.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// A character format as the reader of a document sees it: family and size resolved against the
// document's default font, then the effects and colours that are set.
QString describe(const QTextCharFormat& format, const QTextDocument& doc)
{
    // What the run leaves unset comes from the default font, so a run without a size and one set
    // to 12 points read the same in a document whose default is 12.
    const QFont font = format.font().resolve(doc.defaultFont());
    QStringList parts {font.family(), number(font.pointSizeF())};
    // Anything heavier than Medium counts, so DemiBold and Bold give the same "B".
    if (format.fontWeight() > QFont::Medium)
        parts.append(QStringLiteral("B"));
    if (format.fontItalic())
        parts.append(QStringLiteral("I"));
    if (format.fontUnderline())
        parts.append(QStringLiteral("U"));
    if (format.fontStrikeOut())
        parts.append(QStringLiteral("S"));
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts.append(QStringLiteral("sup"));
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts.append(QStringLiteral("sub"));
    // The brush style tells whether a colour was set at all: an unset one adds nothing, while
    // black set on purpose shows as fg=#000000.
    if (format.foreground().style() != Qt::NoBrush)
        parts.append(QStringLiteral("fg=") + format.foreground().color().name());
    if (format.background().style() != Qt::NoBrush)
        parts.append(QStringLiteral("bg=") + format.background().color().name());
    return parts.join(u' ');
}

// A style without a name here is still told apart by its number, as "style0" for an undefined one.
QString listStyleName(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("disc");
    case QTextListFormat::ListCircle:
        return QStringLiteral("circle");
    case QTextListFormat::ListSquare:
        return QStringLiteral("square");
    case QTextListFormat::ListDecimal:
        return QStringLiteral("decimal");
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral("lower-alpha");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("upper-alpha");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral("lower-roman");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("upper-roman");
    default:
        return QStringLiteral("style%1").arg(int(style));
    }
}

// Alignment is named in every description; the rest appears only when it departs from the default.
// Margins of 48 and 30 with a first line of -24 give "left left=48 right=30 first=-24", where the
// first word is the alignment.
QString describe(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    QStringList parts;
    const Qt::Alignment align = format.alignment();
    parts.append(align & Qt::AlignHCenter       ? QStringLiteral("center")
                     : align & Qt::AlignRight   ? QStringLiteral("right")
                     : align & Qt::AlignJustify ? QStringLiteral("justify")
                                                : QStringLiteral("left"));
    const std::pair<const char*, double> margins[] = {{"left", format.leftMargin()},
                                                      {"right", format.rightMargin()},
                                                      {"first", format.textIndent()},
                                                      {"before", format.topMargin()},
                                                      {"after", format.bottomMargin()}};
    for (const auto& [name, value] : margins) {
        if (value != 0)
            parts.append(QString::fromLatin1(name) + u'=' + number(value));
    }
    // The height means a percentage or pixels depending on its type, so the type is part of the
    // text. Single spacing, the default, adds nothing.
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        parts.append(QStringLiteral("line=%1%").arg(number(format.lineHeight())));
        break;
    case QTextBlockFormat::FixedHeight:
        parts.append(QStringLiteral("line=exactly %1").arg(number(format.lineHeight())));
        break;
    case QTextBlockFormat::MinimumHeight:
        parts.append(QStringLiteral("line=at least %1").arg(number(format.lineHeight())));
        break;
    default:
        break;
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts.append(QStringLiteral("page-break"));
    // Style and level come from the list's own format, apart from the paragraph margins above. Two
    // separate lists of the same look read alike here; describeLists is the one that tells them
    // apart.
    if (const QTextList* list = block.textList())
        parts.append(listStyleName(list->format().style()) + u'/' + QString::number(list->format().indent()));
    return parts.join(u' ');
}

// The whole document, a line per paragraph and per run; runs that look the same are merged, since
// where a document splits them does not show.
QString dump(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        lines.append(QStringLiteral("P ") + describe(block));
        // An empty paragraph has no fragments, so the format waiting for text typed into it would
        // go unseen without this line.
        if (block.text().isEmpty())
            lines.append(QStringLiteral("  mark ") + describe(block.charFormat(), doc));
        QString text;
        QString format;
        // Writes out the run gathered so far. The check for empty text covers the first fragment,
        // when nothing has been gathered yet.
        const auto flush = [&] {
            if (!text.isEmpty())
                lines.append(QStringLiteral("  [%1] %2").arg(text, format));
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString current = describe(it.fragment().charFormat(), doc);
            // A description is never empty, as it holds at least a size, so the first fragment of
            // a paragraph always differs from the empty starting value and sets the format.
            if (current != format) {
                flush();
                text.clear();
                format = current;
            }
            text += it.fragment().text();
        }
        // The last run has no change of format after it to push it out.
        flush();
    }
    return lines.join(u'\n');
}

// Each paragraph's text, with its list (numbered by first appearance), style and level in front
// when it is a list item.
QString describeLists(const QTextDocument& doc)
{
    // Keyed by the list object itself, so two lists with equal formats keep different numbers.
    std::map<const QTextList*, int> numbers;
    QStringList items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString item = block.text();
        if (const QTextList* list = block.textList()) {
            // The size is taken before the insertion, so the first list gets 1 and the next new
            // one 2; a list already in the map keeps its number.
            const int number = numbers.try_emplace(list, int(numbers.size()) + 1).first->second;
            item = QStringLiteral("list%1:%2/%3 ")
                       .arg(number)
                       .arg(listStyleName(list->format().style()))
                       .arg(list->format().indent())
                + item;
        }
        items.append(item);
    }
    return items.join(u'|');
}

// Each paragraph's text after the label the editor draws for it: its number, or its bullet's style.
QString layoutLabel(const QTextList& list, const QTextBlock& block)
{
    const QTextListFormat::Style style = list.format().style();
    // Bullets have no text to ask the list for, so the style's name stands in for them; itemText
    // composes the number of the other styles with its prefix and suffix.
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
    return bullet ? listStyleName(style) : list.itemText(block);
}

QString describeLabels(const QTextDocument& doc)
{
    QStringList items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        items.append(list ? layoutLabel(*list, block) + u' ' + block.text() : block.text());
    }
    return items.join(u'|');
}

// A label that ownLabel reports for the paragraph wins over the one the layout would draw. The
// layout's label is used only when the first is empty and the paragraph is in a list; with
// neither, the text stands alone, without a leading space.
QString shownLabels(const QTextDocument& doc)
{
    QStringList items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString label = platform::rtf::ownLabel(block);
        if (label.isEmpty() && block.textList())
            label = layoutLabel(*block.textList(), block);
        items.append(label.isEmpty() ? block.text() : label + u' ' + block.text());
    }
    return items.join(u'|');
}

QString describeBorders(const QTextTableCellFormat& format)
{
    // The ids of the properties that hold one side's border, so that a single loop can read the
    // four sides.
    struct Side
    {
        char letter;
        int width;
        int style;
        int brush;
    };
    // This order decides the order of the letters in the result: top, left, bottom, right.
    static constexpr Side sides[] = {
        {'t', QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
         QTextFormat::TableCellTopBorderBrush},
        {'l', QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
         QTextFormat::TableCellLeftBorderBrush},
        {'b', QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
         QTextFormat::TableCellBottomBorderBrush},
        {'r', QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
         QTextFormat::TableCellRightBorderBrush},
    };
    // Indexed by the value of QTextFrameFormat::BorderStyle, so the order of the names must follow
    // that enumeration: 3 is solid, 4 is double.
    static const QStringList styles {"none",       "dotted", "dashed", "solid", "double", "dotdash",
                                     "dotdotdash", "groove", "ridge",  "inset", "outset"};
    // Sides that look alike are named together: "tlbr=solid/15".
    std::vector<std::pair<QString, QString>> looks;
    for (const Side& side : sides) {
        const int style = format.intProperty(side.style);
        const double width = format.doubleProperty(side.width);
        // A border needs both a style and a width to be seen; a side lacking either is left out.
        if (style == 0 || width <= 0)
            continue;
        // Pixels to twips at 15 to one: a solid border 1 pixel wide gives "solid/15", and one of
        // 0.5 rounds from 7.5 to 8.
        QString look = styles.value(style) + u'/' + QString::number(qRound(width * 15));
        const QBrush brush = format.brushProperty(side.brush);
        if (brush.style() != Qt::NoBrush)
            look += brush.color().name();
        // Sides are matched by their finished text, so they join when style, rounded width and
        // colour agree. A search in a vector keeps the looks in the order in which they first
        // appear.
        const auto same = std::find_if(looks.begin(), looks.end(), [&](const auto& l) { return l.second == look; });
        if (same == looks.end())
            looks.emplace_back(QString(QChar::fromLatin1(side.letter)), look);
        else
            same->first += QChar::fromLatin1(side.letter);
    }
    QStringList parts;
    for (const auto& [letters, look] : looks)
        parts.append(letters + u'=' + look);
    if (format.background().style() != Qt::NoBrush)
        parts.append(QStringLiteral("bg=") + format.background().color().name());
    // The leading space belongs to the result, so that the caller can append it straight to the
    // cell's text and a cell without borders or background adds nothing.
    return parts.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(parts.join(u' '));
}

// Each table of the document: its column widths in twips (and its cells' padding, when not the
// usual 108), then a line per row with each cell's
// paragraphs (joined by '/'), the rows and columns it spans when more than one, and its borders;
// '^' stands for a cell merged into the one above.
namespace {

// Declared ahead because this function and nestedTable call each other; the recursion ends at a
// cell that holds no table.
QString cellContent(const QTextTableCell& cell);

// A table inside a cell: its rows joined by ';', each row's cells by ','.
QString nestedTable(const QTextTable& table)
{
    QStringList rows;
    // Visits each position of the grid, and cellAt answers with the covering cell, so a merged
    // cell's content is repeated at every position it spans, without the '^' and span marks of
    // describeTables.
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column)
            cells.append(cellContent(table.cellAt(row, column)));
        rows.append(cells.join(u','));
    }
    return u'[' + rows.join(u';') + u']';
}

// A cell's paragraphs joined by '/', a table inside it in brackets.
QString cellContent(const QTextTableCell& cell)
{
    QStringList parts;
    // The iterator stops at either a child frame or a block, and currentFrame is null for a block.
    // A frame that is not a table adds nothing.
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame()))
            parts.append(nestedTable(*table));
        else if (!it.currentFrame())
            parts.append(it.currentBlock().text());
    }
    return parts.join(u'/');
}

} // namespace

QString describeTables(const QTextDocument& doc)
{
    QStringList tables;
    // Only frames directly in the body are looked at; tables inside cells come in through
    // cellContent, as part of their cell.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        const auto* table = qobject_cast<const QTextTable*>(it.currentFrame());
        if (!table)
            continue;
        QStringList widths;
        // Column widths are held in pixels: 96 of them print as 1440 twips.
        for (const QTextLength& width : table->format().columnWidthConstraints())
            widths.append(QString::number(qRound(width.rawValue() * 15)));
        QString columns = QStringLiteral("widths ") + widths.join(u',');
        // The usual 108 twips are 7.2 pixels, which a double cannot hold exactly, hence the
        // rounding before the comparison.
        if (const int gap = qRound(table->format().cellPadding() * 15); gap != 108)
            columns += QStringLiteral(" gap=%1").arg(gap);
        QStringList lines {columns};
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            // The loop has no step of its own: the column moves on inside, by the width of the
            // cell found.
            for (int column = 0; column < table->columns();) {
                const QTextTableCell cell = table->cellAt(row, column);
                // Goes past the whole cell before the row check, because the branch below
                // continues the loop and would otherwise meet the same cell for ever. A cell at
                // column 1 that spans 2 leads on to column 3.
                column = cell.column() + cell.columnSpan();
                // For a position covered from above, cellAt returns the cell that began in an
                // earlier row. It gives one '^' however many columns it spans.
                if (cell.row() != row) {
                    cells.append(QStringLiteral("^"));
                    continue;
                }
                QString text = cellContent(cell);
                if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                    text += QStringLiteral(" <%1x%2>").arg(cell.rowSpan()).arg(cell.columnSpan());
                cells.append(text + describeBorders(cell.format().toTableCellFormat()));
            }
            lines.append(cells.join(QStringLiteral(" | ")));
        }
        tables.append(lines.join(u'\n'));
    }
    return tables.join(QStringLiteral("\n--\n"));
}

// The paragraphs outside tables, joined by '|'.
QString textOutsideTables(const QTextDocument& doc)
{
    // Only blocks at the top level of the body count; a table is passed over with everything in
    // it. Empty paragraphs still give an entry, so they show as adjacent separators.
    QStringList texts;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (!it.currentFrame())
            texts.append(it.currentBlock().text());
    }
    return texts.join(u'|');
}

// The format of the run that holds `word`.
QString formatOf(const QTextDocument& doc, const QString& word)
{
    // The search starts at the top and ignores case, so the word should be one whose first match
    // is the run meant. A missing word comes back as a marker in the result, which a failed
    // comparison then prints.
    const QTextCursor found = doc.find(word);
    if (found.isNull())
        return QStringLiteral("<%1 not found>").arg(word);
    for (auto it = found.block().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // The run is the one that holds the word's first character: a fragment at 6 of length 3
        // covers positions 6 to 8. The rest of the word may lie in another run.
        if (fragment.position() <= found.selectionStart()
            && found.selectionStart() < fragment.position() + fragment.length())
            return describe(fragment.charFormat(), doc);
    }
    return QString();
}

// Takes the first paragraph that begins with the given text, matching case; an empty start
// therefore matches the document's first paragraph.
QString blockFormatOf(const QTextDocument& doc, const QString& start)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(start))
            return describe(block);
    }
    return QStringLiteral("<%1 not found>").arg(start);
}

QByteArray fixture(const QString& name)
{
    // The name is appended directly to the folder, so RTF_TEST_DATA has to end with a separator.
    QFile file(QStringLiteral(RTF_TEST_DATA) + name);
    // Ends the whole run, since empty bytes returned in place of the file would let a test go on
    // with nothing in it.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", qPrintable(file.fileName()));
    return file.readAll();
}

// The font is set explicitly so that sizes and families in the descriptions do not depend on the
// default font of the machine.
std::unique_ptr<QTextDocument> newDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    return doc;
}

// The document comes back even when reading reports failure, holding whatever was loaded; a caller
// that cares about the result has to pass ok.
std::unique_ptr<QTextDocument> readDocument(const QByteArray& data, bool* ok)
{
    auto doc = newDocument();
    const bool read = platform::rtf::read(data, doc.get());
    if (ok)
        *ok = read;
    return doc;
}

// Writes what was read back and reads it again: the writer's output is always well formed, and
// reading it loses nothing that writing it again would show.
void checkRewriteIsStable(const QTextDocument& doc)
{
    // Compares the second writing with the first byte by byte; what the first one dropped from doc
    // does not show here. A failed check returns only from this function, so a caller that loops
    // must ask QTest::currentTestFailed() before it goes on.
    const QByteArray once = platform::rtf::write(doc);
    bool ok = false;
    const auto again = readDocument(once, &ok);
    QVERIFY2(ok, once.constData());
    QCOMPARE(platform::rtf::write(*again), once);
}

// A document as word processors begin one: fonts Arial (the default), Times New Roman, Symbol and a
// Cyrillic Arial; colours red and blue.
QByteArray rtf(const char* body)
{
    // The colour table begins with an empty entry, number 0, so a body selects red with \cf1 and
    // blue with \cf2. The body has to balance its own braces, as the last one added here closes
    // the document.
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
                      "{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fcharset204 Arial Cyr;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}")
        + body + '}';
}

QList<QImage> documentImages(const QTextDocument& doc)
{
    QList<QImage> images;
    // Walking blocks rather than frames also reaches pictures inside table cells.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextImageFormat format = fragment.fragment().charFormat().toImageFormat();
            // A picture's format holds only the name of a resource. If that resource is not an
            // image, a null QImage is added, so the pictures after it keep their places in the
            // list.
            if (format.isValid())
                images << doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        }
    }
    return images;
}

// The table belongs to the document, so the pointer is good only while the document lives.
QTextTable* firstTable(const QTextDocument& doc)
{
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

QByteArray pngHex(QColor color, int side)
{
    // This pixel format has no transparency, so an alpha in the colour is not kept.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    // The image is encoded in memory; save needs a device already open for writing.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

// Keeps the order of the changes and any repetition. A destination called "pn" gives "{\*}\pn", a
// word of that name "\pn".
QStringList lostNames(const QList<platform::rtf::SaveChange>& changes)
{
    QStringList names;
    for (const platform::rtf::SaveChange& change : changes)
        names.append((change.destination ? QStringLiteral("{\\*}\\") : QStringLiteral("\\")) + change.name);
    return names;
}

} // namespace rtftest
