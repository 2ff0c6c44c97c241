#pragma once

#include "base/ficheroIni.h"

#include <QString>

#include <optional>

class QWidget;

namespace platform {
class Error;
}

// Backup and restore of the database in use and of the workstation's "inicio.ini". Both hold
// exclusive use of the database for the whole copy, so a database that someone else has open is
// refused with platform::errors::DatabaseBusy before anything is written.
namespace copiaSeguridad {

inline const QString ExtensionCopia = QStringLiteral(".mee");
// What the user is told when a restore finds the database in use.
inline const QString AvisoRestauracionOcupada
    = QStringLiteral("No se puede restaurar la base de datos pues está siendo usada por otras personas.\r\n"
                     "Espere a que se libere la base de datos e inicie de nuevo el proceso de restauración");
inline const QString NombreCopiaIni = QStringLiteral("inicio.ini.bak");
// The folder of the last backup made on this workstation, where the restore's picker opens.
inline constexpr modFunciones::ClaveIni claveCarpetaCopias {QLatin1String("COPIA"), QLatin1String("ruta")};

// What a restore puts back, in the order of the restore window's options.
enum class Elementos { BDeInicio = 0, SoloBD = 1, SoloInicio = 2 };

// carpeta + nombre + ".mee"; throws platform::Error, with a plain description, when nombre is no file
// name (it names a folder, or is too long for one) or a folder of that name stands in the way.
QString ficheroCopia(const QString& carpeta, const QString& nombre);
// "inicio.ini.bak" in the folder of the backup file copia.
QString ficheroCopiaIni(const QString& copia);

// True when a backup into carpeta would replace an "inicio.ini.bak" there that holds something
// else than ini: the configuration the earlier backups of that folder are restored with. Reads only.
bool sustituiriaCopiaIni(const QString& ini, const QString& carpeta);

// Writes a consistent copy of baseDatos to carpeta + nombre + ".mee" and the file ini to
// carpeta + "inicio.ini.bak", each replacing an earlier file at once or not at all. A copy
// already written stays when the next one fails.
void realizarCopia(const QString& baseDatos, const QString& ini, const QString& carpeta, const QString& nombre);

// Why copia cannot be restored (a message for the user), or nothing when every file the restore
// needs is in place: the backup is an intact database of the program (every table and column of
// the schema, as the start-up demands: updater/modDefinicion.h; indexes, views, triggers, tables,
// columns and statistics of its own are allowed and restored with it) and, where the configuration is
// restored too, "inicio.ini.bak" lies beside it and reads as the program's own configuration file
// (shell/copiaIni.h). Its version is told as the start-up tells it: a backup that records none but has
// every table and column of this version (rebuilt from an SQL dump) is this version's; one of an
// earlier version is brought up to this one in a private copy by the updater's ladder of versions
// (updater/modMigracion.h), and refused when a step of it fails; one of a later version is refused
// saying that this workstation must be updated. A backup that is the database in use itself
// (baseDatos, when given) is refused too, and so is a restore of the database while the program is
// open on another workstation (the marks beside baseDatos, this workstation's own marcaPropia aside),
// naming them.
std::optional<QString> comprobarCopia(const QString& copia, Elementos elementos, const QString& baseDatos = {},
                                      const QString& marcaPropia = {});

// Puts the backup copia back over baseDatos and/or ini. Everything is checked, and the new
// configuration file prepared, before the database is touched: a failure leaves both as they were.
// The database is restored from a copy of the backup's file taken for the check (the backup itself
// is only read, an older one brought up to this version in that copy); a backup that recorded no
// version is restored with this version's number, and the error log says so, as it says that an
// older one was brought up to date. The database is held exclusively from before the other
// workstations are looked for (comprobarCopia) until it is replaced; a database that records a later
// version than this program's is not replaced (platform::errors::DatabaseNewer).
// A database so damaged that it cannot even be locked is replaced whole by the backup. The database
// it replaces, which may hold work newer than the backup, is first copied with its journal into
// carpetaSustituidas ("Logs/" of the program folder when empty) by guardarSustituida(); the result
// is that copy's path (empty when only the configuration was restored).
QString restaurarCopia(const QString& copia, Elementos elementos, const QString& baseDatos, const QString& ini,
                       const QString& carpetaSustituidas = {}, const QString& marcaPropia = {});

// Copies baseDatos and its rollback journal, when there is one, into carpeta under names that say
// what they are and when ("Usuarios.qst.sustituida-2026-12-15_06-35-07", and "-journal" after it),
// and returns the database copy's path. Throws platform::Error, leaving no part of a copy behind,
// when a copy cannot be made.
QString guardarSustituida(const QString& baseDatos, const QString& carpeta);

// The sentence a restore adds to its message of success: where the replaced database was kept.
QString avisoSustituida(const QString& copiaSustituida);

// Reports a failed backup or restore under formulario and procedimiento: a database in use is
// told with avisoOcupada, a full disk, a file or folder that refuses writes and a database that is
// gone in plain words (fallosBaseDatos), each logged without being shown; any other failure is
// logged and shown.
void informarFallo(const platform::Error& error, const QString& formulario, const QString& procedimiento,
                   const QString& avisoOcupada, QWidget* ventana);

} // namespace copiaSeguridad
