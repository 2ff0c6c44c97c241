#pragma once

#include <QString>

class Sesion;

namespace declaracionImpresos {
struct Historico;
}
namespace datosProfesionales {
struct DatosPersona;
}
namespace platform::db {
class Connection;
}

// The stored impresos' answer to the lists and to the other owners: the deletion of a stored impreso
// with the rows it owns, where stored impresos name a person or a project (issuers, perceptors,
// payers, architects, the notice's people lists, the projects they were made for), and the copies of
// an edited person that they keep. Which rows name a person is the one rule each history table
// declares in the catalogue (declaracionImpresos::Mencion), read alike by the in-use check and by the
// copies.
namespace propietarioImpresos {

// Registers the deletion and the in-use check; the program does it for its session at start-up.
void registrar(Sesion& sesion);

// Rewrites the copies of the person codigo of the kind siglas ("AR", "CL") that the rows of the
// history table historico naming that person keep: each column of its that names a person and
// keeps a copy of that kind. Works on the connection given, inside the caller's transaction; throws
// platform::Error.
void copiarPersona(platform::db::Connection& conexion, const declaracionImpresos::Historico& historico,
                   const QString& siglas, qint32 codigo, const datosProfesionales::DatosPersona& datos);

} // namespace propietarioImpresos
