#pragma once

#include "platform/ui/dialogservice.h"

#include <QString>

#include <functional>

// The update of an installation: finds its database through its "inicio.ini", keeps a copy of it,
// migrates it, and installs the files of the update set that ships beside the updater, as its
// manifest names them:
// - the program's own files ("Planora", "Planora_2", the user guide "ayuda.pdf" and the editor's
//   empty document "Contratos/Vacio.rtf") replace the installed ones, each kept first in "Logs";
// - files the practice may have edited (the contract templates "*.doc" in "Contratos", the
//   spreadsheet templates "*.xlsx" in "Excel" and the association's documents in "Documentos")
//   are installed only where the installation lacks them.
namespace modActualizacion {

// The installed program file, named as this platform names it (and the name of its
// single-instance lock).
inline const QString ficheroPrograma = QStringLiteral("Planora");
// The updater's own program file.
inline const QString ficheroActualizador = QStringLiteral("Planora_2");

// How a run ended.
enum class Fin {
    Correcto,
    // Some statements of the migration failed on the database's content, which the message lists:
    // the migration was undone and no file installed.
    ConFallos,
    SinIni,
    SinBaseDatos,
    // A file of the update set is missing: found before anything was changed.
    FaltaFichero,
    // A file of the update set differs from its manifest: found before anything was changed.
    NoCoincide,
    // The manifest is not one the updater can trust (not a regular file, too large, not text, a
    // malformed line or name, no line for a file of the set): found before anything was changed.
    ManifiestoNoValido,
    // The database is a file of the earlier Windows program, which this one cannot read.
    BaseDeWindows,
    // The failure path: a step failed and the run stopped there.
    Error,
};

struct Resultado
{
    Fin fin = Fin::Correcto;
    // The message that ends the run.
    platform::ui::Message mensaje;
};

using MostrarProgreso = std::function<void(const QString&)>;

// The installation folder the window proposes: where the program's set-up lays it out.
QString carpetaInstalacionPorDefecto();

// The run, from the test for "inicio.ini" onwards (the notice asking to close the program comes
// before it). carpetaInstalacion is the folder as the user sees it; carpetaActualizador holds the
// new files and their manifest (updater/modManifiesto.h). Each file of the set is read once, before
// the database is touched: its bytes are checked against the manifest and kept in a private folder
// inside the installation, and that copy is what gets installed, so that a file changed in the set
// after the check changes nothing. progreso receives each progress text (empty text empties the
// label). The database is held exclusively from before its copy until the end. The run changes all
// or nothing: it tests the database's folder for writes and room before it changes anything, and a
// failure after that undoes the migration and puts back every file it installed, so that the
// program and its database always match.
Resultado actualizar(const QString& carpetaInstalacion, const QString& carpetaActualizador,
                     const MostrarProgreso& progreso);

} // namespace modActualizacion
