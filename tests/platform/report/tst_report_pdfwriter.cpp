/*
 * Compares the PDF that exportPdf writes with the one Qt's QPdfWriter makes from the same pages,
 * and tests the pieces such a file is built from. The small builders make page models, which are
 * written both ways, then read back as text and rasterised with pdftoppm to compare pixels.
 * Further tests take apart a TrueType subset with a minimal table reader, check how numbers are
 * written, and export a listing in a font that has to be left to Qt's engine. The comparison needs
 * pdftoppm installed, and the font tests depend on the fonts of the machine.
 */
#include "tests/platform/report/tst_report.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

using namespace reporttests;

// Lets a PageModel travel in a QVariant, which test table columns need. The macro must stand
// outside any namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(platform::report::PageModel)

namespace {

// Like the builders after it, sets the kind together with the fields that belong to that kind and
// leaves the others at their defaults. Coordinates are in millimetres.
PageItem lineItem(const QLineF& line, double thickness)
{
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.line = line;
    item.thickness = thickness;
    return item;
}

// Without a fill argument the colour is a default QColor, which is invalid and so differs from
// black or white.
PageItem boxItem(const QRectF& rect, double thickness, const QColor& fill = {})
{
    PageItem item;
    item.kind = PageItem::Kind::Box;
    item.rect = rect;
    item.thickness = thickness;
    item.fill = fill;
    return item;
}

PageItem pictureItem(const QRectF& rect, const QString& source, bool keepAspect = true)
{
    PageItem item;
    item.kind = PageItem::Kind::Picture;
    item.rect = rect;
    item.source = source;
    item.keepAspect = keepAspect;
    return item;
}

// Makes an A4 model with a single page. The width and height are swapped for landscape, so the
// page size must be chosen together with the orientation.
PageModel onePage(QList<PageItem> items, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    PageModel model;
    model.orientation = orientation;
    model.pageSize = orientation == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
    model.pages.append(Page {std::move(items)});
    return model;
}

// Pictures written once per test run: a photograph-like JPEG, and a PNG with see-through parts.
QString pictureFile(const QString& name)
{
    // Static, so the folder outlives the _data method that asks for the pictures: the models hold
    // just the paths, and the files are read later, when each row is drawn. It is removed when the
    // program ends.
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (!QFile::exists(path)) {
        // The extension chooses the pixel format here and the file format in save(), so a name
        // ending in .png gets an alpha channel and .jpg does not.
        const bool alpha = name.endsWith(QLatin1String(".png"));
        QImage image(64, 48, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            // The colour runs across both axes and stays in range: 63 * 4 = 252 and 47 * 5 = 235.
            // In the PNG the left half, x below 32, is opaque and the rest has an alpha of 40 out
            // of 255.
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor(x * 4, y * 5, 128, alpha ? (x < 32 ? 255 : 40) : 255));
        }
        image.save(path);
    }
    return path;
}

// The pages drawn by the printer's painter onto Qt's own PDF writer.
void writeWithPainter(const PageModel& model, const QString& path)
{
    QPdfWriter writer(path);
    // Set before painting starts, so that the first page already has the model's size and
    // orientation.
    writer.setPageLayout(model.pageLayout());
    paintPages(model, writer);
}

