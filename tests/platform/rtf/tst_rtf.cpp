#include "platform/rtf/rtf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <map>
#include <memory>

namespace {

// The document's text, one entry per paragraph.
QStringList blockTexts(const QTextDocument& doc)
{
    QStringList texts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// A character format as the reader of a document sees it: family and size resolved against the
// document's default font, then the effects and colours that are set.
QString describe(const QTextCharFormat& format, const QTextDocument& doc)
{
    const QFont font = format.font().resolve(doc.defaultFont());
    QStringList parts {font.family(), number(font.pointSizeF())};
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
    if (format.foreground().style() != Qt::NoBrush)
        parts.append(QStringLiteral("fg=") + format.foreground().color().name());
    if (format.background().style() != Qt::NoBrush)
        parts.append(QStringLiteral("bg=") + format.background().color().name());
    return parts.join(u' ');
}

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
        if (block.text().isEmpty())
            lines.append(QStringLiteral("  mark ") + describe(block.charFormat(), doc));
        QString text;
        QString format;
        const auto flush = [&] {
            if (!text.isEmpty())
                lines.append(QStringLiteral("  [%1] %2").arg(text, format));
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString current = describe(it.fragment().charFormat(), doc);
            if (current != format) {
                flush();
                text.clear();
                format = current;
            }
            text += it.fragment().text();
        }
        flush();
    }
    return lines.join(u'\n');
}

// Each paragraph's text, with its list (numbered by first appearance), style and level in front
// when it is a list item.
QString describeLists(const QTextDocument& doc)
{
    std::map<const QTextList*, int> numbers;
    QStringList items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString item = block.text();
        if (const QTextList* list = block.textList()) {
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
QString describeLabels(const QTextDocument& doc)
{
    QStringList items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        if (!list) {
            items.append(block.text());
            continue;
        }
        const QTextListFormat::Style style = list->format().style();
        const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare;
        items.append((bullet ? listStyleName(style) : list->itemText(block)) + u' ' + block.text());
    }
    return items.join(u'|');
}

QString describeBorders(const QTextTableCellFormat& format)
{
    struct Side
    {
        char letter;
        int width;
        int style;
        int brush;
    };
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
    static const QStringList styles {"none",       "dotted", "dashed", "solid", "double", "dotdash",
                                     "dotdotdash", "groove", "ridge",  "inset", "outset"};
    // Sides that look alike are named together: "tlbr=solid/15".
    std::vector<std::pair<QString, QString>> looks;
    for (const Side& side : sides) {
        const int style = format.intProperty(side.style);
        const double width = format.doubleProperty(side.width);
        if (style == 0 || width <= 0)
            continue;
        QString look = styles.value(style) + u'/' + QString::number(qRound(width * 15));
        const QBrush brush = format.brushProperty(side.brush);
        if (brush.style() != Qt::NoBrush)
            look += brush.color().name();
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
    return parts.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(parts.join(u' '));
}

// Each table of the document: its column widths in twips (and its cells' padding, when not the
// usual 108), then a line per row with each cell's
// paragraphs (joined by '/'), the rows and columns it spans when more than one, and its borders;
// '^' stands for a cell merged into the one above.
QString describeTables(const QTextDocument& doc)
{
    QStringList tables;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        const auto* table = qobject_cast<const QTextTable*>(it.currentFrame());
        if (!table)
            continue;
        QStringList widths;
        for (const QTextLength& width : table->format().columnWidthConstraints())
            widths.append(QString::number(qRound(width.rawValue() * 15)));
        QString columns = QStringLiteral("widths ") + widths.join(u',');
        if (const int gap = qRound(table->format().cellPadding() * 15); gap != 108)
            columns += QStringLiteral(" gap=%1").arg(gap);
        QStringList lines {columns};
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns();) {
                const QTextTableCell cell = table->cellAt(row, column);
                column = cell.column() + cell.columnSpan();
                if (cell.row() != row) {
                    cells.append(QStringLiteral("^"));
                    continue;
                }
                QStringList paragraphs;
                for (QTextBlock block = cell.firstCursorPosition().block();
                     block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
                    paragraphs.append(block.text());
                QString text = paragraphs.join(u'/');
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
    const QTextCursor found = doc.find(word);
    if (found.isNull())
        return QStringLiteral("<%1 not found>").arg(word);
    for (auto it = found.block().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() <= found.selectionStart()
            && found.selectionStart() < fragment.position() + fragment.length())
            return describe(fragment.charFormat(), doc);
    }
    return QString();
}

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
    QFile file(QStringLiteral(RTF_TEST_DATA) + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", qPrintable(file.fileName()));
    return file.readAll();
}

std::unique_ptr<QTextDocument> newDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    return doc;
}

std::unique_ptr<QTextDocument> readDocument(const QByteArray& data, bool* ok = nullptr)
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
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
                      "{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fcharset204 Arial Cyr;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}")
        + body + '}';
}

} // namespace

// Reading RTF into a document and writing it back: round trips, what word processors write, and
// damaged or hostile input.
class TestRtf : public QObject
{
    Q_OBJECT

private slots:
    void detectsRtf_data();
    void detectsRtf();
    void roundTrip_data();
    void roundTrip();
    void paragraphsSurviveRoundTrip_data();
    void paragraphsSurviveRoundTrip();
    void writerEscapesText_data();
    void writerEscapesText();
    void writerOutputIsAscii();
    void writtenBulletsReadFromEitherForm_data();
    void writtenBulletsReadFromEitherForm();
    void readsText_data();
    void readsText();
    void readsCharacterFormats_data();
    void readsCharacterFormats();
    void readsParagraphFormats_data();
    void readsParagraphFormats();
    void spacingWrittenAsRead_data();
    void spacingWrittenAsRead();
    void layoutWordsWrittenAsRead_data();
    void layoutWordsWrittenAsRead();
    void readsBullets_data();
    void readsBullets();
    void loadingIsNotAnEditToUndo_data();
    void loadingIsNotAnEditToUndo();
    void noDocumentToReadInto();
    void corpusText_data();
    void corpusText();
    void corpusCharacterFormats_data();
    void corpusCharacterFormats();
    void corpusParagraphFormats_data();
    void corpusParagraphFormats();
    void corpusLists();
    void listLabels_data();
    void listLabels();
    void listsWrittenBackAsRead();
    void corpusRewriteIsStable_data();
    void corpusRewriteIsStable();
    void damagedInput_data();
    void damagedInput();
    void fuzzTruncatedAndMutated_data();
    void fuzzTruncatedAndMutated();
    void keepsWhatIsNotShown_data();
    void keepsWhatIsNotShown();
    void keptGroupsFollowTheirFontsAndColours();
    void keptFontTableAtTheLastNumber();
    void pageSetup_data();
    void pageSetup();
    void ownDocumentsUnchanged();
    void numberedListsRoundTrip();
    void picturesShown_data();
    void picturesShown();
    void officeDocumentSurvivesRewrite();
    void floatingPicturesShownAndKept();
    void pictureNotShownIsKeptAndWarned();
    void emptyParagraphsKept();
    void tablesRoundTrip_data();
    void tablesRoundTrip();
    void tableBeginningTheDocument();
    void editorTablesWrittenAsRtfTables();
    void corpusTablesSurviveRewrite_data();
    void corpusTablesSurviveRewrite();
    void tooManyTableCells();
};

void TestRtf::detectsRtf_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("expected");

    QTest::newRow("header") << QByteArray("{\\rtf1\\ansi x}") << true;
    QTest::newRow("after a UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << true;
    QTest::newRow("after blanks and a line break") << QByteArray(" \r\n{\\rtf1 x}") << true;
    QTest::newRow("plain text") << QByteArray("Contrato de obra") << false;
    QTest::newRow("plain text mentioning rtf later") << QByteArray("see {\\rtf1}") << false;
    QTest::newRow("cut header") << QByteArray("{\\rt") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRtf::detectsRtf()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, expected);
    QCOMPARE(platform::rtf::looksLikeRtf(data), expected);
}

