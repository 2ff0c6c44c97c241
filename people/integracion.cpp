#include "people/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "people/frmAparejador.h"
#include "people/frmArquitecto.h"
#include "people/frmCliente.h"
#include "people/frmContratista.h"
#include "people/listasPersonas.h"
#include "people/propietarioPersonas.h"

#include <memory>

void integrarProfesionales(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    ventanas.registrar(QStringLiteral("frmArquitecto"), [] { return std::make_unique<frmArquitecto>(); });
    ventanas.registrar(QStringLiteral("frmContratista"), [] { return std::make_unique<frmContratista>(); });
    ventanas.registrar(QStringLiteral("frmAparejador"), [] { return std::make_unique<frmAparejador>(); });
    ventanas.registrar(QStringLiteral("frmCliente"), [] { return std::make_unique<frmCliente>(); });
    propietarioPersonas::registrar(sesion);
    listasPersonas::registrar(sesion);
}
