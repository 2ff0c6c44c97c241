/*
 * Checks the writing and filling of workbook templates by unpacking the resulting files and
 * reading their XML parts directly. Before each test a fresh folder gets a newly written template;
 * a test then fills it with rows, takes the sheet part out of the zip and turns it into cells by
 * reference. The comparisons cover cell types, values and date styles, the parts that must stay as
 * the template has them, and failed fills, which must leave the folder's files as they were. Data
 * rows start at sheet row 6, below the headings in row 5.
 */
#include "platform/core/error.h"
#include "platform/xlsx/templatefill.h"
#include "platform/xlsx/workbooktemplate.h"
#include "tests/support/brokenworkbooks.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>

#include <zip.h>

using namespace platform::xlsx;

// Test columns pass their values through Qt's meta-type system, and the spoil column holds this
// callable type.
Q_DECLARE_METATYPE(std::function<bool(const QString&)>)

namespace {

// Returns the unpacked bytes of one part. An archive that does not open, a missing part and a
// failed read all give an empty array, so a caller cannot tell them apart.
QByteArray zipEntry(const QString& path, const char* name)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!zip)
        return {};
    QByteArray data;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, name, 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(zip, name, 0)) {
            data.resize(qsizetype(stat.size));
            // The buffer already has its full size here, so a short read is turned into an empty
            // result instead of a part with a wrong tail.
            if (zip_fread(file, data.data(), stat.size) != zip_int64_t(stat.size))
                data.clear();
            zip_fclose(file);
        }
    }
    zip_close(zip);
    return data;
}

// One c element as the part holds it: the attributes stay raw text and are empty when absent, so a
// test can tell a missing style from style 0.
struct Cell
{
    QString type; // t attribute: "inlineStr", "s", "b" or empty for a number
    QString style;
    QString value; // <v> or the inline text
};

// The cells of a worksheet part by reference ("A6"), and its row numbers in order; fails the
// reading when the part is not well-formed XML.
struct Sheet
{
    QHash<QString, Cell> cells;
    QList<int> rows;
    // ref attribute of the dimension element, such as "A1:E6"
    QString dimension;
    // Set only after the whole part was read, so a sheet that was never read counts as broken.
    bool wellFormed = false;
};

// Goes through the start elements once. A parse error also ends the loop; the cells read until
// then stay, and wellFormed tells the caller not to rely on them. An empty part ends in an error
// too, so a missing sheet shows up as not well-formed.
Sheet readSheet(const QByteArray& xml)
{
    Sheet sheet;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("dimension")) {
            sheet.dimension = attributes.value(QStringLiteral("ref")).toString();
        } else if (reader.name() == QLatin1String("row")) {
            sheet.rows.append(attributes.value(QStringLiteral("r")).toInt());
        } else if (reader.name() == QLatin1String("c")) {
            // Remembered for the v or t element that follows inside this cell, which carries no
            // reference of its own.
            current = attributes.value(QStringLiteral("r")).toString();
            sheet.cells[current] = {attributes.value(QStringLiteral("t")).toString(),
                                    attributes.value(QStringLiteral("s")).toString(), QString()};
        } else if (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t")) {
            // Both forms of content end up in the same field: v for numbers, booleans and shared
            // string indexes, t for inline text. With several t elements in one cell the last
            // would win.
            sheet.cells[current].value = reader.readElementText();
        }
    }
    sheet.wellFormed = !reader.hasError();
    return sheet;
}

// Position i in the list is what a cell of type "s" with value i refers to. This holds as long as
// each shared string has a single t element; formatted runs would shift the positions after them.
QStringList sharedStrings(const QString& path)
{
    QStringList strings;
    QXmlStreamReader reader(zipEntry(path, "xl/sharedStrings.xml"));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("t"))
            strings.append(reader.readElementText());
    }
    return strings;
}

// The text of rows 1 to 5 as the part holds them.
QByteArray headingRows(const QByteArray& sheet)
{
    // The closing tag is searched from row 5 on, so the ends of rows 1 and 2 do not count. If row
    // 1 or row 5 is missing the result is empty, and a test must rule that out before comparing
    // two of them.
    const qsizetype start = sheet.indexOf("<row r=\"1\"");
    const qsizetype end = sheet.indexOf("</row>", sheet.indexOf("<row r=\"5\""));
    return start < 0 || end < 0 ? QByteArray() : sheet.mid(start, end - start);
}