void TestRtf::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTextCharFormat>("chr");
    QTest::addColumn<QTextBlockFormat>("block");
    QTest::addColumn<int>("listStyle"); // 0: not a list item
    QTest::addColumn<int>("listLevel");

    const auto chars = [](auto&& set) {
        QTextCharFormat format;
        set(format);
        return format;
    };
    const auto blocks = [](auto&& set) {
        QTextBlockFormat format;
        set(format);
        return format;
    };
    const QTextCharFormat plain;
    const QTextBlockFormat body;
    const QString word = QStringLiteral("contrato");

    QTest::newRow("font family") << word << chars([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Times New Roman")});
    }) << body << 0 << 0;
    QTest::newRow("size 8") << word << chars([](QTextCharFormat& f) { f.setFontPointSize(8); }) << body << 0 << 0;
    QTest::newRow("half-point size 10.5")
        << word << chars([](QTextCharFormat& f) { f.setFontPointSize(10.5); }) << body << 0 << 0;
    QTest::newRow("size 72") << word << chars([](QTextCharFormat& f) { f.setFontPointSize(72); }) << body << 0 << 0;
    QTest::newRow("bold") << word << chars([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }) << body << 0 << 0;
    QTest::newRow("italic") << word << chars([](QTextCharFormat& f) { f.setFontItalic(true); }) << body << 0 << 0;
    QTest::newRow("underline") << word << chars([](QTextCharFormat& f) { f.setFontUnderline(true); }) << body << 0 << 0;
    QTest::newRow("strikeout") << word << chars([](QTextCharFormat& f) { f.setFontStrikeOut(true); }) << body << 0 << 0;
    QTest::newRow("bold italic underline strikeout in Courier New 9.5") << word << chars([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Courier New")});
        f.setFontPointSize(9.5);
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
    }) << body << 0 << 0;
    QTest::newRow("colour") << word << chars([](QTextCharFormat& f) { f.setForeground(QColor(0xc0, 0x10, 0x20)); })
                            << body << 0 << 0;
    QTest::newRow("background") << word << chars([](QTextCharFormat& f) { f.setBackground(QColor(Qt::yellow)); })
                                << body << 0 << 0;
    QTest::newRow("superscript") << QStringLiteral("2") << chars([](QTextCharFormat& f) {
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    }) << body << 0 << 0;
    QTest::newRow("centred") << word << plain << blocks([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignHCenter); })
                             << 0 << 0;
    QTest::newRow("right aligned") << word << plain
                                   << blocks([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); }) << 0 << 0;
    QTest::newRow("justified") << word << plain << blocks([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignJustify); })
                               << 0 << 0;
    QTest::newRow("left, right and hanging first-line indents") << word << plain << blocks([](QTextBlockFormat& f) {
        f.setLeftMargin(48);
        f.setRightMargin(30);
        f.setTextIndent(-24);
    }) << 0 << 0;
    QTest::newRow("space before and after") << word << plain << blocks([](QTextBlockFormat& f) {
        f.setTopMargin(16);
        f.setBottomMargin(8);
    }) << 0 << 0;
    QTest::newRow("one and a half lines")
        << word << plain
        << blocks([](QTextBlockFormat& f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); }) << 0 << 0;
    QTest::newRow("lines exactly 20 pixels high")
        << word << plain << blocks([](QTextBlockFormat& f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); }) << 0
        << 0;
    QTest::newRow("page break before") << word << plain << blocks([](QTextBlockFormat& f) {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }) << 0 << 0;
    QTest::newRow("bullet") << word << plain << body << int(QTextListFormat::ListDisc) << 1;
    QTest::newRow("nested bullet") << word << plain << body << int(QTextListFormat::ListDisc) << 2;
    QTest::newRow("circle bullet") << word << plain << body << int(QTextListFormat::ListCircle) << 1;
    QTest::newRow("square bullet") << word << plain << body << int(QTextListFormat::ListSquare) << 3;
    QTest::newRow("bullet with its own margin and alignment") << word << plain << blocks([](QTextBlockFormat& f) {
        f.setLeftMargin(20);
        f.setTextIndent(6);
        f.setAlignment(Qt::AlignRight);
    }) << int(QTextListFormat::ListDisc) << 1;
    QTest::newRow("Spanish letters and the euro") << QStringLiteral("áéíóúüñÑ¿¡€ «ÁÉÍÓÚÜ»") << plain << body << 0 << 0;
    QTest::newRow("emoji and CJK beyond 16 bits")
        << QStringLiteral("🏠📐 建筑师合同 Привет") << chars([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); })
        << body << 0 << 0;
    QTest::newRow("RTF's own special characters")
        << QStringLiteral("{llaves} \\barra\\ ;punto y coma;") << plain << body << 0 << 0;
    QTest::newRow("tab, line break, no-break space, soft and non-breaking hyphens")
        << QStringLiteral("a\tb") + QChar(QChar::LineSeparator) + QStringLiteral("c") + QChar(QChar::Nbsp)
            + QStringLiteral("d") + QChar(QChar::SoftHyphen) + QStringLiteral("e") + QChar(0x2011) + QStringLiteral("f")
        << plain << body << 0 << 0;
    QTest::newRow("empty paragraph keeps the font typed into it") << QString() << chars([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Arial")});
        f.setFontPointSize(11);
        f.setFontWeight(QFont::Bold);
    }) << body << 0 << 0;
    QTest::newRow("empty bullet item") << QString() << plain << body << int(QTextListFormat::ListDisc) << 1;
}

void TestRtf::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QTextCharFormat, chr);
    QFETCH(QTextBlockFormat, block);
    QFETCH(int, listStyle);
    QFETCH(int, listLevel);

    // The case's paragraph stands between two plain ones, so that nothing leaks into its neighbours.
    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    cursor.insertText(QStringLiteral("Antes"));
    cursor.insertBlock(block, chr);
    if (listStyle != 0) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::Style(listStyle));
        list.setIndent(listLevel);
        cursor.createList(list);
    }
    if (!text.isEmpty()) {
        cursor.insertText(QStringLiteral("Un "), QTextCharFormat());
        cursor.insertText(text, chr);
        cursor.insertText(QStringLiteral(" aquí"), QTextCharFormat());
    }
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("Después"));

    const QByteArray written = platform::rtf::write(*doc);
    bool ok = false;
    const auto back = readDocument(written, &ok);
    QVERIFY(ok);
    QCOMPARE(dump(*back), dump(*doc));
}

void TestRtf::paragraphsSurviveRoundTrip_data()
{
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("one paragraph") << QStringList {"Contrato"};
    QTest::newRow("empty document") << QStringList {""};
    QTest::newRow("trailing empty paragraph") << QStringList {"Contrato", ""};
    QTest::newRow("leading empty paragraph") << QStringList {"", "Contrato"};
    QTest::newRow("blank paragraphs between") << QStringList {"Uno", "", "", "Dos"};
}

void TestRtf::paragraphsSurviveRoundTrip()
{
    QFETCH(QStringList, paragraphs);

    const auto doc = newDocument();
    doc->setPlainText(paragraphs.join(u'\n'));
    const auto back = readDocument(platform::rtf::write(*doc));
    QCOMPARE(blockTexts(*back), paragraphs);
}

void TestRtf::writerEscapesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("letter with accent") << QStringLiteral("ñ") << QByteArray("\\u241?");
    QTest::newRow("euro sign") << QStringLiteral("€") << QByteArray("\\u8364?");
    QTest::newRow("character above 0x7fff is negative") << QStringLiteral("\uffe1") << QByteArray("\\u-31?");
    QTest::newRow("emoji as a surrogate pair") << QStringLiteral("😀") << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("braces and backslash") << QStringLiteral("{a}\\") << QByteArray("\\{a\\}\\\\");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
}

void TestRtf::writerEscapesText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    const auto doc = newDocument();
    doc->setPlainText(text);
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains(expected), written.constData());
}

void TestRtf::writerOutputIsAscii()
{
    const auto doc = newDocument();
    doc->setPlainText(QStringLiteral("Señor Muñoz, 1.200 € ¿sí? 建筑 🏠"));
    QTextCursor cursor(doc.get());
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Fuente Ñandú")});
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);

    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY(written.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    QVERIFY(written.endsWith("}\r\n"));
    for (const char c : written)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, written.constData());
    QCOMPARE(formatOf(*readDocument(written), QStringLiteral("Muñoz")).section(u' ', 0, 1),
             QStringLiteral("Fuente Ñandú"));
}

void TestRtf::writtenBulletsReadFromEitherForm_data()
{
    QTest::addColumn<QString>("leftOut");

    QTest::newRow("both forms") << QString();
    // A reader that knows only one of the two forms sees the bullets all the same.
    QTest::newRow("WordPad form only") << QStringLiteral("\\\\ls1");
    QTest::newRow("Word form only") << QStringLiteral("\\{\\\\\\*\\\\pn\\\\[^{]*\\{[^}]*\\}\\}");
}

void TestRtf::writtenBulletsReadFromEitherForm()
{
    QFETCH(QString, leftOut);

    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    cursor.insertText(QStringLiteral("Antes"));
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("Uno"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Dos"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Fin"));

    QString written = QString::fromLatin1(platform::rtf::write(*doc));
    if (!leftOut.isEmpty()) {
        const qsizetype before = written.size();
        written.remove(QRegularExpression(leftOut));
        QVERIFY(written.size() < before);
    }
    QCOMPARE(describeLists(*readDocument(written.toLatin1())),
             QStringLiteral("Antes|list1:disc/1 Uno|list1:disc/1 Dos|Fin"));
}

void TestRtf::readsText_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("\\'hh in Windows-1252 by default")
        << rtf("Ma\\'f1ana \\'80 \\'93a\\'94") << QStringList {"Mañana € “a”"};
    QTest::newRow("\\ansicpg names the document's code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}") << QStringList {"Привет"};
    QTest::newRow("a font's charset names its code page") << rtf("\\f0 a\\'e9 \\f3\\'cf\\'e8") << QStringList {"aé Пи"};
    QTest::newRow("\\cpg names a font's code page")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg1253 Arial Greek;}}\\f0\\'e1\\'e2}") << QStringList {"αβ"};
    QTest::newRow("double-byte code page") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}"
                                                         "\\f0\\'82\\'a0\\'95\\'5c\\'95\\\\}")
                                           << QStringList {"あ表表"};
    QTest::newRow("raw 8-bit bytes in the code page") << QByteArray("{\\rtf1\\ansi Ma\xf1"
                                                                    "ana}")
                                                      << QStringList {"Mañana"};
    QTest::newRow("\\u skips one fallback character") << rtf("\\u241?a\\u8364\\'80b") << QStringList {"ña€b"};
    QTest::newRow("negative \\u, surrogate pair") << rtf("\\u-10179?\\u-8704?") << QStringList {"😀"};
    QTest::newRow("\\uc2 skips two bytes") << rtf("\\uc2\\u12354\\'82\\'a0x") << QStringList {"あx"};
    QTest::newRow("\\uc0 skips nothing") << rtf("\\uc0\\u241 a") << QStringList {"ña"};
    QTest::newRow("fallback ends at a brace") << rtf("\\uc3\\u241{a}b") << QStringList {"ñab"};
    QTest::newRow("\\uc holds for its group only") << rtf("{\\uc2\\u241 xx}\\u241 yz") << QStringList {"ññz"};
    QTest::newRow("\\par, \\line and \\tab")
        << rtf("a\\par b\\line c\\tab d\\par") << QStringList {"a", QStringLiteral("b\u2028c\td")};
    QTest::newRow("line breaks in the file are not text") << rtf("Con\r\ntrato\n") << QStringList {"Contrato"};
    QTest::newRow("special characters") << rtf(
        "\\~\\-\\_\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote")
                                        << QStringList {QStringLiteral("\u00a0\u00ad\u2011—–•‘’“”")};
    QTest::newRow("escaped braces and backslash") << rtf("\\{x\\}\\\\") << QStringList {"{x}\\"};
    QTest::newRow("unknown \\* destination skipped")
        << rtf("a{\\*\\unknowndest hidden {nested}}b") << QStringList {"ab"};
    QTest::newRow("unknown control word keeps the text")
        << rtf("a{\\unknownword visible}b") << QStringList {"avisibleb"};
    QTest::newRow("document parts that are not text")
        << rtf("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T\\'edtulo}{\\author A}}{\\header Cabecera}"
               "{\\footer Pie}{\\headerl x}{\\footerf y}{\\*\\listtable{\\list{\\leveltext \\'01\\u8226 ?;}}}"
               "{\\listoverridetable{\\listoverride\\ls1}}Texto{\\footnote Nota}{\\pict\\pngblip 89504e47}"
               "{\\object{\\*\\objdata 0102}{\\result resultado}}{\\*\\bkmkstart m}.")
        << QStringList {QStringLiteral("Texto\uFFFC.")}; // the picture is shown, in its place
    QTest::newRow("\\bin data skipped") << rtf("a\\bin4 {\\}xb") << QStringList {"ab"};
    QTest::newRow("field result kept, instruction dropped")
        << rtf("Ver {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt {\\ul la web}}} ya")
        << QStringList {"Ver la web ya"};
    QTest::newRow("field instruction without \\*")
        << rtf("p. {\\field{\\fldinst PAGE}{\\fldrslt 3}}") << QStringList {"p. 3"};
    QTest::newRow("hidden text left out") << rtf("a{\\v oculto}b") << QStringList {"ab"};
    QTest::newRow("tracked deletion left out") << rtf("a{\\deleted borrado}b") << QStringList {"ab"};
    QTest::newRow("text after the document's last brace ignored")
        << QByteArray("{\\rtf1 a}despues") << QStringList {"a"};
    QTest::newRow("\\page starts a paragraph") << rtf("a\\page b") << QStringList {"a", "b"};
    QTest::newRow("font table without inner groups, backslash-newline paragraphs")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil Menlo;}\n"
                      "{\\colortbl;\\red255\\green255\\blue255;}{\\*\\expandedcolortbl;;}\n"
                      "\\pard\\f0\\fs24 \\cf0 Uno\\\nDos\\\n}")
        << QStringList {"Uno", "Dos"};
    QTest::newRow("plain text with Windows line ends")
        << QByteArray("Uno\r\nDos\r\n") << QStringList {"Uno", "Dos", ""};
    QTest::newRow("plain text loads as text")
        << QByteArray("Primera línea\nSegunda") << QStringList {"Primera línea", "Segunda"};
    QTest::newRow("plain Windows-1252 text") << QByteArray("Ma\xf1"
                                                           "ana 1.000 \x80")
                                             << QStringList {"Mañana 1.000 €"};
    QTest::newRow("plain UTF-16 text with byte-order mark") << QByteArray("\xff\xfeh\0i\0", 6) << QStringList {"hi"};
}

