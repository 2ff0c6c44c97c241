#include "impresos/common/selectorCertificado.h"

#include "base/gestorVentanas.h"
#include "base/ventanaEditor.h"

#include <QWidget>

namespace selectorCertificado {

namespace {

const QString Nombre = QStringLiteral("frmSeleccionarTipoCertificado");

} // namespace

bool disponible()
{
    return registroVentanas::existe(Nombre);
}

SelectorCertificado* abrir(GestorVentanas& gestor, OrigenSelectorCertificado origen)
{
    auto* selector = dynamic_cast<SelectorCertificado*>(
        gestor.abrirOActivar(Nombre, [&gestor] { return registroVentanas::crear(Nombre, gestor.sesion()); }));
    if (selector)
        selector->abiertoDesde(origen);
    return selector;
}

} // namespace selectorCertificado
