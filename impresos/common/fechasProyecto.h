#pragma once

#include "impresos/common/datosImpreso.h"

#include <QDate>

#include <optional>

namespace platform::db {
class Connection;
}

// The project dates an impreso completes: the visa date (forms A4 and CSS) and the end-of-works
// date (the end-of-works certificate), which the project's own data functions keep.
namespace fechasProyecto {

enum class Fecha { Visado, FinObra };

// Sets the project's date to dia only while the project has none: a date already there is never
// overwritten, and a project that is gone changes nothing. True when the date was written. Run it
// in the transaction that stores the impreso. Throws platform::Error for a refused update.
bool completar(platform::db::Connection& conexion, Fecha fecha, qint32 pryCod, const QDate& dia);

// Stores an impreso's history row (datosImpreso::guardarHistorico: a new row when clave is
// nullopt, otherwise the row clave) and, when the impreso gives the date dia, completes the
// project's date with it. Both or neither: they share one transaction (a savepoint inside a
// print). False, with nothing written, when the row clave no longer exists. Throws
// platform::Error, TypeMismatch for a date given without a project.
bool guardarHistorico(platform::db::Connection& conexion, const QString& tabla, const datosImpreso::Columnas& columnas,
                      std::optional<qint32> clave, Fecha fecha, const std::optional<qint32>& pryCod,
                      const std::optional<QDate>& dia);

} // namespace fechasProyecto
