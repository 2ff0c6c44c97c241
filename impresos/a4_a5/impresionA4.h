#pragma once

#include "impresos/a4_a5/datosA4A5.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/hojasArquitectos.h"

#include <QString>

namespace platform::db {
class Connection;
}

// Form A4's own columns of its print table A4, one row per sheet of three architects; the shared
// blocks of a sheet are the sheet builder's (impresos/common/hojasArquitectos.h). A4 keeps the
// company name the builder found in ARQSOC and prints no phase marks.
namespace impresionA4 {

// The project's authors in saving order, each by its display name, joined with ", ". An author
// without a code, or whose architect record is gone, is left out; an empty display name still
// counts. Every author is kept, however long the list: the form's box holds them all, and what it
// cannot hold continues on a continuation sheet. Empty text when there is no author.
QString autores(platform::db::Connection& conexion, qint32 pryCod);

// AUTOR, then the form's own columns (visa place and date, footer).
datosImpreso::Columnas columnasHoja(const ImpresoA4& impreso, const QString& autor);

// Writes the impreso's sheets into the emptied print table A4 through the sheet builder, the
// authors read once for all sheets; the builder's warnings go to aviso. Returns the number of
// sheets written. Throws platform::Error.
int escribirHojas(platform::db::Connection& conexion, const ImpresoA4& impreso, const hojasArquitectos::Aviso& aviso);

} // namespace impresionA4
