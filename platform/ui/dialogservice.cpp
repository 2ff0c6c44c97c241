#include "platform/ui/dialogservice.h"

#include "platform/ui/qtdialogservice.h"

#include <utility>

namespace platform::ui {

namespace {

// Created on first use, so that a test that installs its own service never builds the Qt one.
std::unique_ptr<DialogService>& installed()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

} // namespace

DialogService::~DialogService() = default;

Button dismissedAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Button::Ok;
    case Buttons::YesNo:
        return Button::No;
    case Buttons::AbortRetryIgnore:
        return Button::Abort;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
        break;
    }
    return Button::Cancel;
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
    return dialogs().message(parent, Message {text, title, buttons, icon, defaultButton});
}

} // namespace platform::ui
