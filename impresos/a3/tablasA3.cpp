/*
 * Builds the catalogue entry of A3 as one nested value: the history table with its project
 * columns, and inside it the single impreso with its window, print table and print.
 */
#include "impresos/a3/tablasA3.h"

#include "impresos/common/listasHistorico.h"

using namespace Qt::StringLiterals;

namespace tablasA3 {

QList<declaracionImpresos::Historico> historicos()
{
    // Completed as a local first, because the blank title and the list definition are set on top
    // of what impresion() returns.
    declaracionImpresos::Impresion a3
        = declaracionImpresos::impresion(u"crImpresoA3"_s, u"A3"_s, u"Costes de referencia"_s, TipoLista::DatosA3,
                                         TipoImpreso::A3, u"mnu_A3_Click"_s, 4);
    a3.tituloEnBlanco = u"Costes de referencia. CR."_s;
    a3.lista.definicion = listasImpresos::impreso(u"PRYNOM, LUGAR, FECHA", listasImpresos::columnasProyectoLugarFecha(),
                                                  u"FECHA"_s, u"FECHA, PRYNOM");
    return {{.tabla = u"datosA3"_s,
             .clase = declaracionImpresos::siempre(u"Impreso A3"_s),
             .columnaProyecto = u"PRYCOD"_s,
             .nombreProyecto = u"PRYNOM"_s,
             .impresos = {{.codigo = u"A3"_s,
                           .ventana = u"frmDatosImpreso_A3"_s,
                           .tablasImpresion = {u"A3"_s},
                           .impresiones = {a3}}}}};
}

} // namespace tablasA3
