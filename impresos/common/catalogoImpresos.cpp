#include "impresos/common/catalogoImpresos.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace catalogoImpresos {

namespace {

QString nuevo(const QString& categoria)
{
    return u"Nuevo impreso '%1'"_s.arg(categoria);
}

QString modificar(const QString& categoria)
{
    return u"Modificar impreso '%1'"_s.arg(categoria);
}

QString encontrados(const QString& categoria)
{
    return u"Impresos encontrados de la categoría '%1'"_s.arg(categoria);
}

// The usual print: the list, the window's captions and the blank form share the category's name
// with the preview.
Impresion impresion(const QString& informe, const QString& codigoInforme, const QString& titulo, TipoLista tipoLista,
                    TipoImpreso subtipo, const QString& procedimiento, qint16 enBlanco)
{
    return {TipoImpreso::Ninguno,
            informe,
            codigoInforme,
            titulo,
            {tipoLista, subtipo, encontrados(titulo), procedimiento},
            nuevo(titulo),
            modificar(titulo),
            enBlanco,
            titulo};
}

QList<Impreso> construir()
{
    using enum TipoImpreso;
    QList<Impreso> tabla;

    tabla.append({u"A1"_s,
                  u"frmDatosImpreso_A1"_s,
                  u"datosA1B2"_s,
                  {},
                  {u"A1B2"_s},
                  {impresion(u"crImpresoA1"_s, u"A1"_s, u"Comunicación de encargo profesional"_s, TipoLista::DatosA1B2,
                             A1, u"mnu_A1_Click"_s, 1)}});
    tabla.append({u"B2"_s,
                  u"frmDatosImpreso_B2"_s,
                  u"datosA1B2"_s,
                  {},
                  {u"A1B2"_s},
                  {impresion(u"crImpresoB2"_s, u"B2"_s, u"Compromiso de aportar licencia municipal de obras"_s,
                             TipoLista::DatosA1B2, B2, u"mnu_B2_Click"_s, 2)}});
    tabla.append({u"A2"_s,
                  u"frmDatosImpreso_A2"_s,
                  u"datosA2"_s,
                  {},
                  {u"A2"_s},
                  {impresion(u"crImpresoA2"_s, u"A2"_s, u"Presentación de documentos"_s, TipoLista::DatosA2, A2,
                             u"mnu_A2_Click"_s, 3)}});

    Impresion a3
        = impresion(u"crImpresoA3"_s, u"A3"_s, u"Costes de referencia"_s, TipoLista::DatosA3, A3, u"mnu_A3_Click"_s, 4);
    a3.tituloEnBlanco = u"Costes de referencia. CR."_s;
    tabla.append({u"A3"_s, u"frmDatosImpreso_A3"_s, u"datosA3"_s, {}, {u"A3"_s}, {a3}});

    tabla.append({u"A4"_s,
                  u"frmDatosImpreso_A4"_s,
                  u"datosA4A5"_s,
                  {},
                  {u"A4"_s},
                  {impresion(u"crImpresoA4"_s, u"A4"_s, u"Comunicación de nombramiento de dirección de obra"_s,
                             TipoLista::DatosA4A5, A4, u"mnu_A4_Click"_s, 5)}});
    tabla.append({u"A5"_s,
                  u"frmDatosImpreso_A5"_s,
                  u"datosA4A5"_s,
                  {},
                  {u"A5"_s},
                  {impresion(u"crImpresoA5"_s, u"A5"_s, u"Hoja resumen de características urbanísticas"_s,
                             TipoLista::DatosA4A5, A5, u"mnu_A5_Click"_s, 6)}});

    // The coordinator appointment words its list, its captions and its blank form apart from its
    // preview.
    const QString categoriaCSS = u"Comunicación de nombramiento de coordinador de Seg. y Salud"_s;
    Impresion css
        = impresion(u"crImpresoCSS"_s, u"CSS"_s, u"Comunicación de nombramiento de coordinador de Seguridad y Salud"_s,
                    TipoLista::DatosCoordinadorSeguridadYSalud, CSS, u"mnu_CSS_Click"_s, 7);
    css.lista.titulo = encontrados(categoriaCSS);
    css.tituloAlta = nuevo(u"Comunicación nombramiento de coordinador de Seg. y Salud"_s);
    css.tituloModificar = modificar(categoriaCSS);
    css.tituloEnBlanco = categoriaCSS;
    tabla.append({u"CSS"_s,
                  u"frmDatosImpreso_CSS"_s,
                  u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s,
                  {},
                  {u"COORDINADOR_SEGURIDAD_Y_SALUD"_s},
                  {css}});

    // The end-of-works certificate prints through the variant its chooser's option (0 to 3) picks,
    // in the order of the options; the blank form goes through the chooser too.
    Impreso cfo {u"CFO"_s, u"frmDatosImpreso_CertificadoFinObra"_s, u"datosFinObra"_s, {}, {u"FinObra"_s}, {}};
    const std::pair<QString, QString> variantes[] = {
        {u"crImpresoCFO"_s, u"Certificado final de la dirección de obra"_s},
        {u"crImpresoCFO_2"_s, u"Certificado final de la dirección de obra"_s},
        {u"crImpresoCFO_4"_s, u"Certificado final de la dirección de obra (Legalización)"_s},
        {u"crImpresoCFO_3"_s, u"Certificado final de la dirección de obra (Legalización)"_s},
    };
    for (const auto& [informe, titulo] : variantes) {
        Impresion variante = impresion(informe, u"CFO"_s, titulo, TipoLista::DatosFinObra, FinObra,
                                       u"mnu_CertificadoFinObra_Click"_s, 8);
        variante.lista.titulo = encontrados(u"Certificado Fin de obra"_s);
        variante.tituloAlta = nuevo(u"Certificado Fin de obra"_s);
        variante.tituloModificar = modificar(u"Certificado Fin de obra"_s);
        cfo.impresiones.append(variante);
    }
    tabla.append(cfo);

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
    tabla.append({u"B1B3"_s,
                  u"frmDatosImpreso_B1_B3_B4"_s,
                  u"datosB1B3B4"_s,
                  {u"Detalle_Factura_Honorarios"_s},
                  {u"B1B3B4"_s},
                  {b1, b3},
                  u"Id_Factura"_s});

    // Both withholding certificates print the same form and share one blank form.
    for (const auto& [codigo, subtipo, ventana, clase, procedimiento] :
         {std::tuple {u"B4_A"_s, B4Ajeno, u"frmDatosImpreso_B4"_s, u"ajeno"_s, u"mnu_B4_Ajeno_Click"_s},
          std::tuple {u"B4_P"_s, B4Propio, u"frmDatosImpreso_B4_Propio"_s, u"propio"_s, u"mnu_B4_Propio_Click"_s}}) {
        const QString categoria = u"Certificado de retenciones a cuenta del I.R.P.F. (%1)"_s.arg(clase);
        Impresion b4 = impresion(u"crImpresoB4"_s, u"B4"_s,
                                 u"Certificado anual de retenciones a cuenta del I.R.P.F. (%1)"_s.arg(clase),
                                 TipoLista::DatosB4, subtipo, procedimiento, 11);
        b4.lista.titulo = encontrados(categoria);
        b4.tituloAlta = nuevo(categoria);
        b4.tituloModificar = modificar(categoria);
        b4.tituloEnBlanco = u"Certificado anual de retenciones a cuenta del I.R.P.F."_s;
        tabla.append({codigo, ventana, u"datosB4"_s, {}, {u"B4"_s}, {b4}});
    }

    Impresion certificado = impresion(u"crCertificado"_s, u"CERTIFICADO"_s, u"Certificado"_s,
                                      TipoLista::DatosCertificado, Ninguno, u"mnu_Certificado_Click"_s, 12);
    certificado.tituloAlta = u"Nuevo certificado"_s;
    certificado.tituloModificar = u"Modificar certificado"_s;
    tabla.append({u"CERTIFICADO"_s,
                  u"frmDatosImpreso_Certificado"_s,
                  u"datosCERTIFICADO"_s,
                  {},
                  {u"CERTIFICADO"_s},
                  {certificado}});

    // The notice of site direction and coordinator keeps three person lists with each notice and
    // prints them as three sub-reports.
    Impresion cdc = impresion(u"crImpresoComunicadoDireccionCoordinador"_s, u"CDC"_s,
                              u"Comunicado Dirección y Coordinador"_s, TipoLista::DatosComunicadoDireccionYCoordinador,
                              CDC, u"mnu_ComunicadoDireccionCoordinador_Click"_s, 13);
    cdc.tituloModificar = modificar(u"Comunicado dirección y coordinador"_s);
    cdc.subinformes = {{u"Subreport1"_s, u"SELECT * FROM DirectoresObra_Tmp"_s},
                       {u"Subreport2"_s, u"SELECT * FROM DirectoresDeEjecucion_Tmp"_s},
                       {u"Subreport3"_s, u"SELECT * FROM CoordinadoresSS_Tmp"_s}};
    tabla.append({u"CDC"_s,
                  u"frmDatosImpreso_ComunicadoDireccionCoordinador"_s,
                  u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s,
                  {u"DirectoresObra_Impreso"_s, u"DirectoresDeEjecucion_Impreso"_s, u"CoordinadorSS_Impreso"_s},
                  {u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"DirectoresObra_Tmp"_s, u"DirectoresDeEjecucion_Tmp"_s,
                   u"CoordinadoresSS_Tmp"_s},
                  {cdc},
                  u"Id_Impreso"_s});
    return tabla;
}

// True when the impresos listed under tipoLista tell themselves apart by the sub-type.
bool eligePorSubtipo(TipoLista tipoLista)
{
    QList<TipoImpreso> subtipos;
    for (const Impreso& impreso : impresos()) {
        for (const Impresion& impresion : impreso.impresiones) {
            if (impresion.lista.tipoLista == tipoLista && !subtipos.contains(impresion.lista.tipoImpreso))
                subtipos.append(impresion.lista.tipoImpreso);
        }
    }
    return subtipos.size() > 1;
}

template<typename Lista> bool contiene(Lista Impreso::*miembro, const QString& tabla)
{
    return std::ranges::any_of(impresos(), [&](const Impreso& impreso) {
        if constexpr (std::is_same_v<Lista, QString>)
            return impreso.*miembro == tabla;
        else
            return (impreso.*miembro).contains(tabla);
    });
}

} // namespace

