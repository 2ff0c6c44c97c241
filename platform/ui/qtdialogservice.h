#pragma once

#include "platform/ui/dialogcontract.h"

namespace platform::ui {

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
