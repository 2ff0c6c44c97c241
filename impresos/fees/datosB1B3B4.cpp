/*
 * Moves a fee invoice between FacturaHonorarios and its tables: the history row, the fee lines
 * under it and the print row. One table of columns serves the reading and both writings, while the
 * people and the tax office are copied from their current rows at each store. guardarHistorico
 * works in a transaction and gives back the key its lines hang from; guardarImpresion takes that
 * key from its caller and adds a single row. People or settings not found are reported in
 * Ausencias instead of thrown, and their columns are left out.
 */
#include "impresos/fees/datosB1B3B4.h"

#include "datos/configuracion/tablaConfiguracion.h"
#include "datos/proyectos/tablasProyecto.h"
#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/tablaColumnas.h"
#include "people/datosProfesionales.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <array>

using namespace Qt::StringLiterals;
using datosImpreso::Columnas;
using datosImpreso::recortar;
using importesFactura::Cifras;
using platform::db::Row;
using platform::db::Rows;

namespace datosB1B3B4 {

namespace {

const QString Historico = u"datosB1B3B4"_s;
const QString Impresion = u"B1B3B4"_s;

// An empty amount becomes an invalid QVariant and not a zero, so "no amount" and 0 stay distinct
// in the row.
QVariant valor(const std::optional<Importe>& importe)
{
    return importe ? importe->parametro() : QVariant();
}

// A stored fee line: its amount read as the invoice's amounts are, one that reads as none kept as
// stored.
LineaFactura lineaLeida(const Row& fila)
{
    LineaFactura linea {fila.text(u"Concepto"_s), std::nullopt};
    // linea.guardado is filled here and handed to paraGuardar by escribirLineas, so a value that
    // cannot be read survives being loaded and stored again.
    linea.importe = valoresGuardados::leer(fila.value(u"Importe"_s), &tablaColumnas::importeLeido, linea.guardado);
    return linea;
}

// The invoice's own columns: the project in the history row only, the rest in the print row too.
// The issuer's columns are written from its row, with the rest of its copy.
const tablaColumnas::Tabla<FacturaHonorarios>& tabla()
{
    using namespace tablaColumnas;
    using F = FacturaHonorarios;
    // Built once, at the first call. The amounts sit one level down, in importes, so a lambda
    // stands where campo serves the direct members; its auto& lets the same accessor work on a
    // const invoice and on one being filled.
    static const Tabla<F> columnas(conProyecto<F>({
        texto<F>(u"NUMFAC"_s, u"NUMFAC"_s, campo(&F::numFactura)),
        texto<F>(u"REGCLI"_s, u"REGCLI"_s, campo(&F::numRegCliente)),
        importe<F>(
            u"IMPORTE"_s, u"IMPORTE"_s, [](auto& f) -> auto& { return f.importes.H; }),
        importe<F>(
            u"IVA"_s, u"IVA"_s, [](auto& f) -> auto& { return f.importes.I; }),
        importe<F>(
            u"TOTAL"_s, u"TOTAL"_s, [](auto& f) -> auto& { return f.importes.F; }),
        importe<F>(
            u"IRPF"_s, u"IRPF"_s, [](auto& f) -> auto& { return f.importes.R; }),
        importe<F>(
            u"EURABON"_s, u"EURABON"_s, [](auto& f) -> auto& { return f.importes.T; }),
        texto<F>(u"TXTABON"_s, u"TXTABON"_s, campo(&F::totalAbonadoTexto)),
        texto<F>(u"LUGAR"_s, u"LUGAR"_s, campo(&F::lugar)),
        texto<F>(u"FECHA"_s, u"FECHA"_s, campo(&F::fecha)),
    }));
    return columnas;
}

// The copied columns of a person, by the ending of their names: "ARQ" + "NIF" is ARQNIF.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 6> CopiaPersona {{
    {u"NIF", u"NIF"},
    {u"DOM", u"Dirección_Cli"},
    {u"CP", u"cp"},
    {u"MUN", u"Municipio_Cli"},
    {u"PRO", u"Provincia_Cli"},
    {u"TEL", u"Tfno_Cli"},
}};

