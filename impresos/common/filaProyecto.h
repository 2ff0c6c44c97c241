#pragma once

#include "impresos/common/datosImpreso.h"

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// The one print row of a form headed by the project block (forms A2, A3 and A5): the project's
// block, with its expedient for A2 and A3, then the form's own columns.
namespace filaProyecto {

enum class Bloque { Proyecto, ProyectoYExpediente };

// What became of the print row.
struct Resultado
{
    // False: the project is gone, and no row was written.
    bool proyectoHallado = true;
    // False: the practice's own company of the project has no record; the row was written without
    // the architects' name.
    bool sociedadHallada = true;
};

// Writes the row into the emptied print table tabla: the project block of codProyecto
// (bloqueProyecto::escribir, then escribirExpediente when bloque says so), then columnas, which
// may overwrite it. Throws platform::Error, TypeMismatch for no project.
Resultado escribir(platform::db::Connection& conexion, const QString& tabla, Bloque bloque,
                   const std::optional<qint32>& codProyecto, const datosImpreso::Columnas& columnas);

} // namespace filaProyecto
