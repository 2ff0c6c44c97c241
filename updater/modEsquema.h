#pragma once

#include <QString>

#include <optional>

namespace platform::db {
class ExclusiveAccess;
}

// Schema changes on the database file the updater holds exclusively. The file format cannot change
// a column's declared type in place, so widening a column rebuilds its table with every row, the
// column order, the indexes, the triggers and the table's key sequence kept.
namespace modEsquema {

// The width a column type declares ("VARCHAR(50)" → 50), or nothing when it declares none.
std::optional<int> anchoDeclarado(const QString& tipo);

// The CREATE TABLE statement with the declared width of one column replaced, every other character
// kept; nothing when the statement defines no such column or its type declares no width.
std::optional<QString> definicionConAncho(const QString& createTable, const QString& columna, int ancho);
// The CREATE TABLE statement with one column defined right after another; nothing when the statement
// defines no column despuesDe.
std::optional<QString> definicionConColumna(const QString& createTable, const QString& despuesDe,
                                            const QString& columna, const QString& tipo);

bool existeTabla(platform::db::ExclusiveAccess& bd, const QString& tabla);
// The declared type of a column, or nothing when the table has no such column.
std::optional<QString> tipoColumna(platform::db::ExclusiveAccess& bd, const QString& tabla, const QString& columna);

// Each returns false when the change was there already (column wide enough, table or column
// present) and throws platform::Error when it cannot be made (table or column missing, refused).
bool ampliarColumna(platform::db::ExclusiveAccess& bd, const QString& tabla, const QString& columna, int ancho);
bool crearTabla(platform::db::ExclusiveAccess& bd, const QString& tabla, const QString& definicion);
// The new column goes right after despuesDe (by a rebuild) so that the table reads as a new
// database's does; with despuesDe empty it goes last.
bool anadirColumna(platform::db::ExclusiveAccess& bd, const QString& tabla, const QString& columna, const QString& tipo,
                   const QString& despuesDe = {});

} // namespace modEsquema
