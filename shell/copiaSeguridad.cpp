#include "shell/copiaSeguridad.h"

#include "base/carpetas.h"
#include "base/comprobaciones.h"
#include "base/fallosBaseDatos.h"
#include "base/registroErrores.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "platform/db/presence.h"
#include "shell/copiaIni.h"
#include "updater/modDefinicion.h"
#include "updater/modEsquema.h"
#include "updater/modMigracion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

namespace copiaSeguridad {

namespace {

// Error number of a name that cannot be a file name.
constexpr qint32 NombreArchivoIncorrecto = 52;

QString conBarraFinal(QString carpeta)
{
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta;
}

void abrirParaLeer(QFile& origen)
{
    if (!origen.exists())
        throw platform::Error(platform::errors::FileNotFound,
                              QStringLiteral("No se ha encontrado el archivo '%1'.").arg(origen.fileName()));
    if (!origen.open(QIODevice::ReadOnly))
        throw platform::Error(
            platform::errors::PermissionDenied,
            QStringLiteral("Permiso denegado al leer '%1': %2").arg(origen.fileName(), origen.errorString()));
}

QByteArray leerFichero(const QString& fichero)
{
    QFile origen(fichero);
    abrirParaLeer(origen);
    return origen.readAll();
}

// A write refused by the system: a full disk and a file or folder that refuses writes are told
// apart (by the system's error number, still that of the failed call) from any other failure.
[[noreturn]] void errorEscritura(const QString& fichero, const QString& motivo)
{
    const qint32 numero = platform::errors::forSystemError(errno, platform::errors::PathFileAccess);
    throw platform::Error(numero,
                          QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2").arg(fichero, motivo));
}

// What the user reads when a backup or a restore met a fault of the disk: nothing was changed.
QString avisoFallo(fallosBaseDatos::Fallo fallo)
{
    using fallosBaseDatos::Fallo;
    switch (fallo) {
    case Fallo::DiscoLleno:
        return QStringLiteral("No se ha completado la operación: el disco está lleno (el de la base de datos o el de "
                              "la copia de seguridad). No se ha modificado nada.\n\n"
                              "Libere espacio en el disco y vuelva a intentarlo.");
    case Fallo::SoloLectura:
        return QStringLiteral("No se ha completado la operación: la base de datos o la carpeta de la copia de "
                              "seguridad son de solo lectura y no admiten cambios. No se ha modificado nada.\n\n"
                              "Pida que le den permiso de escritura en esas carpetas y vuelva a intentarlo.");
    case Fallo::Ocupada:
    case Fallo::CarpetaSoloLectura:
    case Fallo::Desaparecida:
    case Fallo::VersionPosterior:
    case Fallo::VersionAnterior:
        break;
    }
    return QStringLiteral("No se ha completado la operación: %1. No se ha modificado nada.\n\n%2")
        .arg(fallosBaseDatos::queOcurre(fallo), fallosBaseDatos::queHacer(fallo));
}

// A file written aside and put in place only by commit(), so that it replaces the old one whole or
// not at all.
std::unique_ptr<QSaveFile> abrirAparte(const QString& destino)
{
    auto fichero = std::make_unique<QSaveFile>(destino);
    if (!QFileInfo(QFileInfo(destino).absolutePath()).isDir())
        throw platform::Error(
            platform::errors::PathNotFound,
            QStringLiteral("No se ha encontrado la ruta de acceso '%1'.").arg(QFileInfo(destino).absolutePath()));
    // Unbuffered, so that a full disk shows here and not only when the file is put in place.
    if (!fichero->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        errorEscritura(destino, fichero->errorString());
    return fichero;
}

std::unique_ptr<QSaveFile> prepararFichero(const QString& destino, const QByteArray& contenido)
{
    std::unique_ptr<QSaveFile> fichero = abrirAparte(destino);
    if (fichero->write(contenido) != contenido.size())
        errorEscritura(destino, fichero->errorString());
    return fichero;
}

// The same for a copy of origen, read a block at a time: a database or a backup is never held whole.
std::unique_ptr<QSaveFile> prepararCopia(const QString& origen, const QString& destino)
{
    QFile entrada(origen);
    abrirParaLeer(entrada);
    std::unique_ptr<QSaveFile> fichero = abrirAparte(destino);
    constexpr qint64 Bloque = qint64(1) << 20;
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(Bloque);
        if (bloque.isEmpty())
            throw platform::Error(platform::errors::forSystemError(errno, platform::errors::PathFileAccess),
                                  QStringLiteral("Error al leer '%1': %2").arg(origen, entrada.errorString()));
        if (fichero->write(bloque) != bloque.size())
            errorEscritura(destino, fichero->errorString());
    }
    return fichero;
}

void confirmar(QSaveFile& fichero)
{
    if (!fichero.commit())
        errorEscritura(fichero.fileName(), fichero.errorString());
}

const QString ningunCambio = QStringLiteral("\r\nNo se ha restaurado nada.");

QString noEsDelPrograma(const QString& copia)
{
    return QStringLiteral("El fichero '%1' no es una copia de seguridad de la base de datos del programa o está "
                          "dañado.")
               .arg(copia)
        + ningunCambio;
}

// A backup's database as a restore puts it in place: a private copy of its file, so that the bytes
// checked are the bytes restored, and the user's backup is only read.
struct CopiaBD
{
    // Why it cannot be restored, in words for the user; nothing when it can.
    std::optional<QString> problema;
    std::unique_ptr<QTemporaryDir> carpeta;
    QString fichero;
    // It recorded no schema version, and its shape has given it this one's.
    bool versionRecuperada = false;
    // The version it was of when older than this one (it has climbed the ladder to this one since).
    std::optional<int> actualizadaDesde;
};

// Brings the private copy of an older backup up to this version, by the steps the updater takes
// (updater/modMigracion.h); the reasons of the steps that failed, none when all went well.
QStringList actualizar(platform::db::ExclusiveAccess& bd, const modEscalera::Escalera& escalera)
{
    QStringList motivos;
    for (const modMigracion::Fallo& fallo : modMigracion::migrar(
             bd, [](const QString&) {}, escalera))
        motivos.append(fallo.descripcion);
    if (motivos.isEmpty())
        modMigracion::registrarVersion(bd, escalera.ultima());
    return motivos;
}

// Why the private copy preparada.fichero of the backup copia is not a database of this version of the
// program, or nothing when it is (once brought up to it). A database of the program is told as the
// start-up tells it (updater/modDefinicion.h): every table and column of the schema; whatever else
// the practice or SQLite has added to it (indexes, views, triggers, tables, columns, statistics) is
// restored with it. Its version is told by the number it records and, where it records none, by its
// shape: a copy rebuilt from an SQL dump gets this version's number back; an older backup climbs the
// ladder of versions in the private copy, as the updater would take the database; a later one is
// refused.
std::optional<QString> problemaDeEsquema(const QString& copia, CopiaBD& preparada)
{
    if (!platform::db::isIntactDatabase(preparada.fichero))
        return noEsDelPrograma(copia);
    platform::db::ExclusiveAccess bd(preparada.fichero);
    if (!modEsquema::existeTabla(bd, QStringLiteral("Config")))
        return noEsDelPrograma(copia);
    const int version = modMigracion::versionDe(bd);
    if (version > versionEsquema)
        return QStringLiteral("La copia de seguridad '%1' es de una versión posterior a la de este programa: la ha "
                              "hecho la versión nueva de otro equipo. %2")
                   .arg(copia, fallosBaseDatos::queHacer(fallosBaseDatos::Fallo::VersionPosterior))
            + ningunCambio;
    const modEscalera::Escalera escalera = modEscalera::Escalera::delPrograma();
    const int desde = modMigracion::versionDePartida(bd, escalera);
    if (desde < escalera.ultima()) {
        const QStringList motivos = actualizar(bd, escalera);
        if (!motivos.isEmpty())
            return QStringLiteral(
                       "La copia de seguridad '%1' es de una versión anterior del programa y no se ha podido "
                       "poner al día con esta versión: %2.")
                       .arg(copia, motivos.first())
                + ningunCambio;
        preparada.actualizadaDesde = desde;
    }
    if (modDefinicion::faltaEnEsquema(bd))
        return noEsDelPrograma(copia);
    if (version == 0 && !preparada.actualizadaDesde) {
        modMigracion::registrarVersion(bd, escalera.ultima());
        preparada.versionRecuperada = true;
    }
    return std::nullopt;
}

// What to do with the marks among otros whose lock cannot be tested (left by a workstation that may
// be closed): which file to remove once it surely is. Nothing when every mark was judged.
QString marcasSinJuzgar(const QList<platform::db::PresentProgram>& otros)
{
    const QString consejo
        = platform::db::adviceForUnjudged(otros, QStringLiteral("vuelva a restaurar la copia de seguridad"));
    return consejo.isEmpty() ? QString() : QStringLiteral("\r\n") + consejo;
}

// Why baseDatos may not be replaced now: the program is open on another workstation, as the marks
// beside it say (platform/db/presence.h), this workstation's own (marcaPropia) aside. A restore under
// them would be written over by their next save. Nothing when nobody else has it open.
std::optional<QString> abiertaEnOtrosEquipos(const QString& baseDatos, const QString& marcaPropia)
{
    QList<platform::db::PresentProgram> otros = platform::db::programsPresent(baseDatos);
    otros.removeIf([&](const platform::db::PresentProgram& presente) {
        return !marcaPropia.isEmpty()
            && QFileInfo(presente.markFile).absoluteFilePath() == QFileInfo(marcaPropia).absoluteFilePath();
    });
    if (otros.isEmpty())
        return std::nullopt;
    return QStringLiteral("No se puede restaurar la base de datos: el programa está abierto en otros equipos que la "
                          "usan: %1.\r\nCierre el programa en esos equipos y vuelva a restaurar la copia de "
                          "seguridad.")
               .arg(modMigracion::nombrarEquipos(otros))
        + ningunCambio + marcasSinJuzgar(otros);
}

// The database backup copia checked, and copied aside, to replace baseDatos.
CopiaBD prepararCopiaBD(const QString& copia, const QString& baseDatos)
{
    CopiaBD preparada;
    if (!QFileInfo(copia).isFile()) {
        preparada.problema
            = QStringLiteral("No se ha encontrado la copia de seguridad '%1'.").arg(copia) + ningunCambio;
        return preparada;
    }
    if (!baseDatos.isEmpty() && QFileInfo(copia).canonicalFilePath() == QFileInfo(baseDatos).canonicalFilePath()) {
        preparada.problema
            = QStringLiteral("El fichero '%1' es la propia base de datos en uso, no una copia de seguridad.").arg(copia)
            + ningunCambio;
        return preparada;
    }
    preparada.carpeta = std::make_unique<QTemporaryDir>();
    if (!preparada.carpeta->isValid())
        throw platform::Error(
            platform::errors::PathFileAccess,
            QStringLiteral("No se ha podido crear una carpeta temporal: %1").arg(preparada.carpeta->errorString()));
    preparada.fichero = preparada.carpeta->filePath(QStringLiteral("copia.qst"));
    std::unique_ptr<QSaveFile> aparte = prepararCopia(copia, preparada.fichero);
    confirmar(*aparte);
    preparada.problema = problemaDeEsquema(copia, preparada);
    return preparada;
}

// The configuration file beside the backup copia, read once and checked; its problem in a
// message for the user.
copiaIni::Lectura leerCopiaIni(const QString& copia)
{
    const QString fichero = ficheroCopiaIni(copia);
    copiaIni::Lectura lectura = copiaIni::leer(fichero);
    if (!lectura.encontrado) {
        lectura.problema
            = QStringLiteral("No se ha encontrado el fichero '%1' junto a la copia de seguridad.").arg(fichero)
            + ningunCambio;
    } else if (lectura.problema) {
        lectura.problema = QStringLiteral("El fichero '%1' junto a la copia de seguridad no se puede restaurar como "
                                          "fichero de inicio del programa: %2.")
                               .arg(fichero, *lectura.problema)
            + ningunCambio;
    }
    return lectura;
}

bool restauraBD(Elementos elementos)
{
    return elementos != Elementos::SoloInicio;
}

bool restauraIni(Elementos elementos)
{
    return elementos != Elementos::SoloBD;
}

} // namespace

QString ficheroCopia(const QString& carpeta, const QString& nombre)
{
    // Either separator would make the name a path into another folder.
    if (nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) || nombre.contains(QChar(0)))
        throw platform::Error(NombreArchivoIncorrecto,
                              QStringLiteral("Nombre de archivo incorrecto: '%1' no puede ser el nombre de una copia "
                                             "de seguridad (no puede contener los caracteres / ni \\).")
                                  .arg(nombre));
    // The file systems in use take at most 255 bytes for one name.
    if ((nombre + ExtensionCopia).toUtf8().size() > 255)
        throw platform::Error(NombreArchivoIncorrecto,
                              QStringLiteral("Nombre de archivo incorrecto: el nombre de la copia de seguridad es "
                                             "demasiado largo (%1 caracteres). Por favor, escriba uno más corto.")
                                  .arg(nombre.size()));
    const QString fichero = conBarraFinal(carpeta) + nombre + ExtensionCopia;
    if (QFileInfo(fichero).isDir())
        throw platform::Error(platform::errors::PathFileAccess,
                              QStringLiteral("Ya existe una carpeta llamada '%1' en el directorio elegido, por lo que "
                                             "la copia de seguridad no puede tener ese nombre. Por favor, escriba "
                                             "otro.")
                                  .arg(nombre + ExtensionCopia));
    return fichero;
}

QString ficheroCopiaIni(const QString& copia)
{
    return conBarraFinal(QFileInfo(copia).absolutePath()) + NombreCopiaIni;
}

bool sustituiriaCopiaIni(const QString& ini, const QString& carpeta)
{
    const QFileInfo copia(conBarraFinal(carpeta) + NombreCopiaIni);
    if (!copia.exists())
        return false;
    // Anything but a readable file of the same bytes would be lost, or cannot be told from it.
    if (!copia.isFile())
        return true;
    try {
        return leerFichero(copia.filePath()) != leerFichero(ini);
    } catch (const platform::Error&) {
        return true;
    }
}

void realizarCopia(const QString& baseDatos, const QString& ini, const QString& carpeta, const QString& nombre)
{
    const QString destino = ficheroCopia(carpeta, nombre);
    platform::db::ExclusiveAccess acceso(baseDatos);
    acceso.backupTo(destino);
    std::unique_ptr<QSaveFile> copiaDelIni = prepararCopia(ini, conBarraFinal(carpeta) + NombreCopiaIni);
    confirmar(*copiaDelIni);
}

std::optional<QString> comprobarCopia(const QString& copia, Elementos elementos, const QString& baseDatos,
                                      const QString& marcaPropia)
{
    if (restauraBD(elementos)) {
        const CopiaBD preparada = prepararCopiaBD(copia, baseDatos);
        if (preparada.problema)
            return preparada.problema;
        if (!baseDatos.isEmpty()) {
            if (auto abierta = abiertaEnOtrosEquipos(baseDatos, marcaPropia))
                return abierta;
        }
    }
    if (restauraIni(elementos))
        return leerCopiaIni(copia).problema;
    return std::nullopt;
}

QString guardarSustituida(const QString& baseDatos, const QString& carpeta)
{
    if (!QDir().mkpath(carpeta))
        errorEscritura(carpeta, QStringLiteral("no se puede crear la carpeta"));
    const QString sello = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString destino = conBarraFinal(carpeta) + QFileInfo(baseDatos).fileName() + QStringLiteral(".sustituida-") + sello;
    for (int i = 2; QFileInfo::exists(destino) || QFileInfo::exists(destino + QStringLiteral("-journal")); ++i)
        destino = conBarraFinal(carpeta) + QFileInfo(baseDatos).fileName() + QStringLiteral(".sustituida-") + sello
            + QStringLiteral("-%1").arg(i);
    // A folder standing where the database should be is moved aside whole, beside the database when
    // it cannot move to another disk.
    if (QFileInfo(baseDatos).isDir()) {
        if (QDir().rename(baseDatos, destino))
            return destino;
        const QString alLado = baseDatos + QStringLiteral(".sustituida-") + sello;
        if (!QDir().rename(baseDatos, alLado))
            errorEscritura(baseDatos, QStringLiteral("no se ha podido apartar la carpeta"));
        return alLado;
    }
    // Each copy is written aside and renamed into place, so that a full disk leaves no half file.
    const auto copiar = [](const QString& origen, const QString& copiaDestino) {
        std::unique_ptr<QSaveFile> fichero = prepararCopia(origen, copiaDestino);
        confirmar(*fichero);
    };
    copiar(baseDatos, destino);
    const QString diario = baseDatos + QStringLiteral("-journal");
    if (QFileInfo(diario).isFile()) {
        try {
            copiar(diario, destino + QStringLiteral("-journal"));
        } catch (const platform::Error&) {
            QFile::remove(destino);
            throw;
        }
    }
    return destino;
}

QString avisoSustituida(const QString& copiaSustituida)
{
    if (copiaSustituida.isEmpty())
        return {};
    return QStringLiteral("\n\nLa base de datos que se ha sustituido se ha guardado en '%1'.")
        .arg(QDir::toNativeSeparators(copiaSustituida));
}

QString restaurarCopia(const QString& copia, Elementos elementos, const QString& baseDatos, const QString& ini,
                       const QString& carpetaSustituidas, const QString& marcaPropia)
{
    CopiaBD preparada;
    if (restauraBD(elementos)) {
        preparada = prepararCopiaBD(copia, baseDatos);
        if (preparada.problema)
            throw platform::Error(platform::errors::DatabaseCommand, *preparada.problema);
    }
    // The configuration file is read once: the bytes checked are the bytes written.
    copiaIni::Lectura copiaDelIni;
    if (restauraIni(elementos)) {
        copiaDelIni = leerCopiaIni(copia);
        if (copiaDelIni.problema)
            throw platform::Error(platform::errors::DatabaseCommand, *copiaDelIni.problema);
    }
    // SQLite makes an empty file a database of one page the moment it locks it: an empty file is
    // replaced whole, without a lock, so that the file kept below is the one the user had. Nobody
    // can be working on a database that holds nothing.
    const QFileInfo actual(baseDatos);
    const bool vacia = actual.isFile() && actual.size() == 0;
    std::optional<platform::db::ExclusiveAccess> acceso;
    try {
        if (!vacia)
            acceso.emplace(baseDatos);
    } catch (const platform::Error& error) {
        // A file that SQLite cannot even lock is no database any more: nobody can be using it, and
        // only replacing it whole brings it back.
        if (!restauraBD(elementos) || error.number() == platform::errors::DatabaseBusy
            || !platform::db::damageOf(baseDatos))
            throw;
    }
    // A database a later version has brought further is the updated workstations' own: this one
    // must be updated before it puts anything of its version in its place.
    if (restauraBD(elementos) && acceso && modMigracion::versionDe(*acceso) > versionEsquema)
        throw platform::Error(platform::errors::DatabaseNewer,
                              QStringLiteral("La base de datos '%1' es de una versión posterior a la de este programa: "
                                             "no se sustituye por una copia de esta versión.")
                                  .arg(baseDatos));
    // Held from here on, the database takes no new workstation; one that has it open already
    // would write its windows over the restored rows at its next save.
    if (restauraBD(elementos)) {
        if (const auto abierta = abiertaEnOtrosEquipos(baseDatos, marcaPropia))
            throw platform::Error(platform::errors::DatabaseCommand, *abierta);
    }
    std::unique_ptr<QSaveFile> nuevoIni;
    if (restauraIni(elementos))
        nuevoIni = prepararFichero(ini, copiaDelIni.contenido);
    QString sustituida;
    if (restauraBD(elementos)) {
        // What is replaced may hold work newer than the backup: no restore without a copy of it.
        sustituida
            = guardarSustituida(baseDatos,
                                carpetaSustituidas.isEmpty() ? modFunciones::carpetaPrograma() + QStringLiteral("Logs/")
                                                             : carpetaSustituidas);
        if (acceso)
            acceso->restoreFrom(preparada.fichero, database::tablas());
        else
            platform::db::replaceDamagedDatabase(baseDatos, preparada.fichero, database::tablas());
        // As at start-up: the number its shape told is written back, and the log says so.
        if (preparada.versionRecuperada)
            modFunciones::registrarNota(QStringLiteral("copiaSeguridad"), QStringLiteral("restaurarCopia"),
                                        database::notaVersionRegistrada(baseDatos));
        if (preparada.actualizadaDesde)
            modFunciones::registrarNota(
                QStringLiteral("copiaSeguridad"), QStringLiteral("restaurarCopia"),
                QStringLiteral("La copia de seguridad '%1' era de la versión %2 del esquema: se ha puesto al día con "
                               "la versión %3 antes de restaurarla.")
                    .arg(copia)
                    .arg(*preparada.actualizadaDesde)
                    .arg(versionEsquema));
    }
    if (nuevoIni)
        confirmar(*nuevoIni);
    return sustituida;
}

void informarFallo(const platform::Error& error, const QString& formulario, const QString& procedimiento,
                   const QString& avisoOcupada, QWidget* ventana)
{
    const auto fallo = fallosBaseDatos::falloDe(error);
    if (fallo == fallosBaseDatos::Fallo::Ocupada)
        modFunciones::aviso(avisoOcupada, ventana);
    else if (fallo)
        modFunciones::aviso(avisoFallo(*fallo), ventana);
    modFunciones::registrarError(error, modFunciones::nombrePrograma, formulario, procedimiento,
                                 int(error.where().line()), !fallo);
}

} // namespace copiaSeguridad
