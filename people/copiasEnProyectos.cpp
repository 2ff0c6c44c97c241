/*
 * Forwards edited architects, contractors and clients to the functions that rewrite the projects'
 * copies of them. Each update function calls one member of Copias with the caller's connection and
 * arguments, and does nothing when that member is empty.
 */
#include "people/copiasEnProyectos.h"

#include <utility>

namespace copiasEnProyectos {

void registrar(PartesSesion& partes, Copias copias)
{
    partes.proveer(QStringLiteral("copiasEnProyectos"), std::move(copias));
}

PartesSesion::Requerida<Copias> requeridas(PartesSesion& partes)
{
    // Must ask with the key and type that registrar uses.
    return partes.requerir<Copias>(QStringLiteral("copiasEnProyectos"));
}

void ActualizarDatosArquitecto_Proyecto(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                        const QString& numero)
{
    // An empty std::function would throw std::bad_function_call here and break off the caller's
    // save.
    if (copias.arquitecto)
        copias.arquitecto(conexion, codigo, numero);
}

void ActualizarDatosConstructor_Proyecto(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                         const QString& nombreMostrado)
{
    if (copias.contratista)
        copias.contratista(conexion, codigo, nombreMostrado);
}

void ActualizarDatosCliente_Proyecto(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                     const datosProfesionales::DatosPersona& cliente,
                                     const std::optional<datosClientes::Representante>& representante)
{
    if (copias.cliente)
        copias.cliente(conexion, codigo, cliente, representante);
}

} // namespace copiasEnProyectos
