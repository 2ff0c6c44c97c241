#include "updater/modActualizacion.h"

#include "platform/core/error.h"
#include "platform/db/exclusive.h"
#include "platform/db/fileformat.h"
#include "platform/ini/profile.h"
#include "updater/modEsquema.h"
#include "updater/modManifiesto.h"
#include "updater/modMigracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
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

Error errorDeFichero(const QString& ruta, const QString& descripcion)
{
    return Error(platform::errors::PathFileAccess,
                 QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2").arg(ruta, descripcion));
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
    if (!temporal.flush())
        throw errorDeFichero(destino, temporal.errorString());
    if (::fsync(temporal.handle()) != 0)
        throw errorDeFichero(destino, QString::fromLocal8Bit(std::strerror(errno)));

    constexpr auto ejecutable
        = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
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
    // copies must be listed, whole and unaltered; so must every other file the manifest lists.
    // The message of the first file that fails, in the order of the run.
    std::optional<Resultado> comprobarFicheros()
    {
        paso = 110;
        const auto manifiesto = modManifiesto::leer(m_actualizador);
        if (!manifiesto)
            return faltaFichero(modManifiesto::nombreFichero);
        QHash<QString, modManifiesto::Entrada> listados;
        for (const auto& entrada : *manifiesto)
            listados.insert(entrada.nombre, entrada);

        // The program's own files, then the templates in the manifest's order.
        QList<FicheroNuevo> ficheros = ficherosDelPrograma();
        for (const auto& entrada : *manifiesto) {
            if (const auto nueva = plantilla(entrada.nombre))
                ficheros.append(*nueva);
        }
        QStringList comprobados;
        for (const FicheroNuevo& fichero : std::as_const(ficheros)) {
            if (!listados.contains(fichero.nombre)) {
                if (fichero.enElConjunto == EnElConjunto::Obligatorio)
                    return faltaFichero(fichero.nombre);
                if (fichero.enElConjunto == EnElConjunto::OpcionalSeNombra)
                    m_noIncluidos.append(fichero.nombre);
                continue;
            }
            if (auto fallo = comprobar(listados.value(fichero.nombre)))
                return fallo;
            comprobados.append(fichero.nombre);
            m_ficheros.append(fichero);
        }
        for (const auto& entrada : *manifiesto) {
            if (comprobados.contains(entrada.nombre))
                continue;
            if (auto fallo = comprobar(entrada))
                return fallo;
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

    // Installs the files of the update set; the message of the first one missing, if any.
    std::optional<Resultado> sustituirFicheros()
    {
        for (const FicheroNuevo& fichero : std::as_const(m_ficheros)) {
            paso = fichero.pasos.prueba;
            const QString nuevo = en(m_actualizador, fichero.nombre);
            if (!existeFichero(nuevo))
                return faltaFichero(fichero.nombre);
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
            copiar(nuevo, destino);
        }
        return std::nullopt;
    }

    int paso = 10;

private:
    // Nothing when the file of the set is there and as its entry describes it.
    std::optional<Resultado> comprobar(const modManifiesto::Entrada& esperada) const
    {
        const QString ruta = en(m_actualizador, esperada.nombre);
        if (!existeFichero(ruta))
            return faltaFichero(esperada.nombre);
        const auto actual = modManifiesto::describir(ruta);
        if (!actual || actual->tamano != esperada.tamano || actual->sha256 != esperada.sha256)
            return noCoincide(esperada.nombre);
        return std::nullopt;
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
    // The files of the set that the run installs, in its order, once they have been checked.
    QList<FicheroNuevo> m_ficheros;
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
        if (const auto falta = ejecucion.sustituirFicheros())
            return *falta;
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
        return {Fin::Error,
                Message {QStringLiteral("Ha ocurrido el siguiente error: %1 (Línea: %2)")
                             .arg(error.description(), QString::number(ejecucion.paso)),
                         QStringLiteral("Error"), Buttons::Ok, Icon::Critical}};
    }
}

} // namespace modActualizacion
