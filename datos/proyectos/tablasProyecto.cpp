/*
 * Queries projects and the tables that link them to people. Most functions run their statement at
 * once on the caller's connection, but listado only composes the SQL and its parameters, leaving
 * the caller to run them. Dates and codes travel as bound parameters, whereas the date column and
 * the comparison, which cannot be bound, come from the fixed texts of columnaFecha and
 * comparacion.
 */
#include "datos/proyectos/tablasProyecto.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Rows;

namespace tablasProyecto {

namespace {

platform::db::Params porProyecto(qint32 pryCod)
{
    return {{u":PryCod"_s, pryCod}};
}

QString columnaFecha(FechaProyecto fecha)
{
    return fecha == FechaProyecto::Visado ? u"EXPFV"_s : u"EXPFFO"_s;
}

// Dates are held as yyyy-mm-dd text, which compares in calendar order. An invalid date binds Null,
// which no project matches.
QVariant textoFecha(const QDate& fecha)
{
    return fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
}

// Every text uses :Fecha1, and only Entre adds :Fecha2, so listado must bind the second date in
// that case alone. BETWEEN includes both ends: 2024-01-01 to 2024-01-31 takes in both days, and
// reversed dates match nothing.
QString comparacion(Comparacion como)
{
    switch (como) {
    case Comparacion::Igual:
        return u" = :Fecha1"_s;
    case Comparacion::Mayor:
        return u" > :Fecha1"_s;
    case Comparacion::Menor:
        return u" < :Fecha1"_s;
    case Comparacion::MayorOIgual:
        return u" >= :Fecha1"_s;
    case Comparacion::MenorOIgual:
        return u" <= :Fecha1"_s;
    case Comparacion::Entre:
        break;
    }
    return u" BETWEEN :Fecha1 AND :Fecha2"_s;
}

} // namespace

std::optional<platform::db::Row> proyecto(Connection& conexion, qint32 pryCod)
{
    const Rows filas = conexion.query(u"SELECT * FROM Proyectos_A WHERE PryCod = :PryCod"_s, porProyecto(pryCod));
    return filas.isEmpty() ? std::nullopt : std::optional<platform::db::Row>(filas.first());
}

Rows arquitectos(Connection& conexion, qint32 pryCod, Arquitectos cuales)
{
    // Left empty, the condition selects all the architects. COALESCE counts a NULL mark as not the
    // own company, so the two partial selections together cover each row exactly once.
    QString condicion;
    if (cuales == Arquitectos::PropiaSociedad)
        condicion = u" AND EsPropiaSociedad <> 0"_s;
    else if (cuales == Arquitectos::SinPropiaSociedad)
        condicion = u" AND COALESCE(EsPropiaSociedad, 0) = 0"_s;
    return conexion.query(u"SELECT * FROM Arquitectos_Proyecto WHERE PryCod = :PryCod"_s + condicion
                              + u" ORDER BY Id"_s,
                          porProyecto(pryCod));
}

// id is the Id of the link row, not the code of the architect, so the same person's sheets in
// other projects keep their numbers.
void numerarHoja(Connection& conexion, const QVariant& id, int hoja)
{
    conexion.execute(u"UPDATE Arquitectos_Proyecto SET NumImpreso = :NumImpreso WHERE Id = :Id"_s,
                     {{u":NumImpreso"_s, hoja}, {u":Id"_s, id}});
}

QList<qint32> personas(Connection& conexion, qint32 pryCod, Enlace enlace)
{
    // Each query renames its code column to Codigo, which lets one loop read all four tables.
    QString sql;
    switch (enlace) {
    case Enlace::Arquitectos:
        sql = u"SELECT Codigo_Arq AS Codigo FROM Arquitectos_Proyecto"_s;
        break;
    case Enlace::Autores:
        sql = u"SELECT Codigo_Arq AS Codigo FROM Autores_Proyecto"_s;
        break;
    case Enlace::Aparejadores:
        sql = u"SELECT Codigo_Apa AS Codigo FROM Aparejadores_Proyecto"_s;
        break;
    case Enlace::Constructores:
        sql = u"SELECT Codigo_Cons AS Codigo FROM Constructores_Proyecto"_s;
        break;
    }
    QList<qint32> codigos;
    for (const platform::db::Row& fila :
         conexion.query(sql + u" WHERE PryCod = :PryCod ORDER BY Id"_s, porProyecto(pryCod))) {
        // A link row without a code is skipped, since toInt would turn it into 0. Repeated codes
        // stay in the list.
        if (!fila.isNull(u"Codigo"_s))
            codigos.append(fila.value(u"Codigo"_s).toInt());
    }
    return codigos;
}

// Fills the date only while it is NULL, so a stored one is never replaced. The result is true when
// a row changed: a second call for the same project and date gives false.
bool completarFecha(Connection& conexion, qint32 pryCod, FechaProyecto fecha, const QDate& dia)
{
    const QString columna = columnaFecha(fecha);
    return conexion.execute(u"UPDATE Proyectos_A SET %1 = :Fecha WHERE PryCod = :PryCod AND %1 IS NULL"_s.arg(columna),
                            {{u":Fecha"_s, dia.toString(Qt::ISODate)}, {u":PryCod"_s, pryCod}})
        > 0;
}

QList<qint32> proyectosDeCliente(Connection& conexion, qint32 cliente)
{
    QList<qint32> codigos;
    for (const platform::db::Row& fila :
         conexion.query(u"SELECT PryCod FROM Proyectos_A WHERE Codigo_Cliente = :Cliente ORDER BY PryCod"_s,
                        {{u":Cliente"_s, cliente}}))
        codigos.append(fila.value(u"PryCod"_s).toInt());
    return codigos;
}

Consulta listado(const FiltroProyectos& filtro, const QStringList& columnas)
{
    // Every column, or the columns named, each quoted (some hold accented letters).
    const QString lista = columnas.isEmpty() ? u"*"_s : u'"' + columnas.join(u"\", \""_s) + u'"';
    // Filtering EXPFV with Entre ends in " WHERE EXPFV BETWEEN :Fecha1 AND :Fecha2". Without
    // porFecha the other fields of the filter are ignored and all projects are listed.
    Consulta consulta {u"SELECT "_s + lista + u" FROM Proyectos_A"_s, {}};
    if (!filtro.porFecha)
        return consulta;
    consulta.parametros.append({u":Fecha1"_s, textoFecha(filtro.fecha1)});
    if (filtro.comparacion == Comparacion::Entre)
        consulta.parametros.append({u":Fecha2"_s, textoFecha(filtro.fecha2)});
    consulta.sql += u" WHERE "_s + columnaFecha(filtro.fecha) + comparacion(filtro.comparacion);
    return consulta;
}

} // namespace tablasProyecto
