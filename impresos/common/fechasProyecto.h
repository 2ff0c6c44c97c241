#pragma once

#include <QDate>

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

} // namespace fechasProyecto