EntradaLista entradaDeLista(const Lista& lista)
{
    return {lista.procedimiento, {lista.tipoLista, lista.tipoImpreso, lista.titulo}};
}

const QList<Impreso>& impresos()
{
    static const QList<Impreso> tabla = construir();
    return tabla;
}

const Impreso* porCodigo(const QString& codigo)
{
    const auto& tabla = impresos();
    const auto hallado = std::ranges::find(tabla, codigo, &Impreso::codigo);
    return hallado == tabla.cend() ? nullptr : &*hallado;
}

ImpresionDeLista porLista(TipoLista tipoLista, TipoImpreso tipoImpreso)
{
    const bool porSubtipo = eligePorSubtipo(tipoLista);
    for (const Impreso& impreso : impresos()) {
        for (const Impresion& impresion : impreso.impresiones) {
            if (impresion.lista.tipoLista == tipoLista && (!porSubtipo || impresion.lista.tipoImpreso == tipoImpreso))
                return {&impreso, &impresion};
        }
    }
    return {};
}

void registrarInformes()
{
    for (const Impreso& impreso : impresos()) {
        for (const Impresion& impresion : impreso.impresiones)
            registroImpresos::registrar(impresion.codigoInforme,
                                        {impreso.tablasImpresion.first(), impresion.subinformes});
    }
}

bool esTablaHistorico(const QString& tabla)
{
    return contiene(&Impreso::tablaHistorico, tabla);
}

bool esTablaPropia(const QString& tabla)
{
    return contiene(&Impreso::tablasPropias, tabla);
}

bool esTablaImpresion(const QString& tabla)
{
    return contiene(&Impreso::tablasImpresion, tabla);
}

} // namespace catalogoImpresos
