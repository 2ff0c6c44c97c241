/*
 * Describes two history tables as data: how each is listed and searched, which people and projects
 * its rows point to, and which prints it offers. One builder assembles the fee invoices and
 * another the certificates, and each accessor hands out its builder's result. A certificate's kind
 * is worked out in SQL by ClaseCertificado, which both the list filter and the person conditions
 * use, so a row is listed and linked under the same kind. Because that text is itself a
 * namespace-scope object, the accessors must not be called from the static initialisers of other
 * source files.
 */
#include "impresos/fees/tablasHonorarios.h"

#include "impresos/common/listasHistorico.h"

#include <tuple>

using namespace Qt::StringLiterals;

namespace tablasHonorarios {

namespace {

using declaracionImpresos::Historico;
using declaracionImpresos::Impresion;
using declaracionImpresos::impresion;

// A certificate's kind as the program reads it: blanks and case ignored, a Null kind a client's ('A').
const QString ClaseCertificado = u"UCASE(TRIM(COALESCE(TipoCertificado, 'A')))"_s;

// The list of one kind of certificate: the practice's own ('P') or a client's (any other kind), so
// that every stored certificate is in one of the two lists, whatever kind it was stored with.
consultaListas::DefinicionLista listaCertificados(TipoImpreso subtipo)
{
    using consultaListas::campo;
    // Column names and headings pair up by position: PERNOM goes under Perceptor, PAGNOM under
    // Pagador, and so on, so a column added to one must be added at the same place in the other.
    consultaListas::DefinicionLista lista = listasImpresos::deHistorico(
        u"PERNOM, PAGNOM, Ejercicio, NumJustificante",
        {{u"Perceptor"_s, 3750}, {u"Pagador"_s, 3750}, {u"Ejercicio"_s, 800}, {u"Nº justificante"_s, 1200}});
    // Each field's title matches a heading above, and its ordering starts with the field's own
    // column; the columns after it settle ties, such as several years of one perceptor.
    lista.campos = {
        campo(u"Perceptor"_s, u"PERNOM"_s, u"PERNOM, Ejercicio, ImporteIntegro"),
        campo(u"Pagador"_s, u"PAGNOM"_s, u"PAGNOM, Ejercicio, ImporteIntegro"),
        campo(u"Ejercicio"_s, u"Ejercicio"_s, u"Ejercicio, PAGNOM, ImporteIntegro"),
        campo(u"Nº justificante"_s, u"NumJustificante"_s, u"NumJustificante, Ejercicio, PAGNOM, ImporteIntegro"),
    };
    // A stored ' p ' becomes 'P' and falls in the own list. A Null becomes 'A' and falls in the
    // other; without the COALESCE, Null <> 'P' would be Null and the row would appear in neither.
    lista.condicionFija = ClaseCertificado + (subtipo == TipoImpreso::B4Propio ? u" = 'P'"_s : u" <> 'P'"_s);
    lista.ordenSinCampo = consultaListas::nombresColumnas(u"PERNOM, Ejercicio, PAGNOM, ImporteIntegro");
    return lista;
}

Historico construirFacturas()
{
    using enum TipoImpreso;
    // The fee invoice prints as the invoice (B1, with its fee lines) or as the withholding notice
    // (B3).
    Impresion b1 = impresion(u"crImpresoB1"_s, u"B1"_s, u"Factura de honorarios profesionales"_s,
                             TipoLista::DatosB1B3B4, B1, u"mnu_B1_Click"_s, 9);
    b1.tipoImpreso = B1;
    // Only the lines of the invoice being printed, in the order they were entered.
    b1.subinformes = {{u"Subreport1"_s,
                       u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura IN "
                       u"(SELECT Id_Factura FROM B1B3B4) ORDER BY Id"_s}};
    Impresion b3 = impresion(u"crImpresoB3"_s, u"B3"_s, u"Retención a cuenta del I.R.P.F."_s, TipoLista::DatosB1B3B4,
                             B3, u"mnu_B3_Click"_s, 10);
    b3.tipoImpreso = B3;
    // One list for both prints: the history row does not record which one was printed.
    b1.lista.definicion = listasImpresos::impreso(u"PRYNOM, NUMFAC, ARQNOM",
                                                  {{u"Proyecto"_s, 4000}, {u"Nº Factura"_s, 1500}, {u"Emisor"_s, 4000}},
                                                  u"FECHA"_s, u"FECHA, PRYNOM");
    // Copied only after b1's definition has been filled in; taken earlier, b3 would receive an
    // empty list.
    b3.lista.definicion = b1.lista.definicion;
    // Id_Factura is also the column the subreport selects the fee lines by, so the two must change
    // together. Designated initialisers have to follow the order in which the members are
    // declared.
    return {.tabla = u"datosB1B3B4"_s,
            .tablasPropias = {u"Detalle_Factura_Honorarios"_s},
            .claveTablasPropias = u"Id_Factura"_s,
            .clase = declaracionImpresos::siempre(u"Factura de honorarios"_s),
            .personas = {{.codigo = u"ARQCOD"_s,
                          .condicion = u":Siglas = 'AR'"_s,
                          .copia = u"ARQ"_s,
                          .siglasCopia = u"AR"_s,
                          .nombre = u"ARQNOM"_s}},
            .columnaProyecto = u"PRYCOD"_s,
            .nombreProyecto = u"PRYNOM"_s,
            .impresos = {{.codigo = u"B1B3"_s,
                          .ventana = u"frmDatosImpreso_B1_B3_B4"_s,
                          .tablasImpresion = {u"B1B3B4"_s},
                          .impresiones = {b1, b3}}}};
}

Historico construirCertificados()
{
    using enum TipoImpreso;
    const QString& clase = ClaseCertificado;
    // Both %1 marks are replaced by the kind expression. For a client's certificate this holds
    // only when :Siglas is 'AR'; for an own one with TipoPerceptor ' cl ' it holds when :Siglas is
    // 'CL'. An own certificate with a Null TipoPerceptor matches no :Siglas, since the comparison
    // gives Null.
    const QString perceptor
        = u"(%1 <> 'P' AND :Siglas = 'AR') OR (%1 = 'P' AND UCASE(TRIM(TipoPerceptor)) = :Siglas)"_s.arg(clase);
    // The payer's side needs no stored kind: 'CL' matches for a client's certificate and 'AR' for
    // the practice's own.
    const QString pagador = u"(%1 <> 'P' AND :Siglas = 'CL') OR (%1 = 'P' AND :Siglas = 'AR')"_s.arg(clase);

    Historico certificados {
        .tabla = u"datosB4"_s,
        .columnaSubtipo = u"TipoCertificado"_s,
        .clase =
            [](const QString& subtipo) {
                // The same reading as ClaseCertificado, made in C++: ' p ' counts as own, while an
                // empty or null text counts as a client's. A change to one has to be made in the
                // other.
                return subtipo.trimmed().toUpper() == u"P"_s ? u"Certificado de retenciones (propio)"_s
                                                             : u"Certificado de retenciones (ajeno)"_s;
            },
        .personas = {{.codigo = u"PERCOD"_s,
                      .condicion = perceptor,
                      .copia = u"PER"_s,
                      .siglasCopia = u"AR"_s,
                      .nombre = u"PERNOM"_s},
                     {.codigo = u"PAGCOD"_s,
                      .condicion = pagador,
                      .copia = u"PAG"_s,
                      .siglasCopia = u"CL"_s,
                      .nombre = u"PAGNOM"_s}},
    };
    // Both withholding certificates print the same form and share one blank form.
    for (const auto& [codigo, subtipo, ventana, tipo, procedimiento] :
         {std::tuple {u"B4_A"_s, B4Ajeno, u"frmDatosImpreso_B4"_s, u"ajeno"_s, u"mnu_B4_Ajeno_Click"_s},
          std::tuple {u"B4_P"_s, B4Propio, u"frmDatosImpreso_B4_Propio"_s, u"propio"_s, u"mnu_B4_Propio_Click"_s}}) {
        const QString categoria = u"Certificado de retenciones a cuenta del I.R.P.F. (%1)"_s.arg(tipo);
        Impresion b4 = impresion(u"crImpresoB4"_s, u"B4"_s,
                                 u"Certificado anual de retenciones a cuenta del I.R.P.F. (%1)"_s.arg(tipo),
                                 TipoLista::DatosB4, subtipo, procedimiento, 11);
        b4.lista.titulo = declaracionImpresos::encontrados(categoria);
        b4.tituloAlta = declaracionImpresos::nuevo(categoria);
        b4.tituloModificar = declaracionImpresos::modificar(categoria);
        // The kind is left out of this title, unlike the three above, because the blank form
        // serves both.
        b4.tituloEnBlanco = u"Certificado anual de retenciones a cuenta del I.R.P.F."_s;
        b4.lista.definicion = listaCertificados(subtipo);
        certificados.impresos.append(
            {.codigo = codigo, .ventana = ventana, .tablasImpresion = {u"B4"_s}, .impresiones = {b4}});
    }
    return certificados;
}

} // namespace

const declaracionImpresos::Historico& facturas()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // the language makes this initialisation happen once even with several threads.
    static const Historico tabla = construirFacturas();
    return tabla;
}

const declaracionImpresos::Historico& certificados()
{
    static const Historico tabla = construirCertificados();
    return tabla;
}

QList<declaracionImpresos::Historico> historicos()
{
    // The list holds copies, so changing an element does not alter what facturas() and
    // certificados() return.
    return {facturas(), certificados()};
}

} // namespace tablasHonorarios
