#pragma once

#include "platform/report/pagemodel.h"

class QPrinter;
class QWidget;

namespace platform::report {

// Gives a printer the model's paper and orientation, in full-page mode; done before the page
// set-up and print dialogs so that they propose them.
void setUpPrinter(const PageModel& model, QPrinter& printer);

// Prints on a printer the print or page set-up dialog has prepared, keeping its page range.
// Throws platform::Error when the printer cannot be painted on.
void print(const PageModel& model, QPrinter& printer);

// The page set-up dialog, then the print dialog (whatever the set-up dialog's answer), both of the
// dialog service; prints when the print dialog is accepted and says whether it did.
bool printWithDialogs(const PageModel& model, QPrinter& printer, QWidget* parent);

} // namespace platform::report