// The name comes ready made because the callers build it differently: nombreEmisor for the issuer,
// nombreMostrado for the client. The prefix "ARQ" gives ARQNOM and ARQNIF in the history row,
// "ARQ1" gives ARQ1NOM and ARQ1NIF in the print row.
void copiarPersona(Columnas& columnas, const QString& prefijo, const QString& nombre, const Row& persona)
{
    columnas.append({prefijo + u"NOM"_s, nombre});
    for (const auto& [sufijo, origen] : CopiaPersona)
        columnas.append({prefijo + QString::fromUtf16(sufijo), persona.value(QString::fromUtf16(origen))});
}

// The issuer's name as stored with an invoice: first name, one blank and surname, not trimmed; a
// Null part leaves the other alone.
QString nombreEmisor(const Row& persona)
{
    const bool sinNombre = persona.isNull(u"Nombre_Cli"_s);
    const bool sinApellidos = persona.isNull(u"Ape_Cli"_s);
    // With both parts Null the surname is the one read, so no lone blank results. An empty part
    // that is not Null still gets its blank: "Ana" and "" give "Ana ".
    if (sinNombre || sinApellidos)
        return persona.text(sinNombre ? u"Ape_Cli"_s : u"Nombre_Cli"_s);
    return persona.text(u"Nombre_Cli"_s) + u' ' + persona.text(u"Ape_Cli"_s);
}

// The issuer's row as it stands now. An invoice without issuer and a code without a row both give
// nullopt; guardarHistorico tells them apart by looking at codEmisor again.
std::optional<Row> emisor(platform::db::Connection& conexion, const FacturaHonorarios& factura)
{
    if (!factura.codEmisor)
        return std::nullopt;
    return datosProfesionales::fila(conexion, datosProfesionales::CategoriaArquitecto, *factura.codEmisor);
}

// Two kinds of nothing: nullopt means the settings have no row, and the column is then left out; a
// Null inside the optional is a value like another and is written.
std::optional<QVariant> agenciaTributaria(platform::db::Connection& conexion)
{
    const std::optional<Row> config = tablaConfiguracion::fila(conexion);
    return config ? std::optional<QVariant>(config->value(u"AgenciaTributaria"_s)) : std::nullopt;
}

// Deletes the invoice's lines and inserts them again in list order. It must run inside the
// caller's transaction: a failure halfway would otherwise leave the invoice with part of its
// lines.
void escribirLineas(platform::db::Connection& conexion, qint32 clave, const LineasFactura& lineas)
{
    conexion.execute(u"DELETE FROM Detalle_Factura_Honorarios WHERE Id_Factura = :Clave"_s, {{u":Clave"_s, clave}});
    for (const LineaFactura& linea : lineas) {
        // A concept of blanks only is stored as Null; any other goes in untrimmed.
        const QVariant concepto = recortar(linea.concepto).isEmpty() ? QVariant() : QVariant(linea.concepto);
        conexion.execute(u"INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) "
                         "VALUES (:Clave, :Concepto, :Importe)"_s,
                         {{u":Clave"_s, clave},
                          {u":Concepto"_s, concepto},
                          {u":Importe"_s, valoresGuardados::paraGuardar(linea.guardado, valor(linea.importe))}});
    }
}

} // namespace

std::optional<Tipos> leerTipos(platform::db::Connection& conexion)
{
    const std::optional<Row> config = tablaConfiguracion::fila(conexion);
    if (!config)
        return std::nullopt;
    // The settings hold percentages: a stored 21 gives 0.21. The default is already a fraction, so
    // it is not divided, and it replaces Null only: a stored 0 stays a rate of 0.
    const auto tipo = [&config](const QString& columna, double porDefecto) {
        return config->isNull(columna) ? porDefecto : config->value(columna).toDouble() / 100;
    };
    return Tipos {tipo(u"IVA"_s, 0.16), tipo(u"IRPF"_s, 0.15)};
}

std::optional<FacturaHonorarios> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    // Fills only the columns listed in tabla(); the issuer and the lines are not among them and
    // are read one by one below.
    FacturaHonorarios factura = tabla().leer(*fila);
    // The issuer as stored with the invoice, not as its row stands now.
    factura.codEmisor
        = fila->isNull(u"ARQCOD"_s) ? std::nullopt : std::optional<qint32>(fila->value(u"ARQCOD"_s).toInt());
    factura.emisor = fila->text(u"ARQNOM"_s);
    const Rows lineas = conexion.query(
        u"SELECT Concepto, Importe FROM Detalle_Factura_Honorarios WHERE Id_Factura = :Clave ORDER BY Id"_s,
        {{u":Clave"_s, clave}});
    for (const Row& linea : lineas)
        factura.lineas.anadir(lineaLeida(linea));
    return factura;
}

