#pragma once

#include <QFont>
#include <QString>

#include <optional>

class QWidget;
class QPrinter;

namespace platform::ui {

// The contract of the dialog service: what a box shows and answers, the codes of opening a document
// and the service itself. dialogservice.h installs and reaches the service in use.

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Button { None, Ok, Cancel, Yes, No, Retry, Abort, Ignore };
enum class Icon { None, Critical, Question, Exclamation, Information };

// What a message box shows: its text, title, buttons, icon and the button that Enter presses
// (Button::None: the first one).
struct Message
{
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Button defaultButton = Button::None;
};

// The answer of a box closed without a choice (Escape or the window's close button): Cancel
// where the box has it, otherwise No, Abort or Ok.
Button dismissedAnswer(Buttons buttons);

// Results of openDocument, as the desktop shell reports them: above 32 the document opened.
inline constexpr int DocumentOpened = 33;
inline constexpr int DocumentNotFound = 2;
inline constexpr int DocumentNoProgram = 31;
// The desktop names a program for the type, but it could not be started.
inline constexpr int DocumentProgramFailed = 0;

// Where an accepted print dialog sends the pages: a printer, or a PDF file the user chose ("print to
// a file", the only choice on a workstation without printers), which the printer's outputFileName()
// then names.
enum class PrintChoice { Cancelled, Printer, File };

// Every dialog of the program that is not one of its own windows: message boxes (Spanish button
// texts), folder and file pickers, page set-up, print and font dialogs, and opening a document
// with the desktop's program for it. Tests install a scripted service.
class DialogService
{
public:
    virtual ~DialogService();

    virtual Button message(QWidget* parent, const Message& message) = 0;
    // The chosen folder without trailing separator, or empty text when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder = {}) = 0;
    // The chosen file, or empty text when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                 const QString& filter)
        = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                 const QString& filter)
        = 0;
    // The page set-up dialog on the given printer: true when accepted.
    virtual bool pageSetup(QWidget* parent, QPrinter* printer) = 0;
    // The print dialog on the given printer. A print to a file goes to proposedFile (a whole path: the
    // folder the user's exports go to and the document's name) unless the user names another, or
    // the printer already names the file of an earlier print.
    virtual PrintChoice print(QWidget* parent, QPrinter* printer, const QString& proposedFile) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    // Opens a document with the desktop's program for its type; see DocumentOpened and sisters.
    virtual int openDocument(QWidget* parent, const QString& path) = 0;
};

// The service of a run nobody watches (tools, benches, window walks): every box gets the answer
// of a box closed without a choice, every picker and print dialog is cancelled, and no document
// opens. A run that must note or answer boxes otherwise overrides message (or openDocument).
class UnattendedDialogService : public DialogService
{
public:
    Button message(QWidget*, const Message& message) override { return dismissedAnswer(message.buttons); }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetup(QWidget*, QPrinter*) override { return false; }
    PrintChoice print(QWidget*, QPrinter*, const QString&) override { return PrintChoice::Cancelled; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    int openDocument(QWidget*, const QString&) override { return DocumentNotFound; }
};

} // namespace platform::ui
