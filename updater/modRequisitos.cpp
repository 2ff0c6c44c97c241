/*
 * Tests a folder by really creating a file in it and reserving the wanted bytes there, so a
 * refusal comes from the file system itself. The file belongs to an object on the stack, which
 * removes it on return and on throw alike. System error numbers are turned into platform errors
 * with the folder and the system's own text in the message.
 */
#include "updater/modRequisitos.h"

#include "platform/core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

using platform::Error;

namespace modRequisitos {

namespace {

QString textoDelSistema(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

Error errorDeEscritura(const QString& ruta, int numero)
{
    return Error(platform::errors::forSystemError(numero, platform::errors::DatabaseReadOnly),
                 QStringLiteral("No se puede escribir en '%1': %2").arg(ruta, textoDelSistema(numero)));
}

// A new, empty file in carpeta that is removed with the object.
class FicheroDePrueba
{
public:
    explicit FicheroDePrueba(const QString& carpeta)
        : m_plantilla(QFile::encodeName(QDir(carpeta).filePath(QStringLiteral(".Planora_2-prueba-XXXXXX"))))
    {
        // mkstemp overwrites the XXXXXX in place, so m_plantilla afterwards holds the real name
        // that the destructor unlinks. If it fails, the constructor throws and the destructor does
        // not run, so no invalid descriptor is closed.
        m_descriptor = ::mkstemp(m_plantilla.data());
        if (m_descriptor < 0)
            throw errorDeEscritura(carpeta, errno);
    }
    ~FicheroDePrueba()
    {
        ::close(m_descriptor);
        ::unlink(m_plantilla.constData());
    }
    // A copy would close the same descriptor and unlink the same name a second time.
    FicheroDePrueba(const FicheroDePrueba&) = delete;
    FicheroDePrueba& operator=(const FicheroDePrueba&) = delete;

    int descriptor() const { return m_descriptor; }

private:
    QByteArray m_plantilla;
    int m_descriptor = -1;
};

} // namespace

void exigirEspacio(const QString& carpeta, qint64 bytes)
{
    // Created before the size is looked at, so even a request for 0 bytes proves that the folder
    // takes new files.
    FicheroDePrueba reserva(carpeta);
    if (bytes <= 0)
        return;
    // posix_fallocate returns the error number and leaves errno alone, hence the test on the
    // result.
    int resultado = ::posix_fallocate(reserva.descriptor(), 0, bytes);
    if (resultado == EOPNOTSUPP || resultado == EINVAL) {
        // A file system that cannot reserve room says how much is free instead.
        struct statvfs estado
        {
        };
        if (::fstatvfs(reserva.descriptor(), &estado) != 0)
            return;
        // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of
        // 4096 give 4096000 bytes, so a request for 5000000 becomes ENOSPC. Widening to qint64
        // first keeps the product from overflowing a narrower type.
        resultado = qint64(estado.f_bavail) * qint64(estado.f_frsize) < bytes ? ENOSPC : 0;
    }
    if (resultado == ENOSPC || resultado == EFBIG || resultado == EDQUOT) {
        throw Error(platform::errors::DatabaseFull,
                    QStringLiteral("No hay espacio en '%1' para %2 bytes: %3")
                        .arg(carpeta, QString::number(bytes), textoDelSistema(resultado)));
    }
    if (resultado != 0)
        throw errorDeEscritura(carpeta, resultado);
}

} // namespace modRequisitos
