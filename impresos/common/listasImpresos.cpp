#include "impresos/common/listasImpresos.h"

#include "impresos/common/catalogoImpresos.h"
#include "lists/consultaListas.h"

using namespace Qt::StringLiterals;

namespace listasImpresos {

namespace {

using consultaListas::campo;
using consultaListas::DefinicionLista;
using consultaListas::nombresColumnas;

// The list's rows of one history table: its keys, its columns and what the search reads.
DefinicionLista deHistorico(QStringView columnas, QList<Columna> encabezados)
{
    DefinicionLista lista;
    lista.columnaClave = u"Clave"_s;
    lista.columnas = nombresColumnas(columnas);
    lista.encabezados = std::move(encabezados);
    lista.columnasPorValor = {u"Clave"_s};
    return lista;
}

// A stored impreso: its project name and footer date, optionally one kind of a shared table.
DefinicionLista impreso(QStringView columnas, QList<Columna> encabezados, const QString& columnaFecha,
                        QStringView ordenFecha, const QString& tipoDoc = {})
{
    DefinicionLista lista = deHistorico(columnas, std::move(encabezados));
    lista.campos = {campo(u"Proyecto"_s, u"PRYNOM"_s, u"PRYNOM"), campo(u"Fecha"_s, columnaFecha, ordenFecha)};
    if (!tipoDoc.isEmpty()) {
        lista.condicionFija = u"TIPODOC = :TipoDoc"_s;
        lista.parametrosFijos = {{u":TipoDoc"_s, tipoDoc}};
    }
    lista.ordenSinCampo = {u"PRYNOM"_s};
    return lista;
}

const QList<Columna> ColumnasProyectoLugarFecha = {{u"Proyecto"_s, 5000}, {u"Lugar"_s, 2800}, {u"Fecha"_s, 1700}};
const QList<Columna> ColumnasConFechaVisado
    = {{u"Proyecto"_s, 3500}, {u"Fecha visado"_s, 1500}, {u"Lugar"_s, 3000}, {u"Fecha"_s, 1500}};

DefinicionLista certificadosRetencion(const QString& tipoCertificado)
{
    DefinicionLista lista = deHistorico(
        u"PERNOM, PAGNOM, Ejercicio, NumJustificante",
        {{u"Perceptor"_s, 3750}, {u"Pagador"_s, 3750}, {u"Ejercicio"_s, 800}, {u"Nº justificante"_s, 1200}});
    lista.campos = {
        campo(u"Perceptor"_s, u"PERNOM"_s, u"PERNOM, Ejercicio, ImporteIntegro"),
        campo(u"Pagador"_s, u"PAGNOM"_s, u"PAGNOM, Ejercicio, ImporteIntegro"),
        campo(u"Ejercicio"_s, u"Ejercicio"_s, u"Ejercicio, PAGNOM, ImporteIntegro"),
        campo(u"Nº justificante"_s, u"NumJustificante"_s, u"NumJustificante, Ejercicio, PAGNOM, ImporteIntegro"),
    };
    lista.condicionFija = u"TipoCertificado = :TipoCertificado"_s;
    lista.parametrosFijos = {{u":TipoCertificado"_s, tipoCertificado}};
    lista.ordenSinCampo = nombresColumnas(u"PERNOM, Ejercicio, PAGNOM, ImporteIntegro");
    return lista;
}

DefinicionLista certificados()
{
    DefinicionLista lista = deHistorico(u"NomArq, Fecha", {{u"Arquitecto"_s, 6000}, {u"Fecha"_s, 3000}});
    lista.campos
        = {campo(u"Arquitecto"_s, u"NomArq"_s, u"NomArq, Fecha"), campo(u"Fecha"_s, u"Fecha"_s, u"Fecha, NomArq")};
    lista.ordenSinCampo = nombresColumnas(u"Fecha, NomArq");
    return lista;
}

// The history table of the impresos a list type (and, when given, sub-type) lists; empty for none.
QString tablaHistorico(TipoLista tipoLista, TipoImpreso tipoImpreso)
{
    for (const catalogoImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const catalogoImpresos::Impresion& impresion : impreso.impresiones) {
            if (impresion.lista.tipoLista == tipoLista
                && (tipoImpreso == TipoImpreso::Ninguno || impresion.lista.tipoImpreso == tipoImpreso))
                return impreso.tablaHistorico;
        }
    }
    return {};
}

// Registers the list of a list type and sub-type (none: whatever sub-type) over the history table
// of its impresos.
void registrarLista(TipoLista tipoLista, TipoImpreso tipoImpreso, DefinicionLista lista)
{
    lista.tabla = tablaHistorico(tipoLista, tipoImpreso);
    Q_ASSERT(!lista.tabla.isEmpty());
    if (lista.tabla.isEmpty())
        return;
    consultaListas::registrar(tipoLista, tipoImpreso, std::move(lista));
}

} // namespace

void registrar()
{
    using enum TipoLista;
    using enum TipoImpreso;
    registrarLista(DatosA1B2, A1,
                   impreso(u"PRYNOM, LUGAR_A1, FECHA_A1", ColumnasProyectoLugarFecha, u"FECHA_A1"_s,
                           u"FECHA_A1, PRYNOM", u"A1"_s));
    registrarLista(DatosA1B2, B2,
                   impreso(u"PRYNOM, LUGAR_B2, FECHA_B2", ColumnasProyectoLugarFecha, u"FECHA_B2"_s,
                           u"FECHA_B2, PRYNOM", u"B2"_s));
    for (const TipoLista tipo : {DatosA2, DatosA3, DatosComunicadoDireccionYCoordinador})
        registrarLista(tipo, Ninguno,
                       impreso(u"PRYNOM, LUGAR, FECHA", ColumnasProyectoLugarFecha, u"FECHA"_s, u"FECHA, PRYNOM"));
    registrarLista(
        DatosFinObra, Ninguno,
        impreso(u"PRYNOM, FECHA", {{u"Proyecto"_s, 5000}, {u"Fecha"_s, 3000}}, u"FECHA"_s, u"FECHA, PRYNOM"));
    registrarLista(DatosA4A5, A4,
                   impreso(u"PRYNOM, FECHAVIS, LUGARA4, FECHAA4", ColumnasConFechaVisado, u"FECHAA4"_s,
                           u"FECHAA4, PRYNOM", u"A4"_s));
    registrarLista(DatosA4A5, A5,
                   impreso(u"PRYNOM, LUGARA5, FECHAA5", {{u"Proyecto"_s, 3500}, {u"Lugar"_s, 3000}, {u"Fecha"_s, 3000}},
                           u"FECHAA5"_s, u"FECHAA5, PRYNOM", u"A5"_s));
    // The coordinator list's date search keeps the table's own order.
    registrarLista(DatosCoordinadorSeguridadYSalud, Ninguno,
                   impreso(u"PRYNOM, FECHAVIS, LUGAR, FECHA", ColumnasConFechaVisado, u"FECHA"_s, u""));
    registrarLista(DatosB1B3B4, Ninguno,
                   impreso(u"PRYNOM, NUMFAC, ARQNOM",
                           {{u"Proyecto"_s, 4000}, {u"Nº Factura"_s, 1500}, {u"Emisor"_s, 4000}}, u"FECHA"_s,
                           u"FECHA, PRYNOM"));
    registrarLista(DatosB4, B4Ajeno, certificadosRetencion(u"A"_s));
    registrarLista(DatosB4, B4Propio, certificadosRetencion(u"P"_s));
    registrarLista(DatosCertificado, Ninguno, certificados());
}

} // namespace listasImpresos
