#include "projects/integracion.h"

#include "projects/frmProyecto.h"
#include "shell/ventanaEditor.h"

#include <memory>

void integrarProyectos(frmMenu&)
{
    registroVentanas::registrar(QStringLiteral("frmProyecto"), [] { return std::make_unique<frmProyecto>(); });
}
