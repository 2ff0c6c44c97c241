#pragma once

#include "base/valoresGuardados.h"
#include "platform/db/row.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace platform::db {
class Connection;
}

// One end-of-works certificate as its window holds it: the chosen project, the texts of its boxes
// as typed and the end-of-works and licence dates (none while their boxes are untouched).
struct ImpresoFinObra
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    QString apaDemarcacion;
    QString apaLugarExpedicion;
    QString arqDemarcacion;
    QString arqLugarExpedicion;
    std::optional<QDate> fechaFinObra;
    std::optional<QDate> fechaLicencia;
    QString fecha;
    // Stored values of its dates and amounts that read as none, kept as stored (ValorGuardado).
    ValoresGuardados guardados;
};

// The tables of the end-of-works certificate: the history table datosFinObra (one row per stored
// certificate, with the project's end-of-works date completed from it) and the print table FinObra
// (the one certificate being printed, with the people of its project as joined lists).
namespace datosFinObra {

// The stored certificate clave, Null columns as empty text and a Null date (or a stored text that is
// no date) as none. nullopt when there is no such row.
std::optional<ImpresoFinObra> leer(platform::db::Connection& conexion, qint32 clave);

// Stores the history row (a new row when clave is nullopt, otherwise the row clave) and, when the
// certificate gives an end-of-works date, sets the project's EXPFFO to it while the project has
// none. Both or neither: they share one transaction (a savepoint inside a print). False, with
// nothing written, when the row clave no longer exists. Texts are stored trimmed, empty text
// included; a date as "dd/mm/yyyy", none as Null. Throws platform::Error.
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoFinObra& impreso, std::optional<qint32> clave);

// Writes the print row into the emptied print table: the project's title, site and town as stored
// (its province as empty text when Null), its client's name, the joined lists of its technical
// architects, contractors, architects and authors in the order they were saved (a list with
// nothing in it stays Null; every list whole, however long), and the window's boxes. The warning
// of a project that is gone goes to aviso. Throws platform::Error.
void guardarImpresion(platform::db::Connection& conexion, const ImpresoFinObra& impreso,
                      const std::function<void(const QString&)>& aviso);

// A place of issue as printed: the place, ", a " and the footer date; the place alone without a
// date; empty text without a place. Never cut: paper shows all of a stored place and date.
QString lugarConFecha(const QString& lugar, const QString& fecha);

// A joined list once built (every item followed by its separator): without its last separator;
// nullopt when nothing but blanks remains.
std::optional<QString> terminarLista(const QString& lista, const QString& separador);

} // namespace datosFinObra
