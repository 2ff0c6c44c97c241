/*
 * Builds tool bar icons from the program's stored pictures.
 */
#include "lists/iconosListas.h"

#include "resources/imagenes.h"

namespace iconosListas {

QIcon buscar()
{
    return QIcon(imagenes::buscar);
}

QIcon exportar(int boton)
{
    const QString* const imagenesBotones[]
        = {&imagenes::listado, &imagenes::excel, &imagenes::pdf, &imagenes::impresoEnBlanco};
    // Out-of-range numbers are clamped: 0 gives listado, 7 gives impresoEnBlanco.
    return QIcon(*imagenesBotones[qBound(1, boton, 4) - 1]);
}

} // namespace iconosListas