// The first three texts become the sheet name, A1 and A2, and the four columns become the headings
// A5 to D5. The tests rely on these places, on the sheet name in the print titles and on D as the
// last column.
TemplateLayout clientsTemplate()
{
    return {QStringLiteral("Clientes"),
            QStringLiteral("Listado de clientes"),
            QStringLiteral("Planora"),
            {{QStringLiteral("Nombre"), 20},
             {QStringLiteral("Apellidos"), 30},
             {QStringLiteral("NIF"), 12},
             {QStringLiteral("Dirección"), 0}}};
}

} // namespace

class TestXlsx : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each of its data rows.
    void init();

    void templateHoldsTitlesAndHeadings();
    void cellsKeepTheirType_data();
    void cellsKeepTheirType();
    void headingRowsStayAsTheTemplateHasThem();
    void manyRowsHaveNoLimit();
    void fillsTheTemplateInPlace();
    void printsLandscapeOnePageWide();
    void failureLeavesTargetAsItWas_data();
    void failureLeavesTargetAsItWas();

private:
    // Fills the sound template into a file of this name in the test's folder and returns its path.
    // An error from fillTemplate is not caught here.
    QString fill(const QList<QVariantList>& rows, const QString& name = QStringLiteral("ListadoDeClientes.xlsx"));

    // Owns the test's files: replacing it in init removes the previous folder with all it holds.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_template;
};

void TestXlsx::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_template = m_folder->filePath(QStringLiteral("Plantilla_ListadoClientes.xlsx"));
    writeTemplate(m_template, clientsTemplate());
}

QString TestXlsx::fill(const QList<QVariantList>& rows, const QString& name)
{
    const QString target = m_folder->filePath(name);
    fillTemplate(m_template, target, rows);
    return target;
}

void TestXlsx::templateHoldsTitlesAndHeadings()
{
    const Sheet sheet = readSheet(zipEntry(m_template, "xl/worksheets/sheet1.xml"));
    QVERIFY(sheet.wellFormed);
    // Rows 3 and 4 have no row element at all, so the list goes from 2 to 5.
    QCOMPARE(sheet.rows, QList<int>({1, 2, 5}));
    const QStringList strings = sharedStrings(m_template);
    // Only shared strings are resolved. A heading stored in another way gives an empty text and
    // fails the comparison.
    const auto text = [&](const char* reference) {
        const Cell cell = sheet.cells.value(QString::fromLatin1(reference));
        return cell.type == QLatin1String("s") ? strings.value(cell.value.toInt()) : QString();
    };
    QCOMPARE(text("A1"), QStringLiteral("Listado de clientes"));
    QCOMPARE(text("A2"), QStringLiteral("Planora"));
    QCOMPARE(text("A5"), QStringLiteral("Nombre"));
    QCOMPARE(text("D5"), QStringLiteral("Dirección"));
    QVERIFY(zipEntry(m_template, "xl/workbook.xml").contains("name=\"Clientes\""));
}

