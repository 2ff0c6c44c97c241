/*
 * Builds the catalogue entry of A2 as nested values: one history table holding one impreso, which
 * in turn holds its print table and one print definition.
 */
#include "impresos/a2/tablasA2.h"

#include "impresos/common/listasHistorico.h"

using namespace Qt::StringLiterals;

namespace tablasA2 {

QList<declaracionImpresos::Historico> historicos()
{
    declaracionImpresos::Impresion a2
        = declaracionImpresos::impresion(u"crImpresoA2"_s, u"A2"_s, u"Presentación de documentos"_s, TipoLista::DatosA2,
                                         TipoImpreso::A2, u"mnu_A2_Click"_s, 3);
    // Has to be assigned before the return below, which copies a2 into the nested list; a change
    // to a2 made after that copy would not reach the entry.
    a2.lista.definicion = listasImpresos::impreso(u"PRYNOM, LUGAR, FECHA", listasImpresos::columnasProyectoLugarFecha(),
                                                  u"FECHA"_s, u"FECHA, PRYNOM");
    return {{.tabla = u"datosA2"_s,
             .clase = declaracionImpresos::siempre(u"Impreso A2"_s),
             .columnaProyecto = u"PRYCOD"_s,
             .nombreProyecto = u"PRYNOM"_s,
             .impresos = {{.codigo = u"A2"_s,
                           .ventana = u"frmDatosImpreso_A2"_s,
                           .tablasImpresion = {u"A2"_s},
                           .impresiones = {a2}}}}};
}

} // namespace tablasA2
