#pragma once

#include "shell/receptorSeleccion.h"

#include <QString>

#include <functional>

class QWidget;

// The perceptor-type dialog of the own withholding certificate: architect, technical architect,
// contractor or client. Accepting opens the pick list of that kind for the certificate window,
// together with the kind, which the window takes only when a person of it is handed back.
namespace frmSeleccionarTipoPerceptor {

// Shows the dialog for certificado (or brings the open one to the front). alElegir receives the
// kind ("AR", "AT", "CO" or "CL") just before the pick list opens; the person chosen there goes to
// receptor, with its kind.
void mostrar(QWidget* certificado, const std::function<void(const QString& tipo)>& alElegir,
             const seleccion::Receptor& receptor);

} // namespace frmSeleccionarTipoPerceptor
