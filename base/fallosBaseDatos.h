#pragma once

#include <QString>

#include <optional>

namespace platform {
class Error;
}

// The faults of the database that a user can understand and put right: another workstation keeps
// it busy, the disk is full, the file or its folder refuses writes, the file is gone, the database is
// of another version than the program (an update run from another workstation). Every save,
// every check a save runs, the backup and the start-up recognise them here and say them in the same
// words; SQLite's own text goes to the error log only.
namespace fallosBaseDatos {

enum class Fallo {
    Ocupada,
    DiscoLleno,
    SoloLectura,
    // The folder takes no new file, which every save needs beside the database.
    CarpetaSoloLectura,
    Desaparecida,
    VersionPosterior,
    VersionAnterior,
};

// The fault error stands for, or nothing for any other failure.
std::optional<Fallo> falloDe(const platform::Error& error);

// What happened, as a sentence that follows "…: " ("el disco donde está la base de datos está lleno").
QString queOcurre(Fallo fallo);
// What the user can do about it, as a sentence of its own.
QString queHacer(Fallo fallo);

// The whole message of a save that stored nothing: what happened, that nothing was saved, that the
// data stay in the window and what to do.
QString avisoGuardado(Fallo fallo);

// The whole message of a deletion that deleted nothing: what happened, that nothing was deleted and
// what to do.
QString avisoBorrado(Fallo fallo);

// The whole message of a print that printed and stored nothing: what happened, that nothing was
// printed nor saved, that the data stay in the window and what to do.
QString avisoImpresion(Fallo fallo);

// A damaged file, in the words of queOcurre() and queHacer().
QString queOcurreDanada();
QString queHacerDanada();

// The whole message of a save or a deletion that met error and changed nothing: the fault's
// (avisoGuardado, avisoBorrado) or a damaged file's; nothing for any other failure.
std::optional<QString> avisoGuardado(const platform::Error& error);
std::optional<QString> avisoBorrado(const platform::Error& error);
std::optional<QString> avisoImpresion(const platform::Error& error);

// The whole message of a window that could not read what it shows (a busy, full, read-only or
// vanished database, or a damaged one): what happened, that nothing was changed and what to do;
// nothing for any other failure.
std::optional<QString> avisoCarga(const platform::Error& error);
// The whole message of a window whose record is no longer stored: the window's own sentence
// (queNoSeCargo, "No se han podido cargar los datos del cliente seleccionado"), why that may be, that
// nothing was changed and what to do.
QString avisoNoHallado(const QString& queNoSeCargo);

} // namespace fallosBaseDatos
