/*
 * Shows a paged report in a maximized window with a tool bar to print it, export it to PDF, turn
 * its pages and zoom. setPageModel stores the model and sets up the preview printer; the viewer
 * then asks for the pages through paintPreview and announces changes that updatePageControls
 * carries to the page box. Printing and exporting start from the same stored model, and their
 * errors, like those of the preview, end in reportError. The m_showTop flag runs through most of
 * the window: a new model sets it, and the user's own moves clear it.
 */
#include "reportpreviewwindow.h"

#include "platform/core/error.h"
#include "platform/report/pagepainter.h"
#include "platform/report/pdffile.h"
#include "platform/report/printer/reportprinter.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printtofile.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace platform::report {

namespace {

constexpr double ZoomStep = 1.25;

// The icon of the desktop's theme called themeName, else the style's fallback. The style reads its
// icons from image files each time it is asked, and a preview window is built for every print:
// each icon is made once.
QIcon toolIcon(const QStyle& style, const QString& themeName, QStyle::StandardPixmap fallback)
{
    // Shared by all windows and keyed by the theme name alone: the fallback given with a name's
    // first use stays, so a name should be paired with one fallback throughout.
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(themeName);
    if (it == icons.cend())
        it = icons.insert(themeName, QIcon::fromTheme(themeName, style.standardIcon(fallback)));
    return it.value();
}

// "Página completa": a page inside the four corners of the view. The style's nearest picture is a
// title-bar glyph a few pixels wide; this one is drawn at every size a tool bar asks for.
QIcon fitPageIcon(const QColor& ink)
{
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The drawing below uses a grid of 16 units whatever the size: at side 32 the scale is 2
        // and the pen of 1.2 units is 2.4 pixels wide.
        painter.scale(side / 16.0, side / 16.0);
        painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(5, 3.5, 6, 9));
        painter.setBrush(Qt::NoBrush);
        // Each corner with its inward direction: {15, 1} with {-1, 1} draws one stroke to (12, 1)
        // and one to (15, 4).
        const QList<std::pair<QPointF, QPointF>> corners
            = {{{1, 1}, {1, 1}}, {{15, 1}, {-1, 1}}, {{1, 15}, {1, -1}}, {{15, 15}, {-1, -1}}};
        for (const auto& [corner, inward] : corners) {
            painter.drawLine(corner, corner + QPointF(3 * inward.x(), 0));
            painter.drawLine(corner, corner + QPointF(0, 3 * inward.y()));
        }
        // Painting must be over before the pixmap is handed to the icon, while the painter would
        // otherwise live to the end of the loop's body.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

ReportPreviewWindow::ReportPreviewWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Must precede setPageModel, which uses the viewer and the page box made here. The empty model
    // then puts the controls in their state for no pages.
    buildWindow();
    setWindowState(windowState() | Qt::WindowMaximized);
    setPageModel(PageModel());
}

// Defined where QPrinter is a complete type, as destroying the unique_ptr members requires.
ReportPreviewWindow::~ReportPreviewWindow() = default;

