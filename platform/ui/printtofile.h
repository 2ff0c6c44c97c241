#pragma once

#include "platform/ui/dialogcontract.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace platform::ui {

// Printing to a file, as the user meets it: Qt's print dialog would propose "print.pdf" in the working
// folder, and a workstation without printers would write it there without a word. The program
// proposes the document's own name in the folder its exports go to, and says where the pages went.

// The file a print or export of the document titled title proposes in folder: the title with the
// characters no file name may hold replaced ("Informe" for an empty one) and ".pdf"; only the name
// when folder is empty.
QString proposedPdfFile(const QString& folder, const QString& title);

// The user's documents folder, or the home folder where the desktop made none: where a proposal
// goes when the program knows no better folder.
QString documentsFolder();

// The print dialog of the dialog service proposing proposedFile; when it is accepted, paint() puts
// the pages on the printer and, when they went to a file, the user is told which. Whatever paint()
// throws is passed on, before anything is said. Returns what the user chose.
PrintChoice printThroughDialog(QWidget* parent, QPrinter& printer, const QString& proposedFile,
                               const std::function<void()>& paint);

// The message of a print that went to a file.
QString printedToFileText(const QString& file);

} // namespace platform::ui
