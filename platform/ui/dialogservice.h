#pragma once

#include "platform/ui/dialogcontract.h"

#include <memory>

class QWidget;

namespace platform::ui {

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
