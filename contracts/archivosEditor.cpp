#include "contracts/archivosEditor.h"

#include "base/carpetas.h"
#include "platform/files/regularfile.h"
#include "platform/rtf/rtf.h"

#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>

namespace archivosEditor {

namespace {

QStringList& argumentosPrograma()
{
    static QStringList argumentos;
    return argumentos;
}

// Why the system refused a write, from its error number, in the user's words; otra when there is
// nothing more to say than the system's own text.
QString causaEscritura(int sistema, const QString& otra)
{
    switch (sistema) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("El disco está lleno (o se ha agotado el espacio que tiene asignado): libere espacio o "
                              "guarde el documento en otro disco.");
    case EROFS:
        return QStringLiteral("El disco es de solo lectura: guarde el documento en otro disco.");
    case EACCES:
    case EPERM:
        return QStringLiteral("No tiene permiso para escribir en esa carpeta: guarde el documento en otra.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("La carpeta no existe: guarde el documento en otra.");
    default:
        return otra;
    }
}

const QString SinModificar = QStringLiteral(" El fichero que hubiera con ese nombre no se ha modificado.");

// The bytes handed to the system at a time, so that how far the storing is can be told.
constexpr qsizetype BloqueEscritura = qsizetype(1) << 20;

} // namespace

QString documentoVacio()
{
    return modFunciones::carpetaPrograma() + QStringLiteral("Contratos/Vacio.rtf");
}

void establecerArgumentos(const QStringList& argumentos)
{
    argumentosPrograma() = argumentos;
}

QString rutaLineaComandos()
{
    return rutaDeArgumentos(argumentosPrograma());
}

QString rutaDeArgumentos(const QStringList& argumentos)
{
    // The shell or the desktop has already taken the quotes that group a name: what is left is
    // the name, whatever characters it holds.
    return argumentos.join(QLatin1Char(' '));
}

std::optional<QString> cargar(const QString& ruta, QTextDocument& doc, const platform::rtf::Progress& progreso)
{
    using platform::files::ReadProblem;
    const platform::files::ReadResult leido = platform::files::readRegularFile(ruta, TamanoMaximo);
    switch (leido.problem) {
    case ReadProblem::None: {
        bool detenido = false;
        const auto seguir = [&](qint64 hecho, qint64 total) {
            detenido = progreso && !progreso(hecho, total);
            return !detenido;
        };
        platform::rtf::read(leido.contents, &doc, nullptr, seguir);
        if (detenido)
            return QString();
        return std::nullopt;
    }
    case ReadProblem::NotFound:
        return QStringLiteral("El archivo no existe.");
    case ReadProblem::Directory:
        return QStringLiteral("Es una carpeta, no un documento.");
    case ReadProblem::NotRegularFile:
        return QStringLiteral("No es un documento sino un dispositivo, una tubería o un socket del sistema.");
    case ReadProblem::TooLarge:
        return QStringLiteral("Es demasiado grande: el editor abre documentos de hasta %1 MB.")
            .arg(TamanoMaximo / (1024 * 1024));
    case ReadProblem::Unreadable:
        break;
    }
    return QStringLiteral("No se ha podido leer (%1).").arg(leido.systemError);
}

QString mensajeNoAbierto(const QString& ruta, const QString& motivo)
{
    return QStringLiteral("No se ha podido abrir el documento ") + ruta + QStringLiteral(".\n") + motivo;
}

std::optional<QString> guardar(const QString& ruta, const QList<QByteArray>& partes, std::atomic<qint64>* escritos)
{
    // Unbuffered, so that the system's refusal is seen at the write that met it, with its error
    // number: through a buffer it surfaces only at commit(), as an unknown error.
    QSaveFile fichero(ruta);
    int sistema = 0;
    bool escrito = fichero.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!escrito)
        sistema = errno;
    qint64 total = 0;
    for (const QByteArray& parte : partes) {
        for (qsizetype hecho = 0; escrito && hecho < parte.size();) {
            const qint64 paso
                = fichero.write(parte.constData() + hecho, std::min(parte.size() - hecho, BloqueEscritura));
            if (paso <= 0) {
                sistema = errno;
                fichero.cancelWriting();
                escrito = false;
            }
            hecho += std::max<qint64>(paso, 0);
            total += std::max<qint64>(paso, 0);
            if (escritos)
                *escritos = total;
        }
    }
    if (escrito && !fichero.commit()) {
        sistema = errno;
        escrito = false;
    }
    if (escrito)
        return std::nullopt;
    return causaEscritura(sistema, fichero.errorString()) + SinModificar;
}

QString motivoDocumentoCambiado()
{
    return QStringLiteral("El documento cambió mientras se escribía.") + SinModificar;
}

} // namespace archivosEditor
