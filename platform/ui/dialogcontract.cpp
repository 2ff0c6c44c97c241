/*
 * Holds the fallback answer of a box nobody answered.
 */
#include "platform/ui/dialogcontract.h"

namespace platform::ui {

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
    // These sets have a Cancel button and share the return below the switch.
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
        break;
    }
    return Button::Cancel;
}

} // namespace platform::ui
