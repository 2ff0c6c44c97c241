/*
 * Shows Qt's modal dialogs and turns each outcome into the program's own terms. A message box is
 * built from a table that pairs buttons with their Qt counterparts and Spanish texts, and the same
 * table turns the click back into an answer. Pickers give a path, printing tells paper from file,
 * and a cancelled dialog comes back as empty text, false, a cancelled choice or no font. The class
 * declares no fields; what lasts from one print to the next is on the caller's printer.
 */
#include "platform/ui/qtdialogservice.h"

#include "platform/ui/desktopopener.h"
#include "platform/ui/filedialogfit.h"
#include "platform/ui/folderpickerpicture.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <array>
#include <memory>

namespace platform::ui {

namespace {

struct ButtonInfo
{
    Button button;
    QMessageBox::StandardButton standard;
    QStringView text;
};

// A button added to a set in buttonsOf needs its row here: infoOf falls back on the first row, so
// one without a row would show as "Aceptar".
constexpr std::array<ButtonInfo, 7> buttonInfo {{
    {Button::Ok, QMessageBox::Ok, u"Aceptar"},
    {Button::Cancel, QMessageBox::Cancel, u"Cancelar"},
    {Button::Yes, QMessageBox::Yes, u"Sí"},
    {Button::No, QMessageBox::No, u"No"},
    {Button::Retry, QMessageBox::Retry, u"Reintentar"},
    {Button::Abort, QMessageBox::Abort, u"Anular"},
    {Button::Ignore, QMessageBox::Ignore, u"Omitir"},
}};

// The buttons of each set in their Windows order; the first is the default unless the caller names one.
QList<Button> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Button::Ok};
    case Buttons::OkCancel:
        return {Button::Ok, Button::Cancel};
    case Buttons::YesNo:
        return {Button::Yes, Button::No};
    case Buttons::YesNoCancel:
        return {Button::Yes, Button::No, Button::Cancel};
    case Buttons::RetryCancel:
        return {Button::Retry, Button::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Button::Abort, Button::Retry, Button::Ignore};
    }
    return {Button::Ok};
}

const ButtonInfo& infoOf(Button button)
{
    for (const auto& info : buttonInfo) {
        if (info.button == button)
            return info;
    }
    return buttonInfo.front();
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A file picker as QFileDialog's static functions make it, its columns fitted to their Spanish
// headings: the chosen path, or empty text when cancelled.
QString chooseFile(QWidget* parent, const QString& title, const QString& startFolder, const QString& filter,
                   QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, title, startFolder, filter);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

Button QtDialogService::message(QWidget* parent, const Message& message)
{
    // The parent may be deleted while the box waits (the program closing its windows): it takes its
    // children with it, so the box is one of them, never an object of this frame, and is watched.
    QPointer<QMessageBox> box
        = new QMessageBox(qtIcon(message.icon), message.title, message.text, QMessageBox::NoButton, parent);
    const QList<Button> buttons = buttonsOf(message.buttons);
    for (const Button button : buttons) {
        const ButtonInfo& info = infoOf(button);
        // Only the caption changes; the button keeps its standard identity, by which the default,
        // Escape and the click are matched below.
        box->addButton(info.standard)->setText(info.text.toString());
    }
    // A default outside the set counts as none: Ok asked of AbortRetryIgnore gives Abort.
    const Button defaultButton = buttons.contains(message.defaultButton) ? message.defaultButton : buttons.front();
    box->setDefaultButton(infoOf(defaultButton).standard);
    // Worked out before exec(), as the list of buttons is, so nothing here needs message once the
    // box has closed.
    const Button dismissed = dismissedAnswer(message.buttons);
    // Escape and the window's close button then count as a click on this one.
    box->setEscapeButton(infoOf(dismissed).standard);

    box->exec();
    // The parent took the box with it: the pointer is null, and the answer is that of a dismissed
    // box.
    if (!box)
        return dismissed;
    // The box outlives exec(); owning it here deletes it on every return, where it would otherwise
    // stay until its parent goes.
    const std::unique_ptr<QMessageBox> closed(box.data());
    // No clicked button gives NoButton, which matches nothing in the set and so ends in the
    // dismissed answer.
    const auto clicked = closed->standardButton(closed->clickedButton());
    for (const Button button : buttons) {
        if (infoOf(button).standard == clicked)
            return button;
    }
    return dismissed;
}

QString QtDialogService::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    const std::unique_ptr<QFileDialog> dialog = createFolderPicker(parent, title, startFolder);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}

void proposeOutputFile(QPrintDialog& dialog, const QString& proposedFile)
{
    QPrinter* printer = dialog.printer();
    if (proposedFile.isEmpty() || !printer || !printer->outputFileName().isEmpty())
        return;
    // "Informe 1.2.pdf" names the job "Informe 1.2": only the last suffix goes. The name stays on
    // the printer even when the box is not found or the user cancels.
    printer->setDocName(QFileInfo(proposedFile).completeBaseName());
    // The box of the dialog's "print to file" choice; Qt offers no call to set it.
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        box->setText(QDir::toNativeSeparators(proposedFile));
        // The folder first: a long path shows from its start, as a path is read.
        box->setCursorPosition(0);
    }
}

QString QtDialogService::openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                      const QString& filter)
{
    return chooseFile(parent, title, startFolder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtDialogService::saveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                      const QString& filter)
{
    return chooseFile(parent, title, startFolder, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

bool QtDialogService::pageSetup(QWidget* parent, QPrinter* printer)
{
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrintChoice QtDialogService::print(QWidget* parent, QPrinter* printer, const QString& proposedFile)
{
    QPrintDialog dialog(printer, parent);
    proposeOutputFile(dialog, proposedFile);
    if (dialog.exec() != QDialog::Accepted)
        return PrintChoice::Cancelled;
    // The dialog leaves its outcome on the printer: PDF format means a file. printer is
    // dereferenced here, so it must not be null.
    return printer->outputFormat() == QPrinter::PdfFormat ? PrintChoice::File : PrintChoice::Printer;
}

std::optional<QFont> QtDialogService::chooseFont(QWidget* parent, const QFont& initial)
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, initial, parent);
    // getFont returns initial when cancelled, so only the flag tells a refusal from choosing the
    // same font again.
    return accepted ? std::optional<QFont>(font) : std::nullopt;
}

int QtDialogService::openDocument(QWidget* /*parent*/, const QString& path)
{
    return desktopopener::open(path);
}

} // namespace platform::ui
