#include "updater/modActualizacion.h"

#include "platform/core/error.h"
#include "platform/db/exclusive.h"
#include "platform/db/fileformat.h"
#include "platform/db/writable.h"
#include "platform/files/regularfile.h"
#include "platform/ini/profile.h"
#include "updater/modEsquema.h"
#include "updater/modFicheros.h"
#include "updater/modManifiesto.h"
#include "updater/modMigracion.h"
#include "updater/modRequisitos.h"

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

using namespace modFicheros;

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
    case platform::errors::DatabaseBusy:
        return QStringLiteral("No se ha podido actualizar el programa porque su base de datos está abierta en otro "
                              "puesto de trabajo: cierre el programa en todos los puestos y vuelva a ejecutar la "
                              "actualización.");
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

// The migration could not make every change it should: the run stops and is undone whole, since the
// new program would not find in the database what it reads.
struct MigracionIncompleta
{
    QList<modMigracion::Fallo> fallos;
};

QString lineasDeFallos(const QList<modMigracion::Fallo>& fallos)
{
    QStringList lineas;
    for (const auto& fallo : fallos)
        lineas.append(QStringLiteral("Línea %1: %2").arg(QString::number(fallo.linea), fallo.descripcion));
    return lineas.join(u'\n');
}

Resultado avisoDeFallos(const QList<modMigracion::Fallo>& fallos, bool repuesto)
{
    return aviso(Fin::ConFallos,
                 QStringLiteral("No se ha podido actualizar PlanoraBrenix porque no se han podido realizar los "
                                "siguientes cambios en la base de datos del programa:\n")
                     + lineasDeFallos(fallos)
                     + (repuesto ? QStringLiteral("\nNo se ha cambiado nada: ni la base de datos ni los ficheros "
                                                  "del programa.")
                                 : QStringLiteral("\nNo se han podido reponer todos los ficheros del programa: las "
                                                  "copias de los anteriores están en la carpeta Logs de la "
                                                  "instalación."))
                     + QStringLiteral("\nPor favor, póngase en contacto con el Soporte Técnico del programa"));
}

// Room left over the estimate of what a run writes.
constexpr qint64 margen = 1 << 20;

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
        m_reposicion.emplace(m_preparados->path());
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

    // Tests that the database can be written and that there is room for the copies and the
    // migration, before anything is changed.
    void comprobarRequisitos(const QString& baseDatos)
    {
        paso = 120;
        platform::db::requireWritable(baseDatos);
        const qint64 tamano = QFileInfo(baseDatos).size();
        // The migration's journal holds the pages it changes, and the tables whose columns it
        // widens are rebuilt beside the old ones.
        modRequisitos::exigirEspacio(QFileInfo(baseDatos).absolutePath(), 2 * tamano + margen);
        // The copy of the database and of each program file replaced, in the installation.
        qint64 copias = tamano + margen;
        for (const Preparado& preparado : std::as_const(m_ficheros)) {
            const QString destino = en(en(m_instalacion, preparado.fichero.carpeta), preparado.fichero.nombre);
            if (preparado.fichero.colocacion == Colocacion::Sustituir && existeFichero(destino))
                copias += QFileInfo(destino).size();
        }
        modRequisitos::exigirEspacio(m_preparados->path(), copias);
    }

    // Copies and migrates the database and installs the files of the set, holding the database from
    // before the copy until the end, so that the copy is the state the migration starts from and
    // nobody sees a half-migrated file. The migration reaches the file only once every file is
    // installed; a failure before that undoes it, and the caller puts the files back (deshacer), so
    // that the program and its database always match.
    void actualizarBaseYFicheros(const QString& baseDatos)
    {
        comprobarRequisitos(baseDatos);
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
        const QString copia = copiaEnLogs(QStringLiteral("Usuarios.qst"));
        bd->backupTo(copia);
        m_reposicion->copiaHecha(copia);

        paso = 210;
        m_progreso(QStringLiteral("Cambiando tamaño de campos en la BD del programa..."));
        paso = 220;
        bd->inSavepoint([&] {
            // A database that is current already is left alone: a second run would set module M and
            // the reference costs back over what the practice has edited since.
            if (version < modMigracion::versionActual) {
                const auto fallos = modMigracion::migrar(*bd, m_progreso);
                paso = 1430;
                if (!fallos.isEmpty())
                    throw MigracionIncompleta {fallos};
                modMigracion::registrarVersion(*bd);
            }
            sustituirFicheros();
            paso = 1440;
        });
        bd.reset();
    }

    // Puts back every file the run replaced or added; false when some could not be.
    bool deshacer() { return !m_reposicion || m_reposicion->reponer(); }

    int paso = 10;

private:
    // Installs the checked copies of the update set's files, each replaced file kept to be put back.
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
                const QString copia = copiaEnLogs(fichero.nombre);
                copiar(destino, copia);
                m_reposicion->copiaHecha(copia);
            }
            paso = fichero.pasos.progreso;
            m_progreso(QStringLiteral("Actualizando %1...").arg(fichero.nombre));
            if (!fichero.carpeta.isEmpty())
                crearCarpetaSiFalta(fichero.carpeta);
            paso = fichero.pasos.copia;
            m_reposicion->guardar(destino);
            instalar(preparado.copia, preparado.permisos, destino);
        }
    }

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
        m_reposicion->carpetaCreada(carpeta);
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
    // What the run changed among the installation's files, to be put back when it fails.
    std::optional<Reposicion> m_reposicion;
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
        ejecucion.actualizarBaseYFicheros(std::get<QString>(baseDatos));
        ejecucion.paso = 2210;
        progreso(QString());
        ejecucion.paso = 2220;
        const QString nota = notaNoIncluidos(ejecucion.noIncluidos());
        return {Fin::Correcto,
                Message {QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008") + nota,
                         QStringLiteral("Información"), Buttons::Ok, Icon::Information}};
    } catch (const MigracionIncompleta& incompleta) {
        const bool repuesto = ejecucion.deshacer();
        progreso(QString());
        registrarEnLog(en(carpetaInstalacion, QStringLiteral("Logs")),
                       Error(platform::errors::DatabaseCommand, lineasDeFallos(incompleta.fallos)), ejecucion.paso);
        return avisoDeFallos(incompleta.fallos, repuesto);
    } catch (const Error& error) {
        const bool repuesto = ejecucion.deshacer();
        progreso(QString());
        registrarEnLog(en(carpetaInstalacion, QStringLiteral("Logs")), error, ejecucion.paso);
        QString texto = mensajeDeError(error, ejecucion.paso);
        if (repuesto)
            texto += QStringLiteral("\nNo se ha cambiado nada: ni la base de datos ni los ficheros del programa.");
        else
            texto += QStringLiteral("\nNo se han podido reponer todos los ficheros del programa: las copias de los "
                                    "anteriores están en la carpeta Logs de la instalación.");
        return {Fin::Error, Message {texto, QStringLiteral("Error"), Buttons::Ok, Icon::Critical}};
    }
}

} // namespace modActualizacion
