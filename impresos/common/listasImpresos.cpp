/*
 * Goes through the catalogue's histories, their impresos and their prints, and registers one list
 * definition per print, completed with the name of the history table.
 */
#include "impresos/common/listasImpresos.h"

#include "impresos/common/catalogoImpresos.h"

using namespace Qt::StringLiterals;

namespace listasImpresos {

using consultaListas::DefinicionLista;

void registrar(consultaListas::Definiciones& listas)
{
    for (const declaracionImpresos::Historico& historico : catalogoImpresos::historicos()) {
        // Decided once per history: without a sub-type column its lists are registered under
        // Ninguno, whatever tipoImpreso they declare.
        const bool porSubtipo = !historico.columnaSubtipo.isEmpty();
        for (const declaracionImpresos::Impreso& impreso : historico.impresos) {
            for (const declaracionImpresos::Impresion& impresion : impreso.impresiones) {
                const declaracionImpresos::Lista& lista = impresion.lista;
                Q_ASSERT(!lista.definicion.columnas.isEmpty());
                // The catalogue entry is const, so the table name goes into a copy, which is then
                // moved into the registry.
                DefinicionLista definicion = lista.definicion;
                definicion.tabla = historico.tabla;
                listas.registrar(lista.tipoLista, porSubtipo ? lista.tipoImpreso : TipoImpreso::Ninguno,
                                 std::move(definicion));
            }
        }
    }
}

} // namespace listasImpresos
