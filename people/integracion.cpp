#include "people/integracion.h"

#include "base/ventanaEditor.h"
#include "people/frmAparejador.h"
#include "people/frmArquitecto.h"
#include "people/frmCliente.h"
#include "people/frmContratista.h"
#include "people/listasPersonas.h"
#include "people/propietarioPersonas.h"

#include <memory>

void integrarProfesionales(MenuPrincipal&)
{
    registroVentanas::registrar(QStringLiteral("frmArquitecto"), [] { return std::make_unique<frmArquitecto>(); });
    registroVentanas::registrar(QStringLiteral("frmContratista"), [] { return std::make_unique<frmContratista>(); });
    registroVentanas::registrar(QStringLiteral("frmAparejador"), [] { return std::make_unique<frmAparejador>(); });
    registroVentanas::registrar(QStringLiteral("frmCliente"), [] { return std::make_unique<frmCliente>(); });
    propietarioPersonas::registrar();
    listasPersonas::registrar();
}
