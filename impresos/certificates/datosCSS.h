#pragma once

#include "base/valoresGuardados.h"
#include "impresos/common/hojasArquitectos.h"

#include <QDate>
#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// One coordinator appointment as its window holds it: the chosen project, the texts of its boxes as
// typed and the visa date (none while its box is untouched).
struct ImpresoCSS
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    QString lugarVisado;
    std::optional<QDate> fechaVisado;
    QString lugar;
    QString fecha;
    // Stored values of its dates and amounts that read as none, kept as stored (ValorGuardado).
    ValoresGuardados guardados;
};

// The tables of the coordinator appointment: the history table datosCOORDINADOR_SEGURIDAD_Y_SALUD
// (one row per stored notice, with the project's visa date completed from it) and the print table
// COORDINADOR_SEGURIDAD_Y_SALUD (one row per sheet of three architects).
namespace datosCSS {

// The stored notice clave, Null columns as empty text and a Null visa date as none;
// the project's title as stored. nullopt when there is no such row.
std::optional<ImpresoCSS> leer(platform::db::Connection& conexion, qint32 clave);

// Stores the history row (a new row when clave is nullopt, otherwise the row clave) and, when the
// notice gives a visa date, sets the project's EXPFV to it while the project has none. Both or
// neither: they share one transaction (a savepoint inside a print). False, with nothing written,
// when the row clave no longer exists. Throws platform::Error.
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoCSS& impreso, std::optional<qint32> clave);

// The notice's own columns on each sheet: the project's coordinator (a registered architect, by the
// project's Codigo_SeguridadSalud; left unset when none or not found), the visa place and date
// (Null for none) and the footer.
void bloqueFormulario(platform::db::Connection& conexion, const platform::db::Row& proyecto, const ImpresoCSS& impreso,
                      FilaImpresion& fila);

// Numbers the project's architects into sheets and writes one print row per sheet into the emptied
// print table; the warnings go to aviso. Returns the number of rows written. Throws platform::Error.
int guardarImpresion(platform::db::Connection& conexion, const ImpresoCSS& impreso,
                     const hojasArquitectos::Aviso& aviso);

} // namespace datosCSS
