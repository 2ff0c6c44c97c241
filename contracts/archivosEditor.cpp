#include "contracts/archivosEditor.h"

#include "platform/rtf/rtf.h"
#include "shell/modFunciones.h"

#include <QFile>
#include <QSaveFile>
#include <QTextDocument>

namespace archivosEditor {

namespace {

QString& lineaComandosPrograma()
{
    static QString linea;
    return linea;
}

} // namespace

QString documentoVacio()
{
    return modFunciones::carpetaPrograma() + QStringLiteral("Contratos/Vacio.rtf");
}

void establecerLineaComandos(const QString& lineaComandos)
{
    lineaComandosPrograma() = lineaComandos;
}

QString rutaLineaComandos()
{
    return rutaDeLineaComandos(lineaComandosPrograma());
}

QString rutaDeLineaComandos(const QString& lineaComandos)
{
    QString ruta = lineaComandos.trimmed();
    for (int vez = 0; vez < 2; ++vez) {
        const qsizetype comilla = ruta.indexOf(QLatin1Char('"'));
        if (comilla < 0)
            break;
        ruta.remove(comilla, 1);
    }
    return ruta;
}

bool cargar(const QString& ruta, QTextDocument& doc)
{
    QFile fichero(ruta);
    if (ruta.isEmpty() || !fichero.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contenido = fichero.readAll();
    if (fichero.error() != QFileDevice::NoError)
        return false;
    platform::rtf::read(contenido, &doc);
    return true;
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
