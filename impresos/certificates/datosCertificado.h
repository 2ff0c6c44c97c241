#pragma once

#include "platform/db/row.h"

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// One free-text certificate as its window holds it: the issuing architect's code (none while no
// architect is chosen) and the texts of its boxes as typed.
struct ImpresoCertificado
{
    std::optional<qint32> codArq;
    QString nomArq;
    QString texto;
    QString lugar;
    QString fecha;
};

// The tables of the free-text certificate: the history table datosCERTIFICADO (one row per stored
// certificate) and the print table CERTIFICADO (the one certificate being printed, with the
// issuing architect's data read afresh).
namespace datosCertificado {

// The most characters a certificate's text may hold.
constexpr int LimiteTexto = 65000;

// The warning for a text past LimiteTexto, naming the limit.
QString avisoLimiteTexto();

// The registered architect (person or company) with this code, or nullopt.
std::optional<platform::db::Row> arquitecto(platform::db::Connection& conexion, qint32 codigo);

// The stored certificate clave, Null columns as empty text; its name is the architect's current
// display name (empty when the architect is gone), never the stored one. nullopt when there is no
// such row.
std::optional<ImpresoCertificado> leer(platform::db::Connection& conexion, qint32 clave);

// Stores the history row: a new row when clave is nullopt, otherwise the row clave, which is false
// when that row no longer exists. Texts are trimmed of blanks only (line breaks stay) and stored
// as text, empty text included. Throws platform::Error, among others for a text longer than
// LimiteTexto.
bool guardarHistorico(platform::db::Connection& conexion, const ImpresoCertificado& impreso,
                      std::optional<qint32> clave);

// Writes the print row into the emptied print table: the architect's code, display name,
// registration number, association, NIF and address line as the architect's record holds them now (Null as empty
// text), and the text and footer of the window. When the architect is not found its six columns
// stay Null and the result is false. Throws platform::Error.
bool guardarImpresion(platform::db::Connection& conexion, const ImpresoCertificado& impreso);

// The architect's address line: the street, then ", " and each of postal code, municipality and
// province that holds a value (neither Null nor blanks only), as stored; the whole line trimmed.
QString direccion(const platform::db::Row& arquitecto);

} // namespace datosCertificado
