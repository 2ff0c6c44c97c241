#pragma once

#include "platform/core/error.h"

#include <QFileDevice>
#include <QString>

// The file work of a run beside the replacement of the installation's files
// (platform/files/replacement.h): errors named as the user reads them, files put on disk, and the
// numbered copies of old files that "Logs" keeps.
namespace modFicheros {

// A file the system would not read or write; a full disk and a folder that refuses writes keep
// their own numbers (the system's error number is still that of the failed call).
platform::Error errorDeFichero(const QString& ruta, const QString& descripcion);

// Puts what was written to fichero on disk.
void ponerEnDisco(QFileDevice& fichero);

// Renames origen to destino (on one file system), on disk.
void renombrar(const QString& origen, const QString& destino);

void exigirCarpeta(const QString& ruta);

// The name of the copies of a file: "Planora" marked "_2008" gives "Planora_2008", "ayuda.pdf" gives
// "ayuda_2008" and ".pdf". The copies are numbered: "Planora_2008", "Planora_2008_2", ...
struct NombreDeCopia
{
    QString base;
    QString extension;
};
NombreDeCopia nombreDeCopia(const QString& nombre, const QString& marca);

// The next copy's path in carpeta: numbered after the highest copy there, so that the numbers give
// the copies' order and a copy left by an earlier run is never overwritten.
QString siguienteCopia(const QString& carpeta, const NombreDeCopia& nombre);

// Removes all but the conservar highest-numbered copies in carpeta.
void podarCopias(const QString& carpeta, const NombreDeCopia& nombre, int conservar);

} // namespace modFicheros
