/*
 * Reads, checks and writes the list of files of an update set. leer fetches the bytes under a size
 * limit and hands them to interpretar, which stops at the first defect, so a defective result
 * never carries a partial list of entries. describir computes the entry of a file or of bytes in
 * memory, and escribir puts entries into the line form that interpretar reads back. version looks
 * at the first line alone and checks no entry.
 */
#include "updater/modManifiesto.h"

#include "platform/files/regularfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace modManifiesto {

namespace {

Lectura defectuoso(const QString& defecto)
{
    return {Lectura::Estado::Defectuoso, {}, defecto};
}

QString enLinea(int linea, const QString& texto)
{
    // Both values go in with one arg call, so a "%1" or "%2" inside a file name in texto is left
    // as it is.
    return QStringLiteral("la línea %1 %2").arg(QString::number(linea), texto);
}

// Why a name is no plain file name of the set's folder, or nothing when it is one.
std::optional<QString> defectoDelNombre(const QString& nombre)
{
    // Tested before the general slash case so that "/a/b" is reported as absolute, while "a/b" and
    // ".." are reported as outside the folder.
    if (nombre.startsWith(u'/'))
        return QStringLiteral("nombra una ruta absoluta (%1)").arg(nombre);
    if (nombre.contains(u'\\'))
        return QStringLiteral("contiene una barra invertida (%1)").arg(nombre);
    if (nombre.contains(u'/') || nombre == u'.' || nombre == QStringLiteral(".."))
        return QStringLiteral("nombra algo fuera de la carpeta de la actualización (%1)").arg(nombre);
    return std::nullopt;
}

bool tieneControl(const QString& renglon)
{
    for (const QChar c : renglon) {
        // Tabs pass because they may separate the fields of a line.
        if (c != u'\t' && c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

Lectura interpretar(const QByteArray& texto)
{
    if (texto.contains('\0'))
        return defectuoso(QStringLiteral("contiene caracteres nulos, así que no es un fichero de texto"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString contenido = utf8.decode(texto);
    // The decoder knows of an error only once the text has been converted, so this check has to
    // follow the decoding.
    if (utf8.hasError())
        return defectuoso(QStringLiteral("no es un fichero de texto (contiene bytes que no son UTF-8)"));

    // Fifteen digits always fit a qint64. The name is matched lazily, so blanks inside it are kept
    // and those at the end of the line are dropped.
    static const QRegularExpression forma(QStringLiteral("^([0-9a-fA-F]{64})[ \\t]+([0-9]{1,15})[ \\t]+(.+?)[ \\t]*$"));
    Lectura lectura;
    QHash<QString, int> lineaDe;
    int numero = 0;
    for (QString renglon : contenido.split(u'\n')) {
        ++numero;
        // Only one carriage return is taken off, for lines ending in CR LF; another one left in
        // the line is refused as a control character.
        if (renglon.endsWith(u'\r'))
            renglon.chop(1);
        // Comes before comments are skipped, so a comment line with control characters also makes
        // the manifest defective.
        if (tieneControl(renglon))
            return defectuoso(enLinea(numero, QStringLiteral("contiene caracteres de control")));
        if (renglon.trimmed().isEmpty() || renglon.startsWith(u'#'))
            continue;
        const auto partes = forma.match(renglon);
        if (!partes.hasMatch()) {
            return defectuoso(
                enLinea(numero, QStringLiteral("no tiene la forma «SHA-256 tamaño nombre» (%1)").arg(renglon)));
        }
        // The hash is lowered to match what describir produces, so the two can be compared byte
        // for byte.
        Entrada entrada {partes.captured(3), partes.captured(2).toLongLong(), partes.captured(1).toLatin1().toLower()};
        if (const auto defecto = defectoDelNombre(entrada.nombre))
            return defectuoso(enLinea(numero, *defecto));
        // lineaDe keeps the line of each accepted name, so the message can give both places. Names
        // that differ only in case count as different files.
        if (const auto anterior = lineaDe.constFind(entrada.nombre); anterior != lineaDe.cend()) {
            return defectuoso(QStringLiteral("el fichero %1 aparece dos veces (líneas %2 y %3)")
                                  .arg(entrada.nombre, QString::number(*anterior), QString::number(numero)));
        }
        // A size equal to the limit, 1073741824 bytes, is still accepted.
        if (entrada.tamano > tamanoMaximoFichero)
            return defectuoso(enLinea(numero,
                                      QStringLiteral("da a %1 un tamaño mayor que el admitido (%2 bytes)")
                                          .arg(entrada.nombre, QString::number(entrada.tamano))));
        lineaDe.insert(entrada.nombre, numero);
        lectura.entradas.append(entrada);
    }
    // The state is still the default Correcto here, also for a text with only blank lines and
    // comments, which gives an empty list.
    return lectura;
}

std::optional<QString> version(const QString& carpeta)
{
    const auto fichero = platform::files::readRegularFile(carpeta + u'/' + nombreFichero, tamanoMaximo);
    if (fichero.problem != platform::files::ReadProblem::None)
        return std::nullopt;
    const QString primera = QString::fromUtf8(fichero.contents.left(fichero.contents.indexOf('\n')));
    // The version must fill the rest of the line, apart from a final carriage return; a blank or
    // any other character after it means no version.
    static const QRegularExpression linea(QStringLiteral("^# Planora ([0-9A-Za-z.+~-]{1,40})\\r?$"));
    const auto encontrada = linea.match(primera);
    if (!encontrada.hasMatch())
        return std::nullopt;
    return encontrada.captured(1);
}

Lectura leer(const QString& carpeta)
{
    using platform::files::ReadProblem;
    const auto fichero = platform::files::readRegularFile(carpeta + u'/' + nombreFichero, tamanoMaximo);
    switch (fichero.problem) {
    case ReadProblem::None:
        return interpretar(fichero.contents);
    case ReadProblem::NotFound:
        return {Lectura::Estado::NoEncontrado, {}, {}};
    case ReadProblem::Directory:
        return defectuoso(QStringLiteral("es una carpeta, no un fichero"));
    case ReadProblem::NotRegularFile:
        return defectuoso(QStringLiteral("no es un fichero normal (es un dispositivo, una tubería o un socket)"));
    case ReadProblem::TooLarge:
        return defectuoso(QStringLiteral("ocupa más de 1 MB"));
    case ReadProblem::Unreadable:
        // Leaves the switch for the return below, the one message that adds the system's own error
        // text.
        break;
    }
    return defectuoso(QStringLiteral("no se puede leer (%1)").arg(fichero.systemError));
}

std::optional<Entrada> describir(const QString& ruta)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The entry takes only what follows the last slash, "ayuda.pdf" for "/a/b/ayuda.pdf", because
    // a manifest accepts no folders in names.
    return describir(ruta.section(u'/', -1), fichero.readAll());
}

Entrada describir(const QString& nombre, const QByteArray& contenido)
{
    return Entrada {nombre, contenido.size(), QCryptographicHash::hash(contenido, QCryptographicHash::Sha256).toHex()};
}

QByteArray escribir(const QList<Entrada>& entradas)
{
    QByteArray texto;
    // Names are written unchecked, so one that defectoDelNombre refuses would make the whole text
    // defective when read back.
    for (const Entrada& entrada : entradas)
        texto += entrada.sha256 + ' ' + QByteArray::number(entrada.tamano) + ' ' + entrada.nombre.toUtf8() + '\n';
    return texto;
}

} // namespace modManifiesto
