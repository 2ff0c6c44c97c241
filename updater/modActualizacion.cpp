#include "updater/modActualizacion.h"

#include "platform/core/error.h"
#include "platform/db/exclusive.h"
#include "platform/db/fileformat.h"
#include "platform/files/regularfile.h"
#include "platform/ini/profile.h"
#include "updater/modEsquema.h"
#include "updater/modManifiesto.h"
#include "updater/modMigracion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <variant>

#include <unistd.h>

using platform::Error;
using platform::ui::Buttons;
using platform::ui::Icon;
using platform::ui::Message;

namespace modActualizacion {

namespace {

const QString soporteTecnico = QStringLiteral("Por favor, inténtelo de nuevo. En caso de obtener el mismo resultado "
                                              "póngase en contacto con el Soporte Técnico del programa");

const QString contratos = QStringLiteral("Contratos");
const QString documentos = QStringLiteral("Documentos");
const QString excel = QStringLiteral("Excel");

// How a file of the update set goes into the installation.
enum class Colocacion {
    // One of the program's own files: the installed one, when there is one, is kept in "Logs" and
    // replaced.
    Sustituir,
    // A file the practice may have edited: installed only where the installation lacks it.
    SoloSiFalta,
};

// Whether the update set must hold a file. The association's documents are theirs to publish: a set
// may leave them out, and the message that ends the run then names them.
enum class EnElConjunto { Obligatorio, Opcional, OpcionalSeNombra };

// The steps of the run that test for a file, announce it, keep a copy of the file it replaces and
// copy it.
struct Pasos
{
    int prueba;
    int progreso;
    int copiaAnterior;
    int copia;
};

// One step for the whole of a file's work.
constexpr Pasos pasoUnico(int paso)
{
    return {paso, paso, paso, paso};
}

// A file of the update set and the folder of the installation it goes into (empty: the
// installation folder itself).
struct FicheroNuevo
{
    QString nombre;
    QString carpeta;
    Colocacion colocacion;
    EnElConjunto enElConjunto;
    Pasos pasos;
};

// The program's own files and the association's documents, in the order of the run.
QList<FicheroNuevo> ficherosDelPrograma()
{
    const auto propio = [](const QString& nombre, const QString& carpeta, EnElConjunto enElConjunto, Pasos pasos) {
        return FicheroNuevo {nombre, carpeta, Colocacion::Sustituir, enElConjunto, pasos};
    };
    const auto documento = [](const QString& nombre, int prueba) {
        return FicheroNuevo {nombre, documentos, Colocacion::SoloSiFalta, EnElConjunto::OpcionalSeNombra,
                             Pasos {prueba, prueba + 10, 0, prueba + 20}};
    };
    return {
        propio(ficheroPrograma, {}, EnElConjunto::Obligatorio, {1480, 1530, 1510, 1540}),
        propio(QStringLiteral("Vacio.rtf"), contratos, EnElConjunto::Obligatorio, {1590, 1600, 1630, 1640}),
        documento(QStringLiteral("Incompatibilidades.pdf"), 1720),
        documento(QStringLiteral("LC_Anteproyecto.pdf"), 1790),
        documento(QStringLiteral("LC_ProyectoBasico.pdf"), 1860),
        documento(QStringLiteral("LC_ProyectoBasicoEjecucion.pdf"), 1930),
        documento(QStringLiteral("LC_DireccionObra.pdf"), 2000),
        documento(QStringLiteral("LC_ExpedienteLegalizacion.pdf"), 2070),
        documento(QStringLiteral("LC_ProyectoDemolicion.pdf"), 2140),
        propio(ficheroActualizador, {}, EnElConjunto::Opcional, pasoUnico(2190)),
        propio(QStringLiteral("ayuda.pdf"), {}, EnElConjunto::Opcional, pasoUnico(2190)),
    };
}

// A template of the update set, by its kind: a contract template ("*.doc") goes into "Contratos",
// a spreadsheet template ("*.xlsx") into "Excel". Nothing for any other name.
std::optional<FicheroNuevo> plantilla(const QString& nombre)
{
    QString carpeta;
    if (nombre.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive))
        carpeta = contratos;
    else if (nombre.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        carpeta = excel;
    else
        return std::nullopt;
    return FicheroNuevo {nombre, carpeta, Colocacion::SoloSiFalta, EnElConjunto::Opcional, pasoUnico(2200)};
}

// The steps that test for a folder of the installation and create it when it is missing.
struct PasosDeCarpeta
{
    int prueba;
    int creacion;
};

PasosDeCarpeta pasosDeCarpeta(const QString& carpeta)
{
    if (carpeta == contratos)
        return {1610, 1620};
    if (carpeta == documentos)
        return {1690, 1700};
    return {2200, 2200};
}

// The folder text as the user sees it followed by a name: a doubled separator counts as one.
QString en(const QString& carpeta, const QString& nombre)
{
    return QDir::cleanPath(carpeta + u'/' + nombre);
}

bool existeFichero(const QString& ruta)
{
    return QFileInfo(ruta).isFile();
}

std::filesystem::path rutaDelSistema(const QString& ruta)
{
    return std::filesystem::path(QFile::encodeName(ruta).toStdString());
}

// A file the system would not read or write; a full disk and a folder that refuses writes keep
// their own numbers (the system's error number is still that of the failed call).
Error errorDeFichero(const QString& ruta, const QString& descripcion)
{
    const qint32 numero = platform::errors::forSystemError(errno, platform::errors::PathFileAccess);
    return Error(numero, QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2").arg(ruta, descripcion));
}

// What the user reads of a run that failed: a full disk, a folder that refuses writes and a damaged
// database in one plain sentence each (the details go to the log), any other failure as it came.
QString mensajeDeError(const Error& error, int paso)
{
    switch (error.number()) {
    case platform::errors::DatabaseFull:
        return QStringLiteral("No se ha podido actualizar el programa porque el disco está lleno: libere espacio en "
                              "él y vuelva a ejecutar la actualización.");
    case platform::errors::DatabaseReadOnly:
    case platform::errors::PermissionDenied:
        return QStringLiteral("No se ha podido actualizar el programa porque su carpeta o su base de datos son de "
                              "solo lectura: pida permiso de escritura en ellas y vuelva a ejecutar la "
                              "actualización.");
    case platform::errors::DatabaseDamaged:
        return QStringLiteral("No se ha podido actualizar el programa porque su base de datos está dañada: restaure "
                              "una copia de seguridad desde el programa y vuelva a ejecutar la actualización.");
    default:
        return QStringLiteral("Ha ocurrido el siguiente error: %1 (Línea: %2)")
            .arg(error.description(), QString::number(paso));
    }
}

// Adds the failure of a run to "Logs/Log.txt" of the installation, as the program logs its own; a
// log that cannot be written is given up silently, as there.
void registrarEnLog(const QString& carpetaLogs, const Error& error, int paso)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString linea = QStringLiteral("*").repeated(60) + crlf;
    const QString texto = linea + QStringLiteral("Se ha producido el siguiente error: ") + crlf + crlf
        + QStringLiteral("Formulario: Planora_2") + crlf + QStringLiteral("Procedimiento: actualizar") + crlf
        + QStringLiteral("Linea: ") + QString::number(paso) + crlf + QStringLiteral("Número: ")
        + QString::number(error.number()) + crlf + QStringLiteral("Descripción: ") + error.description() + crlf
        + QStringLiteral("Día: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy")) + crlf
        + QStringLiteral("Hora: ") + QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")) + crlf + linea;
    QDir().mkpath(carpetaLogs);
    QFile log(carpetaLogs + QStringLiteral("/Log.txt"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(texto.toUtf8());
}

// The name itself when it is free; otherwise the first free one with "_2", "_3", ... before its
// extension. A copy of the old version left by an earlier run is never overwritten: it may be the
// only one there is.
QString nombreLibre(const QString& ruta)
{
    if (!QFileInfo::exists(ruta))
        return ruta;
    const QFileInfo info(ruta);
    const QString base = info.path() + u'/' + info.completeBaseName();
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidato = base + u'_' + QString::number(n) + extension;
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
}

constexpr auto ejecutable
    = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// Puts what was written to fichero on disk.
void ponerEnDisco(QFileDevice& fichero)
{
    if (!fichero.flush())
        throw errorDeFichero(fichero.fileName(), fichero.errorString());
    if (::fsync(fichero.handle()) != 0)
        throw errorDeFichero(fichero.fileName(), QString::fromLocal8Bit(std::strerror(errno)));
}

// Copies origen over destino through a temporary file beside it that is renamed into place, so
// that destino is at every moment either the old file or the whole new one, and a program still
// running from the old file keeps it. The copy is executable when the source or the replaced file was.
void copiar(const QString& origen, const QString& destino)
{
    QFile fuente(origen);
    if (!fuente.open(QIODevice::ReadOnly))
        throw errorDeFichero(origen, fuente.errorString());
    const QFileInfo info(destino);
    QTemporaryFile temporal(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporal.open())
        throw errorDeFichero(destino, temporal.errorString());
    while (!fuente.atEnd()) {
        const QByteArray trozo = fuente.read(1 << 20);
        if (trozo.isEmpty() && fuente.error() != QFileDevice::NoError)
            throw errorDeFichero(origen, fuente.errorString());
        if (temporal.write(trozo) != trozo.size())
            throw errorDeFichero(destino, temporal.errorString());
    }
    ponerEnDisco(temporal);

    QFileDevice::Permissions permisos = fuente.permissions();
    if (info.exists())
        permisos |= info.permissions() & ejecutable;
    if (!temporal.setPermissions(permisos))
        throw errorDeFichero(destino, temporal.errorString());
    temporal.close();

    std::error_code error;
    std::filesystem::rename(rutaDelSistema(temporal.fileName()), rutaDelSistema(destino), error);
    if (error)
        throw errorDeFichero(destino, QString::fromStdString(error.message()));
    temporal.setAutoRemove(false);
}

// Puts the checked copy in place of destino by renaming it there, so that destino is at every
// moment either the old file or the whole new one, and a program still running from the old file
// keeps it. The file is executable when the set's file or the replaced one was. A destination on
// another file system gets a copy of the checked copy instead (which nobody else can have changed).
void instalar(const QString& copia, QFileDevice::Permissions permisos, const QString& destino)
{
    const QFileInfo info(destino);
    if (info.exists())
        permisos |= info.permissions() & ejecutable;
    if (!QFile::setPermissions(copia, permisos))
        throw errorDeFichero(copia, QStringLiteral("no se han podido fijar sus permisos"));
    std::error_code error;
    std::filesystem::rename(rutaDelSistema(copia), rutaDelSistema(destino), error);
    if (error == std::errc::cross_device_link)
        copiar(copia, destino);
    else if (error)
        throw errorDeFichero(destino, QString::fromStdString(error.message()));
}

// Creates one folder level; its parent must exist.
void crearCarpeta(const QString& ruta)
{
    std::error_code error;
    std::filesystem::create_directory(rutaDelSistema(ruta), error);
    if (error)
        throw errorDeFichero(ruta, QString::fromStdString(error.message()));
}

void exigirCarpeta(const QString& ruta)
{
    if (!QFileInfo(ruta).isDir()) {
        throw Error(platform::errors::PathNotFound,
                    QStringLiteral("No se ha encontrado la ruta de acceso '%1'.").arg(ruta));
    }
}

Resultado aviso(Fin fin, const QString& texto)
{
    return {fin, Message {texto, QStringLiteral("Aviso"), Buttons::Ok, Icon::Exclamation}};
}

Resultado faltaFichero(const QString& nombre)
{
    return aviso(Fin::FaltaFichero,
                 QStringLiteral("No se ha podido localizar el fichero %1 en los ficheros "
                                "extraídos.\nPor favor, inténtelo de nuevo para actualizar "
                                "correctamente el programa")
                     .arg(nombre));
}

// The file is there, but not as the manifest describes it: damaged or altered since the set was made.
Resultado noCoincide(const QString& nombre)
{
    return {Fin::NoCoincide,
            Message {QStringLiteral("El fichero %1 de los ficheros extraídos no coincide con el que describe el "
                                    "manifiesto de la actualización (%2): está dañado o ha sido modificado. No se "
                                    "ha cambiado nada.\nPor favor, vuelva a extraer los ficheros de la "
                                    "actualización e inténtelo de nuevo")
                         .arg(nombre, modManifiesto::nombreFichero),
                     QStringLiteral("Aviso"), Buttons::Ok, Icon::Exclamation}};
}

Resultado manifiestoNoValido(const QString& defecto)
{
    return {Fin::ManifiestoNoValido,
            Message {QStringLiteral("El manifiesto de la actualización (%1) no es válido: %2. No se ha cambiado "
                                    "nada.\nPor favor, vuelva a extraer los ficheros de la actualización e "
                                    "inténtelo de nuevo")
                         .arg(modManifiesto::nombreFichero, defecto),
                     QStringLiteral("Aviso"), Buttons::Ok, Icon::Exclamation}};
}

// The documents the update set did not include, named after the message that ends the run.
QString notaNoIncluidos(const QStringList& noIncluidos)
{
    if (noIncluidos.isEmpty())
        return {};
    return QStringLiteral("\n\nLa actualización no incluía estos documentos, que se han dejado como estaban: %1.")
        .arg(noIncluidos.join(QStringLiteral(", ")));
}

Resultado avisoDeFallos(const QList<modMigracion::Fallo>& fallos)
{
    QStringList lineas {QStringLiteral("PlanoraBrenix se ha actualizado, pero no se han podido realizar los "
                                       "siguientes cambios en la base de datos del programa:")};
    for (const auto& fallo : fallos)
        lineas.append(QStringLiteral("Línea %1: %2").arg(QString::number(fallo.linea), fallo.descripcion));
    lineas.append(QStringLiteral("Por favor, póngase en contacto con el Soporte Técnico del programa"));
    return aviso(Fin::ConFallos, lineas.join(u'\n'));
}

// One run of the update. paso is the step of the run under way, which the failure message names.
class Ejecucion
{
public:
    Ejecucion(const QString& carpetaInstalacion, const QString& carpetaActualizador, const MostrarProgreso& progreso)
        : m_instalacion(carpetaInstalacion)
        , m_actualizador(carpetaActualizador)
        , m_logs(en(carpetaInstalacion, QStringLiteral("Logs")))
        , m_progreso(progreso)
    { }

    // The database file named by the installation's "inicio.ini", or the message that ends the run.
    std::variant<QString, Resultado> buscarBaseDeDatos()
    {
        paso = 30;
        const QString ini = en(m_instalacion, QStringLiteral("inicio.ini"));
        if (!existeFichero(ini)) {
            return aviso(Fin::SinIni,
                         QStringLiteral("No se ha encontrado el fichero 'inicio.ini' necesario para "
                                        "poder actualizar el programa.\n")
                             + soporteTecnico);
        }
        paso = 70;
        m_progreso(QStringLiteral("Iniciando el proceso de actualización..."));
        paso = 80;
        const QString carpeta = platform::ini::readProfileString(ini, QStringLiteral("BD"), QStringLiteral("ruta"));
        const QString baseDatos = carpeta + QStringLiteral("Usuarios.qst");
        paso = 90;
        // An empty or relative folder would name a file in whatever folder the updater was started
        // from, which is no installation's database.
        if (carpeta.isEmpty() || QDir::isRelativePath(carpeta) || !existeFichero(baseDatos)) {
            return aviso(Fin::SinBaseDatos,
                         QStringLiteral("No se ha podido localizar la base de datos del "
                                        "programa en la ruta indicada.\n")
                             + soporteTecnico);
        }
        if (platform::db::fileFormatOf(baseDatos) == platform::db::FileFormat::Jet) {
            return aviso(Fin::BaseDeWindows,
                         QStringLiteral("La base de datos de la ruta indicada es de la versión para Windows del "
                                        "programa, que esta versión no puede leer. No se ha modificado nada."));
        }
        return baseDatos;
    }

    // Checks the update set against its manifest before anything is changed: every file the run
    // installs must be listed, whole and unaltered; so must every other file the manifest lists.
    // Each file of the set is read once: the bytes checked are the bytes kept, in a private folder
    // of the installation, for the installation to use later. The message of the first file that
    // fails, in the order of the run.
    std::optional<Resultado> comprobarFicheros()
    {
        paso = 110;
        const auto manifiesto = modManifiesto::leer(m_actualizador);
        if (manifiesto.estado == modManifiesto::Lectura::Estado::NoEncontrado)
            return faltaFichero(modManifiesto::nombreFichero);
        if (!manifiesto.correcto())
            return manifiestoNoValido(manifiesto.defecto);
        QHash<QString, modManifiesto::Entrada> listados;
        for (const auto& entrada : manifiesto.entradas)
            listados.insert(entrada.nombre, entrada);

        // The program's own files, then the templates in the manifest's order.
        QList<FicheroNuevo> ficheros = ficherosDelPrograma();
        for (const auto& entrada : manifiesto.entradas) {
            if (const auto nueva = plantilla(entrada.nombre))
                ficheros.append(*nueva);
        }
        if (const auto sinLinea = presenteSinLinea(ficheros, listados))
            return manifiestoNoValido(
                QStringLiteral("no tiene ninguna línea para el fichero %1, que está entre los ficheros extraídos")
                    .arg(*sinLinea));

        m_preparados = std::make_unique<QTemporaryDir>(en(m_instalacion, QStringLiteral(".Planora_2-XXXXXX")));
        if (!m_preparados->isValid())
            throw errorDeFichero(m_instalacion, m_preparados->errorString());
        QStringList comprobados;
        for (const FicheroNuevo& fichero : std::as_const(ficheros)) {
            if (!listados.contains(fichero.nombre)) {
                if (fichero.enElConjunto == EnElConjunto::Obligatorio)
                    return faltaFichero(fichero.nombre);
                if (fichero.enElConjunto == EnElConjunto::OpcionalSeNombra)
                    m_noIncluidos.append(fichero.nombre);
                continue;
            }
            const auto comprobado = comprobar(listados.value(fichero.nombre));
            if (const auto* fallo = std::get_if<Resultado>(&comprobado))
                return *fallo;
            const auto& contenido = std::get<platform::files::ReadResult>(comprobado);
            m_ficheros.append({fichero, preparar(fichero.nombre, contenido.contents),
                               QFileInfo(en(m_actualizador, fichero.nombre)).permissions()});
            comprobados.append(fichero.nombre);
        }
        for (const auto& entrada : manifiesto.entradas) {
            if (comprobados.contains(entrada.nombre))
                continue;
            const auto comprobado = comprobar(entrada);
            if (const auto* fallo = std::get_if<Resultado>(&comprobado))
                return *fallo;
        }
        return std::nullopt;
    }

    const QStringList& noIncluidos() const { return m_noIncluidos; }

    // Copies and migrates the database, holding it from before the copy until it is released, so
    // that the copy is the state the migration starts from and nobody sees a half-migrated file.
    QList<modMigracion::Fallo> migrarBaseDeDatos(const QString& baseDatos)
    {
        paso = 130;
        m_progreso(QStringLiteral("Realizando copia seguridad de la BD programa..."));
        paso = 140;
        exigirCarpeta(m_logs);
        paso = 200;
        std::optional<platform::db::ExclusiveAccess> bd;
        // An empty file would be taken for an empty database, and the lock itself would write to it.
        if (QFileInfo(baseDatos).size() > 0)
            bd.emplace(baseDatos);
        if (!bd || !modEsquema::existeTabla(*bd, QStringLiteral("Config"))
            || !modEsquema::existeTabla(*bd, QStringLiteral("Costes"))) {
            throw Error(platform::errors::DatabaseCommand,
                        QStringLiteral("El archivo '%1' no es una base de datos del programa.").arg(baseDatos));
        }
        const int version = modMigracion::versionDe(*bd);
        paso = 140;
        bd->backupTo(copiaEnLogs(QStringLiteral("Usuarios.qst")));

        paso = 210;
        m_progreso(QStringLiteral("Cambiando tamaño de campos en la BD del programa..."));
        paso = 220;
        QList<modMigracion::Fallo> fallos;
        // A database that is current already is left alone: a second run would set module M and the
        // reference costs back over what the practice has edited since.
        if (version < modMigracion::versionActual) {
            fallos = modMigracion::migrar(*bd, m_progreso);
            paso = 1430;
            if (fallos.isEmpty())
                modMigracion::registrarVersion(*bd);
        }
        paso = 1440;
        bd.reset();
        return fallos;
    }

    // Installs the checked copies of the update set's files.
    void sustituirFicheros()
    {
        for (const Preparado& preparado : std::as_const(m_ficheros)) {
            const FicheroNuevo& fichero = preparado.fichero;
            paso = fichero.pasos.prueba;
            const QString destino = en(en(m_instalacion, fichero.carpeta), fichero.nombre);
            if (fichero.colocacion == Colocacion::SoloSiFalta && QFileInfo::exists(destino))
                continue;
            if (fichero.colocacion == Colocacion::Sustituir && existeFichero(destino)) {
                paso = fichero.pasos.copiaAnterior;
                m_progreso(QStringLiteral("Realizando copia seguridad %1...").arg(fichero.nombre));
                copiar(destino, copiaEnLogs(fichero.nombre));
            }
            paso = fichero.pasos.progreso;
            m_progreso(QStringLiteral("Actualizando %1...").arg(fichero.nombre));
            if (!fichero.carpeta.isEmpty())
                crearCarpetaSiFalta(fichero.carpeta);
            paso = fichero.pasos.copia;
            instalar(preparado.copia, preparado.permisos, destino);
        }
    }

    int paso = 10;

private:
    // A file of the set, read once, as its entry describes it; or the message that ends the run.
    // Only a regular file no larger than its entry says is read.
    std::variant<platform::files::ReadResult, Resultado> comprobar(const modManifiesto::Entrada& esperada) const
    {
        using platform::files::ReadProblem;
        auto leido = platform::files::readRegularFile(en(m_actualizador, esperada.nombre), esperada.tamano);
        if (leido.problem == ReadProblem::NotFound)
            return faltaFichero(esperada.nombre);
        if (leido.problem != ReadProblem::None)
            return noCoincide(esperada.nombre);
        const auto actual = modManifiesto::describir(esperada.nombre, leido.contents);
        if (actual.tamano != esperada.tamano || actual.sha256 != esperada.sha256)
            return noCoincide(esperada.nombre);
        return leido;
    }

    // The first file the run would install that is in the set but has no line in the manifest.
    std::optional<QString> presenteSinLinea(const QList<FicheroNuevo>& ficheros,
                                            const QHash<QString, modManifiesto::Entrada>& listados) const
    {
        QStringList nombres;
        for (const FicheroNuevo& fichero : ficheros)
            nombres.append(fichero.nombre);
        const QStringList plantillas = QDir(m_actualizador)
                                           .entryList({QStringLiteral("*.doc"), QStringLiteral("*.xlsx")},
                                                      QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
        nombres += plantillas;
        for (const QString& nombre : std::as_const(nombres)) {
            if (!listados.contains(nombre) && QFileInfo(en(m_actualizador, nombre)).exists())
                return nombre;
        }
        return std::nullopt;
    }

    // Keeps the checked bytes of a file of the set in the run's private folder; the copy's path.
    QString preparar(const QString& nombre, const QByteArray& contenido) const
    {
        QFile copia(m_preparados->filePath(nombre));
        if (!copia.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw errorDeFichero(copia.fileName(), copia.errorString());
        if (copia.write(contenido) != contenido.size())
            throw errorDeFichero(copia.fileName(), copia.errorString());
        ponerEnDisco(copia);
        return copia.fileName();
    }

    // Where the old version of an installed file is kept: in "Logs", its name marked with the
    // update's year ("Usuarios_2008.qst", "Planora_2008"), under the first name still free.
    QString copiaEnLogs(const QString& nombre) const
    {
        const QFileInfo info(nombre);
        const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        return nombreLibre(m_logs + u'/' + info.completeBaseName() + QStringLiteral("_2008") + extension);
    }

    // One folder level inside the installation, created when it is missing.
    void crearCarpetaSiFalta(const QString& nombre)
    {
        const PasosDeCarpeta pasos = pasosDeCarpeta(nombre);
        paso = pasos.prueba;
        const QString carpeta = en(m_instalacion, nombre);
        if (QFileInfo(carpeta).isDir())
            return;
        paso = pasos.creacion;
        crearCarpeta(carpeta);
    }

    QString m_instalacion;
    QString m_actualizador;
    QString m_logs;
    const MostrarProgreso& m_progreso;
    QStringList m_noIncluidos;
    // The run's private folder inside the installation (only its owner may enter it), holding the
    // checked copies of the set's files until they are installed; removed with whatever is left
    // in it when the run ends, however it ends.
    std::unique_ptr<QTemporaryDir> m_preparados;
    // A file of the set that the run installs, checked, with its copy in m_preparados and the
    // permissions of the set's file.
    struct Preparado
    {
        FicheroNuevo fichero;
        QString copia;
        QFileDevice::Permissions permisos;
    };
    // In the order of the run.
    QList<Preparado> m_ficheros;
};

} // namespace

QString carpetaInstalacionPorDefecto()
{
    return QDir::homePath() + QStringLiteral("/Planora/");
}

Resultado actualizar(const QString& carpetaInstalacion, const QString& carpetaActualizador,
                     const MostrarProgreso& progreso)
{
    Ejecucion ejecucion(carpetaInstalacion, carpetaActualizador, progreso);
    try {
        const auto baseDatos = ejecucion.buscarBaseDeDatos();
        if (const auto* fin = std::get_if<Resultado>(&baseDatos))
            return *fin;
        if (const auto falta = ejecucion.comprobarFicheros())
            return *falta;
        const auto fallos = ejecucion.migrarBaseDeDatos(std::get<QString>(baseDatos));
        ejecucion.sustituirFicheros();
        ejecucion.paso = 2210;
        progreso(QString());
        ejecucion.paso = 2220;
        const QString nota = notaNoIncluidos(ejecucion.noIncluidos());
        if (!fallos.isEmpty()) {
            Resultado resultado = avisoDeFallos(fallos);
            resultado.mensaje.text += nota;
            return resultado;
        }
        return {Fin::Correcto,
                Message {QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008") + nota,
                         QStringLiteral("Información"), Buttons::Ok, Icon::Information}};
    } catch (const Error& error) {
        progreso(QString());
        registrarEnLog(en(carpetaInstalacion, QStringLiteral("Logs")), error, ejecucion.paso);
        return {Fin::Error,
                Message {mensajeDeError(error, ejecucion.paso), QStringLiteral("Error"), Buttons::Ok, Icon::Critical}};
    }
}

} // namespace modActualizacion
