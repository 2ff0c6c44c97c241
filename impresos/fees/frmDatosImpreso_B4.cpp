/*
 * Opens the certificate window with a client as payer and an architect as perceptor, and picks the
 * list to search for each.
 */
#include "impresos/fees/frmDatosImpreso_B4.h"

#include "lists/frmBuscarSeleccionar.h"

using namespace Qt::StringLiterals;

frmDatosImpreso_B4::frmDatosImpreso_B4(const RegistroImpresos& informes, QWidget* parent)
    : ventanaCertificadoB4(Descripcion::de(u"B4_A"_s), informes, &datosB4::guardarAjeno, Ranura::Pagador, parent)
{
    construir();
}

frmDatosImpreso_B4::~frmDatosImpreso_B4() = default;

void frmDatosImpreso_B4::img_Buscar_Click(Ranura ranura)
{
    // A slot other than the perceptor's counts as the payer's; the receiver in the request brings
    // the chosen person back to that slot.
    const PeticionSeleccion peticion = ranura == Ranura::Perceptor
        ? PeticionSeleccion {TipoLista::Arquitectos, u"Buscar arquitecto"_s, OrigenSeleccion::ImpresoB4Perceptor, 0,
                             receptorPersona(Ranura::Perceptor)}
        : PeticionSeleccion {TipoLista::Clientes, u"Buscar cliente"_s, OrigenSeleccion::ImpresoB4Pagador, 0,
                             receptorPersona(Ranura::Pagador)};
    frmBuscarSeleccionar::abrir(this, peticion);
}
