/*
 * Builds the declarations of four impresos: the coordinator appointment, the end-of-works
 * certificate, the free certificate and the notice of direction and coordinator. Each builder
 * starts from the print that impresion() returns, overwrites the captions, list definition or
 * sub-reports that differ, and puts it in a Historico naming the history table, the window and the
 * print tables. historicos() gathers the four, and the catalogue reads them through it once,
 * copying each history table's name and owned tables into its impresos. No database is touched
 * here: table, column and report names are plain text that must match the schema and the reports
 * exactly.
 */
#include "impresos/certificates/tablasCertificados.h"

#include "impresos/common/listasHistorico.h"

using namespace Qt::StringLiterals;

namespace tablasCertificados {

namespace {

using declaracionImpresos::encontrados;
using declaracionImpresos::Historico;
using declaracionImpresos::Impresion;
using declaracionImpresos::impresion;
using declaracionImpresos::modificar;
using declaracionImpresos::nuevo;
using declaracionImpresos::siempre;

// This tests the bound value :Siglas and no column of the row. With 'AR' bound the condition holds
// for every row, and with 'AT' for none, so a code stored in these columns counts only for a
// person of the architect kind.
const QString SoloArquitectos = u":Siglas = 'AR'"_s;

// The declaration has no personas and no owned tables, so it links its rows to projects through
// PRYCOD and PRYNOM but names no person columns.
Historico coordinador()
{
    // The coordinator appointment words its list, its captions and its blank form apart from its
    // preview.
    const QString categoria = u"Comunicación de nombramiento de coordinador de Seg. y Salud"_s;
    Impresion css
        = impresion(u"crImpresoCSS"_s, u"CSS"_s, u"Comunicación de nombramiento de coordinador de Seguridad y Salud"_s,
                    TipoLista::DatosCoordinadorSeguridadYSalud, TipoImpreso::CSS, u"mnu_CSS_Click"_s, 7);
    css.lista.titulo = encontrados(categoria);
    // The new-record caption is built from a slightly different wording than categoria (without
    // "de" before "nombramiento"), so it cannot share that constant.
    css.tituloAlta = nuevo(u"Comunicación nombramiento de coordinador de Seg. y Salud"_s);
    css.tituloModificar = modificar(categoria);
    css.tituloEnBlanco = categoria;
    // Its date search keeps the table's own order.
    css.lista.definicion = listasImpresos::impreso(u"PRYNOM, FECHAVIS, LUGAR, FECHA",
                                                   listasImpresos::columnasConFechaVisado(), u"FECHA"_s, u"");
    return {.tabla = u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s,
            .clase = siempre(u"Nombramiento de coordinador de Seguridad y Salud"_s),
            .columnaProyecto = u"PRYCOD"_s,
            .nombreProyecto = u"PRYNOM"_s,
            .impresos = {{.codigo = u"CSS"_s,
                          .ventana = u"frmDatosImpreso_CSS"_s,
                          .tablasImpresion = {u"COORDINADOR_SEGURIDAD_Y_SALUD"_s},
                          .impresiones = {css}}}};
}

// One impreso with four prints. They share the list type, sub-type, window and print table, and
// differ only in report and title.
Historico finDeObra()
{
    // The end-of-works certificate prints through the variant its chooser's option (0 to 3) picks,
    // in the order of the options; the blank form goes through the chooser too.
    declaracionImpresos::Impreso cfo {
        .codigo = u"CFO"_s, .ventana = u"frmDatosImpreso_CertificadoFinObra"_s, .tablasImpresion = {u"FinObra"_s}};
    // The position in this array is the option's number, so the entries cannot be sorted by report
    // name: option 2 prints crImpresoCFO_4 and option 3 prints crImpresoCFO_3. Titles repeat in
    // pairs, so only the report code tells two variants apart.
    const std::pair<QString, QString> variantes[] = {
        {u"crImpresoCFO"_s, u"Certificado final de la dirección de obra"_s},
        {u"crImpresoCFO_2"_s, u"Certificado final de la dirección de obra"_s},
        {u"crImpresoCFO_4"_s, u"Certificado final de la dirección de obra (Legalización)"_s},
        {u"crImpresoCFO_3"_s, u"Certificado final de la dirección de obra (Legalización)"_s},
    };
    for (const auto& [informe, titulo] : variantes) {
        Impresion variante = impresion(informe, u"CFO"_s, titulo, TipoLista::DatosFinObra, TipoImpreso::FinObra,
                                       u"mnu_CertificadoFinObra_Click"_s, 8);
        // List captions and definition are the same for all four variants. A maintenance list
        // finds its print by list type and takes the first that matches, so of these four it gets
        // option 0's.
        variante.lista.titulo = encontrados(u"Certificado Fin de obra"_s);
        variante.tituloAlta = nuevo(u"Certificado Fin de obra"_s);
        variante.tituloModificar = modificar(u"Certificado Fin de obra"_s);
        variante.lista.definicion = listasImpresos::impreso(
            u"PRYNOM, FECHA", {{u"Proyecto"_s, 5000}, {u"Fecha"_s, 3000}}, u"FECHA"_s, u"FECHA, PRYNOM");
        cfo.impresiones.append(variante);
    }
    return {.tabla = u"datosFinObra"_s,
            .clase = siempre(u"Certificado fin de obra"_s),
            .columnaProyecto = u"PRYCOD"_s,
            .nombreProyecto = u"PRYNOM"_s,
            .impresos = {cfo}};
}

// A certificate with no project: columnaProyecto and nombreProyecto stay unset, and the architect
// in CodArq, shown through NomArq, is the only record its rows name.
Historico certificado()
{
    Impresion certificado
        = impresion(u"crCertificado"_s, u"CERTIFICADO"_s, u"Certificado"_s, TipoLista::DatosCertificado,
                    TipoImpreso::Ninguno, u"mnu_Certificado_Click"_s, 12);
    certificado.tituloAlta = u"Nuevo certificado"_s;
    certificado.tituloModificar = u"Modificar certificado"_s;
    using consultaListas::campo;
    certificado.lista.definicion
        = listasImpresos::deHistorico(u"NomArq, Fecha", {{u"Arquitecto"_s, 6000}, {u"Fecha"_s, 3000}});
    // Set after deHistorico() because it replaces the search fields of that definition. Each field
    // sorts by its own column first and breaks ties with the other: searching by Arquitecto orders
    // by NomArq and then Fecha, searching by Fecha the other way round.
    certificado.lista.definicion.campos
        = {campo(u"Arquitecto"_s, u"NomArq"_s, u"NomArq, Fecha"), campo(u"Fecha"_s, u"Fecha"_s, u"Fecha, NomArq")};
    // The order used when no search field is chosen is the same as that of the Fecha field.
    certificado.lista.definicion.ordenSinCampo = consultaListas::nombresColumnas(u"Fecha, NomArq");
    return {.tabla = u"datosCERTIFICADO"_s,
            .clase = siempre(u"Certificado"_s),
            .personas = {{.codigo = u"CodArq"_s, .condicion = SoloArquitectos, .nombre = u"NomArq"_s}},
            .impresos = {{.codigo = u"CERTIFICADO"_s,
                          .ventana = u"frmDatosImpreso_Certificado"_s,
                          .tablasImpresion = {u"CERTIFICADO"_s},
                          .impresiones = {certificado}}}};
}

// The only declaration here with owned tables. Saved person lists live in the three _Impreso
// tables, tied to their notice by Id_Impreso, while printing reads the three _Tmp tables.
Historico comunicado()
{
    // The notice of site direction and coordinator keeps three person lists with each notice and
    // prints them as three sub-reports.
    Impresion cdc = impresion(u"crImpresoComunicadoDireccionCoordinador"_s, u"CDC"_s,
                              u"Comunicado Dirección y Coordinador"_s, TipoLista::DatosComunicadoDireccionYCoordinador,
                              TipoImpreso::CDC, u"mnu_ComunicadoDireccionCoordinador_Click"_s, 13);
    // Only the edit caption is replaced; the list title and the new-record caption stay as
    // impresion() set them.
    cdc.tituloModificar = modificar(u"Comunicado dirección y coordinador"_s);
    cdc.lista.definicion = listasImpresos::impreso(
        u"PRYNOM, LUGAR, FECHA", listasImpresos::columnasProyectoLugarFecha(), u"FECHA"_s, u"FECHA, PRYNOM");
    // Each sub-report reads its own _Tmp table, and all three must also appear in tablasImpresion
    // below: the helpers that empty print tables or look for rows in them refuse a table that is
    // not listed there.
    cdc.subinformes = {{u"Subreport1"_s, u"SELECT * FROM DirectoresObra_Tmp"_s},
                       {u"Subreport2"_s, u"SELECT * FROM DirectoresDeEjecucion_Tmp"_s},
                       {u"Subreport3"_s, u"SELECT * FROM CoordinadoresSS_Tmp"_s}};
    // The three person entries carry their own .tabla because the codes are stored in the owned
    // tables; the free certificate's entry leaves it out, its code being in the history table
    // itself. Directors of works must be 'AR' and directors of execution 'AT'. For a coordinator,
    // TipoPerceptor is trimmed and put in capitals before the comparison, so a stored " at "
    // matches 'AT'.
    return {.tabla = u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s,
            .tablasPropias
            = {u"DirectoresObra_Impreso"_s, u"DirectoresDeEjecucion_Impreso"_s, u"CoordinadorSS_Impreso"_s},
            .claveTablasPropias = u"Id_Impreso"_s,
            .clase = siempre(u"Comunicado dirección y coordinador"_s),
            .personas
            = {{.tabla = u"DirectoresObra_Impreso"_s, .codigo = u"Codigo_DirectorObra"_s, .condicion = SoloArquitectos},
               {.tabla = u"DirectoresDeEjecucion_Impreso"_s,
                .codigo = u"Codigo_DirectorEjec"_s,
                .condicion = u":Siglas = 'AT'"_s},
               // A coordinator carries its kind; one stored without it may be anyone's.
               {.tabla = u"CoordinadorSS_Impreso"_s,
                .codigo = u"Codigo_Coordinador"_s,
                .condicion = u"TipoPerceptor IS NULL OR UCASE(TRIM(TipoPerceptor)) = :Siglas"_s}},
            .columnaProyecto = u"PRYCOD"_s,
            .nombreProyecto = u"PRYNOM"_s,
            .impresos = {{.codigo = u"CDC"_s,
                          .ventana = u"frmDatosImpreso_ComunicadoDireccionCoordinador"_s,
                          .tablasImpresion = {u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"DirectoresObra_Tmp"_s,
                                              u"DirectoresDeEjecucion_Tmp"_s, u"CoordinadoresSS_Tmp"_s},
                          .impresiones = {cdc},
                          // A blank notice prints each of its three person lists with two empty lines to
                          // write names on.
                          .lineasEnBlanco = {{u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s},
                                             {u"DirectoresDeEjecucion_Tmp"_s, u"DIREJECNOM"_s},
                                             {u"CoordinadoresSS_Tmp"_s, u"COORSSNOM"_s}}}}};
}

} // namespace

// The order here is the order in the catalogue, where searches by code or list type stop at the
// first match. Within an impreso the first entry of tablasImpresion matters too: it is registered
// as the table the main report reads.
QList<declaracionImpresos::Historico> historicos()
{
    return {coordinador(), finDeObra(), certificado(), comunicado()};
}

} // namespace tablasCertificados
