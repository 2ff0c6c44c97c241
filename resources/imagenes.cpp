/*
 * Builds picture paths by number: 3 in colour gives ":/imagenes/color/3.png", in greys
 * ":/imagenes/gris/3.png".
 */
#include "resources/imagenes.h"

namespace imagenes {

QString boton(int numero, bool enColor)
{
    return QStringLiteral(":/imagenes/%1/%2.png")
        .arg(enColor ? QStringLiteral("color") : QStringLiteral("gris"))
        .arg(numero);
}

} // namespace imagenes