void TestRtf::readsText()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);

    bool ok = false;
    const auto doc = readDocument(data, &ok);
    QVERIFY(ok);
    QCOMPARE(blockTexts(*doc), expected);
}

void TestRtf::readsCharacterFormats_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no \\fs is 12 points in the default font") << rtf("x") << "x"
                                                              << "Arial 12";
    QTest::newRow("\\fs21 is 10.5 points") << rtf("\\fs21 x") << "x"
                                           << "Arial 10.5";
    QTest::newRow("\\f picks the family") << rtf("a \\f1 x") << "x"
                                          << "Times New Roman 12";
    QTest::newRow("a font missing from the table is the default one") << rtf("\\f9 x") << "x"
                                                                      << "Arial 12";
    QTest::newRow("\\deff names the default font")
        << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Georgia;}}x}") << "x"
        << "Georgia 12";
    QTest::newRow("\\b and \\b0") << rtf("\\b x\\b0  y") << "y"
                                  << "Arial 12";
    QTest::newRow("bold") << rtf("\\b x\\b0  y") << "x"
                          << "Arial 12 B";
    QTest::newRow("italic") << rtf("\\i x") << "x"
                            << "Arial 12 I";
    QTest::newRow("underline") << rtf("\\ul x") << "x"
                               << "Arial 12 U";
    QTest::newRow("double underline reads as underline") << rtf("\\uldb x") << "x"
                                                         << "Arial 12 U";
    QTest::newRow("\\ulnone ends the underline") << rtf("\\ul a\\ulnone x") << "x"
                                                 << "Arial 12";
    QTest::newRow("strikeout") << rtf("\\strike x") << "x"
                               << "Arial 12 S";
    QTest::newRow("colour") << rtf("\\cf1 x") << "x"
                            << "Arial 12 fg=#ff0000";
    QTest::newRow("\\cf0 is the automatic colour") << rtf("\\cf1 a\\cf0 x") << "x"
                                                   << "Arial 12";
    QTest::newRow("\\highlight") << rtf("\\highlight2 x") << "x"
                                 << "Arial 12 bg=#0000ff";
    QTest::newRow("\\cb") << rtf("\\cb1 x") << "x"
                          << "Arial 12 bg=#ff0000";
    QTest::newRow("colour beyond the table is automatic") << rtf("\\cf7 x") << "x"
                                                          << "Arial 12";
    QTest::newRow("\\plain resets everything") << rtf("\\f1\\fs40\\b\\i\\ul\\strike\\cf1 a\\plain x") << "x"
                                               << "Arial 12";
    QTest::newRow("a group's formatting ends with it") << rtf("{\\b\\fs30 a} x") << "x"
                                                       << "Arial 12";
    QTest::newRow("formatting inside a group") << rtf("{\\b\\fs30 x} a") << "x"
                                               << "Arial 15 B";
    QTest::newRow("superscript") << rtf("m{\\super 2}") << "2"
                                 << "Arial 12 sup";
    QTest::newRow("font table without inner groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fnil Menlo;}\\f1\\fs20 x}") << "x"
        << "Menlo 10";
    QTest::newRow("huge size is capped") << rtf("\\fs99999999999 x") << "x"
                                         << "Arial 1638";
}

void TestRtf::readsCharacterFormats()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, word);
    QFETCH(QString, expected);

    QCOMPARE(formatOf(*readDocument(data), word), expected);
}

void TestRtf::readsParagraphFormats_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");

    QTest::newRow("centred") << rtf("\\qc x\\par") << "x"
                             << "center";
    QTest::newRow("right") << rtf("\\qr x\\par") << "x"
                           << "right";
    QTest::newRow("justified") << rtf("\\qj x\\par") << "x"
                               << "justify";
    QTest::newRow("indents in twips") << rtf("\\li720\\ri360\\fi-360 x\\par") << "x"
                                      << "left left=48 right=24 first=-24";
    QTest::newRow("spacing before and after") << rtf("\\sb240\\sa120 x\\par") << "x"
                                              << "left before=16 after=8";
    QTest::newRow("line spacing in lines") << rtf("\\sl276\\slmult1 x\\par") << "x"
                                           << "left line=115%";
    QTest::newRow("exact line spacing") << rtf("\\sl-360\\slmult0 x\\par") << "x"
                                        << "left line=exactly 24";
    QTest::newRow("line spacing at least") << rtf("\\sl360 x\\par") << "x"
                                           << "left line=at least 24";
    QTest::newRow("automatic spacing: 14 points") << rtf("\\sbauto1\\sb100\\saauto1\\sa100 x\\par") << "x"
                                                  << "left before=18.6667 after=18.6667";
    QTest::newRow("\\pard resets the paragraph") << rtf("\\qc\\li720 a\\par\\pard x\\par") << "x"
                                                 << "left";
    QTest::newRow("paragraph formatting carries on without \\pard") << rtf("\\qc a\\par x\\par") << "x"
                                                                    << "center";
    QTest::newRow("formatting in force at \\par applies") << rtf("x{\\qr\\par}") << "x"
                                                          << "right";
    QTest::newRow("\\pagebb") << rtf("a\\par\\pagebb x\\par") << "x"
                              << "left page-break";
    QTest::newRow("\\page breaks before the next paragraph") << rtf("a\\page x\\par") << "x"
                                                             << "left page-break";
    QTest::newRow("huge indent is capped") << rtf("\\li99999999999 x\\par") << "x"
                                           << "left left=2112";
}

void TestRtf::readsParagraphFormats()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, start);
    QFETCH(QString, expected);

    QCOMPARE(blockFormatOf(*readDocument(data), start), expected);
}

void TestRtf::spacingWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("words");

    QTest::newRow("before and after") << QByteArray("\\sb240\\sa120");
    QTest::newRow("automatic, with the space stated for other readers")
        << QByteArray("\\sbauto1\\sb100\\saauto1\\sa100");
    QTest::newRow("1.15 lines") << QByteArray("\\sl276\\slmult1");
    QTest::newRow("double") << QByteArray("\\sb120\\sl480\\slmult1");
    QTest::newRow("exactly 18 points") << QByteArray("\\sl-360\\slmult0");
    QTest::newRow("at least 18 points") << QByteArray("\\sl360\\slmult0");
}

void TestRtf::layoutWordsWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("default tab stops") << rtf("\\deftab709 \\pard a\\tab b\\par")
                                       << QByteArray("\\deftab709\\viewkind4");
    QTest::newRow("kerned text") << rtf("\\pard\\kerning1 Kerned\\par") << QByteArray("\\fs24\\kerning1 Kerned");
    QTest::newRow("the paragraph's style, by its number")
        << rtf("{\\stylesheet{\\s1\\sb240 heading 1;}}\\pard\\s1 T\\par") << QByteArray("\\pard\\s1\\plain");
    QTest::newRow("spacing stated as nothing beside a style")
        << rtf("{\\stylesheet{\\s1\\sb240 heading 1;}}\\pard\\s1\\sb0\\sa0 T\\par")
        << QByteArray("\\pard\\s1\\sb0\\sa0\\sl0\\slmult0\\plain");
    QTest::newRow("a style the style sheet lacks is not named")
        << rtf("{\\stylesheet{\\s1 heading 1;}}\\pard\\s7 T\\par") << QByteArray("\\pard\\plain");
    QTest::newRow("a heading's outline level")
        << rtf("\\pard\\outlinelevel1 Apartado\\par") << QByteArray("\\outlinelevel1\\plain");
    QTest::newRow("space above and below a cell's text, as Word names it")
        << rtf("\\trowd\\clpadfl3\\clpadl28\\clpadfb3\\clpadb57\\cellx2000\\pard\\intbl A\\cell\\row\\pard B\\par")
        << QByteArray("\\clpadfl3\\clpadl28\\clpadfb3\\clpadb57\\cellx");
}

// What changes where the office suite puts the lines goes back as it came: default tab stops,
// kerning, paragraph styles, outline levels, a cell's padding above and below.
void TestRtf::layoutWordsWrittenAsRead()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, written);

    const auto doc = readDocument(data);
    const QByteArray out = platform::rtf::write(*doc);
    QVERIFY2(out.contains(written), out.constData());
    QCOMPARE(platform::rtf::write(*readDocument(out)), out);
}

