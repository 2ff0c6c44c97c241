/*
 * Exports a page model or a report to a PDF file by one of two writers with the same interface.
 * PdfFile composes the PDF objects itself: each page is drawn into a content stream and written at
 * once, while fonts, resources and the page tree follow in commit(). PaintedPdfFile sends the same
 * pages through QPdfWriter. exportPdf() tries PdfFile first and starts over with the other when
 * UnembeddableFont is thrown. Both write through a QSaveFile, so an exception on the way leaves
 * the target path as it was.
 */
#include "pdffile.h"

#include "platform/core/error.h"
#include "report.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <optional>

namespace platform::report {

namespace {

// The resolution the pages are laid out and drawn at, as the printer's PDF writer uses it.
constexpr int DotsPerInch = 1200;

[[noreturn]] void cannotWrite(const QString& path, const QString& why)
{
    throw Error(errors::PathFileAccess, QStringLiteral("\"%1\" cannot be written: %2").arg(path, why));
}

// Lets a constructor open the file within its initializer list, before the member that writes to
// it is built.
QSaveFile& opened(QSaveFile& file, const QString& path)
{
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    return file;
}

std::string creationDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Minutes from UTC, with the sign written apart so that both parts are formatted from positive
    // numbers: 330 gives +05'30' and -210 gives -03'30'.
    const int offset = now.offsetFromUtc() / 60;
    QString text = now.toString(QStringLiteral("'D:'yyyyMMddHHmmss"));
    text += offset == 0 ? QStringLiteral("Z")
                        : QStringLiteral("%1%2'%3'")
                              .arg(offset < 0 ? u'-' : u'+')
                              .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
                              .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
    return (u'(' + text + u')').toStdString();
}

// A PDF file drawn by Qt's own engine (the printer's path), for pages with a font that PdfFile cannot
// embed: the engine turns any outlines into TrueType ones. Slower, and larger files.
class PaintedPdfFile
{
public:
    PaintedPdfFile(const QString& path, const QPageLayout& layout, const QString& title)
        : m_path(path)
        , m_file(path)
        , m_writer(&opened(m_file, path))
    {
        // The layout has to be set before painting begins, because beginning the painter starts
        // the first page. The page painter comes last since it is built on the active painter.
        m_writer.setPageLayout(layout);
        m_writer.setTitle(title);
        beginPages(m_painter, m_writer);
        m_pages.emplace(m_painter);
    }
    ~PaintedPdfFile()
    {
        // Not committed: the painter ends into the temporary file, which QSaveFile then removes.
        if (m_painter.isActive())
            m_painter.end();
    }
    PaintedPdfFile(const PaintedPdfFile&) = delete;
    PaintedPdfFile& operator=(const PaintedPdfFile&) = delete;

    void addPage(const Page& page)
    {
        // The first page is already open from the constructor; newPage() is needed from the second
        // one on.
        if (m_count > 0 && !m_writer.newPage())
            throw Error(errors::PathFileAccess,
                        QStringLiteral("The report's page %1 cannot be started").arg(m_count + 1));
        m_pages->drawPage(page);
        ++m_count;
    }
    TextShaper& shaper() { return m_pages->shaper(); }
    void commit()
    {
        // The page painter refers to m_painter and goes first. Ending the painter then completes
        // the document in the temporary file, and only after that may commit() put it in place of
        // the path.
        m_pages.reset();
        if (!m_painter.end())
            cannotWrite(m_path, QStringLiteral("the document cannot be finished"));
        if (!m_file.commit())
            cannotWrite(m_path, m_file.errorString());
    }

private:
    QString m_path;
    QSaveFile m_file;
    QPdfWriter m_writer;
    QPainter m_painter;
    std::optional<PagePainter> m_pages;
    qsizetype m_count = 0;
};

template<class File> void writeModel(const PageModel& model, const QString& path, const QString& title)
{
    File file(path, model.pageLayout(), title);
    for (const Page& page : model.pages)
        file.addPage(page);
    file.commit();
}

// Pages go to the file as the layout yields them, so none is kept here. The layout measures with
// the file's own shaper, which lets drawing reuse the shaped texts. The empty PageModel only turns
// the orientation into a page layout.
template<class File> void writeReport(const Report& report, const QString& path, const QString& title)
{
    PageModel shape;
    shape.orientation = report.layout().orientation;
    File file(path, shape.pageLayout(), title);
    report.render([&file](Page&& page) { file.addPage(page); }, &file.shaper());
    file.commit();
}

} // namespace

