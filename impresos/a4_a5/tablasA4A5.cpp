#include "impresos/a4_a5/tablasA4A5.h"

using namespace Qt::StringLiterals;

namespace tablasA4A5 {

QList<catalogoImpresos::Historico> historicos()
{
    using catalogoImpresos::impresion;
    using enum TipoImpreso;
    return {{.tabla = u"datosA4A5"_s,
             .columnaSubtipo = u"TIPODOC"_s,
             .clase = catalogoImpresos::porTipoDoc(u"Impreso A4/A5"_s),
             .columnaProyecto = u"PRYCOD"_s,
             .impresos
             = {{.codigo = u"A4"_s,
                 .ventana = u"frmDatosImpreso_A4"_s,
                 .tablasImpresion = {u"A4"_s},
                 .impresiones
                 = {impresion(u"crImpresoA4"_s, u"A4"_s, u"Comunicación de nombramiento de dirección de obra"_s,
                              TipoLista::DatosA4A5, A4, u"mnu_A4_Click"_s, 5)}},
                {.codigo = u"A5"_s,
                 .ventana = u"frmDatosImpreso_A5"_s,
                 .tablasImpresion = {u"A5"_s},
                 .impresiones = {impresion(u"crImpresoA5"_s, u"A5"_s, u"Hoja resumen de características urbanísticas"_s,
                                           TipoLista::DatosA4A5, A5, u"mnu_A5_Click"_s, 6)}}}}};
}

} // namespace tablasA4A5