// Paragraph and line spacing go back in the words they were read from, so that other word
// processors lay the lines out as before.
void TestRtf::spacingWrittenAsRead()
{
    QFETCH(QByteArray, words);

    const auto doc = readDocument(rtf(("\\pard" + words + " Texto\\par").constData()));
    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains(words + "\\plain"), written.constData());
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

void TestRtf::readsBullets_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // As WordPad writes them: the \pn persists until \pard; \pntext repeats the bullet.
    QTest::newRow("WordPad bullets") << rtf(
        "Antes\\par"
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-720\\li720 Uno\\par{\\pntext\\f2\\'B7\\tab}Dos\\par\\pard Fin\\par")
                                     << "Antes|list1:disc/1 Uno|list1:disc/1 Dos|Fin";
    QTest::newRow("WordPad numbering") << rtf(
        "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent0{\\pntxta .}}"
        "\\fi-360\\li720 Uno\\par{\\pntext\\f0 2.\\tab}Dos\\par")
                                       << "list1:decimal/1 Uno|list1:decimal/1 Dos";
    QTest::newRow("WordPad letters") << rtf("\\pard{\\pntext a)\\tab}{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta )}}Uno\\par")
                                     << "list1:lower-alpha/1 Uno";
    QTest::newRow("WordPad number kinds without a list style keep their text")
        << rtf("\\pard{\\pntext 1\\'ba\\tab}{\\*\\pn\\pnlvlbody\\pnord}Uno\\par") << QString::fromUtf8("1º\tUno");
    // Word's clauses on three levels: numbers, letters, roman numerals.
    QTest::newRow("Word numbering on three levels")
        << rtf("{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext \\'02\\'00.;}}"
               "{\\listlevel\\levelnfc4{\\leveltext \\'02\\'01);}}{\\listlevel\\levelnfc2{\\leveltext \\'02\\'02.;}}"
               "\\listid77}}{\\*\\listoverridetable{\\listoverride\\listid77\\listoverridecount0\\ls3}}"
               "\\pard\\ls3{\\listtext 1.\\tab}Objeto\\par"
               "\\pard\\ls3\\ilvl1{\\listtext a)\\tab}Alcance\\par"
               "\\pard\\ls3\\ilvl2{\\listtext i.\\tab}Planos\\par"
               "\\pard\\ls3{\\listtext 2.\\tab}Honorarios\\par")
        << "list1:decimal/1 Objeto|list2:lower-alpha/2 Alcance|list3:lower-roman/3 Planos|list1:decimal/1 Honorarios";
    // As Word writes them: \ls refers to the list table, \listtext repeats the bullet.
    QTest::newRow("Word bullets") << rtf(
        "\\pard\\fi-360\\li720\\ls1{\\listtext\\pard\\plain\\f2\\fs24 \\'b7\\tab}Uno\\par"
        "\\pard\\fi-360\\li1440\\ls1\\ilvl1{\\listtext\\pard\\plain\\f1 o\\tab}Dos\\par"
        "\\pard\\fi-360\\li720\\ls1{\\listtext\\pard\\plain\\f2 \\'b7\\tab}Tres\\par")
                                  << "list1:disc/1 Uno|list2:circle/2 Dos|list1:disc/1 Tres";
    QTest::newRow("Word numbering keeps its numbers as text")
        << rtf("\\pard\\ls2{\\listtext\\pard\\plain 1)\\tab}Uno\\par") << "1)\tUno";
    QTest::newRow("Unicode bullet") << rtf("\\pard\\ls1{\\listtext\\u8226\\'95\\tab}Uno\\par") << "list1:disc/1 Uno";
    QTest::newRow("\\ls without its text is a bullet") << rtf("\\pard\\ls1 Uno\\par") << "list1:disc/1 Uno";
    QTest::newRow("a paragraph between ends the list")
        << rtf("\\pard\\ls1 Uno\\par\\pard Medio\\par\\pard\\ls1 Dos\\par")
        << "list1:disc/1 Uno|Medio|list2:disc/1 Dos";
    QTest::newRow("square bullet of Wingdings")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Wingdings;}}"
                      "\\pard\\ls1{\\listtext\\f1 \\'a7\\tab}Uno\\par}")
        << "list1:square/1 Uno";
}

void TestRtf::readsBullets()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QCOMPARE(describeLists(*readDocument(data)), expected);
}

void TestRtf::loadingIsNotAnEditToUndo_data()
{
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("RTF") << rtf("Cargado\\par");
    QTest::newRow("plain text") << QByteArray("Cargado");
}

void TestRtf::loadingIsNotAnEditToUndo()
{
    QFETCH(QByteArray, data);

    const auto doc = newDocument();
    doc->setPlainText(QStringLiteral("antes"));
    QTextCursor(doc.get()).insertText(QStringLiteral("cambio "));
    QVERIFY(doc->isUndoAvailable());

    QVERIFY(platform::rtf::read(data, doc.get()));
    QVERIFY(!doc->isUndoAvailable());
    QVERIFY(doc->isUndoRedoEnabled());
    QCOMPARE(blockTexts(*doc), QStringList {"Cargado"});
}

void TestRtf::noDocumentToReadInto()
{
    QString error = QStringLiteral("stale");
    QVERIFY(!platform::rtf::read(rtf("x"), nullptr, &error));
    QVERIFY(!error.isEmpty());
}

// The corpus under data/ was written by a real word processor: each .rtf was converted from the
// .html or .fodt beside it with
//   soffice --headless [--infilter="HTML (StarWriter)"] --convert-to "rtf:Rich Text Format" <source>
void TestRtf::corpusText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("formats") << "formats.rtf"
                             << QStringList {"Texto negrita, cursiva, subrayada y tachada.",
                                             "Tamaño diez y medio",
                                             "Letra fija de veinte",
                                             "rojo azul resaltado",
                                             "Acentos: áéíóúüñÑ¿¡€ «comillas» — guion",
                                             "Enlace a la web del contrato aquí."};
    QTest::newRow("paragraphs") << "paragraphs.rtf"
                                << QStringList {
                                       "Alineado a la izquierda",
                                       "Centrado",
                                       "Alineado a la derecha",
                                       "Justificado: texto bastante largo para ocupar más de una línea en la "
                                       "página y que se note el reparto de los espacios entre las palabras del "
                                       "párrafo.",
                                       "Sangría izquierda de dos centímetros",
                                       "Primera línea sangrada un centímetro",
                                       "Sangría derecha de tres centímetros",
                                       "Nueva página"};
    QTest::newRow("table: a paragraph per cell")
        << "table.rtf" << QStringList {"Antes de la tabla",  "Concepto", "Importe", "IVA", "Honorarios",
                                       "1.200,00",           "21%",      "Visado",  "",    "exento",
                                       "Después de la tabla"};
    QTest::newRow("unicode") << "unicode.rtf"
                             << QStringList {"Griego: αβγ Ωμέγα",   "Cirílico: Привет мир", "Chino: 建筑师合同",
                                             "Japonés: 契約書です", "Emoji: 🏠📐✅",           "Símbolos: m² ≤ ≥ ± ½ ‰"};
    // Header, footer, footnote, comment and bookmark hold text that is not the body's.
    QTest::newRow("structure") << "structure.rtf"
                               << QStringList {"Contrato de encargo profesional.", "Comentario en el texto.",
                                               "Marcador en medio.", "Segundo párrafo", "Fin del documento."};
}

void TestRtf::corpusText()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);

    bool ok = false;
    const auto doc = readDocument(fixture(file), &ok);
    QVERIFY(ok);
    QCOMPARE(blockTexts(*doc), expected);
}

void TestRtf::corpusCharacterFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "formats.rtf"
                           << "Texto"
                           << "Liberation Sans 12";
    QTest::newRow("bold") << "formats.rtf"
                          << "negrita"
                          << "Liberation Sans 12 B";
    QTest::newRow("italic") << "formats.rtf"
                            << "cursiva"
                            << "Liberation Sans 12 I";
    QTest::newRow("underline") << "formats.rtf"
                               << "subrayada"
                               << "Liberation Sans 12 U";
    QTest::newRow("strikeout") << "formats.rtf"
                               << "tachada"
                               << "Liberation Sans 12 S";
    QTest::newRow("serif 10.5") << "formats.rtf"
                                << "diez y medio"
                                << "Liberation Serif 10.5";
    QTest::newRow("mono 20") << "formats.rtf"
                             << "fija"
                             << "Liberation Mono 20";
    QTest::newRow("red") << "formats.rtf"
                         << "rojo"
                         << "Liberation Sans 12 fg=#ff0000";
    QTest::newRow("blue") << "formats.rtf"
                          << "azul"
                          << "Liberation Sans 12 fg=#0000ff";
    QTest::newRow("highlight") << "formats.rtf"
                               << "resaltado"
                               << "Liberation Sans 12 bg=#ffff00";
    QTest::newRow("accented text") << "formats.rtf"
                                   << "áéíóúüñÑ¿¡€"
                                   << "Liberation Sans 12";
    QTest::newRow("link text") << "formats.rtf"
                               << "la web del contrato"
                               << "Liberation Sans 12 U fg=#000080";
    QTest::newRow("bold cell") << "table.rtf"
                               << "21%"
                               << "Liberation Sans 12 B fg=#000000";
    QTest::newRow("CJK") << "unicode.rtf"
                         << "建筑师合同"
                         << "DejaVu Sans 12 fg=#000000";
}

void TestRtf::corpusCharacterFormats()
{
    QFETCH(QString, file);
    QFETCH(QString, word);
    QFETCH(QString, expected);

    QCOMPARE(formatOf(*readDocument(fixture(file)), word), expected);
}

void TestRtf::corpusParagraphFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");

    // 2 cm is 1134 twips, 75.6 pixels; the style gives every paragraph 140 twips after it.
    QTest::newRow("left") << "paragraphs.rtf"
                          << "Alineado a la izquierda"
                          << "left after=9.33333 line=115%";
    QTest::newRow("centre") << "paragraphs.rtf"
                            << "Centrado"
                            << "center after=9.33333 line=115%";
    QTest::newRow("right") << "paragraphs.rtf"
                           << "Alineado a la derecha"
                           << "right after=9.33333 line=115%";
    QTest::newRow("justify") << "paragraphs.rtf"
                             << "Justificado"
                             << "justify after=9.33333 line=115%";
    QTest::newRow("left indent") << "paragraphs.rtf"
                                 << "Sangría izquierda"
                                 << "left left=75.6 after=9.33333 line=115%";
    QTest::newRow("first-line indent") << "paragraphs.rtf"
                                       << "Primera línea"
                                       << "left first=37.8 after=9.33333 line=115%";
    QTest::newRow("right indent") << "paragraphs.rtf"
                                  << "Sangría derecha"
                                  << "left right=113.4 after=9.33333 line=115%";
    QTest::newRow("page break") << "paragraphs.rtf"
                                << "Nueva página"
                                << "left after=9.33333 line=115% page-break";
    QTest::newRow("table row") << "table.rtf"
                               << "Concepto"
                               << "left";
}

