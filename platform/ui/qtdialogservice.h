#pragma once

#include "platform/ui/dialogcontract.h"

class QPrintDialog;

namespace platform::ui {

// Puts proposedFile in the print dialog's output file box, unless the dialog's printer already names
// the file of an earlier print: Qt would propose "print.pdf" in the working folder. The printer's
// document name (the print job's name, which the dialog also builds its own proposal from) becomes
// the file's base name.
void proposeOutputFile(QPrintDialog& dialog, const QString& proposedFile);

// The desktop's own dialogs: Qt's message box with Spanish button texts, file and folder
// pickers, page set-up, print and font dialogs, and the desktop's program for a document.
class QtDialogService final : public DialogService
{
public:
    Button message(QWidget* parent, const Message& message) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                         const QString& filter) override;
    bool pageSetup(QWidget* parent, QPrinter* printer) override;
    PrintChoice print(QWidget* parent, QPrinter* printer, const QString& proposedFile) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    int openDocument(QWidget* parent, const QString& path) override;
};

} // namespace platform::ui
