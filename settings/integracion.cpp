#include "settings/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "settings/datosConfiguracion.h"
#include "settings/frmAddModCosteReferencia.h"
#include "settings/frmConfiguracion.h"
#include "settings/listaCostes.h"

void integrarConfiguracion(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    ventanas.registrar(QStringLiteral("frmConfiguracion"),
                       [](Sesion& sesion) { return std::make_unique<frmConfiguracion>(sesion); });
    ventanas.registrar(QStringLiteral("frmAddModCosteReferencia"),
                       [] { return std::make_unique<frmAddModCosteReferencia>(); });
    datosConfiguracion::registrarUsos(sesion);
    listaCostes::registrar(sesion);
    menu.conectarAccion(QStringLiteral("mnu_Configuracion"), [&menu] { mostrarConfiguracion(menu); });
    menu.gestorVentanas().establecerAbridorConfiguracion(
        [&menu](PestanaConfiguracion pestana) { mostrarConfiguracion(menu, pestana); });
}

QWidget* mostrarConfiguracion(MenuPrincipal& menu, std::optional<PestanaConfiguracion> pestana)
{
    auto* ventana = menu.gestorVentanas().abrirOActivar<frmConfiguracion>(QStringLiteral("frmConfiguracion"));
    if (ventana && pestana)
        ventana->mostrarPestana(*pestana);
    return ventana;
}
