#pragma once

#include "base/receptorSeleccion.h"

class QWidget;
class DialogoTipo;

// The coordinator-type dialog of the notice of site direction and coordinator: whether the
// coordinator to add is an architect or a technical architect. Aceptar opens the pick list of
// that kind, whose choice goes into the coordinator list of the notice that opened the dialog
// (type "AR" or "AT" by the list type); the dialog closes with that notice.
namespace frmSeleccionarTipoCoordinador {

// Shows the dialog for aviso, or brings the open one forward with its option kept. The person
// chosen in the pick list goes to receptor, with its kind.
DialogoTipo* mostrar(QWidget* aviso, const seleccion::Receptor& receptor);

} // namespace frmSeleccionarTipoCoordinador