void ReportPreviewWindow::buildWindow()
{
    setObjectName(QStringLiteral("reportPreviewWindow"));
    // Puts the painter's origin at the paper's corner instead of at the corner of the printable
    // area.
    m_previewPrinter->setFullPage(true);
    m_viewer = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_viewer->setObjectName(QStringLiteral("previewWidget"));
    m_viewer->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_viewer->setZoomMode(QPrintPreviewWidget::FitToWidth);
    setCentralWidget(m_viewer);
    connect(m_viewer, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewWindow::paintPreview);
    connect(m_viewer, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewWindow::updatePageControls);
    // The viewer centres the page it shows, which puts the title of a tall first page out of
    // sight: a new model is shown from its top, however the zoom settles, until the user scrolls,
    // zooms or turns the page.
    if (auto* view = m_viewer->findChild<QGraphicsView*>()) {
        QScrollBar* bar = view->verticalScrollBar();
        // The paint events of the viewport reach eventFilter, which catches a page centred without
        // any change of the scroll range.
        view->viewport()->installEventFilter(this);
        connect(bar, &QScrollBar::rangeChanged, this, &ReportPreviewWindow::showTopOfFirstPage);
        // Qt emits actionTriggered for the user's scrolling but not for setValue, so
        // showTopOfFirstPage does not clear the flag by its own move.
        connect(bar, &QScrollBar::actionTriggered, this, [this] { m_showTop = false; });
    }

    auto* tools = addToolBar(QStringLiteral("Vista preliminar"));
    tools->setObjectName(QStringLiteral("previewToolBar"));
    tools->setMovable(false);
    // The handlers outlive this method, so they capture only the window; the connection has the
    // window as its context and ends with it.
    const auto addAction
        = [&](const char* name, const QString& text, const QIcon& icon, const QKeySequence& shortcut, auto handler) {
              QAction* action = tools->addAction(icon, text);
              action->setObjectName(QString::fromLatin1(name));
              action->setShortcut(shortcut);
              connect(action, &QAction::triggered, this, handler);
              return action;
          };
    // The style has no icons for printing and zooming: those buttons say what they do too.
    const auto withText = [tools](QAction* action) {
        // The tool bar makes a button of its own for each action, and the text style belongs to
        // that button, not to the action.
        if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    };
    const auto icon = [this](const char* themeName, QStyle::StandardPixmap fallback) {
        return toolIcon(*style(), QString::fromLatin1(themeName), fallback);
    };

    // Has no fallback from the style: where the theme lacks the icon, the button shows its text
    // alone until setPrintIcon supplies one.
    m_printAction
        = addAction("actionPrint", QStringLiteral("Imprimir"), QIcon::fromTheme(QStringLiteral("document-print")),
                    QKeySequence::Print, [this] { printReport(); });
    withText(m_printAction);
    withText(addAction("actionExportPdf", QStringLiteral("Exportar a PDF"),
                       icon("document-save-as", QStyle::SP_DialogSaveButton), QKeySequence::Save,
                       [this] { exportToPdf(); }));
    tools->addSeparator();
    addAction("actionFirstPage", QStringLiteral("Primera página"), icon("go-first", QStyle::SP_MediaSkipBackward),
              QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { setCurrentPage(1); });
    // May ask for page 0, as the next-page action may ask for one past the last; setCurrentPage
    // brings both back into range.
    addAction("actionPreviousPage", QStringLiteral("Página anterior"),
              icon("go-previous", QStyle::SP_MediaSeekBackward), QKeySequence(Qt::Key_PageUp),
              [this] { setCurrentPage(currentPage() - 1); });
    m_pageNumber = new QSpinBox(tools);
    m_pageNumber->setObjectName(QStringLiteral("pageNumber"));
    // Without this, typing 12 would turn to page 1 before the 2 is typed.
    m_pageNumber->setKeyboardTracking(false);
    tools->addWidget(m_pageNumber);
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int page) {
        // A value equal to the page already shown must not count as turning the page, which would
        // clear m_showTop.
        if (page != currentPage())
            setCurrentPage(page);
    });
    m_pageCount = new QLabel(tools);
    m_pageCount->setObjectName(QStringLiteral("pageCount"));
    tools->addWidget(m_pageCount);
    addAction("actionNextPage", QStringLiteral("Página siguiente"), icon("go-next", QStyle::SP_MediaSeekForward),
              QKeySequence(Qt::Key_PageDown), [this] { setCurrentPage(currentPage() + 1); });
    addAction("actionLastPage", QStringLiteral("Última página"), icon("go-last", QStyle::SP_MediaSkipForward),
              QKeySequence(Qt::CTRL | Qt::Key_End), [this] { setCurrentPage(pageCount()); });
    tools->addSeparator();
    withText(addAction("actionZoomIn", QStringLiteral("Ampliar"), icon("zoom-in", QStyle::SP_ArrowUp),
                       QKeySequence::ZoomIn, [this] {
                           // Cleared before zooming, because the zoom changes the scroll range and
                           // showTopOfFirstPage would then jump back to the top. The other zoom
                           // actions keep the same order.
                           m_showTop = false;
                           m_viewer->zoomIn(ZoomStep);
                       }));
    withText(addAction("actionZoomOut", QStringLiteral("Reducir"), icon("zoom-out", QStyle::SP_ArrowDown),
                       QKeySequence::ZoomOut, [this] {
                           m_showTop = false;
                           m_viewer->zoomOut(ZoomStep);
                       }));
    withText(addAction("actionFitWidth", QStringLiteral("Ajustar al ancho"),
                       icon("zoom-fit-width", QStyle::SP_TitleBarMaxButton), QKeySequence(), [this] {
                           m_showTop = false;
                           m_viewer->fitToWidth();
                       }));
    // Made for each window, outside the cache of toolIcon, since the drawn fallback takes its ink
    // from this window's palette.
    const QIcon fitPage
        = QIcon::fromTheme(QStringLiteral("zoom-fit-best"), fitPageIcon(palette().color(QPalette::WindowText)));
    withText(addAction("actionFitPage", QStringLiteral("Página completa"), fitPage, QKeySequence(), [this] {
        m_showTop = false;
        m_viewer->fitInView();
    }));
}

void ReportPreviewWindow::setPageModel(PageModel model)
{
    m_model = std::move(model);
    // The order matters: the printer takes its settings from the stored model, and the flag must
    // be up before updatePreview, during which the viewer lays out and centres the pages again.
    setUpPrinter(m_model, *m_previewPrinter);
    m_showTop = true;
    m_viewer->updatePreview();
    updatePageControls();
}

void ReportPreviewWindow::setPrintIcon(const QIcon& icon)
{
    m_printAction->setIcon(icon);
}

void ReportPreviewWindow::setErrorHandler(ErrorHandler handler)
{
    m_errorHandler = std::move(handler);
}