// Pages rendered by pdftoppm at 100 dpi, one image per page, in order.
QList<QImage> rasterised(const QString& pdf)
{
    // pdftoppm adds the page number and the extension to this prefix. Taking it from the PDF's own
    // name keeps the images of two PDFs in one folder apart.
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess pdftoppm;
    pdftoppm.start(
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
        {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"), QStringLiteral("-png"), pdf, prefix});
    // A missing program, a run of more than 60 seconds or an error code all give an empty list,
    // which the caller's check of the page count turns into a failure.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    QList<QImage> pages;
    QDir folder = QFileInfo(pdf).dir();
    // Sorting by name gives page order because pdftoppm pads the page numbers with zeros to equal
    // width.
    QStringList files = folder.entryList({QFileInfo(prefix).fileName() + u'*'}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages.append(QImage(folder.filePath(file)).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

// Pixels whose grey differs by more than anti-aliasing moves an edge.
int differingPixels(const QImage& a, const QImage& b)
{
    // Images of different size cannot be compared point by point, so the whole area of the first
    // counts as different.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* left = a.constScanLine(y);
        const uchar* right = b.constScanLine(y);
        // The comparison adds 1 or 0 per pixel. Out of 255 greys a difference of 96 is still
        // accepted and 97 is counted. Both images must be in Grayscale8, where a pixel is one
        // byte.
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(int(left[x]) - int(right[x])) > 96;
    }
    return count;
}

} // namespace

// The models are rendered while the table is being built, so the test method receives finished
// pages. The rows go from whole reports to single features, so a failure points to the kind of
// item that is drawn differently.
void TestReport::pdfWriterDrawsAsPainter_data()
{
    QTest::addColumn<PageModel>("model");

    QTest::newRow("listing") << report(QStringLiteral("listing.json"), clients()).render();
    QTest::newRow("groups") << report(QStringLiteral("groups.json"), manyClients(120)).render();
    QTest::newRow("blank invoice form") << report(QStringLiteral("invoice.json")).render();

    Font underlined;
    underlined.underline = true;
    Font bold;
    bold.bold = true;
    Font italic;
    italic.italic = true;
    italic.size = 14;
    QTest::newRow("justified paragraph") << onePage(
        {textItem(QStringLiteral("Un párrafo justificado que ocupa varias líneas\nsobre toda la anchura de su "
                                 "caja\nhasta la última línea"),
                  30, HAlign::Justify)});
    QTest::newRow("underlined text") << onePage(
        {textItem(QStringLiteral("Texto subrayado"), 30, HAlign::Left, underlined),
         textItem(QStringLiteral("A la derecha"), 40, HAlign::Right, underlined)});
    QTest::newRow("text wider than its box")
        << onePage({textItem(QStringLiteral("Un texto mucho más ancho que su caja, cortado por sus dos lados al "
                                            "imprimirse"),
                             30, HAlign::Center),
                    textItem(QStringLiteral("Después del corte"), 40, HAlign::Left)});
    QTest::newRow("accents, ñ, € and a symbol")
        << onePage({textItem(QStringLiteral("Álvaro Núñez pagó 1.234,56 € ▪ cigüeña"), 30, HAlign::Left),
                    textItem(QStringLiteral("ÑANDÚ ÉBOLI fino flota"), 40, HAlign::Center, bold),
                    textItem(QStringLiteral("Cursiva grande"), 50, HAlign::Left, italic),
                    textItem(QStringLiteral("Antes\tdel tabulador"), 60, HAlign::Left)});
    // Glyphs of a face other than the text's own, from the system's fallback fonts.
    QTest::newRow("fallback font") << onePage({textItem(QStringLiteral("Revisado ✓ ☎ 912 345 678"), 30, HAlign::Left)});
    // A face without TrueType outlines (PostScript): the document is written by Qt's engine.
    Font postScript;
    postScript.family = QStringLiteral("Nimbus Sans");
    QTest::newRow("font without TrueType outlines")
        << onePage({textItem(QStringLiteral("Núñez, 1.234,56 € fino"), 30, HAlign::Left, postScript),
                    textItem(QStringLiteral("Arial después"), 40, HAlign::Left)});
    // Combines boxes with and without fill and upright and level lines, in thicknesses from 0 to
    // 1. A thickness of 0 is used both on a filled box and on a line, since it is the value most
    // easily drawn in two ways.
    QTest::newRow("boxes and lines") << onePage(
        {boxItem(QRectF(20, 20, 80, 30), 0.5), boxItem(QRectF(20, 60, 80, 30), 0, QColor(200, 220, 255)),
         boxItem(QRectF(110, 60, 80, 30), 1, QColor(Qt::yellow)), lineItem(QLineF(20, 110, 190, 110), 0),
         lineItem(QLineF(20, 120, 190, 120), 1), lineItem(QLineF(50, 130, 50, 200), 0.3)});
    // The generated pictures are 64 x 48, that is 4:3, and their boxes are not. With the aspect
    // kept, a picture 80 wide is 60 high in its 80 x 80 box, while the one passed false has to be
    // stretched to 80 x 40.
    QTest::newRow("pictures") << onePage(
        {pictureItem(QRectF(20, 20, 80, 80), pictureFile(QStringLiteral("foto.jpg"))),
         pictureItem(QRectF(110, 20, 80, 40), pictureFile(QStringLiteral("sello.png")), false),
         pictureItem(QRectF(20, 120, 40, 40), DataFolder + QStringLiteral("/logo.png")),
         pictureItem(QRectF(110, 120, 40, 40), pictureFile(QStringLiteral("sello.png")))});
    // A page without items must still come out as a page.
    QTest::newRow("empty page") << onePage({});
    // The box reaches x = 280, which fits on a page 297 wide but not on one 210 wide, so a page
    // left in portrait would lose it.
    QTest::newRow("landscape") << onePage(
        {textItem(QStringLiteral("Apaisado"), 30, HAlign::Left), boxItem(QRectF(200, 150, 80, 40), 0.5)},
        QPageLayout::Landscape);
}

// Writes the model by both ways and compares first the text and then the picture of each page. The
// text shows whether the characters can be read back, which equal pixels alone would not prove.
void TestReport::pdfWriterDrawsAsPainter()
{
    QFETCH(PageModel, model);
    QTemporaryDir folder;
    const QString painted = folder.filePath(QStringLiteral("painted.pdf"));
    const QString written = folder.filePath(QStringLiteral("written.pdf"));
    writeWithPainter(model, painted);
    exportPdf(model, written, QStringLiteral("Comparado"));

    // The text is read in two modes, as differences in position or drawing order may show up in
    // one and not in the other.
    for (const QStringList& options : {QStringList(), QStringList {QStringLiteral("-layout")}}) {
        const testsupport::TextoPdf expected = testsupport::leerTextoPdf(painted, options);
        const testsupport::TextoPdf read = testsupport::leerTextoPdf(written, options);
        QVERIFY2(expected.leido && read.leido, qPrintable(expected.error + read.error));
        QCOMPARE(read.texto, expected.texto);
    }

    const QList<QImage> expected = rasterised(painted);
    const QList<QImage> read = rasterised(written);
    // At least one page is required, so a failed rasterisation, which gives two empty lists,
    // cannot pass as equal.
    QCOMPARE(read.size(), qMax(model.pages.size(), qsizetype(1)));
    QCOMPARE(read.size(), expected.size());
    for (qsizetype page = 0; page < read.size(); ++page) {
        QCOMPARE(read.at(page).size(), expected.at(page).size());
        const int differing = differingPixels(read.at(page), expected.at(page));
        // An A4 page at 100 dpi has about 827 x 1169 pixels, nearly a million, so a tolerance of
        // 40 leaves room for a few edge pixels but not for a missing word.
        QVERIFY2(differing <= 40, qPrintable(QStringLiteral("page %1: %2 pixels differ").arg(page + 1).arg(differing)));
    }
}

namespace {

// TrueType files store their numbers with the highest byte first. Each step shifts the value by
// one byte and adds the next: 0x01, 0x02 gives 1 * 256 + 2 = 258. At most 4 bytes fit, and at +
// bytes must not pass the end of the data.
quint32 bigEndian(const QByteArray& data, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(data.at(at + i));
    return value;
}

// The tables of a TrueType file by tag.
QHash<QByteArray, QByteArray> tablesOf(const QByteArray& file)
{
    QHash<QByteArray, QByteArray> tables;
    // The count of tables is the 16-bit number at byte 4 of the file header.
    const int count = int(bigEndian(file, 4, 2));
    for (int i = 0; i < count; ++i) {
        // The directory follows the 12-byte header with 16 bytes per table: tag at 0, offset at 8
        // and length at 12. The third record, i = 2, starts at 12 + 32 = 44.
        const qsizetype record = 12 + qsizetype(i) * 16;
        tables.insert(file.mid(record, 4), file.mid(bigEndian(file, record + 8, 4), bigEndian(file, record + 12, 4)));
    }
    return tables;
}

// A glyph's outline in a font's glyf table, cut by its loca table.
QByteArray glyphOf(const QByteArray& glyf, const QByteArray& loca, bool longOffsets, quint32 glyph)
{
    // The short form of loca stores half the offset in 2 bytes, hence the doubling; the long form
    // stores it whole in 4. Glyph 5 is thus read at byte 10 or at byte 20.
    const auto offset = [&](quint32 id) {
        return longOffsets ? qsizetype(bigEndian(loca, id * 4, 4)) : qsizetype(bigEndian(loca, id * 2, 2)) * 2;
    };
    // A glyph ends where the next one starts, so two equal offsets mean an empty outline. The
    // table has one entry more than there are glyphs, which makes glyph + 1 valid for the last one
    // too.
    return glyf.mid(offset(glyph), offset(glyph + 1) - offset(glyph));
}

// Gives 0, the font's glyph for missing characters, when no index is returned.
quint32 glyphFor(const QRawFont& font, QChar character)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(character));
    return glyphs.isEmpty() ? 0 : glyphs.first();
}

} // namespace

// Builds a subset of Arial for "A" and "ñ" and reads its tables back. It checks that the file is
// well formed, that used glyphs keep their outlines and ids, that an unused one, "B", is emptied,
// and that the parts of a composite glyph come along.
void TestReport::trueTypeSubsetKeepsUsedGlyphs()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(100);
    const QRawFont font = QRawFont::fromFont(arial);
    // The test needs a font with TrueType outlines, so a substitute for Arial without a glyf table
    // stops it here.
    QVERIFY(!font.fontTable("glyf").isEmpty());
    const quint32 a = glyphFor(font, u'A');
    const quint32 b = glyphFor(font, u'B');
    const quint32 enye = glyphFor(font, u'ñ');
    // One flag per glyph id, sized by the glyph count that maxp holds at byte 4.
    std::vector<bool> used(size_t(bigEndian(font.fontTable("maxp"), 4, 2)), false);
    used[a] = true;
    used[enye] = true;

    const QByteArray subset = trueTypeSubset(font, used);
    const QHash<QByteArray, QByteArray> tables = tablesOf(subset);
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf"})
        QVERIFY2(tables.contains(tag), tag);
    QVERIFY(!tables.contains("cmap"));
    // The whole file sums to the agreed value once the head's adjustment is in.
    const QByteArray padded = subset.leftJustified((subset.size() + 3) / 4 * 4, '\0');
    // The checksum is a sum of 32-bit words that wraps on overflow, which unsigned arithmetic does
    // by definition. Reading whole words is why the data is padded: 10 bytes become 13 / 4 * 4 =
    // 12.
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += bigEndian(padded, at, 4);
    QCOMPARE(sum, 0xB1B0AFBAu);
    QCOMPARE(bigEndian(tables.value("head"), 50, 2), 1u); // long loca offsets

    const QByteArray glyf = font.fontTable("glyf");
    const QByteArray loca = font.fontTable("loca");
    // The source font may use either form of loca, so the form is read from its head table. The
    // subset was just checked to use the long one, so kept() passes true.
    const bool longOffsets = bigEndian(font.fontTable("head"), 50, 2) == 1;
    const auto kept = [&](quint32 glyph) {
        return glyphOf(tables.value("glyf"), tables.value("loca"), true, glyph);
    };
    // Glyph ids stay; used glyphs keep their outlines, others are emptied.
    QCOMPARE(kept(a), glyphOf(glyf, loca, longOffsets, a).leftJustified(kept(a).size(), '\0'));
    // Without this check, the comparison above would also hold for two empty outlines.
    QVERIFY(!kept(a).isEmpty());
    QVERIFY(kept(b).isEmpty());
    // "ñ" is built of other glyphs: they are kept with it.
    const QByteArray composite = kept(enye);
    QVERIFY(!composite.isEmpty());
    // A glyph's first 16-bit number is its count of contours, and a negative one marks a glyph
    // composed of others.
    QVERIFY(qint16(bigEndian(composite, 0, 2)) < 0);
    // The glyph header takes 10 bytes and the first component's flags 2 more, so the component's
    // glyph id is at byte 12.
    const quint32 component = bigEndian(composite, 12, 2);
    // The component was not among the glyphs asked for, so finding its outline next shows that the
    // subset added it by itself.
    QVERIFY(!used[component]);
    QVERIFY(!kept(component).isEmpty());
}

