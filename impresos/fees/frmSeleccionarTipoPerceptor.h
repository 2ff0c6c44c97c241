#pragma once

#include "base/persona.h"
#include "base/receptorSeleccion.h"

#include <functional>

class QWidget;

// The perceptor-type dialog of the own withholding certificate: architect, technical architect,
// contractor or client. Accepting opens the pick list of that kind, which hands the person chosen
// (or created from it) to the certificate window's receiver, kind and code together.
namespace frmSeleccionarTipoPerceptor {

// Shows the dialog for certificado (or brings the open one to the front).
void mostrar(QWidget* certificado, const seleccion::Receptor& receptor);

} // namespace frmSeleccionarTipoPerceptor