void TestRtf::corpusParagraphFormats()
{
    QFETCH(QString, file);
    QFETCH(QString, start);
    QFETCH(QString, expected);

    QCOMPARE(blockFormatOf(*readDocument(fixture(file)), start), expected);
}

void TestRtf::corpusLists()
{
    const auto doc = readDocument(fixture(QStringLiteral("lists.rtf")));
    QCOMPARE(describeLists(*doc),
             QStringLiteral("Antes de la lista|list1:disc/1 Primera viñeta |list1:disc/1 Segunda "
                            "viñeta |list2:disc/2 Viñeta anidada|list1:disc/1 Tercera viñeta |Entre "
                            "listas|list3:decimal/1 Uno |list3:decimal/1 Dos |Después"));
}

// Word's list table: "Objeto" and "Alcance" in a list whose first level numbers "1.", its second "a)"
// and its third "1.1." (the outer number, then its own); level 4 is an outline level without label.
QByteArray wordLists(const char* body)
{
    return rtf((QByteArray("{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}"
                           "{\\levelnumbers\\'01;}\\fi-360\\li720}"
                           "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext \\'02\\'01);}{\\levelnumbers\\'01;}"
                           "\\fi-360\\li1440}"
                           "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'04\\'00.\\'02.;}"
                           "{\\levelnumbers\\'01\\'03;}\\fi-360\\li1440}"
                           "{\\listlevel\\levelnfc255{\\leveltext \\'00;}{\\levelnumbers;}}"
                           "{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8211 ?;}{\\levelnumbers;}}"
                           "\\listid5}}"
                           "{\\listoverridetable{\\listoverride\\listid5\\listoverridecount0\\ls1}}")
                + body)
                   .constData());
}

void TestRtf::listLabels_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a) under 1.") << wordLists("\\pard\\ls1 Uno\\par\\pard\\ls1\\ilvl1 Sub\\par"
                                              "\\pard\\ls1\\ilvl1 Sub\\par\\pard\\ls1 Dos\\par"
                                              "\\pard\\ls1\\ilvl1 Sub\\par")
                                 << "1. Uno|a) Sub|b) Sub|2. Dos|a) Sub";
    QTest::newRow("1.1. under 1.") << wordLists("\\pard\\ls1 Uno\\par\\pard\\ls1\\ilvl2 Sub\\par"
                                                "\\pard\\ls1\\ilvl2 Sub\\par\\pard\\ls1 Dos\\par"
                                                "\\pard\\ls1\\ilvl2 Sub\\par")
                                   << "1. Uno|1.1. Sub|1.2. Sub|2. Dos|2.1. Sub";
    QTest::newRow("numbering goes on past other paragraphs")
        << wordLists("\\pard\\ls1 Uno\\par\\pard Texto\\par\\pard\\ls1 Dos\\par") << "1. Uno|Texto|2. Dos";
    QTest::newRow("a heading's outline level has no label")
        << wordLists("\\pard\\ls1\\ilvl3\\outlinelevel0{\\listtext\\tab}Cap\\'edtulo\\par\\pard\\ls1 Uno\\par")
        << QStringLiteral("Capítulo|1. Uno");
    QTest::newRow("a dash is a bullet") << wordLists("\\pard\\ls1\\ilvl4 Guion\\par") << "disc Guion";
    QTest::newRow("a list the table lacks: a bullet") << wordLists("\\pard\\ls9 Suelto\\par") << "disc Suelto";
}

// Items are labelled as their list's level says, and a paragraph outside any list gets no label.
void TestRtf::listLabels()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    const auto doc = readDocument(data);
    QCOMPARE(describeLabels(*doc), expected);
    // The labels come back the same from what the writer made.
    QCOMPARE(describeLabels(*readDocument(platform::rtf::write(*doc))), expected);
}

// The office suite's lists go back as they were defined and named, with their items' indents, and
// a list made in the editor takes numbers they leave free.
void TestRtf::listsWrittenBackAsRead()
{
    const QByteArray original = fixture(QStringLiteral("listas.rtf"));
    const auto doc = readDocument(original);
    QCOMPARE(describeLabels(*doc),
             QStringLiteral("Objeto del contrato|El arquitecto se obliga a las prestaciones siguientes:|"
                            "1. Proyecto básico|a) Memoria descriptiva|b) Planos generales|2. Proyecto de ejecución|"
                            "a) Memoria constructiva|Condiciones|1. Plazos|1.1. Entrega del proyecto básico|"
                            "1.2. Entrega del proyecto de ejecución|2. Pagos|2.1. A la firma|Supuestos de resolución|"
                            "i. Mutuo acuerdo|ii. Incumplimiento|Documentos que se entregan:|disc Planos|"
                            "disc En papel|disc En formato digital|disc Mediciones|Fin."));

    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertList(QTextListFormat::ListSquare);
    cursor.insertText(QStringLiteral("Nueva"));
    const QByteArray written = platform::rtf::write(*doc);
    const qsizetype romanAt = original.indexOf("{\\list\\listtemplateid4");
    const QByteArray roman = original.mid(romanAt, original.indexOf("\\listid4}", romanAt) + 9 - romanAt);
    QVERIFY(roman.contains("\\levelnfc2\\leveljc0\\levelstartat3"));
    QVERIFY2(written.contains(roman), roman.constData());
    QVERIFY(written.contains("{\\listoverride\\listid5\\listoverridecount0\\ls5}"));
    QVERIFY(written.contains("\\ls2\\ilvl1\\fi-360\\li720{\\pntext a)\\tab}"));
    QVERIFY(written.contains("\\ls4\\ilvl0\\fi-360\\li720{\\pntext iii.\\tab}"));
    // The editor's own list (the third of its own kind): numbers the office suite's lists leave free.
    QVERIFY(written.contains("{\\listoverride\\listid8\\listoverridecount0\\ls8}"));
    QVERIFY(written.contains("\\ls8\\ilvl0\\fi-360\\li600"));
}

void TestRtf::corpusRewriteIsStable_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(QStringLiteral(RTF_TEST_DATA)).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

// What was read from another word processor survives our writer unchanged.
void TestRtf::corpusRewriteIsStable()
{
    QFETCH(QString, file);

    const auto doc = readDocument(fixture(file));
    const auto back = readDocument(platform::rtf::write(*doc));
    QCOMPARE(dump(*back), dump(*doc));
    checkRewriteIsStable(*doc);
}

void TestRtf::damagedInput_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<QStringList>("expected");

    const int deep = 100000;
    QTest::newRow("nesting far too deep")
        << QByteArray("{\\rtf1 a") + QByteArray(deep, '{') + "b" + QByteArray(deep, '}') + " c}" << false
        << QStringList {"a c"};
    QTest::newRow("missing closing braces")
        << QByteArray("{\\rtf1{\\b negrita {\\i x") << false << QStringList {"negrita x"};
    QTest::newRow("cut inside the font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << false << QStringList {""};
    QTest::newRow("cut inside \\'hh") << QByteArray("{\\rtf1 a\\'e") << false << QStringList {"a"};
    QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 a\\") << false << QStringList {"a"};
    QTest::newRow("stray closing braces at the end") << QByteArray("{\\rtf1 a}}}}") << true << QStringList {"a"};
    QTest::newRow("huge numbers") << rtf("\\uc2147483647\\u99999999 a{}\\fs-99999999999\\li-99999999999 b\\par") << true
                                  << QStringList {"\ufffdb"};
    QTest::newRow("\\bin longer than the file") << rtf("a\\bin2147483647 bcd") << false << QStringList {"a"};
    QTest::newRow("newline and paragraph separator as \\u")
        << rtf("a\\u10?b\\u8233?c\\u0?d") << true << QStringList {"abcd"};
    QTest::newRow("document markers as \\u") << rtf("a\\u-560?\\u-559?\\u-4?\\u-257?b") << true << QStringList {"ab"};
    QTest::newRow("lone surrogates") << rtf("a\\u-10179?b\\u-8704?c") << true << QStringList {"a\ufffdb\ufffdc"};
    QTest::newRow("binary garbage") << QByteArray("{\\rtf1 a\x01\x02\x7f") + QByteArray(1, '\0') + "\xff\xfe z}" << true
                                    << QStringList {"aÿþ z"};
    QTest::newRow("control word without end")
        << QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') << false << QStringList {"a"};
    QTest::newRow("header only") << QByteArray("{\\rtf1") << false << QStringList {""};
}

void TestRtf::damagedInput()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, wellFormed);
    QFETCH(QStringList, expected);

    const auto doc = newDocument();
    QString error;
    QCOMPARE(platform::rtf::read(data, doc.get(), &error), wellFormed);
    QCOMPARE(error.isEmpty(), wellFormed);
    QCOMPARE(blockTexts(*doc), expected);
    checkRewriteIsStable(*doc);
}

void TestRtf::fuzzTruncatedAndMutated_data()
{
    QTest::addColumn<QByteArray>("data");

    const QStringList files = QDir(QStringLiteral(RTF_TEST_DATA)).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << fixture(file);
    const auto doc = readDocument(fixture(QStringLiteral("lists.rtf")));
    QTest::newRow("our own output") << platform::rtf::write(*doc);
    const auto tables = readDocument(fixture(QStringLiteral("table.rtf")));
    QTest::newRow("our own tables") << platform::rtf::write(*tables);
}

