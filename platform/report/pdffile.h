#pragma once

#include "pagemodel.h"
#include "pagepainter.h"
#include "pdffont.h"
#include "pdfimages.h"
#include "pdfobjects.h"
#include "pdfpagedrawing.h"

#include <QSaveFile>

#include <vector>

class QPageLayout;

namespace platform::report {

class Report;

// A PDF file written a page at a time: each page is drawn and written as it is added and may be
// dropped then; fonts and pictures are written once for the whole document. The file replaces
// path only when commit() succeeds; a file never committed leaves path as it was.
class PdfFile
{
public:
    // Throws platform::Error (PathFileAccess) when the file cannot be written.
    PdfFile(const QString& path, const QPageLayout& layout, const QString& title);
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Throws UnembeddableFont for a page with a font that cannot be embedded (no TrueType
    // outlines): exportPdf then writes the document through Qt's PDF engine.
    void addPage(const Page& page);
    // What the pages' texts are shaped with (Report::render).
    TextShaper& shaper() { return m_pages.shaper(); }
    // Finishes the document (blank single page when none was added) and replaces path with it.
    // Throws platform::Error when the file cannot be completed.
    void commit();

private:
    void writePage(const std::string& content);

    QString m_path;
    QString m_title;
    QSaveFile m_file;
    QRect m_paper; // points
    ResolutionDevice m_device;
    PdfObjects m_objects;
    PdfFonts m_fonts;
    PdfImages m_images;
    PdfPageDrawing m_drawing;
    PagePainter m_pages;
    int m_catalog;
    int m_pageTree;
    int m_resources;
    int m_info;
    std::vector<int> m_pageIds;
};

// Writes the model as a PDF file, replacing path only once the file is complete. Throws
// platform::Error when the file cannot be written.
void exportPdf(const PageModel& model, const QString& path, const QString& title = {});

// Lays out the report straight into a PDF file, a page at a time: memory does not grow with the
// number of rows. Throws platform::Error as Report::render() does or when the file cannot be
// written, leaving path as it was.
void exportPdf(const Report& report, const QString& path, const QString& title = {});

} // namespace platform::report
