/*
 * Drives ReportPreviewWindow the way a user does: tests find its widgets and actions by object
 * name, trigger them and check the page shown, the files written and what the dialogs were
 * offered. Tests that need content first give the window the pages rendered from listing.json with
 * the rows of clients(). Where an action opens a dialog, a ScopedDialogs object stands in for the
 * user: its answers are queued before the action is triggered, and verifyAllConsumed() afterwards
 * proves that each was asked for.
 */
#include "tests/platform/report/tst_report.h"

using namespace reporttests;

// The listing renders to three pages, so the walk 1, 2, 3 meets a first, a middle and a last page.
// The page number box is checked in both directions: it follows the actions, and setting it moves
// the window.
void TestReport::previewNavigatesPages()
{
    ReportPreviewWindow window;
    window.setPageModel(report(QStringLiteral("listing.json"), clients()).render());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // windowState() is a set of flags, so the bit is tested rather than the whole value. The test
    // calls plain show(), so maximizing is up to the window itself.
    QVERIFY(window.windowState() & Qt::WindowMaximized);

    auto* count = window.findChild<QLabel*>(QStringLiteral("pageCount"));
    auto* number = window.findChild<QSpinBox*>(QStringLiteral("pageNumber"));
    QVERIFY(count && number);
    QCOMPARE(count->text().trimmed(), QStringLiteral("de 3"));
    QCOMPARE(window.currentPage(), 1);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionNextPage")));
    QTRY_COMPARE(window.currentPage(), 2);
    QCOMPARE(number->value(), 2);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionLastPage")));
    QTRY_COMPARE(window.currentPage(), 3);
    // Page 3 is the last one: a further step forward must leave the window there.
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionNextPage")));
    QCOMPARE(window.currentPage(), 3);
    number->setValue(1);
    QTRY_COMPARE(window.currentPage(), 1);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionZoomIn")));
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionFitPage")));
}

// Every picture of the tool bar fills the tool bar's icon size, none drawn smaller than its neighbours.
void TestReport::previewIconsAtOneSize()
{
    ReportPreviewWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* tools = window.findChild<QToolBar*>(QStringLiteral("previewToolBar"));
    QVERIFY(tools);
    const QSize size = tools->iconSize();
    QStringList smaller;
    for (QAction* action : tools->actions()) {
        if (action->isSeparator() || action->icon().isNull())
            continue;
        // A pixmap for a high-density screen has more pixels than the size asked for. Dividing by
        // its ratio makes the two comparable: 48 pixels at ratio 2 count as 24.
        const QSize drawn = action->icon().pixmap(size).deviceIndependentSize().toSize();
        // Both sides must fall short for an icon to count as small, because a picture that is not
        // square keeps its proportions: in a 24×24 space, 24×16 passes and 20×20 does not.
        if (drawn.width() < size.width() && drawn.height() < size.height())
            smaller.append(
                QStringLiteral("%1: %2 × %3").arg(action->objectName()).arg(drawn.width()).arg(drawn.height()));
    }
    QVERIFY2(smaller.isEmpty(), qPrintable(smaller.join(QStringLiteral(", "))));
}

void TestReport::previewPrintsThroughDialogs_data()
{
    // The flag is both the answer given to the dialog and whether the printed file must exist
    // afterwards.
    QTest::addColumn<bool>("printAccepted");

    QTest::newRow("print dialog accepted") << true;
    QTest::newRow("print dialog cancelled: nothing printed") << false;
}

// "Imprimir" goes straight to the print dialog (which chooses the printer and its paper too), with
// the report's paper and the room its content leaves as the margins: no page set-up before it.
void TestReport::previewPrintsThroughDialogs()
{
    QFETCH(bool, printAccepted);
    testsupport::ScopedDialogs dialogs;
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("impreso.pdf"));

    ReportPreviewWindow window;
    const PageModel model = report(QStringLiteral("listing.json"), clients()).render();
    window.setPageModel(model);
    window.show();
    dialogs->expectPrint(printAccepted, printed);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionPrint")));
    QVERIFY(dialogs->verifyAllConsumed());
    QCOMPARE(QFile::exists(printed), printAccepted);
    if (printAccepted)
        QCOMPARE(fileStart(printed, 5), QByteArray("%PDF-"));

    // The layout is recorded when the dialog is cancelled too, so the checks from here on hold for
    // both rows.
    QCOMPARE(dialogs->printLayouts().size(), 1);
    const QPageLayout shown = dialogs->printLayouts().first();
    QCOMPARE(shown.pageSize().id(), QPageSize::A4);
    QCOMPARE(shown.orientation(), model.orientation);
    // The margins are those of the content: from the paper's edges to the nearest item.
    double left = 1e9;
    // Starts beyond any coordinate on the paper, so the first item replaces it.
    double top = 1e9;
    for (const Page& page : model.pages) {
        for (const PageItem& item : page.items) {
            // A line keeps its geometry in its end points, not in rect. Normalizing matters for
            // one drawn backwards: from x 195 to x 15, left() would otherwise give 195 instead of
            // 15.
            const QRectF area = item.kind == PageItem::Kind::Line ? QRectF(item.line.p1(), item.line.p2()).normalized()
                                                                  : item.rect.normalized();
            left = std::min(left, area.left());
            top = std::min(top, area.top());
        }
    }
    const QMarginsF margins = shown.margins(QPageLayout::Millimeter);
    QVERIFY2(margins.left() > 0 && margins.top() > 0, "a report's content never touches the paper's edge");
    // Compared with a tolerance, in millimetres, since the page layout may round its margins.
    QVERIFY(qAbs(margins.left() - left) < 0.01);
    QVERIFY(qAbs(margins.top() - top) < 0.01);
}

