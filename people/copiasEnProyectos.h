#pragma once

#include "people/datosClientes.h"
#include "people/datosProfesionales.h"

#include <QString>

#include <functional>
#include <optional>

class Sesion;

namespace platform::db {
class Connection;
}

// The copies of an edited person that the projects keep. The projects module writes them and
// registers how at start-up; the person windows' saves call them inside their transaction. A
// program without the projects registers nothing and has no copies to follow.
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

// Registers the copies in sesion, which holds them; each session has its own.
void registrar(Sesion& sesion, Copias copias);
// The copies registered in sesion (none registered: every one empty).
const Copias& de(Sesion& sesion);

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
