#include "impresos/a1_b2/tablasA1B2.h"

using namespace Qt::StringLiterals;

namespace tablasA1B2 {

QList<catalogoImpresos::Historico> historicos()
{
    using catalogoImpresos::impresion;
    using enum TipoImpreso;
    const QStringList impresionA1B2 {u"A1B2"_s};
    return {
        {.tabla = u"datosA1B2"_s,
         .columnaSubtipo = u"TIPODOC"_s,
         .clase = catalogoImpresos::porTipoDoc(u"Impreso A1/B2"_s),
         .columnaProyecto = u"PRYCOD"_s,
         .impresos = {{.codigo = u"A1"_s,
                       .ventana = u"frmDatosImpreso_A1"_s,
                       .tablasImpresion = impresionA1B2,
                       .impresiones = {impresion(u"crImpresoA1"_s, u"A1"_s, u"Comunicación de encargo profesional"_s,
                                                 TipoLista::DatosA1B2, A1, u"mnu_A1_Click"_s, 1)}},
                      {.codigo = u"B2"_s,
                       .ventana = u"frmDatosImpreso_B2"_s,
                       .tablasImpresion = impresionA1B2,
                       .impresiones
                       = {impresion(u"crImpresoB2"_s, u"B2"_s, u"Compromiso de aportar licencia municipal de obras"_s,
                                    TipoLista::DatosA1B2, B2, u"mnu_B2_Click"_s, 2)}}}}};
}

} // namespace tablasA1B2
