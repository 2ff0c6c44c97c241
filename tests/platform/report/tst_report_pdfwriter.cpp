#include "tests/platform/report/tst_report.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

using namespace reporttests;

Q_DECLARE_METATYPE(platform::report::PageModel)

namespace {

PageItem lineItem(const QLineF& line, double thickness)
{
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.line = line;
    item.thickness = thickness;
    return item;
}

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
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (!QFile::exists(path)) {
        const bool alpha = name.endsWith(QLatin1String(".png"));
        QImage image(64, 48, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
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
    writer.setPageLayout(model.pageLayout());
    paintPages(model, writer);
}

// Pages rendered by pdftoppm at 100 dpi, one image per page, in order.
QList<QImage> rasterised(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess pdftoppm;
    pdftoppm.start(
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
        {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"), QStringLiteral("-png"), pdf, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    QList<QImage> pages;
    QDir folder = QFileInfo(pdf).dir();
    QStringList files = folder.entryList({QFileInfo(prefix).fileName() + u'*'}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages.append(QImage(folder.filePath(file)).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

// Pixels whose grey differs by more than anti-aliasing moves an edge.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* left = a.constScanLine(y);
        const uchar* right = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(int(left[x]) - int(right[x])) > 96;
    }
    return count;
}

} // namespace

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
    QTest::newRow("boxes and lines") << onePage(
        {boxItem(QRectF(20, 20, 80, 30), 0.5), boxItem(QRectF(20, 60, 80, 30), 0, QColor(200, 220, 255)),
         boxItem(QRectF(110, 60, 80, 30), 1, QColor(Qt::yellow)), lineItem(QLineF(20, 110, 190, 110), 0),
         lineItem(QLineF(20, 120, 190, 120), 1), lineItem(QLineF(50, 130, 50, 200), 0.3)});
    QTest::newRow("pictures") << onePage(
        {pictureItem(QRectF(20, 20, 80, 80), pictureFile(QStringLiteral("foto.jpg"))),
         pictureItem(QRectF(110, 20, 80, 40), pictureFile(QStringLiteral("sello.png")), false),
         pictureItem(QRectF(20, 120, 40, 40), DataFolder + QStringLiteral("/logo.png")),
         pictureItem(QRectF(110, 120, 40, 40), pictureFile(QStringLiteral("sello.png")))});
    QTest::newRow("empty page") << onePage({});
    QTest::newRow("landscape") << onePage(
        {textItem(QStringLiteral("Apaisado"), 30, HAlign::Left), boxItem(QRectF(200, 150, 80, 40), 0.5)},
        QPageLayout::Landscape);
}

void TestReport::pdfWriterDrawsAsPainter()
{
    QFETCH(PageModel, model);
    QTemporaryDir folder;
    const QString painted = folder.filePath(QStringLiteral("painted.pdf"));
    const QString written = folder.filePath(QStringLiteral("written.pdf"));
    writeWithPainter(model, painted);
    exportPdf(model, written, QStringLiteral("Comparado"));

    for (const QStringList& options : {QStringList(), QStringList {QStringLiteral("-layout")}}) {
        const testsupport::TextoPdf expected = testsupport::leerTextoPdf(painted, options);
        const testsupport::TextoPdf read = testsupport::leerTextoPdf(written, options);
        QVERIFY2(expected.leido && read.leido, qPrintable(expected.error + read.error));
        QCOMPARE(read.texto, expected.texto);
    }

    const QList<QImage> expected = rasterised(painted);
    const QList<QImage> read = rasterised(written);
    QCOMPARE(read.size(), qMax(model.pages.size(), qsizetype(1)));
    QCOMPARE(read.size(), expected.size());
    for (qsizetype page = 0; page < read.size(); ++page) {
        QCOMPARE(read.at(page).size(), expected.at(page).size());
        const int differing = differingPixels(read.at(page), expected.at(page));
        QVERIFY2(differing <= 40, qPrintable(QStringLiteral("page %1: %2 pixels differ").arg(page + 1).arg(differing)));
    }
}
