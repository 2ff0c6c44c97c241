#pragma once

class Sesion;

// Hands the maintenance lists, through base/impresosDeListas, the catalogue's window of each list
// of stored impresos and the blank impresos they print.
namespace impresosDeListasCatalogo {

void registrar(Sesion& sesion);

} // namespace impresosDeListasCatalogo
