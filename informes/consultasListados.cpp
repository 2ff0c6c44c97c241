/*
 * Supplies the SQL and parameters of the program's listings, both for direct use and for export to
 * Excel templates. People and cost listings come from functions registered by list type in a
 * Listados object, which the session's parts hold under one name; projects are built from a filter
 * instead. An export takes its columns from the template of the list type and then picks the query
 * by the kind of person. The Listados object must be provided, and its listings registered, before
 * they are asked for.
 */
#include "informes/consultasListados.h"

#include "informes/plantillasExcel.h"
#include "platform/core/error.h"

#include <utility>

namespace consultasListados {

namespace {

const QString NombreListados = QStringLiteral("consultasListados::Listados");

} // namespace

void proveerListados(PartesSesion& partes, std::shared_ptr<Listados> listados)
{
    partes.proveer(NombreListados, std::move(listados));
}

Listados& listados(PartesSesion& partes)
{
    // The part is stored as a shared pointer, so it must be requested as exactly that type; the
    // first dereference reaches the shared pointer and the second the object. The reference is
    // good only while something still owns it.
    return **partes.requerir<std::shared_ptr<Listados>>(NombreListados);
}

void Listados::registrar(TipoLista tipoLista, Listado listado)
{
    m_listados.insert(tipoLista, std::move(listado));
}

Consulta Listados::consulta(TipoLista tipoLista, const QStringList& columnas) const
{
    const auto hallado = m_listados.constFind(tipoLista);
    // An unregistered type throws, naming its key, so that a missing registration is not mistaken
    // for an empty list.
    if (hallado == m_listados.cend())
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("El listado '%1' no está registrado.").arg(tipoLista::clave(tipoLista)));
    return (*hallado)(columnas);
}

QString seleccion(const QString& tabla, const QStringList& columnas)
{
    QString lista = QStringLiteral("*");
    // Columns A and B of table T give SELECT "A", "B" FROM T; with no columns it is SELECT * FROM
    // T. The join supplies the inner quotes and the two ends are added around it.
    if (!columnas.isEmpty())
        lista = u'"' + columnas.join(QStringLiteral("\", \"")) + u'"';
    return QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + tabla;
}

Consulta proyectos(const FiltroProyectos& filtro, const QStringList& columnas)
{
    tablasProyecto::Consulta consulta = tablasProyecto::listado(filtro, columnas);
    return {std::move(consulta.sql), std::move(consulta.parametros)};
}

Consulta arquitectos(const Listados& listados, TipoArquitecto tipo, const QStringList& columnas)
{
    switch (tipo) {
    case TipoArquitecto::Personas:
        return listados.consulta(TipoLista::ArquitectosSimple, columnas);
    case TipoArquitecto::Sociedades:
        return listados.consulta(TipoLista::ArquitectosSociedad, columnas);
    case TipoArquitecto::Todos:
        break;
    }
    return listados.consulta(TipoLista::Arquitectos, columnas);
}

Consulta aparejadores(const Listados& listados, const QStringList& columnas)
{
    return listados.consulta(TipoLista::Aparejadores, columnas);
}

Consulta contratistas(const Listados& listados, const QStringList& columnas)
{
    return listados.consulta(TipoLista::Contratistas, columnas);
}

Consulta clientes(const Listados& listados, const QStringList& columnas)
{
    return listados.consulta(TipoLista::Clientes, columnas);
}

Consulta costes(const Listados& listados)
{
    return listados.consulta(TipoLista::Costes, {});
}

const plantillasExcel::Plantilla* plantilla(TipoLista tipoLista)
{
    // The templates are in the order architects, technical architects, contractors, clients,
    // projects.
    const std::optional<TipoPersona> persona = tipoLista::datos(tipoLista).persona;
    // Projects are recognised by list type and the rest by their person, so all list types of one
    // person share a template. The pointer refers into plantillas(), and the caller does not own
    // it.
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

std::optional<Consulta> exportacion(const Listados& listados, TipoLista tipoLista, const FiltroProyectos& filtro)
{
    const plantillasExcel::Plantilla* elegida = plantilla(tipoLista);
    if (!elegida)
        return std::nullopt;
    QStringList columnas;
    // Keeps the template's column order, so the query returns its values in the order the template
    // lists them.
    for (const plantillasExcel::Columna& columna : elegida->columnas)
        columnas.append(columna.campo);

    const tipoLista::Datos& datos = tipoLista::datos(tipoLista);
    // Only projects get here: plantilla returns null for any other type without a person. The
    // filter is used in this branch alone.
    if (!datos.persona)
        return proyectos(filtro, columnas);
    switch (*datos.persona) {
    case TipoPersona::Arquitecto:
        return arquitectos(listados, datos.arquitectos, columnas);
    case TipoPersona::Aparejador:
        return aparejadores(listados, columnas);
    case TipoPersona::Contratista:
        return contratistas(listados, columnas);
    case TipoPersona::Cliente:
        return clientes(listados, columnas);
    }
    return std::nullopt;
}

} // namespace consultasListados
