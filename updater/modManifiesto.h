#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The manifest of an update set: the files shipped beside the updater, each with its size and
// SHA-256, so that every file is checked before anything in the installation is replaced.
//
// One line per file: the SHA-256 in hexadecimal, the size in bytes and the file's name, separated
// by blanks (the name runs to the end of the line). Names are plain file names inside the set's
// folder; a manifest naming anything else is refused whole. A line that begins with "#" is a
// comment (the package's first line names the version it was made from).
namespace modManifiesto {

inline const QString nombreFichero = QStringLiteral("manifiesto.sha256");

struct Entrada
{
    QString nombre;
    qint64 tamano = 0;
    // Lower-case hexadecimal.
    QByteArray sha256;
};

// The entries of a manifest's text; nothing when a line is malformed, a name is repeated or a name
// leaves the folder.
std::optional<QList<Entrada>> interpretar(const QByteArray& texto);
// The manifest of the update set in carpeta; nothing when it is missing, unreadable or malformed.
std::optional<QList<Entrada>> leer(const QString& carpeta);
// The entry of a file as it is now; nothing when it cannot be read.
std::optional<Entrada> describir(const QString& fichero);
// The manifest's text for the entries, in their order.
QByteArray escribir(const QList<Entrada>& entradas);

} // namespace modManifiesto
