#include "impresos/fees/datosB1B3B4.h"

#include "impresos/common/datosImpreso.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "shell/formatoNumeros.h"

using namespace Qt::StringLiterals;
using datosImpreso::Columnas;
using datosImpreso::recortar;
using platform::db::Row;
using platform::db::Rows;

namespace datosB1B3B4 {

namespace {

const QString Historico = u"datosB1B3B4"_s;
const QString Impresion = u"B1B3B4"_s;

std::optional<Row> primera(const Rows& filas)
{
    return filas.isEmpty() ? std::nullopt : std::optional<Row>(filas.first());
}

// An amount box's text: Null when empty, else its number; text that is no number fails the store.
QVariant importe(const QString& texto)
{
    const QString limpio = recortar(texto);
    if (limpio.isEmpty())
        return {};
    const std::optional<double> valor = formatoNumeros::leer(limpio);
    if (!valor)
        throw platform::Error(platform::errors::TypeMismatch, u"Importe no numérico: "_s + limpio);
    return *valor;
}

// The issuer's name as stored with an invoice: first name, one blank and surname, not trimmed; a
// Null part leaves the other alone.
QString nombreEmisor(const Row& persona)
{
    const bool sinNombre = persona.isNull(u"Nombre_Cli"_s);
    const bool sinApellidos = persona.isNull(u"Ape_Cli"_s);
    if (sinNombre || sinApellidos)
        return persona.text(sinNombre ? u"Ape_Cli"_s : u"Nombre_Cli"_s);
    return persona.text(u"Nombre_Cli"_s) + u' ' + persona.text(u"Ape_Cli"_s);
}

std::optional<Row> emisor(platform::db::Connection& conexion, const QString& codEmisor)
{
    return primera(
        conexion.query(u"SELECT * FROM OTROS WHERE Codigo_Cli = :Codigo AND UCASE(Categoria) = 'ARQUITECTO'"_s,
                       {{u":Codigo"_s, datosImpreso::aEntero32(codEmisor)}}));
}

std::optional<QVariant> agenciaTributaria(platform::db::Connection& conexion)
{
    const std::optional<Row> config = primera(conexion.query(u"SELECT AgenciaTributaria FROM Config"_s));
    return config ? std::optional<QVariant>(config->value(u"AgenciaTributaria"_s)) : std::nullopt;
}

// The person columns of the issuer or the client under the given names, in order.
void copiarPersona(Columnas& columnas, const Row& persona, const QStringList& destino)
{
    static const QStringList origen {u"NIF"_s,           u"Dirección_Cli"_s, u"cp"_s,
                                     u"Municipio_Cli"_s, u"Provincia_Cli"_s, u"Tfno_Cli"_s};
    for (qsizetype i = 0; i < destino.size(); ++i)
        columnas.append({destino.at(i), persona.value(origen.at(i))});
}

// The invoice's own amounts, words and footer, shared by the history and the print row.
void importesYPie(Columnas& columnas, const FacturaHonorarios& factura)
{
    columnas.append({u"IMPORTE"_s, importe(factura.importe)});
    columnas.append({u"IVA"_s, importe(factura.iva)});
    columnas.append({u"TOTAL"_s, importe(factura.total)});
    columnas.append({u"IRPF"_s, importe(factura.irpf)});
    columnas.append({u"EURABON"_s, importe(factura.totalAbonado)});
    columnas.append({u"TXTABON"_s, recortar(factura.totalAbonadoTexto)});
}

void escribirLineas(platform::db::Connection& conexion, qint32 clave, const QList<LineaFactura>& lineas)
{
    conexion.execute(u"DELETE FROM Detalle_Factura_Honorarios WHERE Id_Factura = :Clave"_s, {{u":Clave"_s, clave}});
    for (const LineaFactura& linea : lineas) {
        const QVariant concepto = recortar(linea.concepto).isEmpty() ? QVariant() : QVariant(linea.concepto);
        conexion.execute(u"INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) "
                         "VALUES (:Clave, :Concepto, :Importe)"_s,
                         {{u":Clave"_s, clave}, {u":Concepto"_s, concepto}, {u":Importe"_s, importe(linea.importe)}});
    }
}

} // namespace

std::optional<Tipos> leerTipos(platform::db::Connection& conexion)
{
    const std::optional<Row> config = primera(conexion.query(u"SELECT IVA, IRPF FROM Config"_s));
    if (!config)
        return std::nullopt;
    const auto tipo = [&config](const QString& columna, double porDefecto) {
        return config->isNull(columna) ? porDefecto : config->value(columna).toDouble() / 100;
    };
    return Tipos {tipo(u"IVA"_s, 0.16), tipo(u"IRPF"_s, 0.15)};
}

std::optional<FacturaGuardada> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    FacturaGuardada factura;
    factura.codProyecto = fila->text(u"PRYCOD"_s);
    factura.proyecto = fila->text(u"PRYNOM"_s);
    factura.codEmisor = fila->text(u"ARQCOD"_s);
    factura.emisor = fila->text(u"ARQNOM"_s);
    factura.numFactura = fila->text(u"NUMFAC"_s);
    factura.numRegCliente = fila->text(u"REGCLI"_s);
    factura.importe = fila->value(u"IMPORTE"_s);
    factura.iva = fila->value(u"IVA"_s);
    factura.total = fila->value(u"TOTAL"_s);
    factura.irpf = fila->value(u"IRPF"_s);
    factura.totalAbonado = fila->value(u"EURABON"_s);
    factura.totalAbonadoTexto = fila->text(u"TXTABON"_s);
    factura.lugar = fila->text(u"LUGAR"_s);
    factura.fecha = fila->text(u"FECHA"_s);

