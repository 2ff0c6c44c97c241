#pragma once

#include "platform/db/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::db {
class Connection;
}

// The project tables as the rest of the program reads them: the impresos, the listings and the
// spreadsheet exports ask here for a project's row, its link rows and its dates, and never name a
// project table. Every function runs on the connection given, inside whatever transaction is open
// on it, binds every value and throws platform::Error.
namespace tablasProyecto {

// The row of a project, every column of it; none when no project has that code.
std::optional<platform::db::Row> proyecto(platform::db::Connection& conexion, qint32 pryCod);

// The architect rows of a project (every column), in saving order: all of them, only the row of
// the practice's own company, or all but that one.
enum class Arquitectos { Todos, PropiaSociedad, SinPropiaSociedad };
platform::db::Rows arquitectos(platform::db::Connection& conexion, qint32 pryCod, Arquitectos cuales);

// Numbers the printed sheet (NumImpreso) of the architect row whose Id is given.
void numerarHoja(platform::db::Connection& conexion, const QVariant& id, int hoja);

// The people a project's link rows name, in saving order; a row without a code is left out.
enum class Enlace { Arquitectos, Autores, Aparejadores, Constructores };
QList<qint32> personas(platform::db::Connection& conexion, qint32 pryCod, Enlace enlace);

// The project date an impreso completes or a listing filters on: the visa date or the end-of-works
// date, both kept as ISO text.
enum class FechaProyecto { Visado, FinObra };

// Sets the project's date to dia only while the project has none; true when the date was written.
bool completarFecha(platform::db::Connection& conexion, qint32 pryCod, FechaProyecto fecha, const QDate& dia);

// The codes of the projects whose client is the one given.
QList<qint32> proyectosDeCliente(platform::db::Connection& conexion, qint32 cliente);

// The projects a listing shows: every one, or those whose chosen date compares with fecha1 (or lies
// between fecha1 and fecha2, both included). A project without that date never matches.
enum class Comparacion { Igual, Mayor, Menor, MayorOIgual, MenorOIgual, Entre };
struct FiltroProyectos
{
    bool porFecha = false;
    FechaProyecto fecha = FechaProyecto::Visado;
    Comparacion comparacion = Comparacion::Igual;
    QDate fecha1;
    QDate fecha2; // only with Comparacion::Entre

    friend bool operator==(const FiltroProyectos&, const FiltroProyectos&) = default;
};

struct Consulta
{
    QString sql;
    platform::db::Params parametros;
};

// The statement of a listing or export of projects: every column, or only those named (which come
// from fixed lists of the program, never from the user).
Consulta listado(const FiltroProyectos& filtro, const QStringList& columnas);

} // namespace tablasProyecto
