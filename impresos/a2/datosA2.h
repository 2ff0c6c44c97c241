#pragma once

#include "impresos/a2/hojaDocumentos.h"
#include "impresos/common/filaProyecto.h"

#include <QString>

#include <array>
#include <optional>

namespace platform::db {
class Connection;
}

// One impreso A2 as its window holds it: the chosen project, the texts of its boxes as typed, and
// its marks. Copies,
// marks and names are indexed as the window's box arrays: copies box and mark nn - 1 belong to
// document nn, name box i to document hojaDocumentos::documentoDeNombre(i).
struct ImpresoA2
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    std::array<QString, hojaDocumentos::NumNombres> nombres;
    std::array<QString, hojaDocumentos::NumDocumentos> ejemplares;
    std::array<bool, hojaDocumentos::NumDocumentos> vb {};
    QString observaciones;
    QString lugar;
    QString fecha;
};

// The tables of form A2: the history table datosA2 (one row per stored impreso) and the print
// table A2 (the one impreso being printed).
namespace datosA2 {

// The stored impreso clave, every Null column read as empty text and a mark ticked when its
// column holds a yes; nullopt when there is no such row.
std::optional<ImpresoA2> leer(platform::db::Connection& conexion, qint32 clave);

// Stores the history row: a new row when clave is nullopt, otherwise the row clave, which is false
// when that row no longer exists. Texts are trimmed of blanks and stored as text, empty text
// included; only an empty copies box is stored as Null; TIPODOC is "A2". Throws platform::Error.
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA2& impreso, std::optional<qint32> clave);

// What became of the print row.
using ResultadoImpresion = filaProyecto::Resultado;

// Writes the print row into the emptied print table A2: the project's data as stored (its town
// and province as empty text when Null), the client's display name, the architects' text and the
// boxes of the window. Throws platform::Error.
ResultadoImpresion guardarImpresion(platform::db::Connection& conexion, const ImpresoA2& impreso);

} // namespace datosA2
