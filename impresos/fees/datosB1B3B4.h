#pragma once

#include "base/valoresGuardados.h"
#include "impresos/fees/importesFactura.h"
#include "impresos/fees/lineasFactura.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// The fee invoice in the database: its history row in datosB1B3B4 with the fee lines it owns in
// Detalle_Factura_Honorarios, the print row of B1B3B4, and the tax rates of the settings. The only
// file of forms B1 and B3 with SQL; every value is bound.
namespace datosB1B3B4 {

// An invoice as the window keeps it and the history row holds it. The fee total is importes.H;
// the texts are kept as typed (they are stored trimmed).
struct FacturaHonorarios
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    std::optional<qint32> codEmisor;
    QString emisor;
    QString numFactura;
    QString numRegCliente;
    importesFactura::Cifras importes;
    QString totalAbonadoTexto;
    QString lugar;
    QString fecha;
    LineasFactura lineas;
    // Stored values of its dates and amounts that read as none, kept as stored (ValorGuardado).
    ValoresGuardados guardados;
};

// The rates of the settings as fractions; Null rates read as 16 % and 15 %.
struct Tipos
{
    double iva = 0;
    double irpf = 0;
};
// nullopt when the settings have no row.
std::optional<Tipos> leerTipos(platform::db::Connection& conexion);

// A stored invoice (Null texts as empty text, Null amounts and codes as empty) with its lines in
// the order they were written; nullopt when there is no row clave.
std::optional<FacturaHonorarios> leer(platform::db::Connection& conexion, qint32 clave);

// What a store could not find. Not finding them is no failure: the row is stored without them.
struct Ausencias
{
    bool emisor = false;
    bool agenciaTributaria = false;
    // The project of the print row (its client then stays Null).
    bool proyecto = false;
};

struct ResultadoHistorico
{
    // False when the stored row to rewrite is gone: nothing was written.
    bool hallado = true;
    // The key of the row written (the new one in a new invoice).
    qint32 clave = 0;
    Ausencias ausencias;
};

// Writes the history row (a new one without clave, else row clave) and replaces its fee lines by
// the invoice's, in list order. A new row without issuer or tax office found leaves those columns
// Null; a rewritten row keeps the ones it had. Throws platform::Error when the database refuses
// or when no new key comes back.
ResultadoHistorico guardarHistorico(platform::db::Connection& conexion, const FacturaHonorarios& factura,
                                    std::optional<qint32> clave);

// Writes the print row of invoice clave into the emptied print table: the issuer, the client of
// the project, the tax office and the invoice's own values; what is not found stays Null.
Ausencias guardarImpresion(platform::db::Connection& conexion, const FacturaHonorarios& factura, qint32 clave);

} // namespace datosB1B3B4
