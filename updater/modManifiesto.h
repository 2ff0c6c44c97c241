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
// A manifest lists a handful of files in a few hundred bytes; anything larger is not one.
inline constexpr qint64 tamanoMaximo = 1 << 20;
// The largest file a manifest may list: each file of the set is read whole into memory to be
// checked and copied.
inline constexpr qint64 tamanoMaximoFichero = qint64(1) << 30;

struct Entrada
{
    QString nombre;
    qint64 tamano = 0;
    // Lower-case hexadecimal.
    QByteArray sha256;
};

// A manifest as read: its entries, or why it cannot be used.
struct Lectura
{
    enum class Estado {
        Correcto,
        // There is no manifest in the set's folder.
        NoEncontrado,
        // There is one, but it is not a manifest the updater can trust: defecto says why.
        Defectuoso,
    };

    Estado estado = Estado::Correcto;
    QList<Entrada> entradas;
    // What is wrong with the manifest, in the user's words (a clause that follows "no es válido: ").
    QString defecto;

    bool correcto() const { return estado == Estado::Correcto; }
};

// The entries of a manifest's text, or what is wrong with it: not text, a malformed line, a name
// that leaves the folder or is repeated, a size beyond tamanoMaximoFichero.
Lectura interpretar(const QByteArray& texto);
// The manifest of the update set in carpeta. Only a regular file of at most tamanoMaximo bytes is
// read; anything else under its name (a folder, a named pipe) is refused without being opened for
// reading.
Lectura leer(const QString& carpeta);
// The version of the program the update set in carpeta installs, as its manifest's first line names
// it ("# Planora 1.4.0"); nothing when the manifest cannot be read or does not name one. Only for
// showing: the run trusts the manifest's entries, never this line.
std::optional<QString> version(const QString& carpeta);
// The entry of a file as it is now; nothing when it cannot be read.
std::optional<Entrada> describir(const QString& fichero);
// The entry of the bytes contenido under nombre.
Entrada describir(const QString& nombre, const QByteArray& contenido);
// The manifest's text for the entries, in their order.
QByteArray escribir(const QList<Entrada>& entradas);

} // namespace modManifiesto
