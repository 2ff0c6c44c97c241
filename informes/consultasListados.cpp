#include "informes/consultasListados.h"

#include "informes/plantillasExcel.h"
#include "platform/core/error.h"

#include <QMap>

#include <utility>

namespace consultasListados {

namespace {

QMap<TipoLista, Listado>& listados()
{
    static QMap<TipoLista, Listado> registrados;
    return registrados;
}

Consulta listado(TipoLista tipoLista, const QStringList& columnas)
{
    const auto hallado = listados().constFind(tipoLista);
    if (hallado == listados().cend())
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("El listado '%1' no está registrado.").arg(tipoLista::clave(tipoLista)));
    return (*hallado)(columnas);
}

} // namespace

void registrar(TipoLista tipoLista, Listado listado)
{
    listados().insert(tipoLista, std::move(listado));
}

QString seleccion(const QString& tabla, const QStringList& columnas)
{
    QString lista = QStringLiteral("*");
    if (!columnas.isEmpty())
        lista = u'"' + columnas.join(QStringLiteral("\", \"")) + u'"';
    return QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + tabla;
}

Consulta proyectos(const FiltroProyectos& filtro, const QStringList& columnas)
{
    tablasProyecto::Consulta consulta = tablasProyecto::listado(filtro, columnas);
    return {std::move(consulta.sql), std::move(consulta.parametros)};
}

Consulta arquitectos(TipoArquitecto tipo, const QStringList& columnas)
{
    switch (tipo) {
    case TipoArquitecto::Personas:
        return listado(TipoLista::ArquitectosSimple, columnas);
    case TipoArquitecto::Sociedades:
        return listado(TipoLista::ArquitectosSociedad, columnas);
    case TipoArquitecto::Todos:
        break;
    }
    return listado(TipoLista::Arquitectos, columnas);
}

Consulta aparejadores(const QStringList& columnas)
{
    return listado(TipoLista::Aparejadores, columnas);
}

Consulta contratistas(const QStringList& columnas)
{
    return listado(TipoLista::Contratistas, columnas);
}

Consulta clientes(const QStringList& columnas)
{
    return listado(TipoLista::Clientes, columnas);
}

Consulta costes()
{
    return listado(TipoLista::Costes, {});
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
