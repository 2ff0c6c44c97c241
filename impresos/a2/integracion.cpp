#include "impresos/a2/integracion.h"

#include "base/ventanaEditor.h"
#include "impresos/a2/frmDatosImpreso_A2.h"
#include "impresos/a2/informeA2.h"
#include "platform/report/formatters.h"

void integrarImpresoA2(MenuPrincipal&)
{
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_A2"),
                                [] { return std::make_unique<frmDatosImpreso_A2>(); });
    informeA2::registrarFormatos(platform::report::formatters());
}
