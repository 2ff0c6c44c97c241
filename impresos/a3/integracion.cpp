#include "impresos/a3/integracion.h"

#include "base/ventanaEditor.h"
#include "impresos/a3/frmDatosImpreso_A3.h"
#include "impresos/a3/informeA3.h"
#include "platform/report/formatters.h"

void integrarImpresoA3(MenuPrincipal&)
{
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_A3"),
                                [] { return std::make_unique<frmDatosImpreso_A3>(); });
    informeA3::registrarFormatos(platform::report::formatters());
}