// Every prefix of a file (every byte near its start, then at even steps) and seeded random
// mutations of it load without crashing or hanging, and what was loaded can be written and read again.
void TestRtf::fuzzTruncatedAndMutated()
{
    QFETCH(QByteArray, data);

    QList<qsizetype> cuts;
    for (qsizetype length = 0; length < std::min<qsizetype>(data.size(), 400); ++length)
        cuts.append(length);
    const qsizetype step = std::max<qsizetype>(1, data.size() / 200);
    for (qsizetype length = 400; length < data.size(); length += step)
        cuts.append(length);
    for (const qsizetype length : std::as_const(cuts)) {
        const auto doc = readDocument(data.left(length));
        QVERIFY(doc->blockCount() >= 1);
        if (length % 97 == 0)
            checkRewriteIsStable(*doc);
        if (QTest::currentTestFailed())
            return;
    }

    static const QByteArray pieces[] = {"{",
                                        "}",
                                        "\\",
                                        "\\'",
                                        "\\u-",
                                        "\\uc9 ",
                                        "\\bin99999 ",
                                        "\\*",
                                        "\\par",
                                        "\\ls",
                                        "{\\pntext ",
                                        "\\fs",
                                        "-",
                                        "99999999999",
                                        ";",
                                        "\\'ff",
                                        QByteArray(1, '\0'),
                                        "\\cell",
                                        "\\row",
                                        "\\trowd",
                                        "\\cellx-5",
                                        "\\clmrg",
                                        "\\clvmrg",
                                        "\\intbl",
                                        "\\nestcell",
                                        "\\itap2",
                                        "{\\*\\nesttableprops "};
    QRandomGenerator random(20240613);
    for (int round = 0; round < 300; ++round) {
        QByteArray mutated = data;
        const int edits = 1 + int(random.bounded(8));
        for (int e = 0; e < edits && !mutated.isEmpty(); ++e) {
            const qsizetype at = random.bounded(int(mutated.size()));
            switch (random.bounded(4)) {
            case 0:
                mutated[at] = char(random.bounded(256));
                break;
            case 1:
                mutated.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
                break;
            case 2:
                mutated.remove(at, random.bounded(64));
                break;
            default:
                mutated.insert(at, mutated.mid(random.bounded(int(mutated.size())), random.bounded(200)));
                break;
            }
        }
        const auto doc = readDocument(mutated);
        QVERIFY(doc->blockCount() >= 1);
        checkRewriteIsStable(*doc);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestRtf::keepsWhatIsNotShown_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("kept");

    QTest::newRow("header and footer before the body")
        << QByteArray("{\\header \\pard\\plain Membrete\\par}{\\footer \\pard P\\'e1gina\\par}\\pard Cuerpo\\par")
        << "Cuerpo"
        << QList<QByteArray> {"{\\header \\pard\\plain Membrete\\par}", "{\\footer \\pard P\\'e1gina\\par}"};
    QTest::newRow("footnote at its anchor")
        << QByteArray("\\pard Texto{\\super\\chftn}{\\footnote \\pard\\plain Nota al pie\\par} sigue\\par")
        << "Texto sigue" << QList<QByteArray> {"{\\footnote \\pard\\plain Nota al pie\\par}"};
    QTest::newRow("field instruction and bookmark")
        << QByteArray("\\pard Ver {\\*\\bkmkstart a}{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} fin\\par") << "Ver 3 fin"
        << QList<QByteArray> {"{\\*\\bkmkstart a}", "{\\*\\fldinst PAGE}"};
    QTest::newRow("unknown destination at the end of a paragraph")
        << QByteArray("\\pard Uno{\\*\\propio datos}\\par\\pard Dos\\par") << "Uno\nDos"
        << QList<QByteArray> {"{\\*\\propio datos}"};
    QTest::newRow("picture kept byte for byte")
        << QByteArray("\\pard Logo: {\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}.\\par") << "Logo: \uFFFC."
        << QList<QByteArray> {"{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}"};
    QTest::newRow("a group that gave text first is not kept")
        << QByteArray("\\pard {antes\\*\\raro x} despu\\'e9s\\par") << QString::fromUtf8("antes después")
        << QList<QByteArray> {};
}

// What the editor cannot show goes back into the file as it was, where it was; reading the file
// written shows the same text and keeps the same groups.
void TestRtf::keepsWhatIsNotShown()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, kept);

    const auto doc = readDocument(rtf(body.constData()));
    QCOMPARE(doc->toPlainText(), text);
    const QByteArray written = platform::rtf::write(*doc);
    qsizetype from = 0;
    for (const QByteArray& group : kept) {
        const qsizetype at = written.indexOf(group, from);
        QVERIFY2(at >= 0, group.constData());
        QCOMPARE(written.count(group), 1);
        from = at + group.size();
    }
    const auto again = readDocument(written);
    QCOMPARE(again->toPlainText(), text);
    QCOMPARE(platform::rtf::write(*again), written);
}

// Kept groups name fonts and colours by number: the tables keep their numbers, and what the editor
// adds comes after them.
void TestRtf::keptGroupsFollowTheirFontsAndColours()
{
    const auto doc = readDocument(rtf("{\\header \\pard\\f1\\cf2 Membrete\\par}\\pard\\f0 Cuerpo\\par"));
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat nueva;
    nueva.setFontFamilies({QStringLiteral("Courier New")});
    nueva.setForeground(QColor(0, 128, 0));
    cursor.insertText(QStringLiteral(" verde"), nueva);

    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains("{\\f1\\fnil\\fcharset0 Times New Roman;}"), written.constData());
    QVERIFY2(written.contains("{\\f3\\fnil\\fcharset204 Arial Cyr;}{\\f4\\fnil\\fcharset0 Courier New;}"),
             written.constData());
    QVERIFY2(written.contains("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}"),
             written.constData());
    QVERIFY(written.contains("\\f4\\fs24\\cf3  verde"));
    QVERIFY(written.contains("{\\header \\pard\\f1\\cf2 Membrete\\par}"));
}

// A kept font table may already use the highest font number there is: a font the editor adds
// takes one that nobody uses, and every group keeps naming its own font.
void TestRtf::keptFontTableAtTheLastNumber()
{
    const auto doc = readDocument("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f2147483647 Courier New;}}"
                                  "{\\*\\desconocido {\\f2147483647 guardado}}\\pard\\f2147483647 Cuerpo\\par}");
    QTextCursor cursor(doc.get());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat nueva;
    nueva.setFontFamilies({QStringLiteral("Liberation Serif")});
    cursor.insertText(QStringLiteral(" nuevo"), nueva);

    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY2(written.contains("{\\f0\\fnil\\fcharset0 Arial;}{\\f2147483647\\fnil\\fcharset0 Courier New;}"
                              "{\\f1\\fnil\\fcharset0 Liberation Serif;}"),
             written.constData());
    QVERIFY2(written.contains("{\\*\\desconocido {\\f2147483647 guardado}}"), written.constData());
    QVERIFY2(written.contains("\\f1\\fs24  nuevo"), written.constData());
    const auto reread = readDocument(written);
    QCOMPARE(reread->toPlainText(), QStringLiteral("Cuerpo nuevo"));
}

void TestRtf::pageSetup_data()
{
    using platform::rtf::PageSetup;
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<PageSetup>("expected");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("changesOnSave");

    QTest::newRow("A4 landscape, own margins")
        << QByteArray("\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt851\\margb851\\landscape")
        << PageSetup {16838, 11906, 1134, 1134, 851, 851, true, 720, 720, 0}
        << QByteArray("\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt851\\margb851\\landscape\r\n") << false;
    QTest::newRow("section's own words") << QByteArray("\\sectd\\pgwsxn12240\\pghsxn15840\\marglsxn1440\\lndscpsxn")
                                         << PageSetup {12240, 15840, 1440, 1800, 1440, 1440, true, 720, 720, 0}
                                         << QByteArray("\\paperw12240\\paperh15840\\margl1440\\landscape\r\n") << false;
    QTest::newRow("paper alone") << QByteArray("\\paperw11906\\paperh16838") << PageSetup {}
                                 << QByteArray("\\paperw11906\\paperh16838\r\n") << false;
    QTest::newRow("header and footer distances, gutter, the section's over the document's")
        << QByteArray("\\margt1134\\margb1134\\gutter200\\sectd\\margtsxn1525\\headery1134\\margbsxn1417"
                      "\\footery850\\guttersxn567")
        << PageSetup {11906, 16838, 1800, 1800, 1525, 1417, false, 1134, 850, 567}
        << QByteArray("\\paperw11906\\paperh16838\\margt1525\\margb1417\\gutter567\\headery1134\\footery850\r\n")
        << false;
    QTest::newRow("a second section of other margins: the first's kept, and the file changes")
        << QByteArray("\\margl1134 \\pard Uno\\sect\\sectd\\marglsxn2000")
        << PageSetup {11906, 16838, 1134, 1800, 1440, 1440, false, 720, 720, 0}
        << QByteArray("\\paperw11906\\paperh16838\\margl1134\r\n") << true;
    QTest::newRow("a second section of the same page")
        << QByteArray("\\margl1134 \\pard Uno\\sect\\sectd\\marglsxn1134")
        << PageSetup {11906, 16838, 1134, 1800, 1440, 1440, false, 720, 720, 0}
        << QByteArray("\\paperw11906\\paperh16838\\margl1134\r\n") << false;
}

void TestRtf::pageSetup()
{
    QFETCH(QByteArray, header);
    QFETCH(platform::rtf::PageSetup, expected);
    QFETCH(QByteArray, written);
    QFETCH(bool, changesOnSave);

    const auto doc = readDocument("{\\rtf1\\ansi" + header + " \\pard Texto\\par}");
    QCOMPARE(platform::rtf::pageSetup(*doc), std::optional(expected));
    QCOMPARE(platform::rtf::changesOnSave(*doc), changesOnSave);
    const QByteArray out = platform::rtf::write(*doc);
    QVERIFY2(out.contains("\\viewkind4\\uc1" + written), out.constData());
    QCOMPARE(platform::rtf::pageSetup(*readDocument(out)), std::optional(expected));

    // A document read afterwards without any states none.
    QVERIFY(platform::rtf::read("{\\rtf1\\ansi \\pard Otro\\par}", doc.get()));
    QCOMPARE(platform::rtf::pageSetup(*doc), std::nullopt);
    QVERIFY(platform::rtf::read("texto llano", doc.get()));
    QCOMPARE(platform::rtf::pageSetup(*doc), std::nullopt);
}

