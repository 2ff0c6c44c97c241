#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform::db {
class Connection;
}

// The fee invoice in the database: its history row in datosB1B3B4 with the fee lines it owns in
// Detalle_Factura_Honorarios, the print row of B1B3B4, and the tax rates of the settings. The only
// file of forms B1 and B3 with SQL; every value is bound.
namespace datosB1B3B4 {

// One fee line as the window's list shows it: the concept and the amount "#,##0.00".
struct LineaFactura
{
    QString concepto;
    QString importe;

    friend bool operator==(const LineaFactura&, const LineaFactura&) = default;
};

// What the window holds of an invoice: the texts of its boxes and its fee lines in list order.
struct FacturaHonorarios
{
    QString codProyecto;
    QString proyecto;
    QString codEmisor;
    QString emisor;
    QString numFactura;
    QString numRegCliente;
    QString importe;
    QString iva;
    QString total;
    QString irpf;
    QString totalAbonado;
    QString totalAbonadoTexto;
    QString lugar;
    QString fecha;
    QList<LineaFactura> lineas;
};

// A stored invoice: the texts of its row (Null as empty text), its amounts as stored (numbers, or
// Null) and its lines in the order they were written.
struct FacturaGuardada
{
    QString codProyecto;
    QString proyecto;
    QString codEmisor;
    QString emisor;
    QString numFactura;
    QString numRegCliente;
    QVariant importe;
    QVariant iva;
    QVariant total;
    QVariant irpf;
    QVariant totalAbonado;
    QString totalAbonadoTexto;
    QString lugar;
    QString fecha;
    QList<LineaFactura> lineas;
};

// The rates of the settings as fractions; Null rates read as 16 % and 15 %.
struct Tipos
{
    double iva = 0;
    double irpf = 0;
};
// nullopt when the settings have no row.
std::optional<Tipos> leerTipos(platform::db::Connection& conexion);

std::optional<FacturaGuardada> leer(platform::db::Connection& conexion, qint32 clave);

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
// Null; a rewritten row keeps the ones it had. Throws platform::Error when the database refuses,
// when a code or amount is no number, or when no new key comes back.
ResultadoHistorico guardarHistorico(platform::db::Connection& conexion, const FacturaHonorarios& factura,
                                    std::optional<qint32> clave);

// Writes the print row of invoice clave into the emptied print table: the issuer, the client of
// the project, the tax office and the invoice's own values; what is not found stays Null.
Ausencias guardarImpresion(platform::db::Connection& conexion, const FacturaHonorarios& factura, qint32 clave);

} // namespace datosB1B3B4
