#include "updater/modFicheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

using platform::Error;

namespace modFicheros {

namespace {

constexpr auto ejecutable
    = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

} // namespace

std::filesystem::path rutaDelSistema(const QString& ruta)
{
    return std::filesystem::path(QFile::encodeName(ruta).toStdString());
}

Error errorDeFichero(const QString& ruta, const QString& descripcion)
{
    const qint32 numero = platform::errors::forSystemError(errno, platform::errors::PathFileAccess);
    return Error(numero, QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2").arg(ruta, descripcion));
}

QString nombreLibre(const QString& ruta)
{
    if (!QFileInfo::exists(ruta))
        return ruta;
    const QFileInfo info(ruta);
    const QString base = info.path() + u'/' + info.completeBaseName();
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidato = base + u'_' + QString::number(n) + extension;
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
}

void ponerEnDisco(QFileDevice& fichero)
{
    if (!fichero.flush())
        throw errorDeFichero(fichero.fileName(), fichero.errorString());
    if (::fsync(fichero.handle()) != 0)
        throw errorDeFichero(fichero.fileName(), QString::fromLocal8Bit(std::strerror(errno)));
}

void copiar(const QString& origen, const QString& destino)
{
    QFile fuente(origen);
    if (!fuente.open(QIODevice::ReadOnly))
        throw errorDeFichero(origen, fuente.errorString());
    const QFileInfo info(destino);
    QTemporaryFile temporal(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporal.open())
        throw errorDeFichero(destino, temporal.errorString());
    while (!fuente.atEnd()) {
        const QByteArray trozo = fuente.read(1 << 20);
        if (trozo.isEmpty() && fuente.error() != QFileDevice::NoError)
            throw errorDeFichero(origen, fuente.errorString());
        if (temporal.write(trozo) != trozo.size())
            throw errorDeFichero(destino, temporal.errorString());
    }
    ponerEnDisco(temporal);

    QFileDevice::Permissions permisos = fuente.permissions();
    if (info.exists())
        permisos |= info.permissions() & ejecutable;
    if (!temporal.setPermissions(permisos))
        throw errorDeFichero(destino, temporal.errorString());
    temporal.close();

    std::error_code error;
    std::filesystem::rename(rutaDelSistema(temporal.fileName()), rutaDelSistema(destino), error);
    if (error)
        throw errorDeFichero(destino, QString::fromStdString(error.message()));
    temporal.setAutoRemove(false);
}

void instalar(const QString& copia, QFileDevice::Permissions permisos, const QString& destino)
{
    const QFileInfo info(destino);
    if (info.exists())
        permisos |= info.permissions() & ejecutable;
    if (!QFile::setPermissions(copia, permisos))
        throw errorDeFichero(copia, QStringLiteral("no se han podido fijar sus permisos"));
    std::error_code error;
    std::filesystem::rename(rutaDelSistema(copia), rutaDelSistema(destino), error);
    if (error == std::errc::cross_device_link)
        copiar(copia, destino);
    else if (error)
        throw errorDeFichero(destino, QString::fromStdString(error.message()));
}

void crearCarpeta(const QString& ruta)
{
    std::error_code error;
    std::filesystem::create_directory(rutaDelSistema(ruta), error);
    if (error)
        throw errorDeFichero(ruta, QString::fromStdString(error.message()));
}

void exigirCarpeta(const QString& ruta)
{
    if (!QFileInfo(ruta).isDir()) {
        throw Error(platform::errors::PathNotFound,
                    QStringLiteral("No se ha encontrado la ruta de acceso '%1'.").arg(ruta));
    }
}

Reposicion::Reposicion(QString carpetaPrivada)
    : m_carpetaPrivada(std::move(carpetaPrivada))
{ }

void Reposicion::guardar(const QString& destino)
{
    if (!QFileInfo(destino).isFile()) {
        m_guardados.append({destino, {}});
        return;
    }
    const QString anterior = m_carpetaPrivada + QStringLiteral("/anterior-") + QString::number(m_guardados.size());
    if (::link(QFile::encodeName(destino).constData(), QFile::encodeName(anterior).constData()) != 0)
        copiar(destino, anterior);
    m_guardados.append({destino, anterior});
}

void Reposicion::carpetaCreada(const QString& carpeta)
{
    m_carpetas.append(carpeta);
}

void Reposicion::copiaHecha(const QString& copia)
{
    m_copias.append(copia);
}

bool Reposicion::reponer() noexcept
{
    bool repuesto = true;
    for (auto guardado = m_guardados.crbegin(); guardado != m_guardados.crend(); ++guardado) {
        try {
            if (guardado->anterior.isEmpty()) {
                if (QFileInfo(guardado->destino).isFile() && !QFile::remove(guardado->destino))
                    repuesto = false;
                continue;
            }
            std::error_code error;
            std::filesystem::rename(rutaDelSistema(guardado->anterior), rutaDelSistema(guardado->destino), error);
            if (error)
                copiar(guardado->anterior, guardado->destino);
        } catch (...) {
            repuesto = false;
        }
    }
    m_guardados.clear();
    for (auto carpeta = m_carpetas.crbegin(); carpeta != m_carpetas.crend(); ++carpeta)
        QDir().rmdir(*carpeta);
    m_carpetas.clear();
    if (repuesto) {
        for (const QString& copia : std::as_const(m_copias))
            QFile::remove(copia);
    }
    m_copias.clear();
    return repuesto;
}

} // namespace modFicheros
