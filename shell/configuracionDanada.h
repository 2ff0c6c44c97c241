#pragma once

#include <QString>

class FicheroIni;
class QWidget;

// A workstation's "inicio.ini" that is no settings file (binary, NUL-filled, a named pipe, far too
// large) is told plainly at the start, kept for the administrator in "Logs" and replaced by one that
// makes the start ask for the database folder, as on the first run.
namespace configuracionDanada {

// Nothing to do when the file can be read or is missing. True when the start may go on; false when
// the damaged file could not be moved aside (the user has been told how to mend it) and the program
// must end.
bool atender(const FicheroIni& ini, const QString& carpetaLogs, QWidget* padre);

} // namespace configuracionDanada
