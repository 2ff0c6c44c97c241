/*
 * Declares the single history table datosA4A5 for two forms whose rows are told apart by TIPODOC,
 * together with each form's window, print table and report. Each form's print is built first, then
 * given the definition of its list, and the finished pair goes into the one returned entry.
 */
#include "impresos/a4_a5/tablasA4A5.h"

#include "impresos/common/listasHistorico.h"

using namespace Qt::StringLiterals;

namespace tablasA4A5 {

QList<declaracionImpresos::Historico> historicos()
{
    using declaracionImpresos::impresion;
    using enum TipoImpreso;
    // The two forms share the table: each list shows the rows of its own TIPODOC.
    declaracionImpresos::Impresion a4
        = impresion(u"crImpresoA4"_s, u"A4"_s, u"Comunicación de nombramiento de dirección de obra"_s,
                    TipoLista::DatosA4A5, A4, u"mnu_A4_Click"_s, 5);
    a4.lista.definicion
        = listasImpresos::impreso(u"PRYNOM, FECHAVIS, LUGARA4, FECHAA4", listasImpresos::columnasConFechaVisado(),
                                  u"FECHAA4"_s, u"FECHAA4, PRYNOM", u"A4"_s);
    declaracionImpresos::Impresion a5
        = impresion(u"crImpresoA5"_s, u"A5"_s, u"Hoja resumen de características urbanísticas"_s, TipoLista::DatosA4A5,
                    A5, u"mnu_A5_Click"_s, 6);
    // Three selected columns and three captions in the same order: PRYNOM with 3500, LUGARA5 and
    // FECHAA5 with 3000 each.
    a5.lista.definicion = listasImpresos::impreso(u"PRYNOM, LUGARA5, FECHAA5",
                                                  {{u"Proyecto"_s, 3500}, {u"Lugar"_s, 3000}, {u"Fecha"_s, 3000}},
                                                  u"FECHAA5"_s, u"FECHAA5, PRYNOM", u"A5"_s);
    // The prints are copied into the entry here, so the definitions of a4 and a5 have to be
    // assigned before this point.
    return {
        {.tabla = u"datosA4A5"_s,
         .columnaSubtipo = u"TIPODOC"_s,
         .clase = declaracionImpresos::porTipoDoc(u"Impreso A4/A5"_s),
         .columnaProyecto = u"PRYCOD"_s,
         .nombreProyecto = u"PRYNOM"_s,
         .impresos
         = {{.codigo = u"A4"_s, .ventana = u"frmDatosImpreso_A4"_s, .tablasImpresion = {u"A4"_s}, .impresiones = {a4}},
            {.codigo = u"A5"_s,
             .ventana = u"frmDatosImpreso_A5"_s,
             .tablasImpresion = {u"A5"_s},
             .impresiones = {a5}}}}};
}

} // namespace tablasA4A5