// Each value is written to B6; type and stored are what the cell must then hold, and dateStyle
// tells whether the workbook must gain the date format.
void TestXlsx::cellsKeepTheirType_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("dateStyle");

    QTest::newRow("text") << QVariant(QStringLiteral("Pérez")) << "inlineStr"
                          << "Pérez" << false;
    QTest::newRow("a formula stays text") << QVariant(QStringLiteral("=1+1")) << "inlineStr"
                                          << "=1+1" << false;
    QTest::newRow("markup characters") << QVariant(QStringLiteral("<&> \"a\"")) << "inlineStr"
                                       << "<&> \"a\"" << false;
    QTest::newRow("blanks around text") << QVariant(QStringLiteral("  dos  ")) << "inlineStr"
                                        << "  dos  " << false;
    // An XML parser turns a literal CR LF into a single LF, so reading both back shows that the
    // carriage return was written as a character reference.
    QTest::newRow("line break") << QVariant(QStringLiteral("uno\r\ndos")) << "inlineStr"
                                << "uno\r\ndos" << false;
    // U+0001, U+000B, U+FFFE and a lone surrogate are outside XML's character range. The literal
    // is split because a hex escape takes in the hex digits after it: unsplit, b and c would
    // become part of the escapes.
    QTest::newRow("characters XML cannot carry are dropped") << QVariant(QStringLiteral("a\x01"
                                                                                        "b\x0B"
                                                                                        "c")
                                                                         + QChar(0xFFFE) + QChar(0xD800) + u'd')
                                                             << "inlineStr"
                                                             << "abcd" << false;
    // In a QString this character is a pair of surrogates, which must survive although a lone
    // surrogate is dropped.
    QTest::newRow("character outside the basic plane")
        << QVariant(QString::fromUtf8("casa \xF0\x9F\x8F\xA0")) << "inlineStr"
        << QString::fromUtf8("casa \xF0\x9F\x8F\xA0") << false;
    QTest::newRow("whole number") << QVariant(42) << ""
                                  << "42" << false;
    // This is 2^53 + 1, which a double cannot hold; passing through one would store a number
    // ending in 992.
    QTest::newRow("big whole number") << QVariant(qlonglong(9007199254740993)) << ""
                                      << "9007199254740993" << false;
    QTest::newRow("decimal") << QVariant(1234.5) << ""
                             << "1234.5" << false;
    QTest::newRow("negative decimal") << QVariant(-0.1) << ""
                                      << "-0.1" << false;
    QTest::newRow("yes") << QVariant(true) << "b"
                         << "1" << false;
    QTest::newRow("date") << QVariant(QDate(2008, 5, 12)) << ""
                          << "39580" << true;
    // January and February 1900 have 31 + 28 = 59 days, so 1 March would be day 60. Spreadsheets
    // count a 29 February 1900 that never was, which makes it 61; dates before it are not shifted.
    QTest::newRow("first of March 1900") << QVariant(QDate(1900, 3, 1)) << ""
                                         << "61" << true;
    QTest::newRow("February 1900 before the phantom leap day") << QVariant(QDate(1900, 2, 28)) << ""
                                                               << "59" << true;
    QTest::newRow("first day of the calendar") << QVariant(QDate(1900, 1, 1)) << ""
                                               << "1" << true;
    // The time is the fraction of the day: 18 of 24 hours are 0.75.
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2008, 5, 12), QTime(18, 0))) << ""
                                   << "39580.75" << true;
    // The calendar's first day is 1 January 1900, so an earlier date has no serial number and is
    // written as day/month/year text without a style.
    QTest::newRow("date before the calendar stays text") << QVariant(QDate(1899, 6, 1)) << "inlineStr"
                                                         << "01/06/1899" << false;
}

void TestXlsx::cellsKeepTheirType()
{
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QFETCH(QString, stored);
    QFETCH(bool, dateStyle);

    // The value stands between other cells: text before it, then a null, an empty text and a
    // number after it, to show that cells left out do not move the later ones.
    const QString target = fill({{QStringLiteral("Primera"), value, QVariant(), QString(), 7}});
    const QByteArray part = zipEntry(target, "xl/worksheets/sheet1.xml");
    const Sheet sheet = readSheet(part);
    QVERIFY(sheet.wellFormed);
    const Cell cell = sheet.cells.value(QStringLiteral("B6"));
    QCOMPARE(cell.type, type);
    QCOMPARE(cell.value, stored);
    // Null and empty text leave their cells out; the row goes on after them.
    QVERIFY(!sheet.cells.contains(QStringLiteral("C6")));
    QVERIFY(!sheet.cells.contains(QStringLiteral("D6")));
    QCOMPARE(sheet.cells.value(QStringLiteral("E6")).value, QStringLiteral("7"));
    QCOMPARE(sheet.cells.value(QStringLiteral("A6")).value, QStringLiteral("Primera"));
    // The template's headings end at D; the fifth value widens the range to E.
    QCOMPARE(sheet.dimension, QStringLiteral("A1:E6"));

    const QByteArray styles = zipEntry(target, "xl/styles.xml");
    // The format must be added when a date is written and must not appear otherwise.
    QCOMPARE(styles.contains("formatCode=\"dd/mm/yyyy\""), dateStyle);
    if (dateStyle) {
        // The cell's style is the one that shows dd/mm/yyyy.
        QXmlStreamReader reader(styles);
        QString formatId;
        QStringList xfFormats;
        // The styles part can also hold xf elements under cellStyleXfs. Counting those would shift
        // the positions that the cells' style numbers refer to.
        bool inCellXfs = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("numFmt")
                && reader.attributes().value(QStringLiteral("formatCode")) == QLatin1String("dd/mm/yyyy"))
                formatId = reader.attributes().value(QStringLiteral("numFmtId")).toString();
            // The name is set for end elements too, so the flag goes on at the opening tag and off
            // at the closing one.
            if (reader.name() == QLatin1String("cellXfs"))
                inCellXfs = reader.isStartElement();
            if (inCellXfs && reader.isStartElement() && reader.name() == QLatin1String("xf"))
                xfFormats.append(reader.attributes().value(QStringLiteral("numFmtId")).toString());
        }
        QVERIFY(!reader.hasError());
        QVERIFY(!formatId.isEmpty());
        // A cell without a style looks up position -1, which gives an empty text and so cannot
        // match the format id, checked above not to be empty.
        QCOMPARE(xfFormats.value(cell.style.isEmpty() ? -1 : cell.style.toInt()), formatId);
        // The count attribute has to keep up with the xf elements really present once the date
        // style is added.
        QVERIFY(styles.contains(QStringLiteral("<cellXfs count=\"%1\"").arg(xfFormats.size()).toUtf8()));
    } else {
        QCOMPARE(cell.style, QString());
    }
}

