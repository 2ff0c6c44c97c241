/*
 * Keeps state that the whole program shares (one database connection, the program folder, the
 * handler that ends the program) and builds the configuration, logging, number and folder-picker
 * helpers on it. The INI file and the log are both located through carpetaPrograma(), so a folder
 * set with establecerCarpetaPrograma() moves both from the next call on. Platform errors in the
 * folder pickers are logged, shown and turned into empty text, whereas aEntero16() throws to its
 * caller. Ending the program goes through a replaceable handler, and each request is counted
 * before that handler runs.
 */
#include "base/modFunciones.h"

#include "platform/ini/profile.h"
#include "platform/ui/dialogservice.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace modFunciones {

QString cadenaConexion;
QString rutaBD;
bool transaccionAbierta = false;

namespace {

// Hands out the owning pointer itself, so that conexion() can fill it and both ending paths can
// empty it.
std::unique_ptr<platform::db::Connection>& conexionCompartida()
{
    static std::unique_ptr<platform::db::Connection> conexion;
    return conexion;
}

// Empty means that no folder has been set; carpetaPrograma() then falls back to the executable's
// folder.
QString& carpetaEstablecida()
{
    static QString carpeta;
    return carpeta;
}

QString conBarraFinal(QString carpeta)
{
    carpeta = QDir::fromNativeSeparators(carpeta);
    // Empty text stays empty: a slash added to it would turn "no folder" into the root "/", and an
    // abandoned folder choice would look like a real one.
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta;
}

// Ends the program at once: no window gets a chance to refuse or ask, and every event loop
// returns. A request made before the main loop has started (a start-up failure) is left waiting
// for that loop, so that the program still ends by leaving main() and the application object takes
// the shared connection down with it; only without an application object does it end on the spot,
// after letting go of the connection while the database driver still exists.
void terminarPorDefecto()
{
    if (!QCoreApplication::instance()) {
        conexionCompartida().reset();
        std::exit(0);
    }
    // A plain QCoreApplication has no widgets to hide. Hiding, unlike closing, sends no close
    // event that a window could refuse.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QWidgetList ventanas = QApplication::topLevelWidgets();
        for (QWidget* ventana : ventanas)
            ventana->hide();
    }
    // exit() does nothing for a loop that has not started, so the queued call below is made
    // whatever the level is.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

ManejadorTerminar& manejadorTerminar()
{
    static ManejadorTerminar manejador = terminarPorDefecto;
    return manejador;
}

const QString asteriscos(70, QLatin1Char('*'));
constexpr qint64 tamanoMaximoLog = 2'000'000;

QString bloqueError(qint32 numero, const QString& descripcion, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea)
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    // Read once, so that the date and the time belong to the same instant even around midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    // escribirLog() opens the file without QIODevice::Text, so these line ends reach it unchanged
    // on every platform.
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
    const QString carpetaLogs = carpetaPrograma() + QStringLiteral("Logs");
    QDir().mkpath(carpetaLogs);
    QFile fichero(carpetaLogs + QStringLiteral("/Log.txt"));
    // At exactly 2,000,000 bytes the block is still appended; one byte more and the file is
    // truncated, losing its earlier entries. The size is tested before writing, so the file can
    // pass the limit by one block.
    const bool anadir = fichero.exists() && fichero.size() <= tamanoMaximoLog;
    const QIODevice::OpenMode modo = anadir ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (fichero.open(modo))
        fichero.write(texto.toUtf8());
}

} // namespace

platform::db::Connection& conexion()
{
    auto& compartida = conexionCompartida();
    // Creation and the registration of its clean-up go together, so later calls neither replace
    // the connection nor register the routine again.
    if (!compartida) {
        compartida = std::make_unique<platform::db::Connection>();
        // The database driver must let go of the connection while the application still exists.
        if (QCoreApplication::instance())
            qAddPostRoutine([] { conexionCompartida().reset(); });
    }
    return *compartida;
}

QString carpetaPrograma()
{
    if (!carpetaEstablecida().isEmpty())
        return carpetaEstablecida();
    return conBarraFinal(QCoreApplication::applicationDirPath());
}

void establecerCarpetaPrograma(const QString& carpeta)
{
    carpetaEstablecida() = conBarraFinal(carpeta);
}

QString ficheroIni()
{
    return carpetaPrograma() + QStringLiteral("inicio.ini");
}

QString leerIni(const QString& fichero, const QString& seccion, const QString& clave)
{
    return platform::ini::readProfileString(fichero, seccion, clave);
}

bool escribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor)
{
    return platform::ini::writeProfileString(fichero, seccion, clave, valor);
}

QString leerIni(const ClaveIni& clave)
{
    return leerIni(ficheroIni(), clave.seccion, clave.clave);
}

bool escribirIni(const ClaveIni& clave, const QString& valor)
{
    return escribirIni(ficheroIni(), clave.seccion, clave.clave, valor);
}

