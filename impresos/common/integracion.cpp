#include "impresos/common/integracion.h"

#include "base/menuPrincipal.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/impresosDeListasCatalogo.h"
#include "impresos/common/listasImpresos.h"
#include "impresos/common/propietarioImpresos.h"

void integrarImpresos(MenuPrincipal& menu)
{
    for (const catalogoImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const catalogoImpresos::Impresion& impresion : impreso.impresiones)
            menu.establecerListaImpresos(catalogoImpresos::entradaDeLista(impresion.lista));
    }
    catalogoImpresos::registrarInformes();
    impresosDeListasCatalogo::registrar();
    propietarioImpresos::registrar();
    listasImpresos::registrar();
}
