/*
 * Checks exported PDF files and the painter that draws report pages. The export tests write into a
 * temporary folder, read the text back with leerTextoPdf, and list the folder to see that nothing
 * else was left there, also when the export fails. Another test renders a report page by page and
 * compares it with the same report rendered as a whole, from rows in memory and from a query. The
 * last two draw a single page with PagePainter, onto an image to check the scale and into a
 * QPicture to check that texts are recorded as texts.
 */
#include "tests/platform/report/tst_report.h"

using namespace reporttests;

// Exports a listing of 60 clients and looks for texts from its different parts: title, print date,
// names, a formatted amount, page numbers and the final count.
void TestReport::pdfExport()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ListadoDeClientes.pdf"));
    exportPdf(report(QStringLiteral("listing.json"), clients()).render(), path, QStringLiteral("Clientes"));
    QCOMPARE(fileStart(path, 5), QByteArray("%PDF-"));
    // Hidden files are listed too, so a working file left behind by the export would make this
    // fail.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("ListadoDeClientes.pdf")});

    const testsupport::TextoPdf lectura = testsupport::leerTextoPdf(path, {QStringLiteral("-layout")});
    QVERIFY2(lectura.leido, qPrintable(lectura.error));
    const QString& text = lectura.texto;
    for (const QString& expected :
         {QStringLiteral("Listado de clientes"), QStringLiteral("Fecha: 15/03/2024"), QStringLiteral("Álvarez"),
          QStringLiteral("Núñez"), QStringLiteral("72.835,50"), QStringLiteral("Página 1 de 3"),
          QStringLiteral("Página 3 de 3"), QStringLiteral("Número de registros: 60")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

// The target's parent folder does not exist, so the file cannot be created. The export must report
// that as PathFileAccess and must not create the folder.
void TestReport::pdfExportFailureLeavesNoFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no-such-folder/listado.pdf"));
    try {
        exportPdf(report(QStringLiteral("listing.json"), clients()).render(), path);
        // Reached only when exportPdf returned without throwing.
        QFAIL("the PDF was written");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::PathFileAccess);
    }
    QVERIFY(!QFile::exists(path));
    // AllEntries includes folders, so a "no-such-folder" created on the way would be seen here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Three cases, each run with the rows in memory and again with the rows read from a query. 3000
// rows make listings of many pages, and 0 rows check a report without data.
void TestReport::streamedPagesEqualHeldPages_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fromQuery");
    // "Página n de m": counted in a first pass, then resolved as each page is written.
    QTest::newRow("page numbers and count") << QStringLiteral("listing.json") << 3000 << false;
    // No count to print: one pass; group headings repeat on continuation pages.
    QTest::newRow("groups") << QStringLiteral("groups.json") << 3000 << false;
    QTest::newRow("no rows") << QStringLiteral("listing.json") << 0 << false;
    // The rows read from the database as they are laid out, sorted there.
    QTest::newRow("page numbers and count, from a query") << QStringLiteral("listing.json") << 3000 << true;
    QTest::newRow("groups, from a query") << QStringLiteral("groups.json") << 3000 << true;
    QTest::newRow("no rows, from a query") << QStringLiteral("listing.json") << 0 << true;
}

