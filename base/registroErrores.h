#pragma once

#include "platform/core/error.h"

#include <QString>

// The error log "Logs/Log.txt" of the program folder, where every failure of the program ends.
namespace modFunciones {

// Program file name without extension, the comment of every logged error.
inline const QString nombrePrograma = QStringLiteral("Planora");

// Appends one block to "Logs/Log.txt" of the program folder (started anew when the file is
// over 2,000,000 bytes) and, when mostrar, shows it in a message titled "Aviso".
void registrarError(qint32 numero, const QString& descripcion, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea, bool mostrar);
void registrarError(const platform::Error& error, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea, bool mostrar);

// Appends one line to the same log for an event that is no failure but is worth a trace (routine
// work skipped, say): day, time, where and what, never shown.
void registrarNota(const QString& formulario, const QString& procedimiento, const QString& nota);

} // namespace modFunciones