ResultadoHistorico guardarHistorico(platform::db::Connection& conexion, const FacturaHonorarios& factura,
                                    std::optional<qint32> clave)
{
    ResultadoHistorico resultado;
    // The row and its lines are stored whole or not at all, inside a print or on their own.
    platform::db::Transaction transaccion(conexion);
    // Checked before any write, because escribirLineas would otherwise insert lines under a key
    // that has no row. Returning here leaves the transaction without a commit.
    if (clave && !datosImpreso::leerHistorico(conexion, Historico, *clave)) {
        resultado.hallado = false;
        return resultado;
    }

    Columnas columnas = tabla().historico(factura);
    if (const std::optional<Row> persona = emisor(conexion, factura)) {
        copiarPersona(columnas, u"ARQ"_s, nombreEmisor(*persona), *persona);
        // The code is what later ties the invoice to its architect: datosB4 sums the stored
        // invoices by ARQCOD and PRYCOD.
        columnas.append({u"ARQCOD"_s, persona->value(u"Codigo_Cli"_s)});
    } else {
        // At most the code and the name are added below. ARQNIF, ARQDOM and the other copies stay
        // out of the list, so a rewritten row keeps those it had; without a code it keeps its
        // whole issuer.
        resultado.ausencias.emisor = true;
        // The issuer the window names, found or not: one kept as stored is written back as it
        // was, one picked here is refused by the store's check of what the row names.
        if (factura.codEmisor) {
            columnas.append({u"ARQCOD"_s, *factura.codEmisor});
            columnas.append({u"ARQNOM"_s, factura.emisor});
        }
    }
    if (const std::optional<QVariant> agencia = agenciaTributaria(conexion))
        columnas.append({u"AgenciaTributaria"_s, *agencia});
    else
        resultado.ausencias.agenciaTributaria = true;

    if (clave) {
        datosImpreso::actualizar(conexion, Historico, columnas, *clave);
        resultado.clave = *clave;
    } else {
        const qint32 nueva = datosImpreso::insertar(conexion, Historico, columnas);
        // The lines need a real key, so zero or less stops the store; the throw comes before the
        // commit, and the row just inserted does not remain.
        if (nueva <= 0)
            throw platform::Error(platform::errors::DatabaseCommand,
                                  u"No se ha obtenido la clave de la nueva factura de honorarios"_s);
        resultado.clave = nueva;
    }
    // After the row, since a new invoice has no key until it is inserted, and before the commit,
    // so that both are stored together.
    escribirLineas(conexion, resultado.clave, factura.lineas);
    transaccion.commit();
    return resultado;
}

Ausencias guardarImpresion(platform::db::Connection& conexion, const FacturaHonorarios& factura, qint32 clave)
{
    Ausencias ausencias;
    Columnas columnas;
    if (const std::optional<Row> persona = emisor(conexion, factura))
        copiarPersona(columnas, u"ARQ1"_s, nombreEmisor(*persona), *persona);
    else
        ausencias.emisor = true;

    // No project code and a code without a row end alike: ausencias.proyecto is set and no client
    // is looked for.
    const std::optional<Row> proyecto
        = factura.codProyecto ? tablasProyecto::proyecto(conexion, *factura.codProyecto) : std::nullopt;
    if (!proyecto) {
        ausencias.proyecto = true;
    } else if (!proyecto->isNull(u"Codigo_Cliente"_s)) {
        // Only the project leads to the client. A project with a Null client, or whose client has
        // no row, leaves the CLI columns out without reporting an absence.
        const std::optional<Row> cliente = bloqueProyecto::leerCliente(conexion, proyecto->value(u"Codigo_Cliente"_s));
        if (cliente)
            copiarPersona(columnas, u"CLI"_s, datosImpreso::nombreMostrado(*cliente), *cliente);
    }

    if (const std::optional<QVariant> agencia = agenciaTributaria(conexion))
        columnas.append({u"AgenciaTributaria"_s, *agencia});
    else
        ausencias.agenciaTributaria = true;
    columnas.append(tabla().impresion(factura));
    // Ties the print row to its history row.
    columnas.append({u"Id_Factura"_s, clave});
    datosImpreso::insertar(conexion, Impresion, columnas);
    return ausencias;
}

} // namespace datosB1B3B4
