#pragma once

#include "platform/db/recordsnapshot.h"

#include <functional>

class QWidget;

namespace platform::db {
class Connection;
}

// The save of a record that another workstation may have changed since the window read it. The
// editing windows (people, projects, settings, impresos) keep the snapshot of what they loaded and
// store through guardar(), which compares it with the record inside the save's write transaction.
namespace guardadoConcurrente {

// Runs escribir inside a write transaction on conexion and commits when it returns true (false:
// nothing was stored, the transaction is rolled back). First the record is compared with
// instantanea: when another workstation changed it meanwhile, the transaction is given up and the
// user is asked whether to overwrite those changes; "No" returns false with nothing written, "Sí"
// starts again from the record as it now stands. After a commit, instantanea holds the record as
// this save left it. A database that another workstation keeps locked past the connection's wait
// stores nothing either: the user is told so in plain words (the log keeps the details) and the
// result is false. Other errors (platform::Error) go on to the caller, with everything rolled back.
bool guardar(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea, QWidget* ventana,
             const std::function<bool()>& escribir);
// The same for data code that shows nothing: sobrescribir asks the question (true for "Sí").
bool guardar(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea,
             const std::function<bool()>& sobrescribir, const std::function<bool()>& escribir);

// Runs guardarlo, a save through the data code's guardar(); when another workstation keeps the
// database locked past the connection's wait, the user is told that nothing was saved (the log
// keeps the details) and the result is false.
bool aunqueEsteOcupada(QWidget* ventana, const std::function<bool()>& guardarlo);

// The question asked when another workstation changed the record: true for "Sí".
bool sobrescribirCambiosAjenos(QWidget* ventana);

} // namespace guardadoConcurrente
