#include "projects/integracion.h"

#include "base/ventanaEditor.h"
#include "projects/frmProyecto.h"
#include "projects/listaProyectos.h"
#include "projects/propietarioProyectos.h"

#include <memory>

void integrarProyectos(MenuPrincipal&)
{
    registroVentanas::registrar(QStringLiteral("frmProyecto"), [] { return std::make_unique<frmProyecto>(); });
    propietarioProyectos::registrar();
    listaProyectos::registrar();
}
