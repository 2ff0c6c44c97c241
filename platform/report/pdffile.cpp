#include "pdffile.h"

#include "platform/core/error.h"
#include "report.h"

namespace platform::report {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& why)
{
    throw Error(errors::PathFileAccess, QStringLiteral("\"%1\" cannot be written: %2").arg(path, why));
}

} // namespace

PdfFile::PdfFile(const QString& path, const QPageLayout& layout, const QString& title)
    : m_path(path)
    , m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        cannotWrite(path, m_file.errorString());
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setPageLayout(layout);
    m_writer->setTitle(title);
    beginPages(m_painter, *m_writer);
    m_pages.emplace(m_painter);
}

PdfFile::~PdfFile()
{
    // Not committed: the painter ends into the temporary file, which QSaveFile then removes.
    if (m_painter.isActive())
        m_painter.end();
}

void PdfFile::addPage(const Page& page)
{
    if (m_count > 0 && !m_writer->newPage())
        throw Error(errors::PathFileAccess, QStringLiteral("The report's page %1 cannot be started").arg(m_count + 1));
    m_pages->drawPage(page);
    ++m_count;
}

void PdfFile::commit()
{
    m_pages.reset();
    if (!m_painter.end())
        cannotWrite(m_path, QStringLiteral("the document cannot be finished"));
    m_writer.reset();
    if (!m_file.commit())
        cannotWrite(m_path, m_file.errorString());
}

void exportPdf(const PageModel& model, const QString& path, const QString& title)
{
    PdfFile file(path, model.pageLayout(), title);
    for (const Page& page : model.pages)
        file.addPage(page);
    file.commit();
}

void exportPdf(const Report& report, const QString& path, const QString& title)
{
    PageModel shape;
    shape.orientation = report.layout().orientation;
    PdfFile file(path, shape.pageLayout(), title);
    report.render([&file](Page&& page) { file.addPage(page); }, &file.shaper());
    file.commit();
}

} // namespace platform::report