    const Rows lineas = conexion.query(
        u"SELECT Concepto, Importe FROM Detalle_Factura_Honorarios WHERE Id_Factura = :Clave ORDER BY Id"_s,
        {{u":Clave"_s, clave}});
    for (const Row& linea : lineas) {
        const QVariant cantidad = linea.value(u"Importe"_s);
        factura.lineas.append({linea.text(u"Concepto"_s),
                               cantidad.isValid() ? formatoNumeros::formatear(cantidad.toDouble(), 2) : QString()});
    }
    return factura;
}

ResultadoHistorico guardarHistorico(platform::db::Connection& conexion, const FacturaHonorarios& factura,
                                    std::optional<qint32> clave)
{
    ResultadoHistorico resultado;
    // The row and its lines are stored whole or not at all, inside a print or on their own.
    platform::db::Transaction transaccion(conexion);
    if (clave && !datosImpreso::leerHistorico(conexion, Historico, *clave)) {
        resultado.hallado = false;
        return resultado;
    }

    Columnas columnas {
        {u"PRYNOM"_s, recortar(factura.proyecto)},
        {u"PRYCOD"_s, datosImpreso::aEntero32(factura.codProyecto)},
        {u"NUMFAC"_s, recortar(factura.numFactura)},
        {u"REGCLI"_s, recortar(factura.numRegCliente)},
    };
    importesYPie(columnas, factura);
    if (const std::optional<Row> persona = emisor(conexion, factura.codEmisor)) {
        columnas.append({u"ARQNOM"_s, nombreEmisor(*persona)});
        columnas.append({u"ARQCOD"_s, persona->value(u"Codigo_Cli"_s)});
        copiarPersona(columnas, *persona,
                      {u"ARQNIF"_s, u"ARQDOM"_s, u"ARQCP"_s, u"ARQMUN"_s, u"ARQPRO"_s, u"ARQTEL"_s});
    } else {
        resultado.ausencias.emisor = true;
    }
    if (const std::optional<QVariant> agencia = agenciaTributaria(conexion))
        columnas.append({u"AgenciaTributaria"_s, *agencia});
    else
        resultado.ausencias.agenciaTributaria = true;
    columnas.append({u"LUGAR"_s, recortar(factura.lugar)});
    columnas.append({u"FECHA"_s, recortar(factura.fecha)});

    if (clave) {
        datosImpreso::actualizar(conexion, Historico, columnas, *clave);
        resultado.clave = *clave;
    } else {
        const qint32 nueva = datosImpreso::insertar(conexion, Historico, columnas);
        if (nueva <= 0)
            throw platform::Error(platform::errors::DatabaseCommand,
                                  u"No se ha obtenido la clave de la nueva factura de honorarios"_s);
        resultado.clave = nueva;
    }
    escribirLineas(conexion, resultado.clave, factura.lineas);
    transaccion.commit();
    return resultado;
}

Ausencias guardarImpresion(platform::db::Connection& conexion, const FacturaHonorarios& factura, qint32 clave)
{
    Ausencias ausencias;
    Columnas columnas;
    if (const std::optional<Row> persona = emisor(conexion, factura.codEmisor)) {
        columnas.append({u"ARQ1NOM"_s, nombreEmisor(*persona)});
        copiarPersona(columnas, *persona,
                      {u"ARQ1NIF"_s, u"ARQ1DOM"_s, u"ARQ1CP"_s, u"ARQ1MUN"_s, u"ARQ1PRO"_s, u"ARQ1TEL"_s});
    } else {
        ausencias.emisor = true;
    }

    const std::optional<Row> proyecto
        = primera(conexion.query(u"SELECT Codigo_Cliente FROM Proyectos_A WHERE PryCod = :PryCod"_s,
                                 {{u":PryCod"_s, datosImpreso::aEntero32(factura.codProyecto)}}));
    if (!proyecto) {
        ausencias.proyecto = true;
    } else if (!proyecto->isNull(u"Codigo_Cliente"_s)) {
        const std::optional<Row> cliente
            = primera(conexion.query(u"SELECT * FROM CLIENTES WHERE Codigo_Cli = :Codigo"_s,
                                     {{u":Codigo"_s, proyecto->value(u"Codigo_Cliente"_s)}}));
        if (cliente) {
            columnas.append({u"CLINOM"_s, datosImpreso::nombreMostrado(*cliente)});
            copiarPersona(columnas, *cliente,
                          {u"CLINIF"_s, u"CLIDOM"_s, u"CLICP"_s, u"CLIMUN"_s, u"CLIPRO"_s, u"CLITEL"_s});
        }
    }

    if (const std::optional<QVariant> agencia = agenciaTributaria(conexion))
        columnas.append({u"AgenciaTributaria"_s, *agencia});
    else
        ausencias.agenciaTributaria = true;
    columnas.append({u"NUMFAC"_s, recortar(factura.numFactura)});
    columnas.append({u"REGCLI"_s, recortar(factura.numRegCliente)});
    importesYPie(columnas, factura);
    columnas.append({u"LUGAR"_s, recortar(factura.lugar)});
    columnas.append({u"FECHA"_s, recortar(factura.fecha)});
    columnas.append({u"Id_Factura"_s, clave});
    datosImpreso::insertar(conexion, Impresion, columnas);
    return ausencias;
}

} // namespace datosB1B3B4