// The decimals are a maximum and not a fixed width. The rows cover the places where digits are
// easily lost: a value that rounds to zero must drop its minus sign, 3.05 must keep the 0 after
// the point, and 717.6 without decimals must round up to 718 and have no point.
void TestReport::pdfNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("whole") << 842.0 << 2 << QByteArray("842");
    QTest::newRow("trailing zeros dropped") << 12.5 << 2 << QByteArray("12.5");
    QTest::newRow("rounded") << 1234.5678 << 2 << QByteArray("1234.57");
    QTest::newRow("small scale") << 0.06 << 6 << QByteArray("0.06");
    QTest::newRow("negative") << -0.06 << 6 << QByteArray("-0.06");
    QTest::newRow("negative rounding to zero") << -0.001 << 2 << QByteArray("0");
    QTest::newRow("leading zeros of the decimals") << 3.05 << 2 << QByteArray("3.05");
    QTest::newRow("no decimals") << 717.6 << 0 << QByteArray("718");
}

void TestReport::pdfNumbers()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QByteArray, written);
    // appendPdfNumber adds to the string it is given, so it starts empty here to hold the number
    // alone.
    std::string text;
    appendPdfNumber(text, value, decimals);
    QCOMPARE(QByteArray::fromStdString(text), written);
}

// Changes the font in the listing's JSON, exports the report as a stream and compares the text
// with that of the same pages painted onto QPdfWriter.
void TestReport::streamedPdfOfUnembeddableFontWrittenByQt()
{
    // A listing in a face without TrueType outlines: found on the first page, the listing is laid
    // out again into Qt's PDF engine, and the file holds every page once.
    QFile listing(DataFolder + QStringLiteral("/listing.json"));
    QVERIFY(listing.open(QIODevice::ReadOnly));
    QByteArray json = listing.readAll();
    // Guards the replacement below: if the fixture named another font, replace() would change
    // nothing and the test would run with a font that does not need Qt's engine.
    QVERIFY(json.contains("\"Arial\""));
    json.replace("\"Arial\"", "\"Nimbus Sans\"");
    Report postScript(Layout::fromJson(json, QStringLiteral("listing.json")));
    postScript.setFormatters(m_formatters);
    // A fixed date keeps the printed text the same whatever day the test runs.
    postScript.setPrintDate(QDate(2024, 3, 15));
    postScript.setDataSource(clients());

    QTemporaryDir folder;
    const QString streamed = folder.filePath(QStringLiteral("streamed.pdf"));
    const QString painted = folder.filePath(QStringLiteral("painted.pdf"));
    exportPdf(postScript, streamed, QStringLiteral("Clientes"));
    writeWithPainter(postScript.render(), painted);
    // The names come sorted, so "painted.pdf" is first. A file left over from the first, abandoned
    // attempt would appear here as a third entry.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList {QStringLiteral("painted.pdf"), QStringLiteral("streamed.pdf")}));
    const testsupport::TextoPdf expected = testsupport::leerTextoPdf(painted, {QStringLiteral("-layout")});
    const testsupport::TextoPdf read = testsupport::leerTextoPdf(streamed, {QStringLiteral("-layout")});
    QVERIFY2(expected.leido && read.leido, qPrintable(expected.error + read.error));
    // One form feed per page. Pages kept from the first attempt and written again by the second
    // would make the count exceed 3.
    QCOMPARE(read.texto.count(u'\f'), 3);
    QCOMPARE(read.texto, expected.texto);
}
