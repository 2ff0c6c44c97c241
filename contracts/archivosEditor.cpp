#include "contracts/archivosEditor.h"

#include "base/carpetas.h"
#include "platform/files/regularfile.h"
#include "platform/rtf/rtf.h"

#include <QDeadlineTimer>
#include <QSaveFile>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <memory>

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

// How often the progress of a save is told while the disk takes the file.
constexpr int EsperaDiscoMs = 20;

// Writes contenido to ruta, replacing the file only once all of it is written: none, or why the
// system refused it, in the user's words.
std::optional<QString> escribirFichero(const QString& ruta, const QByteArray& contenido)
{
    // Unbuffered, so that the system's refusal is seen at the write that met it, with its error
    // number: through a buffer it surfaces only at commit(), as an unknown error.
    QSaveFile fichero(ruta);
    int sistema = 0;
    bool escrito = fichero.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!escrito)
        sistema = errno;
    for (qsizetype hecho = 0; escrito && hecho < contenido.size();) {
        const qint64 paso = fichero.write(contenido.constData() + hecho, contenido.size() - hecho);
        if (paso <= 0) {
            sistema = errno;
            fichero.cancelWriting();
            escrito = false;
        }
        hecho += std::max<qint64>(paso, 0);
    }
    if (escrito && !fichero.commit()) {
        sistema = errno;
        escrito = false;
    }
    if (escrito)
        return std::nullopt;
    return causaEscritura(sistema, fichero.errorString()) + SinModificar;
}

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

bool guardar(const QTextDocument& doc, const QString& ruta, QString* error, const platform::rtf::Progress& progreso)
{
    const std::optional<QByteArray> contenido = platform::rtf::write(doc, progreso);
    if (!contenido) {
        if (error)
            *error = QStringLiteral("Se ha detenido la escritura.") + SinModificar;
        return false;
    }
    std::optional<QString> fallo;
    if (!progreso) {
        fallo = escribirFichero(ruta, *contenido);
    } else {
        // The disk takes its time on a thread of its own, the progress told meanwhile that all is written.
        const std::unique_ptr<QThread> hilo(
            QThread::create([&fallo, &ruta, &contenido] { fallo = escribirFichero(ruta, *contenido); }));
        hilo->start();
        const qint64 total = doc.characterCount();
        while (!hilo->wait(QDeadlineTimer(EsperaDiscoMs)))
            progreso(total, total);
    }
    if (fallo && error)
        *error = *fallo;
    return !fallo;
}

} // namespace archivosEditor
