#pragma once

#include "platform/report/pagemodel.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QIcon;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;

namespace platform {
class Error;
}

namespace platform::report {

// A top-level window that shows a laid-out report page by page, zooms, prints it through the
// page set-up and print dialogs of the dialog service and exports it to PDF. It shows the model
// it was given and nothing else; closing it emits closed() so that its owner can release the
// report and whatever fed it.
class ReportPreviewWindow : public QMainWindow
{
    Q_OBJECT

public:
    // What went wrong and in which step ("print", "exportPdf", "preview").
    using ErrorHandler = std::function<void(const platform::Error& error, const QString& step)>;

    explicit ReportPreviewWindow(QWidget* parent = nullptr);
    ~ReportPreviewWindow() override;

    void setPageModel(PageModel model);
    const PageModel& pageModel() const { return m_model; }
    // Failures of the window's own steps; by default shown in a message titled "Aviso".
    void setErrorHandler(ErrorHandler handler);

    QPrintPreviewWidget* viewer() const { return m_viewer; }
    int pageCount() const;
    int currentPage() const;
    void setCurrentPage(int page);

    // The page set-up dialog, then the print dialog (whatever the set-up dialog's answer); prints
    // when the print dialog is accepted.
    void printReport();
    // Asks for a file name, proposing the document's name in the export folder, and writes the
    // report there as PDF.
    void exportToPdf();
    // The name the PDF export and a print to a file propose for the document shown (characters no
    // file name holds are replaced); empty, the default, proposes the caption.
    void setDocumentName(const QString& name);
    QString documentName() const;
    // The folder the PDF export and a print to a file propose (empty: the working folder).
    void setExportFolder(const QString& folder);
    // The print button's picture (the desktop theme's, if it has one, until then).
    void setPrintIcon(const QIcon& icon);

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void paintPreview(QPrinter* printer);
    void updatePageControls();
    void reportError(const platform::Error& error, const QString& step);
    QString proposedPdfPath() const;
    void showTopOfFirstPage();

    PageModel m_model;
    std::unique_ptr<QPrinter> m_previewPrinter;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_viewer = nullptr;
    QSpinBox* m_pageNumber = nullptr;
    QAction* m_printAction = nullptr;
    QLabel* m_pageCount = nullptr;
    ErrorHandler m_errorHandler;
    QString m_exportFolder;
    QString m_documentName;
    // A new model is first shown from the top of its first page, not centred on it.
    bool m_showTop = true;
    bool m_closedEmitted = false;
};

} // namespace platform::report
