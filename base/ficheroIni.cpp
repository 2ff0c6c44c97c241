#include "base/ficheroIni.h"

#include "base/carpetas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>

#include <sys/stat.h>

namespace modFunciones {

QString leerIni(const QString& fichero, const QString& seccion, const QString& clave)
{
    return platform::ini::readProfileString(fichero, seccion, clave);
}

bool escribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor)
{
    return platform::ini::writeProfileString(fichero, seccion, clave, valor);
}

} // namespace modFunciones

namespace {

// What tells a file apart from the one read before: its identity, size and time of change (a file
// written whole and renamed into place is a new file). Empty when nothing is there, and while the
// file was changed in the last two seconds: the system's clock for file times moves in steps of a
// few milliseconds, so that a second change of the same size within one step would look like none.
QByteArray huellaDe(const QString& ruta)
{
    struct stat datos
    {
    };
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return {};
    const qint64 cambio = qint64(datos.st_mtim.tv_sec) * 1000 + datos.st_mtim.tv_nsec / 1000000;
    if (QDateTime::currentMSecsSinceEpoch() - cambio < 2000)
        return {};
    return QByteArray::number(qulonglong(datos.st_dev)) + ':' + QByteArray::number(qulonglong(datos.st_ino)) + ':'
        + QByteArray::number(qlonglong(datos.st_size)) + ':' + QByteArray::number(qlonglong(datos.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(datos.st_mtim.tv_nsec)) + ':'
        + QByteArray::number(qlonglong(datos.st_ctim.tv_nsec));
}

} // namespace

FicheroIni::FicheroIni(const QString& carpetaPrograma)
    : m_ruta(modFunciones::conBarraFinal(carpetaPrograma) + QStringLiteral("inicio.ini"))
{ }

const FicheroIni::Lectura& FicheroIni::lectura() const
{
    const QByteArray huella = huellaDe(m_ruta);
    if (!m_lectura || m_lectura->huella != huella || huella.isEmpty())
        m_lectura = Lectura {platform::ini::readProfileFile(m_ruta), huella};
    return *m_lectura;
}

QString FicheroIni::leer(const modFunciones::ClaveIni& clave) const
{
    return lectura().contenido.snapshot.value(clave.seccion, clave.clave);
}

bool FicheroIni::escribir(const modFunciones::ClaveIni& clave, const QString& valor) const
{
    // A damaged file is never written over: its keys could not be kept.
    if (dano())
        return false;
    const bool escrito = modFunciones::escribirIni(m_ruta, clave.seccion, clave.clave, valor);
    m_lectura.reset();
    return escrito;
}

std::optional<QString> FicheroIni::dano() const
{
    using Problem = platform::ini::ProfileRead::Problem;
    const auto& contenido = lectura().contenido;
    if (contenido.problem == Problem::None || contenido.problem == Problem::Missing)
        return std::nullopt;
    return contenido.detail;
}

std::optional<QString> FicheroIni::apartar(const QString& carpeta) const
{
    const QString destino = modFunciones::conBarraFinal(carpeta) + QStringLiteral("inicio.ini.dañado-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QDir().mkpath(carpeta);
    // A rename never opens the file: a named pipe or a device moves as it is.
    const bool movido = ::rename(QFile::encodeName(m_ruta).constData(), QFile::encodeName(destino).constData()) == 0;
    m_lectura.reset();
    if (!movido)
        return std::nullopt;
    return destino;
}
