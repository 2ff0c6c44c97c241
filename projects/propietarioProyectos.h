#pragma once

#include "base/propietariosRegistros.h"

#include <QList>
#include <QStringList>

class Sesion;

namespace platform::db {
class Connection;
}

// The projects' answer to the other owners: which projects name a person, the deletion of a
// project with its link rows (refused while a stored impreso names it), and the copies of an edited
// person that the projects keep. Every function runs on the connection given, inside the caller's
// transaction, binds every value and throws platform::Error.
namespace propietarioProyectos {

// The projects that name the person, in any of their roles, one line each ("Proyecto 2004/001:
// Vivienda unifamiliar"), in order of expedient number.
QStringList proyectosQueNombran(platform::db::Connection& conexion, const RegistroNombrado& registro);

// Every person the project names, in any of its roles, as its rows stand now.
QList<RegistroNombrado> nombrados(platform::db::Connection& conexion, qint32 proyecto);

// Deletes the project with its architect, author, technical-architect and contractor rows; false
// when it no longer exists.
bool eliminar(platform::db::Connection& conexion, qint32 codigo);

// Registers the project list's owner, where projects name people and
// the copies the people's saves write; the program does it for its session at start-up.
void registrar(Sesion& sesion);

} // namespace propietarioProyectos
