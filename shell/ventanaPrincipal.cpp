#include "shell/ventanaPrincipal.h"

#include "base/sesion.h"
#include "contracts/integracion.h"
#include "impresos/a1_b2/integracion.h"
#include "impresos/a2/integracion.h"
#include "impresos/a3/integracion.h"
#include "impresos/a4_a5/integracion.h"
#include "impresos/certificates/integracion.h"
#include "impresos/common/integracion.h"
#include "impresos/fees/integracion.h"
#include "lists/integracion.h"
#include "people/integracion.h"
#include "projects/integracion.h"
#include "settings/integracion.h"
#include "shell/frmMenu.h"
#include "shell/integracion.h"

void integrarSubsistemas(frmMenu& menu)
{
    integrarServicios(menu);
    integrarListas(menu);
    integrarImpresos(menu);
    integrarConfiguracion(menu);
    integrarProfesionales(menu);
    integrarProyectos(menu);
    integrarImpresoA2(menu);
    integrarImpresoA3(menu);
    integrarImpresosA1B2(menu);
    integrarImpresosA4A5(menu);
    integrarImpresosHonorarios(menu);
    integrarCertificados(menu);
    integrarContratos(menu);
    // Every part a subsystem asked for has been provided by its owner, and every entry of the menu
    // has its action, or the start stops here.
    menu.gestorVentanas().sesion().partes().comprobar();
    menu.comprobarEntradas();
}

std::unique_ptr<frmMenu> crearVentanaPrincipal(Sesion& sesion)
{
    auto menu = std::make_unique<frmMenu>(sesion);
    integrarSubsistemas(*menu);
    return menu;
}
