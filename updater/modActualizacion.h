#pragma once

#include "platform/ui/dialogservice.h"

#include <QString>

#include <functional>

// The update of an installation: finds its database through its "inicio.ini", keeps a copy of it,
// migrates it, keeps a copy of the installed program and copies the new program and documents that
// ship beside the updater into the installation.
namespace modActualizacion {

// The installed program file, named as this platform names it.
inline const QString ficheroPrograma = QStringLiteral("Planora");

// How a run ended.
enum class Fin {
    Correcto,
    // Everything was done but some statements of the migration, which the message lists.
    ConFallos,
    SinIni,
    SinBaseDatos,
    // A file of the update set is missing, or differs from its manifest: found before anything
    // was changed, or (a file that vanished meanwhile) while the files were being replaced.
    FaltaFichero,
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
// new files and their manifest (updater/modManifiesto.h), checked before the database is touched. progreso receives
// each progress text (empty text empties the label). The database is held exclusively from before its copy until it has
// been migrated and released.
Resultado actualizar(const QString& carpetaInstalacion, const QString& carpetaActualizador,
                     const MostrarProgreso& progreso);

} // namespace modActualizacion
