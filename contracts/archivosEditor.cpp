#include "contracts/archivosEditor.h"

#include "base/carpetas.h"
#include "platform/files/regularfile.h"
#include "platform/rtf/rtf.h"

#include <QSaveFile>
#include <QTextDocument>

namespace archivosEditor {

namespace {

QStringList& argumentosPrograma()
{
    static QStringList argumentos;
    return argumentos;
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

bool guardar(const QTextDocument& doc, const QString& ruta, QString* error)
{
    const QByteArray contenido = platform::rtf::write(doc);
    QSaveFile fichero(ruta);
    const bool escrito
        = fichero.open(QIODevice::WriteOnly) && fichero.write(contenido) == contenido.size() && fichero.commit();
    if (!escrito && error)
        *error = fichero.errorString();
    return escrito;
}

} // namespace archivosEditor
