#pragma once

#include "base/persona.h"

#include <functional>

class QWidget;

// The perceptor-type dialog of the own withholding certificate: architect, technical architect,
// contractor or client. Accepting opens the pick list of that kind, which hands the person chosen
// to where the certificate window says, for the window to take kind and person together.
namespace frmSeleccionarTipoPerceptor {

// Shows the dialog for certificado (or brings the open one to the front). On accepting, alElegir
// receives the kind chosen and answers where the pick list of that kind hands its person.
void mostrar(QWidget* certificado, const std::function<QWidget*(TipoPersona tipo)>& alElegir);

} // namespace frmSeleccionarTipoPerceptor
