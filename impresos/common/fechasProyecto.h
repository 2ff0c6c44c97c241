#pragma once

#include <QString>
#include <QVariant>

namespace platform::db {
class Connection;
}

// The project dates an impreso completes: the visa date EXPFV (forms A4 and CSS) and the
// end-of-works date EXPFFO (the end-of-works certificate), kept in Proyectos_A as ISO text.
namespace fechasProyecto {

enum class Fecha { Visado, FinObra };

// A masked date box as an impreso stores it: its trimmed text, Null for the untouched mask.
QVariant fechaONulo(const QString& caja);

// Sets the project's date to fecha ("dd/mm/yyyy") while the project has none: a date already there
// is never overwritten. Throws platform::Error for a text that is no date or a refused update.
void completar(platform::db::Connection& conexion, Fecha fecha, qint32 pryCod, const QString& texto);

} // namespace fechasProyecto
