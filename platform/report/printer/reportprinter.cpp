#include "reportprinter.h"

#include "platform/report/pagepainter.h"
#include "platform/ui/printtofile.h"

#include <QPrinter>

#include <algorithm>
#include <optional>

namespace platform::report {

namespace {

// The paper the content leaves free around it, over every page: what the print dialog shows as the
// page's margins. Nothing on the pages: no margins.
QMarginsF contentMargins(const PageModel& model, const QRectF& paper)
{
    std::optional<QRectF> content;
    for (const Page& page : model.pages) {
        for (const PageItem& item : page.items) {
            const QRectF area = item.kind == PageItem::Kind::Line ? QRectF(item.line.p1(), item.line.p2()).normalized()
                                                                  : item.rect.normalized();
            content = content ? content->united(area) : area;
        }
    }
    if (!content)
        return {};
    return QMarginsF(std::max(0.0, content->left() - paper.left()), std::max(0.0, content->top() - paper.top()),
                     std::max(0.0, paper.right() - content->right()),
                     std::max(0.0, paper.bottom() - content->bottom()));
}

} // namespace

void setUpPrinter(const PageModel& model, QPrinter& printer)
{
    QPageLayout layout = model.pageLayout();
    // Painting starts at the paper's corner whatever the margins say; the margins only tell the
    // dialogs where the content lies.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(contentMargins(model, layout.fullRect(QPageLayout::Millimeter)));
    printer.setPageLayout(layout);
    printer.setFullPage(true);
}

void print(const PageModel& model, QPrinter& printer)
{
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange;
    paintPages(model, printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
}

bool printWithDialogs(const PageModel& model, QPrinter& printer, QWidget* parent, const QString& proposedFile)
{
    setUpPrinter(model, printer);
    return platform::ui::printThroughDialog(parent, printer, proposedFile, [&] { print(model, printer); })
        != platform::ui::PrintChoice::Cancelled;
}

} // namespace platform::report
