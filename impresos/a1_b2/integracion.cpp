/*
 * Registers the two windows by name, each with a factory that builds it on request. Each factory
 * captures its own copy of the handle to the report registry, so it can run after this function
 * has returned.
 */
#include "impresos/a1_b2/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/a1_b2/frmDatosImpreso_A1.h"
#include "impresos/a1_b2/frmDatosImpreso_B2.h"
#include "informes/registroImpresos.h"

using namespace Qt::StringLiterals;

void integrarImpresosA1B2(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    // What the report of each impreso code reads, which the impresos' wiring provides.
    const auto informes = RegistroImpresos::requerido(sesion.partes());
    ventanas.registrar(u"frmDatosImpreso_A1"_s, [informes] { return std::make_unique<frmDatosImpreso_A1>(*informes); });
    ventanas.registrar(u"frmDatosImpreso_B2"_s, [informes] { return std::make_unique<frmDatosImpreso_B2>(*informes); });
}
