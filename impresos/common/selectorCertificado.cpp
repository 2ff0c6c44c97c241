/*
 * Finds and opens the chooser window through the one name it is registered under, then tells it
 * who asked.
 */
#include "impresos/common/selectorCertificado.h"

#include "base/gestorVentanas.h"
#include "base/registros.h"
#include "base/sesion.h"

#include <QWidget>

namespace selectorCertificado {

namespace {

const QString Nombre = QStringLiteral("frmSeleccionarTipoCertificado");

} // namespace

bool disponible(Sesion& sesion)
{
    return sesion.registros().ventanas.existe(Nombre);
}

SelectorCertificado* abrir(GestorVentanas& gestor, OrigenSelectorCertificado origen)
{
    auto* selector = dynamic_cast<SelectorCertificado*>(gestor.abrirOActivar(
        Nombre, [&gestor] { return gestor.sesion().registros().ventanas.crear(Nombre, gestor.sesion()); }));
    // Null covers both no window and a window without this interface; a chooser already open gets
    // the new origin too.
    if (selector)
        selector->abiertoDesde(origen);
    return selector;
}

} // namespace selectorCertificado
