#pragma once

#include <QFont>
#include <QString>

#include <memory>
#include <optional>

class QWidget;
class QPrinter;

namespace platform::ui {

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
    // Page set-up and print dialogs on the given printer: true when accepted.
    virtual bool pageSetup(QWidget* parent, QPrinter* printer) = 0;
    virtual bool print(QWidget* parent, QPrinter* printer) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    // Opens a document with the desktop's program for its type; see DocumentOpened and sisters.
    virtual int openDocument(QWidget* parent, const QString& path) = 0;
};

// The installed service (the real Qt dialogs until another is installed).
DialogService& dialogs();
// Installs service and returns the one it replaces (null when none was in use yet); installing
// null brings the Qt dialogs back.
std::unique_ptr<DialogService> installDialogService(std::unique_ptr<DialogService> service);

// While one lives, message boxes that only inform (a single OK button) wait instead of showing:
// the outermost one shows them, in the order they came, when it is released or destroyed. A box
// that asks something is shown at once. A unit of work that holds a database lock opens one
// before it begins, so that nobody reads a box while other workstations wait on the lock.
class DeferredMessages
{
public:
    DeferredMessages();
    ~DeferredMessages();
    DeferredMessages(const DeferredMessages&) = delete;
    DeferredMessages& operator=(const DeferredMessages&) = delete;

    // Shows what waits now, when this is the outermost deferral, and ends it; later boxes show at
    // once.
    void release();

private:
    bool m_active = true;
};

// Shorthand for dialogs().message(...); held back while a DeferredMessages lives.
Button message(const QString& text, Buttons buttons, Icon icon, const QString& title,
               Button defaultButton = Button::None, QWidget* parent = nullptr);

} // namespace platform::ui
