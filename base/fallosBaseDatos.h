#pragma once

#include <QString>

#include <optional>

namespace platform {
class Error;
}

// The faults of the database that a user can understand and put right: another workstation keeps
// it busy, the disk is full, the file or its folder refuses writes, the file is gone. Every save,
// every check a save runs, the backup and the start-up recognise them here and say them in the same
// words; SQLite's own text goes to the error log only.
namespace fallosBaseDatos {

enum class Fallo { Ocupada, DiscoLleno, SoloLectura, Desaparecida };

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

} // namespace fallosBaseDatos
