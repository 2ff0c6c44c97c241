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

// What the user asked for when the save runs: a save, or a print that stores first. A fault of
// the database is told as a save that stored nothing, or as a print that printed nothing.
enum class Accion { Guardar, Imprimir };

// Runs escribir inside a write transaction on conexion and commits when it returns true (false:
// nothing was stored, the transaction is rolled back). First the record is compared with
// instantanea: when another workstation changed it meanwhile, the transaction is given up and the
// user is asked whether to overwrite those changes; "No" returns false with nothing written, "Sí"
// starts again from the record as it now stands. After a commit, instantanea holds the record as
// this save left it. A fault of the database (fallosBaseDatos: busy past the connection's wait, a
// full disk, a file that refuses writes or is gone) stores nothing either: the user is told so as
// sinPerderDatos() does and the result is false. Other errors (platform::Error) go on to the
// caller, with everything rolled back.
bool guardar(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea, QWidget* ventana,
             const std::function<bool()>& escribir, Accion accion = Accion::Guardar);
// The same for data code that shows nothing: sobrescribir asks the question (true for "Sí").
bool guardar(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea,
             const std::function<bool()>& sobrescribir, const std::function<bool()>& escribir);

// Runs guardarlo, a save or a check a save runs, opening of the connection included, and returns
// what it returns. When it meets a fault of the database (fallosBaseDatos) or a damaged file, it
// has rolled back and closed what it opened; the log gets SQLite's text under the window's name and
// nombreProcedimiento, the user one plain message (what happened, nothing saved, the data stay in
// the window, what to do),
// and the result is false. So does a record the save names that another workstation deleted
// (RegistroDesaparecido): its message is shown. Any other error goes on to the caller.
bool sinPerderDatos(QWidget* ventana, const QString& nombreProcedimiento, const std::function<bool()>& guardarlo,
                    Accion accion = Accion::Guardar);

// The question asked when another workstation changed the record: true for "Sí".
bool sobrescribirCambiosAjenos(QWidget* ventana);

} // namespace guardadoConcurrente
