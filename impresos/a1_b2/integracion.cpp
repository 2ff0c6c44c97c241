#include "impresos/a1_b2/integracion.h"

#include "base/ventanaEditor.h"
#include "impresos/a1_b2/frmDatosImpreso_A1.h"
#include "impresos/a1_b2/frmDatosImpreso_B2.h"

using namespace Qt::StringLiterals;

void integrarImpresosA1B2(MenuPrincipal&)
{
    registroVentanas::registrar(u"frmDatosImpreso_A1"_s, [] { return std::make_unique<frmDatosImpreso_A1>(); });
    registroVentanas::registrar(u"frmDatosImpreso_B2"_s, [] { return std::make_unique<frmDatosImpreso_B2>(); });
}
