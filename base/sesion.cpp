#include "base/sesion.h"

#include <QtGlobal>

namespace {

Sesion*& sesionActual()
{
    static Sesion* sesion = nullptr;
    return sesion;
}

} // namespace

Sesion::Sesion()
    : m_anterior(sesionActual())
{
    sesionActual() = this;
}

Sesion::~Sesion()
{
    // Sessions usually end in the reverse order of their start; one that ends earlier leaves the
    // chain all the same.
    Sesion** enlace = &sesionActual();
    while (*enlace && *enlace != this)
        enlace = &(*enlace)->m_anterior;
    if (*enlace)
        *enlace = m_anterior;
}

Sesion& Sesion::actual()
{
    Sesion* sesion = sesionActual();
    if (!sesion)
        qFatal("No session of the program is open");
    return *sesion;
}

Sesion* Sesion::abierta()
{
    return sesionActual();
}
