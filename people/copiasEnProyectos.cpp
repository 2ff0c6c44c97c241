#include "people/copiasEnProyectos.h"

#include <utility>

namespace copiasEnProyectos {

namespace {

Copias& registradas()
{
    static Copias todas;
    return todas;
}

} // namespace

void registrar(Copias copias)
{
    registradas() = std::move(copias);
}

void ActualizarDatosArquitecto_Proyecto(platform::db::Connection& conexion, qint32 codigo, const QString& numero)
{
    if (registradas().arquitecto)
        registradas().arquitecto(conexion, codigo, numero);
}

void ActualizarDatosConstructor_Proyecto(platform::db::Connection& conexion, qint32 codigo,
                                         const QString& nombreMostrado)
{
    if (registradas().contratista)
        registradas().contratista(conexion, codigo, nombreMostrado);
}

void ActualizarDatosCliente_Proyecto(platform::db::Connection& conexion, qint32 codigo,
                                     const datosProfesionales::DatosPersona& cliente,
                                     const std::optional<datosClientes::Representante>& representante)
{
    if (registradas().cliente)
        registradas().cliente(conexion, codigo, cliente, representante);
}

} // namespace copiasEnProyectos
