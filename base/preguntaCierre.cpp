/*
 * Turns the user's answer about unsaved changes into permission to close.
 */
#include "base/preguntaCierre.h"

#include "platform/ui/dialogservice.h"

bool permitirCierre(QWidget* ventana, bool hayCambios, const std::function<bool()>& guardar)
{
    if (!hayCambios)
        return true;
    using platform::ui::Button;
    const Button respuesta = platform::ui::message(QStringLiteral("¿Desea guardar los cambios antes de salir?"),
                                                   platform::ui::Buttons::YesNoCancel, platform::ui::Icon::Question,
                                                   QStringLiteral("Pregunta"), Button::Yes, ventana);
    switch (respuesta) {
    case Button::Yes:
        // An empty guardar counts as a failed save, so Yes then keeps the window open.
        return guardar && guardar();
    case Button::No:
        return true;
    // Any answer other than Yes or No, Cancel included, refuses the closing.
    default:
        return false;
    }
}
