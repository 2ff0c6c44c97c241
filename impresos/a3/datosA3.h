#pragma once

#include "impresos/a3/calculoA3.h"
#include "impresos/common/filaProyecto.h"

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// One impreso A3 as its window holds it: the chosen project, the figures as shown and the texts of
// its other boxes.
struct ImpresoA3
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    calculoA3::Cifras cifras;
    calculoA3::Cifra pem;
    QString lugar;
    QString fecha;
};

// The tables of form A3: the history table datosA3 (one row per stored impreso), the print table
// A3 (the one impreso being printed) and the practice's module M.
namespace datosA3 {

// Municipio and Modulo of the settings row, each Null as empty text and the module as the
// database gives it (485 as "485"); nullopt when the settings have no row.
struct Practica
{
    QString municipio;
    QString modulo;
};
std::optional<Practica> practica(platform::db::Connection& conexion);

// The stored impreso clave, every Null column read as empty text, the figures as stored; nullopt
// when there is no such row.
std::optional<ImpresoA3> leer(platform::db::Connection& conexion, qint32 clave);

// Stores the history row: a new row when clave is nullopt, otherwise the row clave, which is false
// when that row no longer exists. Names, place and date are trimmed and stored as text, empty text
// included; figures are trimmed and stored as the text shown, an empty one as Null; TIPODOC is
// "A3". Throws platform::Error.
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA3& impreso, std::optional<qint32> clave);

// What became of the print row.
using ResultadoImpresion = filaProyecto::Resultado;

// Writes the print row into the emptied print table A3: the project block (its title, site and
// expedient as stored, its town and province as empty text when Null, the client's display name,
// the architects' line), then place, date and uses as trimmed text and the figures as shown, an
// empty figure as Null. Throws platform::Error.
ResultadoImpresion guardarImpresion(platform::db::Connection& conexion, const ImpresoA3& impreso);

} // namespace datosA3