int ReportPreviewWindow::pageCount() const
{
    return int(m_model.pages.size());
}

int ReportPreviewWindow::currentPage() const
{
    return m_viewer->currentPage();
}

void ReportPreviewWindow::setCurrentPage(int page)
{
    m_showTop = false;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. With 10 pages, 0 gives 1 and 11 gives 10; with no pages every request gives 1.
    m_viewer->setCurrentPage(std::clamp(page, 1, std::max(pageCount(), 1)));
    updatePageControls();
}

void ReportPreviewWindow::paintPreview(QPrinter* printer)
{
    // Called by the viewer from its own painting: an error must not travel up through Qt.
    try {
        paintPages(m_model, *printer);
    } catch (const platform::Error& error) {
        reportError(error, QStringLiteral("preview"));
    }
}

void ReportPreviewWindow::updatePageControls()
{
    // setRange may itself change the value, as when a model of 3 pages follows one shown at page
    // 10; the signal would then turn the viewer's page in the middle of the update.
    const QSignalBlocker blocker(m_pageNumber);
    // With no pages the range is 0 to 0, so the box reads 0 instead of offering a page 1.
    m_pageNumber->setRange(pageCount() > 0 ? 1 : 0, pageCount());
    m_pageNumber->setValue(currentPage());
    m_pageCount->setText(QStringLiteral(" de %1 ").arg(pageCount()));
}

void ReportPreviewWindow::printReport()
{
    try {
        // Uses a printer apart from the preview's, so that what is set on it for printing does not
        // alter the pages on screen. It lives as long as the window and serves each printing.
        printWithDialogs(m_model, *m_printer, this, proposedPdfPath());
    } catch (const platform::Error& error) {
        reportError(error, QStringLiteral("print"));
    }
}

void ReportPreviewWindow::exportToPdf()
{
    try {
        QString path = platform::ui::dialogs().saveFileName(this, QStringLiteral("Exportar a PDF"), proposedPdfPath(),
                                                            QStringLiteral("Documentos PDF (*.pdf)"));
        // An empty path means that the dialog was cancelled.
        if (path.isEmpty())
            return;
        // Only the last suffix counts, in either case: "list.PDF" stays as it is, while "list.v2"
        // becomes "list.v2.pdf".
        if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
            path += QStringLiteral(".pdf");
        exportPdf(m_model, path, windowTitle());
    } catch (const platform::Error& error) {
        reportError(error, QStringLiteral("exportPdf"));
    }
}

void ReportPreviewWindow::setExportFolder(const QString& folder)
{
    m_exportFolder = folder;
}

void ReportPreviewWindow::setDocumentName(const QString& name)
{
    m_documentName = name;
}

QString ReportPreviewWindow::documentName() const
{
    // A name of blanks alone counts as none; any other is given back as it was set, its outer
    // blanks included.
    return m_documentName.trimmed().isEmpty() ? windowTitle() : m_documentName;
}

QString ReportPreviewWindow::proposedPdfPath() const
{
    return platform::ui::proposedPdfFile(m_exportFolder, documentName());
}

void ReportPreviewWindow::reportError(const platform::Error& error, const QString& step)
{
    // A handler takes over entirely, and no message is shown here. The step tells it which action
    // failed: "preview", "print" or "exportPdf".
    if (m_errorHandler) {
        m_errorHandler(error, step);
        return;
    }
    platform::ui::message(error.description(), platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                          QStringLiteral("Aviso"), platform::ui::Button::None, this);
}

bool ReportPreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the viewport handles its paint event, so the page is moved to its top first. The
    // event is passed on in every case, since the filter only watches.
    if (event->type() == QEvent::Paint)
        showTopOfFirstPage();
    return QMainWindow::eventFilter(watched, event);
}

void ReportPreviewWindow::showTopOfFirstPage()
{
    // The flag stays up while another page is shown; it is cleared by the user's actions and by
    // setCurrentPage, not here.
    if (!m_showTop || currentPage() != 1)
        return;
    if (auto* view = m_viewer->findChild<QGraphicsView*>()) {
        QScrollBar* bar = view->verticalScrollBar();
        // Once the bar is at its minimum nothing moves, so the calls coming from every paint
        // settle instead of causing further scrolling.
        if (bar->value() != bar->minimum())
            bar->setValue(bar->minimum());
    }
}

void ReportPreviewWindow::showEvent(QShowEvent* event)
{
    // Showing the window again starts a new round, in which closed may be emitted once more.
    m_closedEmitted = false;
    QMainWindow::showEvent(event);
}

void ReportPreviewWindow::closeEvent(QCloseEvent* event)
{
    // The base class goes first because the event's final state decides: a refused close emits
    // nothing. The flag holds back a second signal when the window is closed again without having
    // been shown in between.
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && !m_closedEmitted) {
        m_closedEmitted = true;
        emit closed();
    }
}

} // namespace platform::report
