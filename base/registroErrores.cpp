/*
 * Turns a failure into a block of text, writes it to the log and, if asked, shows the user that
 * same block. Both registrarError forms end in the one taking a number and a description;
 * registrarNota skips the block and writes a single line. All writing goes through escribirLog,
 * which reports nothing back, so callers cannot tell whether the text was stored.
 */
#include "base/registroErrores.h"

#include "base/carpetas.h"
#include "platform/ui/dialogservice.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

namespace modFunciones {

namespace {

const QString asteriscos(70, QLatin1Char('*'));
constexpr qint64 tamanoMaximoLog = 2'000'000;

QString bloqueError(qint32 numero, const QString& descripcion, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea)
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    // Read once, so that day and hour belong to the same instant even around midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString crlf = QStringLiteral("\r\n");
    QString texto;
    texto += asteriscos + crlf;
    texto += QStringLiteral("Se ha producido el siguiente error: ") + crlf;
    texto += crlf;
    texto += QStringLiteral("Formulario: ") + formulario + crlf;
    texto += QStringLiteral("Procedimiento: ") + procedimiento + crlf;
    texto += QStringLiteral("Linea: ") + QString::number(linea) + crlf;
    texto += QStringLiteral("Número: ") + QString::number(numero) + crlf;
    texto += QStringLiteral("Descripción: ") + descripcion + crlf;
    texto += QStringLiteral("Día: ") + espanol.toString(ahora.date(), QStringLiteral("dd/MM/yyyy")) + crlf;
    texto += QStringLiteral("Hora: ") + espanol.toString(ahora.time(), QStringLiteral("HH:mm:ss")) + crlf;
    texto += QStringLiteral("Comentario: ") + comentario + crlf;
    texto += asteriscos + crlf;
    return texto;
}

// The log is a record of last resort: a failure to write it must not raise a second failure
// inside the handler that is reporting the first one.
void escribirLog(const QString& texto)
{
    // The name is joined without a separator, so carpetaPrograma() has to end in one.
    const QString carpetaLogs = carpetaPrograma() + QStringLiteral("Logs");
    QDir().mkpath(carpetaLogs);
    QFile fichero(carpetaLogs + QStringLiteral("/Log.txt"));
    // The size is checked before writing: a file of exactly 2,000,000 bytes still grows by one
    // more text, and the next call starts it anew, losing the earlier entries.
    const bool anadir = fichero.exists() && fichero.size() <= tamanoMaximoLog;
    const QIODevice::OpenMode modo = anadir ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate);
    // Opened without the Text flag, so the "\r\n" of the texts reaches the file unchanged on every
    // platform.
    if (fichero.open(modo))
        fichero.write(texto.toUtf8());
}

} // namespace

void registrarError(qint32 numero, const QString& descripcion, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea, bool mostrar)
{
    const QString texto = bloqueError(numero, descripcion, comentario, formulario, procedimiento, linea);
    // Logged before it is shown, so the entry does not depend on what happens while the message is
    // up.
    escribirLog(texto);
    if (mostrar)
        platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::None, QStringLiteral("Aviso"));
}

void registrarError(const platform::Error& error, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea, bool mostrar)
{
    // The line logged is the caller's linea; the error gives only its number and description.
    registrarError(error.number(), error.description(), comentario, formulario, procedimiento, linea, mostrar);
}

void registrarNota(const QString& formulario, const QString& procedimiento, const QString& nota)
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    const QDateTime ahora = QDateTime::currentDateTime();
    // The four texts go in through a single arg call, so a "%1" inside nota is not taken for a
    // placeholder.
    escribirLog(espanol.toString(ahora, QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                + QStringLiteral(" %1 - %2 - %3: %4\r\n").arg(nombrePrograma, formulario, procedimiento, nota));
}

} // namespace modFunciones
