#pragma once

#include "pagemodel.h"
#include "pagepainter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>
#include <optional>

class QPageLayout;

namespace platform::report {

class Report;

// A PDF file written a page at a time: each page is drawn as it is added and may be dropped then.
// The file replaces path only when commit() succeeds; a file never committed leaves path as it was.
class PdfFile
{
public:
    // Throws platform::Error (PathFileAccess) when the file cannot be written.
    PdfFile(const QString& path, const QPageLayout& layout, const QString& title);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    void addPage(const Page& page);
    // What the pages' texts are shaped with (Report::render).
    TextShaper& shaper() { return m_pages->shaper(); }
    // Finishes the document (blank single page when none was added) and replaces path with it.
    // Throws platform::Error when the file cannot be completed.
    void commit();

private:
    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    std::optional<PagePainter> m_pages;
    qsizetype m_count = 0;
};

// Writes the model as a PDF file, replacing path only once the file is complete. Throws
// platform::Error when the file cannot be written.
void exportPdf(const PageModel& model, const QString& path, const QString& title = {});

// Lays out the report straight into a PDF file, a page at a time: memory does not grow with the
// number of rows. Throws platform::Error as Report::render() does or when the file cannot be
// written, leaving path as it was.
void exportPdf(const Report& report, const QString& path, const QString& title = {});

} // namespace platform::report
