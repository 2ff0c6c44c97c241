#include "impresos/a1_b2/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/a1_b2/frmDatosImpreso_A1.h"
#include "impresos/a1_b2/frmDatosImpreso_B2.h"

using namespace Qt::StringLiterals;

void integrarImpresosA1B2(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    ventanas.registrar(u"frmDatosImpreso_A1"_s, [] { return std::make_unique<frmDatosImpreso_A1>(); });
    ventanas.registrar(u"frmDatosImpreso_B2"_s, [] { return std::make_unique<frmDatosImpreso_B2>(); });
}
