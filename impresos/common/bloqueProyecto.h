#pragma once

#include "impresos/common/filaImpresion.h"
#include "platform/db/row.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace platform::db {
class Connection;
}

// The one-row project block of forms A2, A3 and A5 (the project as stored, its municipality and
// province, the client's name and the architects line) and the location line their reports print.
namespace bloqueProyecto {

// The project PryCod, or nullopt when it is gone.
std::optional<platform::db::Row> leerProyecto(platform::db::Connection& conexion, qint32 pryCod);
// The professional with that code when it is of the category (compared in capitals), or nullopt.
std::optional<platform::db::Row> leerPersona(platform::db::Connection& conexion, const QVariant& codigo,
                                             const QString& categoria);
// An architect or architects' company (a professional of the architect category), or nullopt.
std::optional<platform::db::Row> leerArquitecto(platform::db::Connection& conexion, const QVariant& codigo);
// The client or representative with that code, or nullopt (also for a value that is no code).
std::optional<platform::db::Row> leerCliente(platform::db::Connection& conexion, const QVariant& codigo);
std::optional<platform::db::Row> leerRepresentante(platform::db::Connection& conexion, const QVariant& codigo);

struct LineaArquitectos
{
    QString texto = QStringLiteral("");
    // False when the practice's own company of the project has no record: the line is empty and
    // the window says "No se han podido cargar los datos de la sociedad".
    bool sociedadHallada = true;
};

// The practice's own company alone (its trimmed name) when the project lists it, the first such
// row counting and a row without a code giving an empty line; otherwise every architect of the
// project in saving order, display names joined with ", ", an unknown code adding nothing.
LineaArquitectos lineaArquitectos(platform::db::Connection& conexion, qint32 pryCod);

struct Resultado
{
    platform::db::Row proyecto;
    bool sociedadHallada = true;
};

// Writes PRYNOM and PRYDOM as stored, CLIMUN and CLIPRO from the project's Municipio and
// Provincia (Null as empty text), CLINOM (only when the client exists) and ARQ1NOM (the
// architects line). Nothing is written, and nullopt returned, when the project is gone.
std::optional<Resultado> escribir(platform::db::Connection& conexion, qint32 pryCod, FilaImpresion& fila);
// EXPNUM, EXPREF, EXPFV and EXPFFO copied from the project as stored.
void escribirExpediente(const platform::db::Row& proyecto, FilaImpresion& fila);

// Site, " - " and municipality, " - " and province, each trimmed; a Null part and its separator
// are left out, and a line that is only "-" or "--" once trimmed is empty.
QString ubicacion(const QVariant& sitio, const QVariant& municipio, const QVariant& provincia);
// The same line from a print row's PRYDOM, CLIMUN and CLIPRO.
QString ubicacion(const platform::db::Row& fila);

} // namespace bloqueProyecto
