#include "informes/consultasListados.h"

#include "informes/plantillasExcel.h"

namespace consultasListados {

namespace {

// "SELECT * FROM tabla", or the columns named, each quoted (some hold accented letters).
QString seleccion(const QString& tabla, const QStringList& columnas)
{
    QString lista = QStringLiteral("*");
    if (!columnas.isEmpty())
        lista = u'"' + columnas.join(QStringLiteral("\", \"")) + u'"';
    return QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + tabla;
}

Consulta profesionales(const QString& categoria, const QStringList& columnas)
{
    return {seleccion(QStringLiteral("OTROS"), columnas) + QStringLiteral(" WHERE UCASE(Categoria) = :Categoria"),
            {{QStringLiteral(":Categoria"), categoria}}};
}

// Dates are held as yyyy-mm-dd text, which compares in calendar order. An invalid date binds Null,
// which no project matches.
QVariant textoFecha(const QDate& fecha)
{
    return fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
}

} // namespace

Consulta proyectos(const FiltroProyectos& filtro, const QStringList& columnas)
{
    Consulta consulta {seleccion(QStringLiteral("Proyectos_A"), columnas), {}};
    if (!filtro.porFecha)
        return consulta;

    const QString columna = filtro.fecha == FechaProyecto::Visado ? QStringLiteral("EXPFV") : QStringLiteral("EXPFFO");
    QString condicion;
    switch (filtro.comparacion) {
    case Comparacion::Igual:
        condicion = QStringLiteral(" = :Fecha1");
        break;
    case Comparacion::Mayor:
        condicion = QStringLiteral(" > :Fecha1");
        break;
    case Comparacion::Menor:
        condicion = QStringLiteral(" < :Fecha1");
        break;
    case Comparacion::MayorOIgual:
        condicion = QStringLiteral(" >= :Fecha1");
        break;
    case Comparacion::MenorOIgual:
        condicion = QStringLiteral(" <= :Fecha1");
        break;
    case Comparacion::Entre:
        condicion = QStringLiteral(" BETWEEN :Fecha1 AND :Fecha2");
        consulta.parametros.append({QStringLiteral(":Fecha2"), textoFecha(filtro.fecha2)});
        break;
    }
    consulta.parametros.prepend({QStringLiteral(":Fecha1"), textoFecha(filtro.fecha1)});
    consulta.sql += QStringLiteral(" WHERE ") + columna + condicion;
    return consulta;
}

Consulta arquitectos(TipoArquitecto tipo, const QStringList& columnas)
{
    Consulta consulta = profesionales(QStringLiteral("ARQUITECTO"), columnas);
    // esS holds 1 for a company and 0 for a person; a row without it is neither.
    if (tipo == TipoArquitecto::Personas)
        consulta.sql += QStringLiteral(" AND esS = :EsS");
    else if (tipo == TipoArquitecto::Sociedades)
        consulta.sql += QStringLiteral(" AND esS <> :EsS");
    if (tipo != TipoArquitecto::Todos)
        consulta.parametros.append({QStringLiteral(":EsS"), 0});
    return consulta;
}

Consulta aparejadores(const QStringList& columnas)
{
    return profesionales(QStringLiteral("ARQUITECTO TECNICO"), columnas);
}

Consulta contratistas(const QStringList& columnas)
{
    return profesionales(QStringLiteral("CONSTRUCTOR"), columnas);
}

Consulta clientes(const QStringList& columnas)
{
    return {seleccion(QStringLiteral("Clientes"), columnas), {}};
}

Consulta costes()
{
    return {QStringLiteral("SELECT * FROM Costes"), {}};
}

std::optional<Consulta> exportacion(const QString& tipoLista, const FiltroProyectos& filtro)
{
    const plantillasExcel::Plantilla* plantilla = plantillasExcel::plantillaDeTipo(tipoLista);
    if (!plantilla)
        return std::nullopt;
    QStringList columnas;
    for (const plantillasExcel::Columna& columna : plantilla->columnas)
        columnas.append(columna.campo);

    if (tipoLista == QLatin1String("ARQUITECTOS") || tipoLista == QLatin1String("ARQUITECTOS_AUTORES")
        || tipoLista == QLatin1String("COORDINADOR_SS"))
        return arquitectos(TipoArquitecto::Todos, columnas);
    if (tipoLista == QLatin1String("ARQUITECTOS_SIMPLE"))
        return arquitectos(TipoArquitecto::Personas, columnas);
    if (tipoLista == QLatin1String("ARQUITECTOS_SOCIEDAD"))
        return arquitectos(TipoArquitecto::Sociedades, columnas);
    if (tipoLista == QLatin1String("APAREJADORES"))
        return aparejadores(columnas);
    if (tipoLista == QLatin1String("CONTRATISTAS"))
        return contratistas(columnas);
    if (tipoLista == QLatin1String("CLIENTES"))
        return clientes(columnas);
    if (tipoLista == QLatin1String("PROYECTOS_A"))
        return proyectos(filtro, columnas);
    return std::nullopt;
}

} // namespace consultasListados
