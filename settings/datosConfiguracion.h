#pragma once

#include "platform/db/recordsnapshot.h"
#include "platform/db/row.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The practice's settings row of table Config and what the settings window reads of the architects
// it names. Each function is one unit of work on the shared connection and throws platform::Error.
namespace datosConfiguracion {

// The columns of the settings row in the table's order.
const QStringList& columnas();

// The first row of Config, or nullopt when the table has none.
std::optional<platform::db::Row> leer();

// Table Config as it stands, for the save to tell whether another workstation changed it since.
platform::db::RecordSnapshot instantanea();

// Replaces the settings row: deletes every row and stores fila (a value for each of columnas();
// a missing column is stored as Null) in one transaction. When the table no longer matches leida,
// the user is asked in ventana whether to overwrite the other workstation's changes: false when
// the answer is No and nothing was stored. leida then holds the table as stored.
bool guardar(const platform::db::Row& fila, platform::db::RecordSnapshot& leida, QWidget* ventana);

// The OTROS row of the architect who is a person with this collegiate number, or nullopt (also
// when the text is not a whole number).
std::optional<platform::db::Row> leerArquitectoPorColegiado(const QString& numColegiado);

} // namespace datosConfiguracion