void TestXlsx::headingRowsStayAsTheTemplateHasThem()
{
    const QByteArray before = zipEntry(m_template, "xl/worksheets/sheet1.xml");
    // The three rows take sheet rows 6, 7 and 8. The dimension therefore grows from A1:D5 to
    // A1:D8, its columns still set by the headings.
    const QString target = fill({{QStringLiteral("Ana"), QStringLiteral("Gil")}, {}, {QStringLiteral("Luis")}});
    const QByteArray after = zipEntry(target, "xl/worksheets/sheet1.xml");
    QVERIFY(!headingRows(before).isEmpty());
    QCOMPARE(headingRows(after), headingRows(before));
    // Cell texts are written inline, so a fill adds nothing to the shared strings.
    QCOMPARE(zipEntry(target, "xl/sharedStrings.xml"), zipEntry(m_template, "xl/sharedStrings.xml"));
    // The frozen headings and the column widths come with the sheet.
    QCOMPARE(after.left(after.indexOf("<sheetData")).replace("A1:D8", "A1:D5"),
             before.left(before.indexOf("<sheetData")));
    const Sheet sheet = readSheet(after);
    // The empty second row has no row element but keeps its place: 7 is missing and the third row
    // is 8.
    QCOMPARE(sheet.rows, QList<int>({1, 2, 5, 6, 8}));
    QCOMPARE(sheet.cells.value(QStringLiteral("A8")).value, QStringLiteral("Luis"));
    // No date was written: the template's styles are untouched.
    QCOMPARE(zipEntry(target, "xl/styles.xml"), zipEntry(m_template, "xl/styles.xml"));
}

void TestXlsx::manyRowsHaveNoLimit()
{
    // Row i lands in sheet row i + 6: the last, 39999, in 40005, and 32762 in 32768, the first row
    // number beyond a signed 16-bit integer.
    QList<QVariantList> rows;
    for (int i = 0; i < 40000; ++i)
        rows.append({QStringLiteral("Nombre %1").arg(i), QStringLiteral("Apellido"), i,
                     QDate(2000, 1, 1).addDays(i % 9000), QVariant(), QStringLiteral("Calle %1").arg(i)});
    const QString target = fill(rows);
    const Sheet sheet = readSheet(zipEntry(target, "xl/worksheets/sheet1.xml"));
    QVERIFY(sheet.wellFormed);
    // The 3 are the template's own rows 1, 2 and 5.
    QCOMPARE(sheet.rows.size(), 3 + 40000);
    QCOMPARE(sheet.rows.last(), 40005);
    QCOMPARE(sheet.cells.value(QStringLiteral("A40005")).value, QStringLiteral("Nombre 39999"));
    QCOMPARE(sheet.cells.value(QStringLiteral("C32768")).value, QStringLiteral("32762"));
    // Column E is null in every row, yet the range reaches F, where the last value stands.
    QCOMPARE(sheet.dimension, QStringLiteral("A1:F40005"));
}

