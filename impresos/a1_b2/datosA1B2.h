#pragma once

#include "impresos/common/datosImpreso.h"
#include "impresos/common/hojasArquitectos.h"
#include "platform/db/row.h"

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// One impreso A1 as its window holds it: the chosen project, the texts of its boxes as typed and the "Sí" option of
// each question (a question whose "Sí" is not set answers "No", also when neither option is set).
struct ImpresoA1
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    bool siGestionCobro = false;
    bool siAutorizaEntrega = false;
    QString condiciones;
    QString lugar;
    QString fecha;
};

// One impreso B2 as its window holds it.
struct ImpresoB2
{
    std::optional<qint32> codProyecto;
    QString proyecto;
    QString lugar;
    QString fecha;
};

// The tables forms A1 and B2 share: the history table datosA1B2, whose TIPODOC tells an A1 ("A1")
// from a B2 ("B2"), and the print table A1B2, one row per sheet of the impreso being printed. The
// sheets themselves are written by the sheet builder (impresos/common/hojasArquitectos.h); this
// file gives it each form's own columns.
namespace datosA1B2 {

// The stored impreso clave, every Null column read as empty text; a question's "Sí" is set only
// when its mark (OBS1SI, OBS2SI) is exactly "X". nullopt when there is no such row. The row is
// read by its key alone, whatever its TIPODOC.
std::optional<ImpresoA1> leerA1(platform::db::Connection& conexion, qint32 clave);
std::optional<ImpresoB2> leerB2(platform::db::Connection& conexion, qint32 clave);

// Stores the history row: a new one when clave is nullopt, otherwise the row clave (false when it
// no longer exists). Texts are trimmed of blanks and stored as text, empty text included; the
// other form's footer is written as empty text. An A1 row writes both answers as a pair of marks;
// a B2 row leaves the A1 columns as they are. Throws platform::Error.
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA1& impreso, std::optional<qint32> clave);
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoB2& impreso, std::optional<qint32> clave);

// The form's own columns of every sheet, given the project row: the phase marks PRYF1 to PRYF4
// ("X" for a true flag, empty text otherwise), then for A1 the two answers as pairs of marks, the
// conditions and the A1 footer (trimmed) and the B2 footer as empty text; for B2 the A1 footer as
// empty text, the B2 footer (trimmed) and the project's own ARQSOC as stored, which replaces the
// company name the sheet builder wrote.
datosImpreso::Columnas columnasHojaA1(const platform::db::Row& proyecto, const ImpresoA1& impreso);
datosImpreso::Columnas columnasHojaB2(const platform::db::Row& proyecto, const ImpresoB2& impreso);

// Writes the impreso's sheets into the emptied print table A1B2 through the sheet builder, with
// the form's own columns on every sheet; the builder's warnings go to aviso. Returns the number of
// sheets written. Throws platform::Error.
int escribirHojas(platform::db::Connection& conexion, const ImpresoA1& impreso, const hojasArquitectos::Aviso& aviso);
int escribirHojas(platform::db::Connection& conexion, const ImpresoB2& impreso, const hojasArquitectos::Aviso& aviso);

} // namespace datosA1B2
