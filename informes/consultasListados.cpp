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

} // namespace

Consulta proyectos(const FiltroProyectos& filtro, const QStringList& columnas)
{
    tablasProyecto::Consulta consulta = tablasProyecto::listado(filtro, columnas);
    return {std::move(consulta.sql), std::move(consulta.parametros)};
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

const plantillasExcel::Plantilla* plantilla(TipoLista tipoLista)
{
    // The templates are in the order architects, technical architects, contractors, clients,
    // projects.
    const std::optional<TipoPersona> persona = tipoLista::datos(tipoLista).persona;
    if (tipoLista == TipoLista::Proyectos)
        return &plantillasExcel::plantillas().at(4);
    if (!persona)
        return nullptr;
    switch (*persona) {
    case TipoPersona::Arquitecto:
        return &plantillasExcel::plantillas().at(0);
    case TipoPersona::Aparejador:
        return &plantillasExcel::plantillas().at(1);
    case TipoPersona::Contratista:
        return &plantillasExcel::plantillas().at(2);
    case TipoPersona::Cliente:
        return &plantillasExcel::plantillas().at(3);
    }
    return nullptr;
}

std::optional<Consulta> exportacion(TipoLista tipoLista, const FiltroProyectos& filtro)
{
    const plantillasExcel::Plantilla* elegida = plantilla(tipoLista);
    if (!elegida)
        return std::nullopt;
    QStringList columnas;
    for (const plantillasExcel::Columna& columna : elegida->columnas)
        columnas.append(columna.campo);

    const tipoLista::Datos& datos = tipoLista::datos(tipoLista);
    if (!datos.persona)
        return proyectos(filtro, columnas);
    switch (*datos.persona) {
    case TipoPersona::Arquitecto:
        return arquitectos(datos.arquitectos, columnas);
    case TipoPersona::Aparejador:
        return aparejadores(columnas);
    case TipoPersona::Contratista:
        return contratistas(columnas);
    case TipoPersona::Cliente:
        return clientes(columnas);
    }
    return std::nullopt;
}

} // namespace consultasListados
