#pragma once

#include "base/partesSesion.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform::db {
class Connection;
}

// The copies of an edited person that the projects keep. The projects module writes them and
// provides how in the session's parts at start-up; the person windows take them in their
// constructors and call them inside their save's transaction. A session whose wiring asks for them
// and never provides them stops at start-up (PartesSesion::comprobar).
namespace copiasEnProyectos {

struct Copias
{
    // The registration number of an architect in the projects' architect rows.
    std::function<void(platform::db::Connection& conexion, qint32 codigo, const QString& numero)> arquitecto;
    // The display name of a contractor in the projects that name it.
    std::function<void(platform::db::Connection& conexion, qint32 codigo, const QString& nombreMostrado)> contratista;
    // A client's columns in its projects and its representative's in every project that names it.
    std::function<void(platform::db::Connection& conexion, qint32 codigo,
                       const datosProfesionales::DatosPersona& cliente,
                       const std::optional<datosClientes::Representante>& representante)>
        cliente;
};

// The wiring: the owner provides the copies in the session's parts, the person windows' wiring asks
// for them.
void registrar(PartesSesion& partes, Copias copias);
PartesSesion::Requerida<Copias> requeridas(PartesSesion& partes);

// What the person windows' saves call.
// NumCol of the project-architect rows of this architect.
void ActualizarDatosArquitecto_Proyecto(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                        const QString& numero);
// The contractor's name in the projects that name this contractor.
void ActualizarDatosConstructor_Proyecto(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                         const QString& nombreMostrado);
// The client columns of the projects of this client and, for a company, the representative columns
// of every project that names its representative.
void ActualizarDatosCliente_Proyecto(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                     const datosProfesionales::DatosPersona& cliente,
                                     const std::optional<datosClientes::Representante>& representante);

} // namespace copiasEnProyectos