// What the editor wrote before reads and writes back to the byte.
void TestRtf::ownDocumentsUnchanged()
{
    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    QTextCharFormat normal;
    normal.setFontFamilies({QStringLiteral("Arial")});
    normal.setFontPointSize(12);
    QTextCharFormat negrita = normal;
    negrita.setFontWeight(QFont::Bold);
    cursor.setBlockCharFormat(normal);
    cursor.insertText(QStringLiteral("Contrato "), negrita);
    cursor.insertText(QStringLiteral("de obra"), normal);
    cursor.insertBlock();
    cursor.insertList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("Cláusula"), normal);
    const QByteArray once = platform::rtf::write(*doc);
    QVERIFY(once.contains("\\viewkind4\\uc1\\paperw11906\\paperh16838\r\n"));
    QCOMPARE(platform::rtf::write(*readDocument(once)), once);
}

// Numbered lists go out as lists that word processors number, and come back the same.
void TestRtf::numberedListsRoundTrip()
{
    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    cursor.insertText(QStringLiteral("Cláusulas"));
    const std::pair<QTextListFormat::Style, int> items[] = {{QTextListFormat::ListDecimal, 1},
                                                            {QTextListFormat::ListLowerAlpha, 2},
                                                            {QTextListFormat::ListUpperRoman, 3},
                                                            {QTextListFormat::ListDecimal, 1}};
    QTextList* outer = nullptr;
    for (const auto& [style, level] : items) {
        cursor.insertBlock();
        QTextListFormat format;
        format.setStyle(style);
        format.setIndent(level);
        if (level == 1 && outer)
            outer->add(cursor.block());
        else if (level == 1)
            outer = cursor.createList(format);
        else
            cursor.createList(format);
        cursor.insertText(QStringLiteral("punto"));
    }
    const QByteArray written = platform::rtf::write(*doc);
    // Readers without lists see the numbers.
    QVERIFY2(written.contains("{\\pntext 1.\\tab}"), written.constData());
    QVERIFY(written.contains("{\\pntext 2.\\tab}"));
    QVERIFY(written.contains("\\levelnfc4"));
    QCOMPARE(describeLists(*readDocument(written)),
             QStringLiteral("Cláusulas|list1:decimal/1 punto|list2:lower-alpha/2 punto|list3:upper-roman/3 punto|"
                            "list1:decimal/1 punto"));
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

void TestRtf::picturesShown_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QColor>("pixel"); // of the image shown, at its centre

    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    logo.save(&jpegBuffer, "JPEG", 100);

    QTest::newRow("PNG at its own size") << "{\\pict\\pngblip\\picw30\\pich20 " + png.toHex() + "}" << QSize(30, 20)
                                         << QColor(200, 30, 30);
    QTest::newRow("PNG at the size wanted, scaled")
        << "{\\pict\\pngblip\\picw30\\pich20\\picwgoal900\\pichgoal600\\picscalex50\\picscaley50\r\n" + png.toHex()
            + "}"
        << QSize(30, 20) << QColor(200, 30, 30);
    QTest::newRow("JPEG inside Word's shape picture") << "{\\*\\shppict{\\pict\\jpegblip\\picwgoal450\\pichgoal300 "
            + jpeg.toHex() + "}}" << QSize(30, 20) << QColor(200, 30, 30);
    QTest::newRow("metafile: a placeholder of its size")
        << QByteArray("{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 0100090000}") << QSize(96, 48)
        << QColor(235, 235, 235);
}

// Pictures are shown in their place at their size, and written back to the byte.
void TestRtf::picturesShown()
{
    QFETCH(QByteArray, group);
    QFETCH(QSize, shown);
    QFETCH(QColor, pixel);

    const auto doc = readDocument(rtf(("\\pard Logo " + group + " fin\\par").constData()));
    QCOMPARE(doc->toPlainText(), QStringLiteral("Logo \uFFFC fin"));
    QTextCursor cursor(doc.get());
    cursor.setPosition(6);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    QVERIFY(image.isValid());
    QCOMPARE(QSizeF(image.width(), image.height()).toSize(), shown);
    const QImage resource = doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QVERIFY(!resource.isNull());
    const QColor centre = resource.pixelColor(resource.width() / 2, resource.height() / 2);
    QVERIFY2(qAbs(centre.red() - pixel.red()) < 8 && qAbs(centre.green() - pixel.green()) < 8,
             qPrintable(centre.name()));

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count(group), 1);
    QVERIFY(written.contains("Logo " + group + " fin"));
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

// A contract made with an office suite (oficina.rtf, converted from oficina.fodt as the corpus
// above): letterhead with a logo in the header, footer, footnote, a table with a merged heading,
// nested list items, landscape paper with its own margins. Read, written and read again, it keeps
// the same text, the same header, footer and note, the picture's bytes and the page set-up.
void TestRtf::officeDocumentSurvivesRewrite()
{
    QFile file(QStringLiteral(RTF_TEST_DATA "oficina.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    const auto first = readDocument(original);
    const QByteArray written = platform::rtf::write(*first);
    const auto second = readDocument(written);

    QCOMPARE(second->toPlainText(), first->toPlainText());
    QCOMPARE(textOutsideTables(*first),
             QStringLiteral("Contrato de servicios profesionales.|Objeto|Alcance|Planos|"
                            "Honorarios|Fin del contrato."));
    QCOMPARE(describeTables(*second), describeTables(*first));
    QCOMPARE(platform::rtf::pageSetup(*second), platform::rtf::pageSetup(*first));
    QVERIFY(platform::rtf::pageSetup(*first).has_value());
    QVERIFY(platform::rtf::pageSetup(*first)->landscape);
    QCOMPARE(platform::rtf::pageSetup(*first)->marginLeft, 1134);

    // The picture's data, to the byte, and the texts of header, footer and note, in their order.
    const qsizetype pictAt = original.indexOf("\\pngblip");
    QVERIFY(pictAt > 0);
    const qsizetype dataEnd = original.indexOf('}', pictAt);
    const QByteArray pictData = original.mid(pictAt, dataEnd - pictAt);
    QCOMPARE(written.count(pictData), original.count(pictData));
    qsizetype from = 0;
    for (const char* text : {"Estudio de Arquitectura Ejemplo", "Calle Mayor 1 - 28001 Madrid", "Contrato de servicios",
                             "Seg\\u250\\'fan las normas del colegio", "Fin del contrato."}) {
        const qsizetype at = written.indexOf(text, from);
        QVERIFY2(at >= 0, text);
        from = at;
    }
    QCOMPARE(platform::rtf::write(*second), written);
}

// The office suite's floating pictures (imagenes.rtf: shapes anchored to paragraphs, at their
// position and wrapping) show where they are anchored, as an inline one does, and go back as they
// came, in the same paragraph before the same text.
void TestRtf::floatingPicturesShownAndKept()
{
    const QByteArray original = fixture(QStringLiteral("imagenes.rtf"));
    const auto doc = readDocument(original);
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    QStringList shown;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid())
                continue;
            const QImage resource = doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            QVERIFY(!resource.isNull());
            shown.append(QStringLiteral("%1x%2 %3")
                             .arg(qRound(image.width()))
                             .arg(qRound(image.height()))
                             .arg(block.text().remove(QChar::ObjectReplacementCharacter).left(12)));
        }
    }
    QCOMPARE(
        shown,
        QStringList({"151x101 Situación: l", "227x151 Alzado princ", "37x25 Detalle en l", "113x75 Planta baja:"}));

    const QByteArray written = platform::rtf::write(*doc);
    qsizetype from = 0;
    for (int shape = 0; shape < 3; ++shape) {
        from = original.indexOf("{\\shp{", from + 1);
        QVERIFY(from > 0);
        int depth = 0;
        qsizetype end = from;
        do
            depth += original[end] == '{' ? 1 : original[end] == '}' ? -1 : 0;
        while (depth > 0 && ++end < original.size());
        const QByteArray group = original.mid(from, end + 1 - from);
        QByteArray textAfter = original.mid(end + 1, 40);
        while (textAfter.startsWith('}'))
            textAfter.remove(0, 1);
        const qsizetype at = written.indexOf(group);
        QVERIFY2(at >= 0, group.left(80).constData());
        QVERIFY2(written.mid(at + group.size(), 200).contains(textAfter.left(8)), textAfter.constData());
    }
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

// A drawing the editor cannot show (a text box) is kept in its place, and the document says that
// saving it may change it.
void TestRtf::pictureNotShownIsKeptAndWarned()
{
    const QByteArray shape = "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2000\\shpbottom1000\\shpbypara"
                             "{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard Nota\\par}}}";
    const auto doc = readDocument(rtf(("\\pard Antes " + shape + "despu\\'e9s\\par").constData()));
    QCOMPARE(doc->toPlainText(), QStringLiteral("Antes después"));
    QVERIFY(platform::rtf::changesOnSave(*doc));
    QVERIFY(platform::rtf::write(*doc).contains("Antes " + shape));
}

// Empty paragraphs stay, between paragraphs and after tables (vacios.rtf, from the office suite).
void TestRtf::emptyParagraphsKept()
{
    const auto doc = readDocument(fixture(QStringLiteral("vacios.rtf")));
    const QString expected = QStringLiteral("Presupuesto de honorarios||<table>||Firmado en Madrid.||||El arquitecto|"
                                            "<table>||");
    const auto outline = [](const QTextDocument& d) {
        QStringList parts;
        for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it)
            parts.append(it.currentFrame() ? QStringLiteral("<table>") : it.currentBlock().text());
        return parts.join(u'|');
    };
    QCOMPARE(outline(*doc), expected);
    QCOMPARE(outline(*readDocument(platform::rtf::write(*doc))), expected);
}