// Renders the same listing as a whole and page by page, and expects the same pages. It then
// exports both ways and expects the same text. The one Report is laid out several times, so a pass
// must leave nothing behind that changes the next.
void TestReport::streamedPagesEqualHeldPages()
{
    QFETCH(QString, layout);
    QFETCH(int, rows);
    QFETCH(bool, fromQuery);
    // This local variable hides the clients() helper for the rest of the test.
    const Rows clients = manyClients(rows);
    Report listing = report(layout, clients);
    // Rendered before the query is set, so the reference pages come from the rows in memory even
    // when the streamed ones are read from the database.
    const PageModel held = listing.render();
    QTemporaryDir database;
    platform::db::Connection connection;
    if (fromQuery) {
        storeRows(connection, database.filePath(QStringLiteral("clientes.db")), clients);
        listing.setDataQuery(connection, QStringLiteral("SELECT * FROM Filas"), {});
    }
    // The page callback receives pages and no page setup, so orientation and size are copied by
    // hand to make a complete model for the dump.
    PageModel streamed;
    streamed.orientation = held.orientation;
    streamed.pageSize = held.pageSize;
    // Measured with the texts the PDF's painter shapes, as a file written a page at a time is.
    QTemporaryDir folder;
    PdfFile drawn(folder.filePath(QStringLiteral("drawn.pdf")), held.pageLayout(), {});
    const qsizetype pages = listing.render(
        [&](Page&& page) {
            // The page must be drawn before the next line moves it into the list, since a
            // moved-from page can no longer be relied on for its items.
            drawn.addPage(page);
            streamed.pages.append(std::move(page));
        },
        &drawn.shaper());
    // This form of render returns the number of pages it handed over, which must agree with the
    // pages held.
    QCOMPARE(pages, held.pages.size());
    QCOMPARE(streamed.dump(), held.dump());

    // The file written a page at a time reads as the one written from the pages held.
    const QString fromHeld = folder.filePath(QStringLiteral("held.pdf"));
    const QString fromStream = folder.filePath(QStringLiteral("streamed.pdf"));
    exportPdf(held, fromHeld, QStringLiteral("Clientes"));
    exportPdf(listing, fromStream, QStringLiteral("Clientes"));
    const testsupport::TextoPdf expected = testsupport::leerTextoPdf(fromHeld, {QStringLiteral("-layout")});
    const testsupport::TextoPdf read = testsupport::leerTextoPdf(fromStream, {QStringLiteral("-layout")});
    QVERIFY2(expected.leido && read.leido, qPrintable(expected.error + read.error));
    // The extracted text ends each page with a form feed, so counting them counts the pages in the
    // file.
    QCOMPARE(read.texto.count(u'\f'), held.pages.size());
    QVERIFY(read.texto == expected.texto);
}

void TestReport::streamedPdfFailureLeavesFormerFile()
{
    // A layout fault found while laying out leaves the file that was there untouched.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("listado.pdf"));
    {
        // The inner block closes this file before the export starts, so its content is on disk and
        // no handle is open on it.
        QFile former(path);
        QVERIFY(former.open(QIODevice::WriteOnly));
        former.write("anterior");
    }
    Report faulty(fixture(QStringLiteral("listing.json")));
    faulty.setFormatters(m_formatters);
    // The rows carry a first name and no surname field, which the listing's layout uses. The fault
    // therefore shows up while the rows are being laid out, when the export has already begun.
    Rows withoutSurname;
    for (int i = 0; i < 10; ++i)
        withoutSurname.append(makeRow({{"Nombre_Cli", QStringLiteral("Ana")}}));
    faulty.setDataSource(withoutSurname);
    try {
        exportPdf(faulty, path);
        QFAIL("the PDF was written");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), InvalidLayout);
    }
    // Up to 100 bytes are requested where the former content has 8, so text added after "anterior"
    // would be noticed as well.
    QCOMPARE(fileStart(path, 100), QByteArray("anterior"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("listado.pdf")});
}

