#include "platform/ui/maskeddateedit.h"

namespace platform::ui {

MaskedDateEdit::MaskedDateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

} // namespace platform::ui
