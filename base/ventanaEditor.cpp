#include "base/ventanaEditor.h"

#include <QHash>
#include <QWidget>

VentanaEditor::~VentanaEditor() = default;

namespace registroVentanas {
namespace {
QHash<QString, Fabrica>& fabricas()
{
    static QHash<QString, Fabrica> registro;
    return registro;
}
} // namespace

void registrar(const QString& nombre, Fabrica fabrica)
{
    fabricas().insert(nombre, std::move(fabrica));
}

void registrar(const QString& nombre, FabricaSinSesion fabrica)
{
    registrar(nombre, Fabrica([fabrica = std::move(fabrica)](Sesion&) { return fabrica(); }));
}

bool existe(const QString& nombre)
{
    return fabricas().contains(nombre);
}

std::unique_ptr<QWidget> crear(const QString& nombre, Sesion& sesion)
{
    const auto fabrica = fabricas().constFind(nombre);
    return fabrica == fabricas().cend() ? nullptr : (*fabrica)(sesion);
}
} // namespace registroVentanas
