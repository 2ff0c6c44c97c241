#include "updater/modManifiesto.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace modManifiesto {

namespace {

// A plain file name: no folder part, not "." or "..", no control characters.
bool esNombreSimple(const QString& nombre)
{
    if (nombre.isEmpty() || nombre == u'.' || nombre == QStringLiteral(".."))
        return false;
    for (const QChar c : nombre) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

std::optional<QList<Entrada>> interpretar(const QByteArray& texto)
{
    static const QRegularExpression linea(QStringLiteral("^([0-9a-fA-F]{64})[ \\t]+([0-9]{1,15})[ \\t]+(.+?)[ \\t]*$"));
    QList<Entrada> entradas;
    QSet<QString> nombres;
    const QString contenido = QString::fromUtf8(texto);
    for (QString renglon : contenido.split(u'\n')) {
        if (renglon.endsWith(u'\r'))
            renglon.chop(1);
        if (renglon.trimmed().isEmpty() || renglon.startsWith(u'#'))
            continue;
        const auto partes = linea.match(renglon);
        if (!partes.hasMatch())
            return std::nullopt;
        Entrada entrada {partes.captured(3), partes.captured(2).toLongLong(), partes.captured(1).toLatin1().toLower()};
        if (!esNombreSimple(entrada.nombre) || nombres.contains(entrada.nombre))
            return std::nullopt;
        nombres.insert(entrada.nombre);
        entradas.append(entrada);
    }
    return entradas;
}

std::optional<QList<Entrada>> leer(const QString& carpeta)
{
    QFile fichero(carpeta + u'/' + nombreFichero);
    if (!fichero.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A manifest lists a handful of files; anything far larger is not one.
    const QByteArray texto = fichero.read(1 << 20);
    if (!fichero.atEnd())
        return std::nullopt;
    return interpretar(texto);
}

std::optional<Entrada> describir(const QString& ruta)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash resumen(QCryptographicHash::Sha256);
    if (!resumen.addData(&fichero))
        return std::nullopt;
    const QString nombre = ruta.section(u'/', -1);
    return Entrada {nombre, fichero.size(), resumen.result().toHex()};
}

QByteArray escribir(const QList<Entrada>& entradas)
{
    QByteArray texto;
    for (const Entrada& entrada : entradas)
        texto += entrada.sha256 + ' ' + QByteArray::number(entrada.tamano) + ' ' + entrada.nombre.toUtf8() + '\n';
    return texto;
}

} // namespace modManifiesto
