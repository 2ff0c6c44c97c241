#pragma once

#include "platform/db/row.h"

#include <QString>
#include <QStringList>

#include <optional>

// The practice's settings row of table Config and what the settings window reads of the architects
// it names. Each function is one unit of work on the shared connection and throws platform::Error.
namespace datosConfiguracion {

// The columns of the settings row in the table's order.
const QStringList& columnas();

// The first row of Config, or nullopt when the table has none.
std::optional<platform::db::Row> leer();

// Replaces the settings row: deletes every row and stores fila (a value for each of columnas();
// a missing column is stored as Null) in one transaction.
void guardar(const platform::db::Row& fila);

// The OTROS row of the architect who is a person with this collegiate number, or nullopt (also
// when the text is not a whole number).
std::optional<platform::db::Row> leerArquitectoPorColegiado(const QString& numColegiado);

} // namespace datosConfiguracion