// Draws one text for each alignment and style on two equal pages, then expects to read each of
// them twice. A count of 1 would mean a page lost its text, and more than 2 that something was
// drawn again.
void TestReport::pdfDrawsEveryKindOfText()
{
    Font underlined;
    underlined.underline = true;
    Font bold;
    bold.bold = true;
    PageModel model;
    model.pageSize = QSizeF(210, 297);
    for (int page = 0; page < 2; ++page) {
        Page printed;
        printed.items = {textItem(QStringLiteral("Repetido en cada página"), 20, HAlign::Left),
                         textItem(QStringLiteral("Alineado a la derecha"), 30, HAlign::Right, bold),
                         textItem(QStringLiteral("Centrado"), 40, HAlign::Center),
                         textItem(QStringLiteral("Justificado sobre toda la línea\nÚltima línea"), 50, HAlign::Justify),
                         textItem(QStringLiteral("Subrayado"), 70, HAlign::Left, underlined),
                         textItem(QStringLiteral("Antes\tdel tabulador"), 80, HAlign::Left),
                         textItem(QStringLiteral("Un texto mucho más ancho que su caja, cortado por sus lados"), 90,
                                  HAlign::Center)};
        model.pages.append(printed);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Textos.pdf"));
    exportPdf(model, path);

    const testsupport::TextoPdf lectura = testsupport::leerTextoPdf(path);
    QVERIFY2(lectura.leido, qPrintable(lectura.error));
    // Runs of spaces, line breaks and page breaks become single spaces, so the search does not
    // depend on how the extraction spaces the words.
    const QString read = lectura.texto.simplified();
    QCOMPARE(read.count(QStringLiteral("Repetido en cada página")), 2);
    // The justified line is searched word by word, because its stretched gaps may not read as one
    // phrase. Of the text wider than its box just "cortado" is searched, as its ends are cut off.
    for (const QString& expected :
         {QStringLiteral("Alineado a la derecha"), QStringLiteral("Centrado"), QStringLiteral("Justificado"),
          QStringLiteral("sobre"), QStringLiteral("toda"), QStringLiteral("Última línea"), QStringLiteral("Subrayado"),
          QStringLiteral("Antes"), QStringLiteral("del tabulador"), QStringLiteral("cortado")})
        QVERIFY2(read.count(expected) == 2, qPrintable(expected + u'\n' + read));
}

// Draws a filled box given in millimetres onto an image of known resolution and samples pixels on
// both sides of its edges.
void TestReport::painterScalesMillimetres()
{
    PageItem box;
    box.kind = PageItem::Kind::Box;
    box.rect = QRectF(20, 30, 40, 10);
    box.fill = Qt::black;
    box.thickness = 0;
    Page page;
    page.items.append(box);

    // 254 dots per inch: ten dots per millimetre.
    QImage image(2100, 2970, QImage::Format_RGB32);
    // 10000 dots per metre are 10 per millimetre, so the 2100 x 2970 image is a 210 x 297 mm page.
    // The box from (20, 30) to (60, 40) mm must cover the pixels from (200, 300) to (600, 400).
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    {
        // The painter ends with its block, before the pixels are read.
        QPainter painter(&image);
        PagePainter(painter).drawPage(page);
    }
    // The samples lie 5 pixels, or half a millimetre, from the edges: two inside opposite corners,
    // then one each beyond the left, right and bottom edges. A wrong scale or offset would move an
    // edge past one of them.
    QCOMPARE(image.pixelColor(205, 305), QColor(Qt::black));
    QCOMPARE(image.pixelColor(595, 395), QColor(Qt::black));
    QCOMPARE(image.pixelColor(195, 305), QColor(Qt::white));
    QCOMPARE(image.pixelColor(605, 395), QColor(Qt::white));
    QCOMPARE(image.pixelColor(400, 405), QColor(Qt::white));
}

// Records a page into a QPicture and plays it back into a DrawingRecorder, which counts outlines
// and collects the texts it is asked to draw.
void TestReport::previewPageKeepsTextsNotOutlines()
{
    // The preview records every page as a picture, which would keep each glyph drawn from a
    // glyph run as its outline: a page of text then took megabytes to record, check and replay.
    Font bold;
    bold.bold = true;
    Page page;
    page.items
        = {textItem(QStringLiteral("Alineado a la izquierda"), 20, HAlign::Left),
           textItem(QStringLiteral("Alineado a la derecha"), 30, HAlign::Right, bold),
           textItem(QStringLiteral("Justificado sobre toda la línea\nÚltima línea"), 40, HAlign::Justify),
           textItem(QStringLiteral("Un texto mucho más ancho que su caja, cortado por sus lados"), 60, HAlign::Center)};
    QPicture picture;
    {
        // The recording is complete only when this painter ends, so it has its own block before
        // the playback.
        QPainter painter(&picture);
        PagePainter(painter).drawPage(page);
    }
    DrawingRecorder played;
    {
        QPainter painter(&played);
        painter.drawPicture(0, 0, picture);
    }
    QCOMPARE(played.outlines(), 0);
    // The texts come in the order of the page's items. The justified line arrives as separate
    // words, because each is placed on its own to stretch the gaps, while the paragraph's last
    // line stays whole. The text wider than its box also arrives whole: it is cut by clipping and
    // not by shortening it.
    QCOMPARE(played.texts(),
             (QStringList {QStringLiteral("Alineado a la izquierda"), QStringLiteral("Alineado a la derecha"),
                           QStringLiteral("Justificado"), QStringLiteral("sobre"), QStringLiteral("toda"),
                           QStringLiteral("la"), QStringLiteral("línea"), QStringLiteral("Última línea"),
                           QStringLiteral("Un texto mucho más ancho que su caja, cortado por sus lados")}));
}
