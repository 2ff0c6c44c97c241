/*
 * Keeps one dialog service for the whole program and, while a deferral is open, a queue of boxes
 * with a single OK button. message() either queues a box or passes it to dialogs(), which builds
 * the Qt service when none is installed; the release that ends the last deferral shows the queue
 * through the same call. The queue and its depth are shared without a lock.
 */
#include "platform/ui/dialogservice.h"

#include "platform/ui/qtdialogservice.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace platform::ui {

namespace {

// Created on first use, so that a test that installs its own service never builds the Qt one.
std::unique_ptr<DialogService>& installed()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

struct WaitingMessage
{
    // A window closed meanwhile no longer owns its box.
    QPointer<QWidget> parent;
    Message message;
};

int deferralDepth = 0;

QList<WaitingMessage>& waiting()
{
    static QList<WaitingMessage> messages;
    return messages;
}

} // namespace

DeferredMessages::DeferredMessages()
{
    ++deferralDepth;
}

DeferredMessages::~DeferredMessages()
{
    release();
}

void DeferredMessages::release()
{
    // An explicit release followed by the destructor lowers the depth once.
    if (!std::exchange(m_active, false))
        return;
    if (--deferralDepth > 0)
        return;
    // The queue is emptied before the first box shows, so a deferral opened while one is up fills
    // a new list, not the one being walked.
    const QList<WaitingMessage> messages = std::exchange(waiting(), {});
    for (const WaitingMessage& shown : messages)
        dialogs().message(shown.parent.data(), shown.message);
}

DialogService& dialogs()
{
    auto& service = installed();
    if (!service)
        service = std::make_unique<QtDialogService>();
    return *service;
}

std::unique_ptr<DialogService> installDialogService(std::unique_ptr<DialogService> service)
{
    return std::exchange(installed(), std::move(service));
}

Button message(const QString& text, Buttons buttons, Icon icon, const QString& title, Button defaultButton,
               QWidget* parent)
{
    Message shown {text, title, buttons, icon, defaultButton};
    if (deferralDepth > 0 && buttons == Buttons::Ok) {
        waiting().append({parent, std::move(shown)});
        return Button::Ok;
    }
    return dialogs().message(parent, shown);
}

} // namespace platform::ui
