#include "reportprinter.h"

#include "platform/report/pagepainter.h"
#include "platform/ui/dialogservice.h"

#include <QPrinter>

namespace platform::report {

void setUpPrinter(const PageModel& model, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(model.pageLayout());
}

void print(const PageModel& model, QPrinter& printer)
{
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange;
    paintPages(model, printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
}

bool printWithDialogs(const PageModel& model, QPrinter& printer, QWidget* parent)
{
    setUpPrinter(model, printer);
    platform::ui::dialogs().pageSetup(parent, &printer);
    if (!platform::ui::dialogs().print(parent, &printer))
        return false;
    print(model, printer);
    return true;
}

} // namespace platform::report
