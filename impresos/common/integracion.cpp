/*
 * Start-up wiring that walks the impreso catalogue to give the menu its lists, then hands the same
 * catalogue's contents to the session's report registry, record owners and list definitions.
 */
#include "impresos/common/integracion.h"

#include "base/menuPrincipal.h"
#include "base/sesion.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/impresosDeListasCatalogo.h"
#include "impresos/common/listasImpresos.h"
#include "impresos/common/propietarioImpresos.h"
#include "informes/registroImpresos.h"
#include "lists/consultaListas.h"

void integrarImpresos(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        // An impreso with several prints reaches the menu once per print, so the menu learns the
        // list of each one.
        for (const declaracionImpresos::Impresion& impresion : impreso.impresiones)
            menu.establecerListaImpresos(declaracionImpresos::entradaDeLista(impresion.lista));
    }
    catalogoImpresos::registrarInformes(sesion.partes());
    impresosDeListasCatalogo::registrar(sesion, RegistroImpresos::requerido(sesion.partes()));
    propietarioImpresos::registrar(sesion);
    // Into the session's lists, which the lists' wiring provided before.
    listasImpresos::registrar(consultaListas::definiciones(sesion.partes()));
}
