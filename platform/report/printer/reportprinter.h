#pragma once

#include "platform/report/pagemodel.h"

#include <QString>

class QPrinter;
class QWidget;

namespace platform::report {

// Gives a printer the model's paper and orientation, in full-page mode, with the room the content
// leaves around it on the paper as the margins; done before the print dialog so that it proposes them.
void setUpPrinter(const PageModel& model, QPrinter& printer);

// Prints on a printer the print or page set-up dialog has prepared, keeping its page range.
// Throws platform::Error when the printer cannot be painted on.
void print(const PageModel& model, QPrinter& printer);

// The print dialog of the dialog service (printer, its paper and properties, pages, copies) with the
// model's page proposed, and proposedFile for a print to a file; prints when it is accepted (telling
// the user the file when the pages went to one) and says whether it did.
bool printWithDialogs(const PageModel& model, QPrinter& printer, QWidget* parent, const QString& proposedFile);

} // namespace platform::report