qint16 aEntero16(const QString& texto)
{
    // Blanks around the number and between the sign and the digits are allowed; the decimal
    // separator is the comma, and halves go to the even neighbour.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*([+-]?)\s*(\d*)(?:,(\d*))?\s*$)"));
    const QRegularExpressionMatch partes = numero.match(texto);
    // Every part of the pattern is optional, so it also matches blanks, a lone sign or a lone
    // comma. This second test rejects those, while ",5" and "7," pass.
    if (!partes.hasMatch() || (partes.captured(2).isEmpty() && partes.captured(3).isEmpty()))
        throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));

    // Rebuilt with a point for the C locale and with 0 for a missing side: "- 2,5" becomes "-2.5"
    // and ",5" becomes "0.5".
    const QString enCifras = partes.captured(1)
        + (partes.captured(2).isEmpty() ? QStringLiteral("0") : partes.captured(2)) + QLatin1Char('.')
        + (partes.captured(3).isEmpty() ? QStringLiteral("0") : partes.captured(3));
    // The pattern leaves only numbers that are too large to read as a failed conversion.
    bool leido = false;
    // Rounding comes before the range test: "2,5" gives 2 and "3,5" gives 4; "32767,5" becomes
    // 32768 and overflows, but "-32768,5" becomes -32768 and is accepted. nearbyint() follows the
    // current rounding mode, which by default sends halves to the even neighbour.
    const double valor = std::nearbyint(QLocale::c().toDouble(enCifras, &leido));
    if (!leido || !std::isfinite(valor) || valor < std::numeric_limits<qint16>::min()
        || valor > std::numeric_limits<qint16>::max())
        throw platform::Error(platform::errors::Overflow, QStringLiteral("Desbordamiento"));
    return static_cast<qint16>(valor);
}

void registrarError(qint32 numero, const QString& descripcion, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea, bool mostrar)
{
    // The text is built once, so the log and the message carry the same time, and it is logged
    // first, so that the entry does not depend on the message being shown.
    const QString texto = bloqueError(numero, descripcion, comentario, formulario, procedimiento, linea);
    escribirLog(texto);
    if (mostrar)
        platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::None, QStringLiteral("Aviso"));
}

void registrarError(const platform::Error& error, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea, bool mostrar)
{
    registrarError(error.number(), error.description(), comentario, formulario, procedimiento, linea, mostrar);
}

QString indicacionCarpeta(int indicacion)
{
    static const QStringList indicaciones = {
        QStringLiteral("Por favor, seleccione el directorio en el que se encuentra la base de datos a emplear"),
        QStringLiteral("Por favor, seleccione el directorio en el que se exportarán los documentos Excel"),
        QStringLiteral("Por favor, seleccione el directorio en el que se exportarán los documentos PDF"),
        QStringLiteral("Por favor, seleccione el directorio en el que se creará la copia de seguridad"),
        QStringLiteral("Por favor, seleccione el directorio en el que se creará el documento"),
    };
    // Prompts are numbered from 1. For a number outside 1 to 5, value() gives empty text, which
    // makes cambiarRuta() return without opening the picker.
    return indicaciones.value(indicacion - 1);
}

QString cambiarRuta(QWidget* propietario, int indicacion, const QString& carpetaInicial)
{
    try {
        const QString titulo = indicacionCarpeta(indicacion);
        if (titulo.isEmpty())
            return {};
        // BrowseForFolder() reports its own platform errors and returns empty text, so such a
        // failure is not logged twice and reaches the caller as no folder.
        return conBarraFinal(BrowseForFolder(propietario, titulo, carpetaInicial));
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, QStringLiteral("modFunciones"), QStringLiteral("cambiarRuta"),
                       int(error.where().line()), true);
        return {};
    }
}

QString BrowseForFolder(QWidget* propietario, const QString& titulo, const QString& carpetaInicial)
{
    try {
        return platform::ui::dialogs().chooseFolder(propietario, titulo, carpetaInicial);
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, QStringLiteral("modFunciones"), QStringLiteral("BrowseForFolder"),
                       int(error.where().line()), true);
        return {};
    }
}

namespace {
// Only ever grows, so a caller compares the values before and after an operation. It counts
// requests, including those whose replaced handler ends nothing.
int finesSolicitados = 0;
} // namespace

void terminarPrograma()
{
    ++finesSolicitados;
    // A copy is run, so a handler that calls establecerManejadorTerminar() does not destroy itself
    // while it is running.
    const ManejadorTerminar manejador = manejadorTerminar();
    if (manejador)
        manejador();
}

int peticionesDeFin()
{
    return finesSolicitados;
}

ManejadorTerminar establecerManejadorTerminar(ManejadorTerminar manejador)
{
    // The previous handler goes back to the caller, who can reinstall it later. An empty argument
    // brings back the default, so the stored handler is not left empty.
    ManejadorTerminar anterior = std::move(manejadorTerminar());
    manejadorTerminar() = manejador ? std::move(manejador) : ManejadorTerminar(terminarPorDefecto);
    return anterior;
}

} // namespace modFunciones
