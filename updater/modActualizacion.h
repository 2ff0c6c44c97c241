#pragma once

#include "platform/files/replacement.h"
#include "platform/ui/dialogservice.h"

#include <QString>

#include <functional>
#include <optional>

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
    // The database was made by a later version than this update's: nothing was changed.
    BaseMasNueva,
    // The program has the database open on other workstations, which the message names: nothing was
    // changed.
    BaseAbierta,
    // An earlier run that ended early cannot be decided now (its database unavailable) or is
    // running: nothing was changed.
    Interrumpida,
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

// How many copies of each of the program's own files "Logs" keeps: each update adds one (the file it
// replaces) and removes the oldest beyond this number. The database's copies are all kept.
inline constexpr int copiasConservadas = 3;

// The installation folder the window proposes: where the program's set-up lays it out.
QString carpetaInstalacionPorDefecto();

// The run, from the test for "inicio.ini" onwards (the notice asking to close the program comes
// before it). carpetaInstalacion is the folder as the user sees it; carpetaActualizador holds the
// new files and their manifest (updater/modManifiesto.h). Each file of the set is read once, before
// the database is touched: its bytes are checked against the manifest and kept in a private folder
// inside the installation, and that copy is what gets installed, so that a file changed in the set
// after the check changes nothing. progreso receives each progress text (empty text empties the
// label); a refusal over the database (newer than the update, or open on another workstation) leaves
// it saying so. The database is held exclusively from before its copy until the end. The run changes all
// or nothing: it tests the database's folder for writes and room before it changes anything, and a
// failure after that undoes the migration and puts back every file it installed, so that the
// program and its database always match.
//
// Before it replaces anything the run writes a journal into the installation (see
// platform/files/replacement.h): a run that ends early, killed or by a power cut, is finished or
// undone, the program files together with the database's migration, at the next start of the
// updater or of the program, before anything else. A database of a later version than this update's
// is refused before anything is changed. pasoDePrueba is called at each step of the replacement
// (tests stop a run there).
Resultado actualizar(const QString& carpetaInstalacion, const QString& carpetaActualizador,
                     const MostrarProgreso& progreso, const platform::files::StepHook& pasoDePrueba = {});

// Finishes or undoes a run that ended early in carpetaInstalacion, or sets it aside into "Logs"
// when its journal cannot be used, and removes the private folders earlier runs left there. The run
// and the updater's start call it; the program's start does the same.
platform::files::Recovery recuperar(const QString& carpetaInstalacion);

// What the user is told of a recovery; nothing when there was nothing to recover.
std::optional<platform::ui::Message> mensajeDeRecuperacion(const platform::files::Recovery& recuperacion);

} // namespace modActualizacion