void TestXlsx::fillsTheTemplateInPlace()
{
    const QString copy = m_folder->filePath(QStringLiteral("ListadoDeClientes.xlsx"));
    QVERIFY(QFile::copy(m_template, copy));
    // Source and target are the same file, so the template must be read without being lost to its
    // own output.
    fillTemplate(copy, copy, {{QStringLiteral("Ana")}});
    QCOMPARE(readSheet(zipEntry(copy, "xl/worksheets/sheet1.xml")).cells.value(QStringLiteral("A6")).value,
             QStringLiteral("Ana"));
    // A second fill starts again from the file as it is: its rows from 6 on are replaced.
    fillTemplate(copy, copy, {{QStringLiteral("Luis")}});
    const Sheet sheet = readSheet(zipEntry(copy, "xl/worksheets/sheet1.xml"));
    QCOMPARE(sheet.rows, QList<int>({1, 2, 5, 6}));
    QCOMPARE(sheet.cells.value(QStringLiteral("A6")).value, QStringLiteral("Luis"));
    // The template and the copy. Hidden files are counted as well, so a temporary file left behind
    // would show.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestXlsx::printsLandscapeOnePageWide()
{
    // The print settings are the template's own and survive a fill.
    const QString copy = m_folder->filePath(QStringLiteral("ListadoDeClientes.xlsx"));
    QVERIFY(QFile::copy(m_template, copy));
    QList<QVariantList> rows;
    for (int row = 0; row < 158; ++row)
        rows.append({QStringLiteral("Cliente %1").arg(row), QStringLiteral("Calle %1").arg(row)});
    fillTemplate(copy, copy, rows);

    // The template is checked first, so a setting it never had is told apart from one lost in the
    // fill.
    for (const QString& workbook : {m_template, copy}) {
        QXmlStreamReader sheet(zipEntry(workbook, "xl/worksheets/sheet1.xml"));
        QXmlStreamAttributes pageSetup;
        bool fitToPage = false;
        while (!sheet.atEnd()) {
            if (sheet.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Spreadsheets heed the fitToWidth and fitToHeight values only when this flag is on.
            if (sheet.name() == QLatin1String("pageSetUpPr"))
                fitToPage = sheet.attributes().value(QStringLiteral("fitToPage")) == QLatin1String("1");
            else if (sheet.name() == QLatin1String("pageSetup"))
                pageSetup = sheet.attributes();
        }
        QVERIFY2(fitToPage, qPrintable(workbook));
        QCOMPARE(pageSetup.value(QStringLiteral("orientation")).toString(), QStringLiteral("landscape"));
        QCOMPARE(pageSetup.value(QStringLiteral("paperSize")).toString(), QStringLiteral("9"));
        // One page wide; 0 pages high lets the rows take as many pages as they need.
        QCOMPARE(pageSetup.value(QStringLiteral("fitToWidth")).toString(), QString());
        // The absent fitToWidth stands for its default, 1; the 0 for the height is not the default
        // and has to be written out.
        QCOMPARE(pageSetup.value(QStringLiteral("fitToHeight")).toString(), QStringLiteral("0"));
        QVERIFY(zipEntry(workbook, "xl/workbook.xml").contains("_xlnm.Print_Titles"));
        // Row 5, the headings, is repeated on each printed page.
        QVERIFY(zipEntry(workbook, "xl/workbook.xml").contains("Clientes!$5:$5"));
    }
}

void TestXlsx::failureLeavesTargetAsItWas_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QByteArray>("templateContent");
    // An empty function means that nothing is spoiled; the test asks for that before it makes a
    // copy.
    QTest::addColumn<std::function<bool(const QString&)>>("spoil"); // applied to a copy of the sound template
    QTest::addColumn<qsizetype>("rowCount");
    // The rows mix workbook codes with those of platform::errors, so the column is a plain int.
    QTest::addColumn<int>("error");

    const std::function<bool(const QString&)> none;
    constexpr qint64 hundredMegabytes = 100LL << 20;
    QTest::newRow("template cut short") << QStringLiteral("Cortada.xlsx") << QByteArray()
                                        << std::function<bool(const QString&)>(testsupport::truncateFile)
                                        << qsizetype(1) << int(InvalidWorkbook);
    QTest::newRow("sheet that unpacks to a hundred megabytes")
        << QStringLiteral("Bomba.xlsx") << QByteArray() << std::function<bool(const QString&)>([](const QString& path) {
               return testsupport::inflatePart(path, QStringLiteral("xl/worksheets/sheet1.xml"), hundredMegabytes);
           })
        << qsizetype(1) << int(OversizedWorkbook);
    // A part the fill never reads is refused too: it would be copied into every export.
    QTest::newRow("picture part that unpacks a thousand times its size") << QStringLiteral(
        "Imagen.xlsx") << QByteArray() << std::function<bool(const QString&)>([](const QString& path) {
        return testsupport::inflatePart(path, QStringLiteral("xl/media/image1.png"), 8LL << 20);
    }) << qsizetype(1) << int(OversizedWorkbook);

    QTest::newRow("missing template") << QStringLiteral("Falta.xlsx") << QByteArray() << none << qsizetype(1)
                                      << int(platform::errors::FileNotFound);
    QTest::newRow("template that is no workbook")
        << QStringLiteral("Texto.xlsx") << QByteArray("no soy un zip") << none << qsizetype(1) << int(InvalidWorkbook);
    // From FirstDataRow to MaxRow there is room for MaxRow - FirstDataRow + 1 rows, so + 2 is one
    // too many. With rows 6 to 10, for example, 5 fit and 6 are asked for. The template here is
    // the sound one.
    QTest::newRow("more rows than a sheet holds")
        << QStringLiteral("Plantilla_ListadoClientes.xlsx") << QByteArray() << none
        << qsizetype(MaxRow - FirstDataRow + 2) << int(platform::errors::Overflow);
}

void TestXlsx::failureLeavesTargetAsItWas()
{
    QFETCH(QString, templateName);
    QFETCH(QByteArray, templateContent);
    QFETCH(std::function<bool(const QString&)>, spoil);
    QFETCH(qsizetype, rowCount);
    QFETCH(int, error);

    const QString templatePath = m_folder->filePath(templateName);
    if (!templateContent.isEmpty()) {
        // Leaving this block closes the file, so its content is on disk before the fill opens it.
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(templateContent);
    }
    if (spoil) {
        // QFile::copy does not overwrite, so a row that spoils its template needs a file name not
        // yet in use.
        QVERIFY(QFile::copy(m_template, templatePath));
        QVERIFY(spoil(templatePath));
        // A spoiled template must be refused by the check alone, with the same error that the fill
        // gives below.
        try {
            checkTemplate(templatePath);
            QFAIL("the template passed its check");
        } catch (const platform::Error& failure) {
            QCOMPARE(failure.number(), error);
        }
    }
    // Taken with the faulty template already in place but before the old target is written, which
    // is why that name is added to the expected list later.
    const QStringList filesBefore = QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden);
    const QString newTarget = m_folder->filePath(QStringLiteral("Nuevo.xlsx"));
    // Made from the sound template, so there is a good earlier export for the failing fill to
    // overwrite.
    const QString oldTarget = fill({{QStringLiteral("Antiguo")}});
    const QByteArray oldContent = zipEntry(oldTarget, "xl/worksheets/sheet1.xml");
    const qint64 oldSize = QFile(oldTarget).size();

    // Both cases count: a target that does not exist must not appear, and one that does must keep
    // its content.
    for (const QString& target : {newTarget, oldTarget}) {
        try {
            // The list repeats one row, whose data Qt shares between the copies, so even the row
            // over the sheet's limit stays cheap to build.
            fillTemplate(templatePath, target, QList<QVariantList>(rowCount, QVariantList {QStringLiteral("x")}));
            QFAIL("the fill succeeded");
        } catch (const platform::Error& failure) {
            QCOMPARE(failure.number(), error);
        }
    }
    QVERIFY(!QFile::exists(newTarget));
    QCOMPARE(zipEntry(oldTarget, "xl/worksheets/sheet1.xml"), oldContent);
    QCOMPARE(QFile(oldTarget).size(), oldSize);
    QStringList expected = filesBefore;
    if (!expected.contains(QFileInfo(oldTarget).fileName()))
        expected.append(QFileInfo(oldTarget).fileName());
    expected.sort();
    // The exact list of names, hidden ones included, shows that a failed fill leaves no temporary
    // file either.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// The moc file included below is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestXlsx)
#include "tst_xlsx.moc"
