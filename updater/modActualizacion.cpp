#include "updater/modActualizacion.h"

#include "platform/db/error.h"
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

// A file shipped beside the updater, where it goes in the installation and the steps of the run
// that test for it, announce it and copy it. The professional association's documents are theirs to
// publish: an update set may leave them out, and then the installed ones stay as they are.
struct FicheroNuevo
{
    QString nombre;
    QString destino;
    int prueba;
    int progreso;
    int copia;
    bool documentoDelColegio = false;
};

QList<FicheroNuevo> ficherosNuevos()
{
    const auto documento = [](const QString& nombre, int prueba) {
        return FicheroNuevo {nombre, QStringLiteral("Documentos/") + nombre, prueba, prueba + 10, prueba + 20, true};
    };
    return {
        {ficheroPrograma, ficheroPrograma, 1480, 1530, 1540},
        {QStringLiteral("Vacio.rtf"), QStringLiteral("Contratos/Vacio.rtf"), 1590, 1600, 1640},
        documento(QStringLiteral("Incompatibilidades.pdf"), 1720),
        documento(QStringLiteral("LC_Anteproyecto.pdf"), 1790),
        documento(QStringLiteral("LC_ProyectoBasico.pdf"), 1860),
        documento(QStringLiteral("LC_ProyectoBasicoEjecucion.pdf"), 1930),
        documento(QStringLiteral("LC_DireccionObra.pdf"), 2000),
        documento(QStringLiteral("LC_ExpedienteLegalizacion.pdf"), 2070),
        documento(QStringLiteral("LC_ProyectoDemolicion.pdf"), 2140),
    };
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

        QStringList comprobados;
        const auto ficheros = ficherosNuevos();
        for (const FicheroNuevo& fichero : ficheros) {
            if (!listados.contains(fichero.nombre)) {
                if (!fichero.documentoDelColegio)
                    return faltaFichero(fichero.nombre);
                m_noIncluidos.append(fichero.nombre);
                continue;
            }
            if (!coincide(listados.value(fichero.nombre)))
                return faltaFichero(fichero.nombre);
            comprobados.append(fichero.nombre);
        }
        for (const auto& entrada : *manifiesto) {
            if (!comprobados.contains(entrada.nombre) && !coincide(entrada))
                return faltaFichero(entrada.nombre);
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
        bd->backupTo(nombreLibre(m_logs + QStringLiteral("/Usuarios_2008.qst")));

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

    // Copies the new files into the installation; the message of the first one missing, if any.
    std::optional<Resultado> sustituirFicheros()
    {
        const auto ficheros = ficherosNuevos();
        for (const FicheroNuevo& fichero : ficheros) {
            if (m_noIncluidos.contains(fichero.nombre))
                continue;
            paso = fichero.prueba;
            const QString nuevo = en(m_actualizador, fichero.nombre);
            if (!existeFichero(nuevo))
                return faltaFichero(fichero.nombre);
            const QString destino = en(m_instalacion, fichero.destino);
            if (fichero.nombre == ficheroPrograma)
                copiarPrograma(destino);
            paso = fichero.progreso;
            m_progreso(QStringLiteral("Actualizando %1...").arg(fichero.nombre));
            const bool esContrato = fichero.destino.startsWith(QStringLiteral("Contratos/"));
            if (esContrato)
                crearCarpetaSiFalta(QStringLiteral("Contratos"), 1610);
            paso = fichero.copia;
            copiar(nuevo, destino);
            if (esContrato)
                crearCarpetaSiFalta(QStringLiteral("Documentos"), 1690);
        }
        return std::nullopt;
    }

    int paso = 10;

private:
    bool coincide(const modManifiesto::Entrada& esperada) const
    {
        const QString ruta = en(m_actualizador, esperada.nombre);
        if (!existeFichero(ruta))
            return false;
        const auto actual = modManifiesto::describir(ruta);
        return actual && actual->tamano == esperada.tamano && actual->sha256 == esperada.sha256;
    }

    void copiarPrograma(const QString& programa)
    {
        paso = 1490;
        if (!existeFichero(programa))
            return;
        paso = 1500;
        m_progreso(QStringLiteral("Realizando copia seguridad %1...").arg(ficheroPrograma));
        paso = 1510;
        copiar(programa, nombreLibre(m_logs + u'/' + ficheroPrograma + QStringLiteral("_2008")));
    }

    // One folder level inside the installation, tested at the step given and created at the next.
    void crearCarpetaSiFalta(const QString& nombre, int prueba)
    {
        paso = prueba;
        const QString carpeta = en(m_instalacion, nombre);
        if (QFileInfo(carpeta).isDir())
            return;
        paso = prueba + 10;
        crearCarpeta(carpeta);
    }

    QString m_instalacion;
    QString m_actualizador;
    QString m_logs;
    const MostrarProgreso& m_progreso;
    QStringList m_noIncluidos;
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
