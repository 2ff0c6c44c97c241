/*
 * Describes the history table of A1 and B2 to the catalogue as plain data: one table entry holding
 * two impresos told apart by TIPODOC, each with its window, print table, report and list. The
 * window names have to match those registered in integracion.cpp, because windows are opened by
 * name.
 */
#include "impresos/a1_b2/tablasA1B2.h"

#include "impresos/common/listasHistorico.h"

using namespace Qt::StringLiterals;

namespace tablasA1B2 {

QList<declaracionImpresos::Historico> historicos()
{
    using declaracionImpresos::impresion;
    using enum TipoImpreso;
    // Both forms print through this one table, so it holds the sheets of one impreso at a time.
    const QStringList impresionA1B2 {u"A1B2"_s};
    // The two forms share the table: each list shows the rows of its own TIPODOC.
    declaracionImpresos::Impresion a1 = impresion(u"crImpresoA1"_s, u"A1"_s, u"Comunicación de encargo profesional"_s,
                                                  TipoLista::DatosA1B2, A1, u"mnu_A1_Click"_s, 1);
    // Both lists use the same column layout, so the fields must stay in the order project, place,
    // date; only the footer columns differ.
    a1.lista.definicion
        = listasImpresos::impreso(u"PRYNOM, LUGAR_A1, FECHA_A1", listasImpresos::columnasProyectoLugarFecha(),
                                  u"FECHA_A1"_s, u"FECHA_A1, PRYNOM", u"A1"_s);
    declaracionImpresos::Impresion b2
        = impresion(u"crImpresoB2"_s, u"B2"_s, u"Compromiso de aportar licencia municipal de obras"_s,
                    TipoLista::DatosA1B2, B2, u"mnu_B2_Click"_s, 2);
    b2.lista.definicion
        = listasImpresos::impreso(u"PRYNOM, LUGAR_B2, FECHA_B2", listasImpresos::columnasProyectoLugarFecha(),
                                  u"FECHA_B2"_s, u"FECHA_B2, PRYNOM", u"B2"_s);
    return {{.tabla = u"datosA1B2"_s,
             .columnaSubtipo = u"TIPODOC"_s,
             .clase = declaracionImpresos::porTipoDoc(u"Impreso A1/B2"_s),
             .columnaProyecto = u"PRYCOD"_s,
             .nombreProyecto = u"PRYNOM"_s,
             .impresos = {{.codigo = u"A1"_s,
                           .ventana = u"frmDatosImpreso_A1"_s,
                           .tablasImpresion = impresionA1B2,
                           .impresiones = {a1}},
                          {.codigo = u"B2"_s,
                           .ventana = u"frmDatosImpreso_B2"_s,
                           .tablasImpresion = impresionA1B2,
                           .impresiones = {b2}}}}};
}

} // namespace tablasA1B2
