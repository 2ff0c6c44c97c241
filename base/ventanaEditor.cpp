/*
 * Keeps window factories by name and creates windows from them; both kinds of factory are stored
 * in the one form that takes a session.
 */
#include "base/ventanaEditor.h"

#include <QWidget>

#include <utility>

VentanaEditor::~VentanaEditor() = default;

void RegistroVentanas::registrar(const QString& nombre, Fabrica fabrica)
{
    // A name registered again replaces its earlier factory.
    m_fabricas.insert(nombre, std::move(fabrica));
}

void RegistroVentanas::registrar(const QString& nombre, FabricaSinSesion fabrica)
{
    // The wrapper ignores the session it is given.
    registrar(nombre, Fabrica([fabrica = std::move(fabrica)](Sesion&) { return fabrica(); }));
}

bool RegistroVentanas::existe(const QString& nombre) const
{
    return m_fabricas.contains(nombre);
}

std::unique_ptr<QWidget> RegistroVentanas::crear(const QString& nombre, Sesion& sesion) const
{
    const auto fabrica = m_fabricas.constFind(nombre);
    return fabrica == m_fabricas.cend() ? nullptr : (*fabrica)(sesion);
}
