/*
 * Maps form A2 onto its history and print tables through one column table built on first use.
 * Reading, storing and printing all take their columns from it, so the names and conversions of a
 * box are kept in one place. Printing passes the print columns to filaProyecto, which joins them
 * to the project's data and writes the row.
 */
#include "impresos/a2/datosA2.h"

#include "impresos/common/datosImpreso.h"
#include "impresos/common/filaProyecto.h"
#include "impresos/common/tablaColumnas.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using platform::db::Row;

namespace datosA2 {

namespace {

const QString Historico = u"datosA2"_s;
const QString Impresion = u"A2"_s;

// The columns of form A2, history row and print row alike; the print row adds the project block
// before them.
const tablaColumnas::Tabla<ImpresoA2>& tabla()
{
    using namespace tablaColumnas;
    static const Tabla<ImpresoA2> columnas = [] {
        std::vector<Columna<ImpresoA2>> lista = conProyecto<ImpresoA2>({});
        // Documents count from 1 and the record's arrays from 0, so document 1 uses
        // ejemplares.at(0).
        for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero) {
            const QString columna = hojaDocumentos::columnaEjemplares(numero);
            // The generic lambda serves the const record when a row is written and the mutable one
            // when it is read, where the value is assigned through the returned reference.
            lista.push_back(textoONulo<ImpresoA2>(
                columna, columna, [numero](auto& i) -> auto& { return i.ejemplares.at(numero - 1); }));
        }
        for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero) {
            // The functions below outlive the loop, so they capture numero and columna by value; a
            // reference would dangle.
            const QString columna = hojaDocumentos::columnaVB(numero);
            // Stored as a yes/no, printed as the sheet's mark.
            lista.push_back({columna, columna,
                             [numero](const ImpresoA2& i) -> QVariant { return i.vb.at(numero - 1) ? 1 : 0; },
                             [numero](const ImpresoA2& i) -> QVariant { return i.vb.at(numero - 1) ? u"X"_s : u""_s; },
                             [numero, columna](ImpresoA2& i, const Row& fila) {
                                 i.vb.at(numero - 1) = fila.flag(columna);
                             }});
        }
        // Names are indexed by box, not by document: documentoDeNombre supplies the document that
        // names the column, while the lambda keeps the box index.
        for (int caja = 0; caja < hojaDocumentos::NumNombres; ++caja) {
            const QString columna = hojaDocumentos::columnaNombre(hojaDocumentos::documentoDeNombre(caja));
            lista.push_back(texto<ImpresoA2>(
                columna, columna, [caja](auto& i) -> auto& { return i.nombres.at(caja); }));
        }
        lista.push_back(texto<ImpresoA2>(u"OBSDOC"_s, u"OBSDOC"_s, campo(&ImpresoA2::observaciones)));
        lista.push_back(texto<ImpresoA2>(u"LUGAR"_s, u"LUGAR"_s, campo(&ImpresoA2::lugar)));
        lista.push_back(texto<ImpresoA2>(u"FECHA"_s, u"FECHA"_s, campo(&ImpresoA2::fecha)));
        // Stored in the history row only, as the print name is empty.
        lista.push_back(constante<ImpresoA2>(u"TIPODOC"_s, {}, u"A2"_s));
        return Tabla<ImpresoA2>(std::move(lista));
    }();
    return columnas;
}

} // namespace

std::optional<ImpresoA2> leer(platform::db::Connection& conexion, qint32 clave)
{
    return tablaColumnas::leer(conexion, Historico, tabla(), clave);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA2& impreso, std::optional<qint32> clave)
{
    return datosImpreso::guardarHistorico(conexion, Historico, tabla().historico(impreso), clave);
}

ResultadoImpresion guardarImpresion(platform::db::Connection& conexion, const ImpresoA2& impreso)
{
    // The project code goes on as an optional, unlike in the A1 and B2 sheets, which unwrap it
    // first. The outcome returns to the window, which passes it on to its warning.
    return filaProyecto::escribir(conexion, Impresion, filaProyecto::Bloque::ProyectoYExpediente, impreso.codProyecto,
                                  tabla().impresion(impreso));
}

} // namespace datosA2
