/*
 * Keeps one program folder for the whole process and normalises folder texts to end in a slash.
 */
#include "base/carpetas.h"

#include <QCoreApplication>
#include <QDir>

namespace modFunciones {

namespace {

QString& carpetaEstablecida()
{
    static QString carpeta;
    return carpeta;
}

} // namespace

QString conBarraFinal(QString carpeta)
{
    carpeta = QDir::fromNativeSeparators(carpeta);
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta;
}

QString carpetaPrograma()
{
    // Empty means that no folder was set. Setting an empty one therefore brings back the
    // executable's folder, since conBarraFinal leaves empty text empty.
    if (!carpetaEstablecida().isEmpty())
        return carpetaEstablecida();
    return conBarraFinal(QCoreApplication::applicationDirPath());
}

void establecerCarpetaPrograma(const QString& carpeta)
{
    carpetaEstablecida() = conBarraFinal(carpeta);
}

} // namespace modFunciones
