/*
 * Turns failed system calls into errors that carry the path and the system's own text, forces
 * written files and renames onto disk, and numbers and prunes kept copies of files. The copy
 * functions hold no state: each lists the folder again and takes the numbers from the names found
 * there. nombreDeCopia splits a name once, and siguienteCopia and podarCopias both work from that
 * pair.
 */
#include "updater/modFicheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using platform::Error;

namespace modFicheros {

namespace {

QString textoDelSistema(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

// The copies of nombre in carpeta by their number (the first copy, with no number, is 1).
QMap<int, QString> copias(const QString& carpeta, const NombreDeCopia& nombre)
{
    // At most nine digits, so the number and the one after it fit an int. Base and extension are
    // escaped, since a dot in them would otherwise match any character.
    const QRegularExpression patron(
        QStringLiteral("^%1(?:_([0-9]{1,9}))?%2$")
            .arg(QRegularExpression::escape(nombre.base), QRegularExpression::escape(nombre.extension)));
    QMap<int, QString> encontradas;
    const QStringList entradas = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entrada : entradas) {
        const auto coincidencia = patron.match(entrada);
        if (!coincidencia.hasMatch())
            continue;
        const int numero = coincidencia.captured(1).isEmpty() ? 1 : coincidencia.captured(1).toInt();
        encontradas.insert(numero, QDir(carpeta).filePath(entrada));
    }
    return encontradas;
}

} // namespace

Error errorDeFichero(const QString& ruta, const QString& descripcion)
{
    // errno is read here, so the error has to be built straight after the call that failed, with
    // no other system call between.
    const qint32 numero = platform::errors::forSystemError(errno, platform::errors::PathFileAccess);
    return Error(numero, QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2").arg(ruta, descripcion));
}

void ponerEnDisco(QFileDevice& fichero)
{
    if (!fichero.flush())
        throw errorDeFichero(fichero.fileName(), fichero.errorString());
    // The flush above only hands Qt's buffer to the system; fsync then sends it to the device, so
    // the order matters.
    if (::fsync(fichero.handle()) != 0)
        throw errorDeFichero(fichero.fileName(), textoDelSistema(errno));
}

void renombrar(const QString& origen, const QString& destino)
{
    if (::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0)
        throw errorDeFichero(destino, textoDelSistema(errno));
    // A rename is an entry in the folder, so the folder is synced too. The rename has already
    // succeeded, so a folder that cannot be opened raises nothing.
    const int carpeta
        = ::open(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
}

void exigirCarpeta(const QString& ruta)
{
    if (!QFileInfo(ruta).isDir()) {
        throw Error(platform::errors::PathNotFound,
                    QStringLiteral("No se ha encontrado la ruta de acceso '%1'.").arg(ruta));
    }
}

NombreDeCopia nombreDeCopia(const QString& nombre, const QString& marca)
{
    const QFileInfo info(nombre);
    return {info.completeBaseName() + marca, info.suffix().isEmpty() ? QString() : u'.' + info.suffix()};
}

QString siguienteCopia(const QString& carpeta, const NombreDeCopia& nombre)
{
    const auto existentes = copias(carpeta, nombre);
    const QString primera = QDir(carpeta).filePath(nombre.base + nombre.extension);
    if (existentes.isEmpty() && !QFileInfo::exists(primera))
        return primera;
    // Gaps are not filled: with copies 1, 2 and 5 the next is 6. The loop also steps over names
    // taken by something the listing leaves out, such as a folder.
    for (int numero = existentes.isEmpty() ? 2 : existentes.lastKey() + 1;; ++numero) {
        const QString candidato
            = QDir(carpeta).filePath(nombre.base + u'_' + QString::number(numero) + nombre.extension);
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
}

void podarCopias(const QString& carpeta, const NombreDeCopia& nombre, int conservar)
{
    const auto existentes = copias(carpeta, nombre);
    int sobran = int(existentes.size()) - conservar;
    // The map runs from the lowest number up: with copies 1, 2, 3 and 7 and conservar 3, only 1
    // goes. With fewer copies than conservar, sobran is negative and nothing is removed.
    for (auto copia = existentes.cbegin(); sobran > 0 && copia != existentes.cend(); ++copia, --sobran)
        QFile::remove(copia.value());
}

} // namespace modFicheros
