#pragma once

#include "base/partesSesion.h"
#include "informes/registroImpresos.h"

class Sesion;

// Hands the maintenance lists, through base/impresosDeListas, the catalogue's window of each list
// of stored impresos and the blank impresos they print over the reports that informes says.
namespace impresosDeListasCatalogo {

void registrar(Sesion& sesion, const PartesSesion::Requerida<RegistroImpresos>& informes);

} // namespace impresosDeListasCatalogo
