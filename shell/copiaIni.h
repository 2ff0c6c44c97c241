#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The configuration file of a backup ("inicio.ini.bak"), checked before it may replace the
// workstation's "inicio.ini": it must read as the program reads its own file, or the next start
// would fail and the workstation lose its folders.
namespace copiaIni {

// A configuration file of the program holds a dozen keys of at most 254 characters each.
inline constexpr qint64 tamanoMaximo = 64 * 1024;

struct Lectura
{
    // The file's bytes, exactly as checked.
    QByteArray contenido;
    // Why the file may not be restored, in the user's words; nothing when it may.
    std::optional<QString> problema;
    // False when there is nothing of that name.
    bool encontrado = true;
};

// Reads fichero once, only when it is a regular file (a link is judged by what it names) of at most
// tamanoMaximo bytes, and checks its content (comprobar).
Lectura leer(const QString& fichero);

// Why texto is no configuration file of the program, or nothing when it is one: every line a
// section or a key the program writes (blank lines and ";" comments aside), each value of its kind
// (numbers for "inicio" and "copia", complete folders ending in "/" for the folders, the database
// folder an existing folder holding a "Usuarios.qst" the program can open, complete file paths for
// the contract templates, nothing longer than the reader keeps), and "inicio" with, unless it asks
// for the folder again, "ruta".
std::optional<QString> comprobar(const QByteArray& texto);

} // namespace copiaIni
