#include "impresos/a4_a5/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/a4_a5/frmDatosImpreso_A4.h"
#include "impresos/a4_a5/frmDatosImpreso_A5.h"
#include "impresos/common/bloqueProyecto.h"
#include "informes/registroImpresos.h"
#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

void integrarImpresosA4A5(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    // What the report of each impreso code reads, which the impresos' wiring provides.
    const auto informes = RegistroImpresos::requerido(sesion.partes());
    ventanas.registrar(u"frmDatosImpreso_A4"_s, [informes] { return std::make_unique<frmDatosImpreso_A4>(*informes); });
    ventanas.registrar(u"frmDatosImpreso_A5"_s, [informes] { return std::make_unique<frmDatosImpreso_A5>(*informes); });
    // The project's location line: site, municipality and province joined with " - ".
    sesion.registros().formatos.addFormatter(
        u"A5.ubicacion"_s, [](const platform::db::Row& fila) { return bloqueProyecto::ubicacion(fila); });
}
