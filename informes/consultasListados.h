#pragma once

#include "base/partesSesion.h"
#include "base/tipoLista.h"
#include "datos/proyectos/tablasProyecto.h"
#include "informes/plantillasExcel.h"
#include "platform/db/row.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The statements behind the printed listings and the spreadsheet exports. The projects' come from
// the projects' data; those of the people and the reference costs from their owners, which register
// them at start-up, so that this page names no table. The conditions the user chooses (a project
// date range, persons or companies among the architects) arrive as values and reach the database as
// bound parameters; the statement text comes only from fixed pieces.
namespace consultasListados {

struct Consulta
{
    QString sql;
    platform::db::Params parametros;
};

// The projects a listing shows and the date it filters them on, as the projects' data define them.
using tablasProyecto::Comparacion;
using tablasProyecto::FechaProyecto;
using tablasProyecto::FiltroProyectos;

// Which architects a listing shows: persons and companies, only persons or only companies.
using ::TipoArquitecto;

// The statement of a list type's listing: every column, or only the columns named.
using Listado = std::function<Consulta(const QStringList& columnas)>;

// The listings the owners registered for one session. The lists' wiring makes it once per session
// (proveerListados); the owners of the people and of the reference costs register theirs into it as
// they are wired, and the listing procedures and the spreadsheet export receive it as a parameter.
class Listados
{
public:
    // Registers (or replaces) the listing of a list type: the owners of the people and of the
    // reference costs register theirs (the architects' under Arquitectos, ArquitectosSimple and
    // ArquitectosSociedad).
    void registrar(TipoLista tipoLista, Listado listado);
    // The statement of the listing of tipoLista; throws a platform::Error when nobody registered it.
    Consulta consulta(TipoLista tipoLista, const QStringList& columnas) const;

private:
    QMap<TipoLista, Listado> m_listados;
};

// The wiring of one session's listings: provided once, before the owners that register theirs are
// wired; listados() is what their wiring registers into, and throws ErrorCableado, naming them,
// when nobody provided them.
void proveerListados(PartesSesion& partes, std::shared_ptr<Listados> listados);
Listados& listados(PartesSesion& partes);

// "SELECT * FROM tabla", or the columns named, each quoted (some hold accented letters).
QString seleccion(const QString& tabla, const QStringList& columnas);

// Each statement reads every column, or only the columns named (which come from fixed lists of the
// program, never from the user); all but the projects' are the listings registered. A listing nobody
// registered throws a platform::Error.
Consulta proyectos(const FiltroProyectos& filtro = {}, const QStringList& columnas = {});
Consulta arquitectos(const Listados& listados, TipoArquitecto tipo = TipoArquitecto::Todos,
                     const QStringList& columnas = {});
Consulta aparejadores(const Listados& listados, const QStringList& columnas = {});
Consulta contratistas(const Listados& listados, const QStringList& columnas = {});
Consulta clientes(const Listados& listados, const QStringList& columnas = {});
Consulta costes(const Listados& listados);

// The spreadsheet template of a list type (every architect list shares the architects'); nullptr
// for a list type that has no export.
const plantillasExcel::Plantilla* plantilla(TipoLista tipoLista);

// The statement of a list type's spreadsheet export: only the columns its template shows, since a
// large export spends most of its time reading rows; of the architects, those the list type takes.
// filtro applies to the projects only; nothing for a list type without an export.
std::optional<Consulta> exportacion(const Listados& listados, TipoLista tipoLista, const FiltroProyectos& filtro = {});

} // namespace consultasListados
