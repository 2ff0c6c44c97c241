#pragma once

#include "base/persona.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform::db {
class Connection;
}

// One person of the notice's lists: the person (a registered architect or technical architect),
// the display name and, for a coordinator, the kind's letters as stored ("AR", "AT"; an older row
// may spell them otherwise, "at"), kept so that a notice stored again writes back what it read.
struct PersonaComunicado
{
    ReferenciaPersona referencia;
    QString nombre;
    QString siglas;
};

// One notice of site direction and coordinator as its window holds it: the chosen project's code
// and title, the footer and the three lists in their order.
struct ImpresoComunicado
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    QString lugar;
    QString fecha;
    QList<PersonaComunicado> directoresObra;
    QList<PersonaComunicado> directoresEjecucion;
    QList<PersonaComunicado> coordinadores;
};

// The tables of the notice: the history table datosCOMUNICADO_DIRECCION_Y_COORDINADOR with its
// three person tables (joined by Id_Impreso = Clave, rows in list order), and the print table
// COMUNICADO_DIRECCION_Y_COORDINADOR with its three person print tables, one per sub-report.
namespace datosComunicado {

using Aviso = std::function<void(const QString& mensaje)>;

// The stored notice clave (Null read as empty text), with each list's people in the order they
// were stored. A person no longer registered under the list's category, or a coordinator of no known
// type, is left out with the list's warning to aviso. nullopt when there is no such notice.
std::optional<ImpresoComunicado> leer(platform::db::Connection& conexion, qint32 clave, const Aviso& aviso);

// Stores the notice in a transaction of its own (a savepoint inside a print): a new history row
// when clave is nullopt, otherwise the row clave; then the notice's person rows are deleted and
// written again in list order. Returns the notice's key, or nullopt, with nothing written, when
// the row clave no longer exists. Throws platform::Error, the new key unreadable included.
std::optional<qint32> guardarHistorico(platform::db::Connection& conexion, const ImpresoComunicado& impreso,
                                       std::optional<qint32> clave);

// Writes the print rows into the emptied print tables: one row per listed person found under the
// list's category, in list order, then the notice's row (client and representative block, project
// as stored, footer trimmed). Columns copied from other tables keep their Nulls. A project that is
// gone writes nothing; it and each person not found are reported to aviso and the print goes on.
// Throws platform::Error.
void guardarImpresion(platform::db::Connection& conexion, const ImpresoComunicado& impreso, const Aviso& aviso);

} // namespace datosComunicado