// On a workstation without printers the dialog's only choice is a file: it is proposed in the export
// folder under the report's caption (not Qt's "print.pdf" in the working folder), and the user is
// told where the pages went.
void TestReport::previewPrintsToFileInExportFolder()
{
    testsupport::ScopedDialogs dialogs;
    QTemporaryDir folder;
    ReportPreviewWindow window;
    window.setWindowTitle(QStringLiteral("Impreso A1"));
    window.setExportFolder(folder.path() + QLatin1Char('/'));
    window.setPageModel(report(QStringLiteral("listing.json"), clients()).render());
    // The caption supplies the file name and the export folder its path; the same full path is
    // expected in the message, the proposal and the file written.
    const QString proposed = folder.filePath(QStringLiteral("Impreso A1.pdf"));
    dialogs->expectPrintToFile();
    dialogs->expectMessage(platform::ui::Button::Ok, QStringLiteral("se ha impreso en el fichero '%1'").arg(proposed));
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionPrint")));
    QVERIFY(dialogs->verifyAllConsumed());
    QCOMPARE(dialogs->printProposals(), QStringList {proposed});
    QCOMPARE(fileStart(proposed, 5), QByteArray("%PDF-"));
}

void TestReport::previewExportsPdf_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QString>("proposedName");

    QTest::newRow("caption in the export folder") << "Listado de clientes" << true << "Listado de clientes.pdf";
    QTest::newRow("no folder: the bare name") << "Listado de clientes" << false << "Listado de clientes.pdf";
    // The colon and the slash each become a hyphen, while the space stays.
    QTest::newRow("characters no file name holds") << "A2: 2024/000123" << true << "A2- 2024-000123.pdf";
    QTest::newRow("no caption") << "" << true << "Informe.pdf";
}

void TestReport::previewExportsPdf()
{
    QFETCH(QString, caption);
    QFETCH(bool, withFolder);
    QFETCH(QString, proposedName);

    testsupport::ScopedDialogs dialogs;
    QTemporaryDir folder;
    ReportPreviewWindow window;
    window.setWindowTitle(caption);
    if (withFolder)
        window.setExportFolder(folder.path() + QLatin1Char('/'));
    window.setPageModel(report(QStringLiteral("listing.json"), clients()).render());
    // The chosen name has no extension, yet the PDF is looked for below as listado.pdf: the suffix
    // has to be added on the way.
    dialogs->expectSaveFile(folder.filePath(QStringLiteral("listado")));
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionExportPdf")));
    QVERIFY(dialogs->verifyAllConsumed());
    QCOMPARE(dialogs->pickerStarts(), QStringList {withFolder ? folder.filePath(proposedName) : proposedName});
    QCOMPARE(fileStart(folder.filePath(QStringLiteral("listado.pdf")), 5), QByteArray("%PDF-"));

    // A cancelled file choice writes nothing.
    dialogs->expectSaveFile(QString());
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionExportPdf")));
    // Listing the whole folder catches a stray file under any name; only the first export's
    // remains.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("listado.pdf")});
}

void TestReport::previewShowsTopOfFirstPage()
{
    ReportPreviewWindow window;
    window.setPageModel(report(QStringLiteral("listing.json"), clients()).render());
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = window.viewer()->findChild<QGraphicsView*>();
    QVERIFY(view);
    QScrollBar* bar = view->verticalScrollBar();
    // Fitted to the width, a page is far taller than the window: its top is what shows.
    QTRY_VERIFY(bar->maximum() > bar->minimum());
    QTRY_COMPARE(bar->value(), bar->minimum());

    // A window that grows keeps showing the top until the user scrolls.
    window.resize(1000, 600);
    QTRY_COMPARE(bar->value(), bar->minimum());
    // Unlike setValue(), triggerAction() also emits actionTriggered, as a user's own scrolling
    // does.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int scrolled = bar->value();
    QVERIFY(scrolled > bar->minimum());
    window.resize(900, 500);
    // Lets the resize take effect first. Waiting with QTRY_VERIFY would prove nothing, as the
    // condition already holds before the window changes.
    QCoreApplication::processEvents();
    // Only leaving the top is ruled out: a new width rescales the page, so the exact scroll value
    // may change.
    QVERIFY(bar->value() != bar->minimum());
}

void TestReport::previewSignalsClosing()
{
    ReportPreviewWindow window;
    // The spy must be connected before close(), or the signal would be missed; exactly one
    // emission is expected.
    QSignalSpy closed(&window, &ReportPreviewWindow::closed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.close());
    QCOMPARE(closed.count(), 1);
}