// Members are built in declaration order, and the later ones hold on to the earlier: the objects
// need the opened file, the drawing needs fonts, pictures and device. The four object numbers are
// reserved now so that pages can refer to the page tree and resources long before those are
// written.
PdfFile::PdfFile(const QString& path, const QPageLayout& layout, const QString& title)
    : m_path(path)
    , m_title(title)
    , m_file(path)
    , m_paper(layout.fullRectPoints())
    , m_device(DotsPerInch, layout.fullRect(QPageLayout::Millimeter).size())
    , m_objects(opened(m_file, path))
    , m_images(m_objects)
    , m_drawing(m_fonts, m_images, m_device)
    , m_pages(m_drawing, &m_device, QGuiApplication::layoutDirection())
    , m_catalog(m_objects.reserve())
    , m_pageTree(m_objects.reserve())
    , m_resources(m_objects.reserve())
    , m_info(m_objects.reserve())
{ }

void PdfFile::addPage(const Page& page)
{
    m_drawing.beginPage(m_paper.height());
    m_pages.drawPage(page);
    writePage(m_drawing.content());
}

void PdfFile::writePage(const std::string& content)
{
    const int contents = m_objects.reserve();
    m_objects.writeCompressedStream(contents, {}, content);
    const int id = m_objects.reserve();
    m_objects.write(id,
                    "<< /Type /Page /Parent " + std::to_string(m_pageTree) + " 0 R /Resources "
                        + std::to_string(m_resources) + " 0 R /Contents " + std::to_string(contents) + " 0 R >>");
    // Only the object number is kept of a written page; commit() lists it in the page tree.
    m_pageIds.push_back(id);
}

void PdfFile::commit()
{
    if (m_pageIds.empty())
        addPage(Page());
    // Fonts can be written only now, when the glyphs of the last page are known. Their objects are
    // written while this argument is built, ahead of the resource dictionary that names them.
    m_objects.write(m_resources,
                    "<< /Font << " + m_fonts.write(m_objects) + ">> /XObject << " + m_images.entries()
                        + ">> /ProcSet [/PDF /Text /ImageB /ImageC] >>");
    std::string kids;
    kids.reserve(m_pageIds.size() * 10);
    for (const int id : m_pageIds)
        kids += std::to_string(id) + " 0 R ";
    // The pages carry no MediaBox of their own and inherit this one, in points.
    m_objects.write(m_pageTree,
                    "<< /Type /Pages /MediaBox [0 0 " + std::to_string(m_paper.width()) + " "
                        + std::to_string(m_paper.height()) + "] /Count " + std::to_string(m_pageIds.size()) + " /Kids ["
                        + kids + "] >>");
    m_objects.write(m_catalog, "<< /Type /Catalog /Pages " + std::to_string(m_pageTree) + " 0 R >>");
    m_objects.write(m_info,
                    "<< /Title " + pdfTextString(m_title) + " /Producer " + pdfTextString(QStringLiteral("Planora"))
                        + " /CreationDate " + creationDate() + " >>");
    // Follows the last object, and precedes the commit that makes the file visible under its path.
    m_objects.finish(m_catalog, m_info);
    if (!m_file.commit())
        cannotWrite(m_path, m_file.errorString());
}

void exportPdf(const PageModel& model, const QString& path, const QString& title)
{
    try {
        // Unwinding destroys the uncommitted PdfFile before the handler opens the same path again.
        // Other exceptions go on to the caller.
        writeModel<PdfFile>(model, path, title);
    } catch (const UnembeddableFont&) {
        writeModel<PaintedPdfFile>(model, path, title);
    }
}

void exportPdf(const Report& report, const QString& path, const QString& title)
{
    try {
        writeReport<PdfFile>(report, path, title);
    } catch (const UnembeddableFont&) {
        // Laid out again from the first row: the pages written so far are dropped with the file.
        writeReport<PaintedPdfFile>(report, path, title);
    }
}

} // namespace platform::report
