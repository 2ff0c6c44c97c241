#pragma once

#include "people/datosProfesionales.h"

#include <QString>

#include <optional>

class RegistrosNombrados;

namespace platform::db {
class Connection;
}

// Tables CLIENTES and REPRESENTANTES, and the copies of an edited client that projects and the
// withholding certificates keep. A client is a company exactly when its esR names its
// representative; -1 (or Null) marks a person. Every function works on the connection it is given,
// inside whatever transaction is open on it, and throws platform::Error.
namespace datosClientes {

using datosProfesionales::DatosPersona;

inline constexpr qint32 SinRepresentante = -1;

struct Cliente
{
    qint32 codigo = 0;
    DatosPersona datos;
    // The code esR names; nullopt when it is -1 or Null.
    std::optional<qint32> representante;
};

struct Representante
{
    qint32 codigo = 0;
    DatosPersona datos;
    // The capacity in which the representative acts for the company.
    QString representacion;
};

std::optional<Cliente> leer(platform::db::Connection& conexion, qint32 codigo);
std::optional<Representante> leerRepresentante(platform::db::Connection& conexion, qint32 codigo);
bool existe(platform::db::Connection& conexion, qint32 codigo);
// The rows as stored, for the projects and impresos that copy their columns; nullopt when there is
// none.
std::optional<platform::db::Row> filaCliente(platform::db::Connection& conexion, qint32 codigo);
std::optional<platform::db::Row> filaRepresentante(platform::db::Connection& conexion, qint32 codigo);

// Each table numbers its rows on its own and never gives out a code again; the new code is returned.
qint32 insertar(platform::db::Connection& conexion, const Cliente& cliente);
qint32 insertarRepresentante(platform::db::Connection& conexion, const Representante& representante);
// Rewrite the row of that code; false when it no longer exists.
bool actualizar(platform::db::Connection& conexion, const Cliente& cliente);
bool actualizarRepresentante(platform::db::Connection& conexion, const Representante& representante);

// Deletes the client of that code and its representative, unless another client or any other
// record names that representative (asked of the places registered in nombrados); false when the
// client no longer exists.
bool eliminar(const RegistrosNombrados& nombrados, platform::db::Connection& conexion, qint32 codigo);

} // namespace datosClientes
