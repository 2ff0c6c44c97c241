#include "impresos/common/integracion.h"

#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/propietarioImpresos.h"
#include "shell/frmMenu.h"

void integrarImpresos(frmMenu& menu)
{
    for (const catalogoImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const catalogoImpresos::Impresion& impresion : impreso.impresiones)
            menu.establecerListaImpresos(catalogoImpresos::entradaDeLista(impresion.lista));
    }
    catalogoImpresos::registrarInformes();
    propietarioImpresos::registrar();
}
