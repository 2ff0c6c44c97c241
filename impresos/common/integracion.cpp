#include "impresos/common/integracion.h"

#include "base/menuPrincipal.h"
#include "base/sesion.h"
#include "impresos/a1_b2/tablasA1B2.h"
#include "impresos/a2/tablasA2.h"
#include "impresos/a3/tablasA3.h"
#include "impresos/a4_a5/tablasA4A5.h"
#include "impresos/certificates/tablasCertificados.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/impresosDeListasCatalogo.h"
#include "impresos/common/listasImpresos.h"
#include "impresos/common/propietarioImpresos.h"
#include "impresos/fees/tablasHonorarios.h"

void declararImpresos()
{
    for (const auto historicos :
         {&tablasA1B2::historicos, &tablasA2::historicos, &tablasA3::historicos, &tablasA4A5::historicos,
          &tablasCertificados::historicos, &tablasHonorarios::historicos})
        catalogoImpresos::registrar(historicos());
}

void integrarImpresos(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    declararImpresos();
    for (const catalogoImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const catalogoImpresos::Impresion& impresion : impreso.impresiones)
            menu.establecerListaImpresos(catalogoImpresos::entradaDeLista(impresion.lista));
    }
    catalogoImpresos::registrarInformes(sesion);
    impresosDeListasCatalogo::registrar(sesion);
    propietarioImpresos::registrar(sesion);
    listasImpresos::registrar(sesion);
}