void TestRtf::tablesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("outside");
    QTest::addColumn<bool>("changesOnSave");

    QTest::newRow("simple table between paragraphs")
        << QByteArray("\\pard Antes\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl Uno\\cell Dos\\cell\\row"
                      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Tres\\cell Cuatro\\cell\\row\\pard Despu\\'e9s\\par")
        << "widths 2000,2000\nUno | Dos\nTres | Cuatro"
        << "Antes|Después" << false;
    QTest::newRow("merged heading: \\clmgf and \\clmrg") << QByteArray(
        "\\pard Tabla\\par\\trowd\\clmgf\\cellx2000\\clmrg\\cellx5000\\pard\\intbl Honorarios\\cell\\cell\\row"
        "\\trowd\\cellx2000\\cellx5000\\pard\\intbl Proyecto\\cell 1.200\\cell\\row\\pard Fin\\par")
                                                         << "widths 2000,3000\nHonorarios <1x2>\nProyecto | 1.200"
                                                         << "Tabla|Fin" << false;
    QTest::newRow("merged heading: one wide cell, as office suites write it")
        << QByteArray("\\pard Tabla\\par\\trowd\\cellx5000\\pard\\intbl Honorarios\\cell\\row"
                      "\\trowd\\cellx2000\\cellx5000\\pard\\intbl Proyecto\\cell 1.200\\cell\\row\\pard Fin\\par")
        << "widths 2000,3000\nHonorarios <1x2>\nProyecto | 1.200"
        << "Tabla|Fin" << false;
    QTest::newRow("merged down: \\clvmgf and \\clvmrg")
        << QByteArray("\\pard Tabla\\par\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl Obra\\cell Fase 1\\cell\\row"
                      "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell Fase 2\\cell\\row\\pard Fin\\par")
        << "widths 2000,2000\nObra <2x1> | Fase 1\n^ | Fase 2"
        << "Tabla|Fin" << false;
    QTest::newRow("rows with different edges share the columns")
        << QByteArray("\\pard Tabla\\par\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\cellx2000\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard Fin\\par")
        << "widths 1000,1000,1000\na | b <1x2>\nc <1x2> | d"
        << "Tabla|Fin" << false;
    QTest::newRow("borders: style, width and colour of each side")
        << QByteArray(
               "\\pard Tabla\\par\\trowd\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrdb\\brdrw30\\brdrcf2\\cellx2000"
               "\\clbrdrl\\brdrdot\\clbrdrr\\brdrnone\\cellx4000\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15"
               "\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\clcbpat1\\cellx6000"
               "\\pard\\intbl a\\cell b\\cell c\\cell\\row\\pard Fin\\par")
        << "widths 2000,2000,2000\na [t=solid/10 b=double/30#0000ff] | b [l=dotted/10] | c [tlbr=solid/15 bg=#ff0000]"
        << "Tabla|Fin" << false;
    QTest::newRow("paragraphs and formatting inside a cell")
        << QByteArray("\\pard Tabla\\par\\trowd\\cellx3000\\cellx6000\\pard\\intbl {\\b Negrita} y {\\cf1 roja}\\par"
                      "\\pard\\intbl\\qc Segunda l\\'ednea\\cell {\\i cursiva}\\cell\\row\\pard Fin\\par")
        << "widths 3000,3000\nNegrita y roja/Segunda línea | cursiva"
        << "Tabla|Fin" << false;
    QTest::newRow("row defined after its cells")
        << QByteArray("\\pard Tabla\\par\\pard\\intbl a\\cell b\\cell{\\trowd\\trgaph70\\cellx1500\\cellx3000\\row}"
                      "\\pard Fin\\par")
        << "widths 1500,1500 gap=70\na | b"
        << "Tabla|Fin" << false;
    QTest::newRow("empty cells, no edges stated")
        << QByteArray("\\pard Tabla\\par\\trowd\\pard\\intbl a\\cell\\cell c\\cell\\row\\intbl\\cell x\\cell\\row"
                      "\\pard Fin\\par")
        << "widths 1440,1440,1440\na |  | c\n | x | "
        << "Tabla|Fin" << false;
    QTest::newRow("two tables") << QByteArray(
        "\\pard Uno\\par\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard Dos\\par"
        "\\trowd\\cellx2000\\pard\\intbl b\\cell\\row\\pard Tres\\par")
                                << "widths 1000\na\n--\nwidths 2000\nb"
                                << "Uno|Dos|Tres" << false;
    // A table inside a cell keeps its text, a line per row; it will not come back as a table.
    QTest::newRow("nested table: its text in the outer cell") << QByteArray(
        "\\pard Tabla\\par\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\itap1 Fuera\\cell"
        "\\pard\\intbl\\itap2 a\\nestcell b\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
        "{\\nonesttables\\par}\\pard\\intbl\\itap2 c\\nestcell d\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\itap1\\cell\\row\\pard Fin\\par") << "widths 3000,3000\nFuera | a\tb/c\td/"
                                                              << "Tabla|Fin" << true;
}

// Tables read into the document keep their cells, widths, merges, borders and text; written and
// read again they come back the same, and writing is then stable.
void TestRtf::tablesRoundTrip()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, tables);
    QFETCH(QString, outside);
    QFETCH(bool, changesOnSave);

    bool ok = false;
    const auto doc = readDocument(rtf(body.constData()), &ok);
    QVERIFY(ok);
    QCOMPARE(describeTables(*doc), tables);
    QCOMPARE(textOutsideTables(*doc), outside);
    QCOMPARE(platform::rtf::changesOnSave(*doc), changesOnSave);

    const QByteArray written = platform::rtf::write(*doc);
    const auto again = readDocument(written);
    QCOMPARE(describeTables(*again), tables);
    QCOMPARE(textOutsideTables(*again), outside);
    QCOMPARE(dump(*again), dump(*doc));
    QVERIFY(!platform::rtf::changesOnSave(*again));
    QCOMPARE(platform::rtf::write(*again), written);
}

// A document cannot begin with a table, so the document read has an empty paragraph before it;
// that paragraph is not written, and a table first in the file stays first.
void TestRtf::tableBeginningTheDocument()
{
    const auto doc = readDocument(rtf("\\trowd\\cellx2000\\pard\\intbl a\\cell\\row\\pard Fin\\par"));
    QCOMPARE(textOutsideTables(*doc), QStringLiteral("|Fin"));
    const QByteArray written = platform::rtf::write(*doc);
    const qsizetype table = written.indexOf("\\trowd");
    QVERIFY2(table > 0 && table < written.indexOf("\\par"), written.constData());
    QCOMPARE(textOutsideTables(*readDocument(written)), QStringLiteral("|Fin"));

    // Once typed into, it is a paragraph like any other.
    QTextCursor(doc.get()).insertText(QStringLiteral("Nuevo"));
    const auto typed = readDocument(platform::rtf::write(*doc));
    QCOMPARE(textOutsideTables(*typed), QStringLiteral("Nuevo|Fin"));
    QCOMPARE(describeTables(*typed), QStringLiteral("widths 2000\na"));
}

// A table made in the editor (or pasted into it) goes out as RTF rows word processors read as a
// table: widths in percent of the page's text width, the table's border round every cell, merges.
void TestRtf::editorTablesWrittenAsRtfTables()
{
    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    cursor.insertText(QStringLiteral("Antes"));
    QTextTableFormat format;
    format.setBorder(1);
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                      QTextLength(QTextLength::PercentageLength, 25),
                                      QTextLength(QTextLength::PercentageLength, 25)});
    QTextTable* table = cursor.insertTable(2, 3, format);
    table->mergeCells(0, 0, 2, 1);
    table->mergeCells(0, 1, 1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Obra"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Fases"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("Uno"));
    QTextCursor last = table->cellAt(1, 2).firstCursorPosition();
    last.insertText(QStringLiteral("Dos"));
    last.insertBlock();
    last.insertText(QStringLiteral("bis"));

    const QByteArray written = platform::rtf::write(*doc);
    // A4 less the default margins leaves 8306 twips.
    for (const char* part : {"\\trowd", "\\clvmgf\\clbrdrt\\brdrs\\brdrw15", "\\cellx4153", "\\cellx8307", "\\clvmrg",
                             "\\pard\\intbl", "Obra\\cell", "Dos\\par", "bis\\cell", "\\row"})
        QVERIFY2(written.contains(part), part);
    const auto again = readDocument(written);
    QCOMPARE(describeTables(*again),
             QStringLiteral("widths 4153,2077,2077 gap=0\n"
                            "Obra <2x1> [tlbr=solid/15#808080] | Fases <1x2> [tlbr=solid/15#808080]\n"
                            "^ | Uno [tlbr=solid/15#808080] | Dos/bis [tlbr=solid/15#808080]"));
    QCOMPARE(textOutsideTables(*again), QStringLiteral("Antes|"));
}

void TestRtf::corpusTablesSurviveRewrite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tables");

    QTest::newRow("table.rtf") << "table.rtf"
                               << "widths 1306,1036,871 gap=28\n"
                                  "Concepto [tlr=double/5#808080 b=double/1#808080] | "
                                  "Importe [tr=double/5#808080 lb=double/1#808080] | "
                                  "IVA [tr=double/5#808080 lb=double/1#808080]\n"
                                  "Honorarios [lr=double/5#808080 b=double/1#808080] | "
                                  "1.200,00 [lb=double/1#808080 r=double/5#808080] | "
                                  "21% [lb=double/1#808080 r=double/5#808080]\n"
                                  "Visado [lbr=double/5#808080] | "
                                  " [l=double/1#808080 br=double/5#808080] | "
                                  "exento [l=double/1#808080 br=double/5#808080]";
    QTest::newRow("oficina.rtf") << "oficina.rtf"
                                 << "widths 4819,4819 gap=0\n"
                                    "Honorarios del encargo <1x2>\n"
                                    "Proyecto | 1.200,00\n"
                                    "Dirección | 800,00";
}

// The office-made corpus: the same text in the same cells after read, write and read.
void TestRtf::corpusTablesSurviveRewrite()
{
    QFETCH(QString, file);
    QFETCH(QString, tables);

    const auto doc = readDocument(fixture(file));
    QCOMPARE(describeTables(*doc), tables);
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    const auto again = readDocument(platform::rtf::write(*doc));
    QCOMPARE(describeTables(*again), tables);
    QCOMPARE(textOutsideTables(*again), textOutsideTables(*doc));
}

// Hostile input: rows of many cells, more than a document holds as tables, load as paragraphs
// without losing a cell's text, and the document is known to change on saving.
void TestRtf::tooManyTableCells()
{
    QByteArray row = "\\trowd";
    for (int cell = 1; cell <= 63; ++cell)
        row += "\\cellx" + QByteArray::number(cell * 100);
    row += "\\pard\\intbl ";
    for (int cell = 0; cell < 63; ++cell)
        row += "x\\cell ";
    row += "\\row\r\n";
    const int rows = 1600; // 100800 cells
    bool ok = false;
    const auto doc = readDocument(rtf((row.repeated(rows) + "\\pard Fin\\par").constData()), &ok);
    QVERIFY(ok);
    QVERIFY(doc->rootFrame()->childFrames().isEmpty());
    QCOMPARE(doc->toPlainText().count(u'x'), 63 * rows);
    QVERIFY(platform::rtf::changesOnSave(*doc));
}

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
