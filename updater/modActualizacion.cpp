#include "updater/modActualizacion.h"

#include "platform/core/error.h"
#include "platform/db/exclusive.h"
#include "platform/db/fileformat.h"
#include "platform/db/writable.h"
#include "platform/files/regularfile.h"
#include "platform/files/replacement.h"
#include "platform/ini/profile.h"
#include "platform/update/interruptedupdate.h"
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
#include <QRegularExpression>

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
    case platform::errors::DatabaseFolderReadOnly:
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

// What a failed run says when some file it had installed could not be put back: the journal it left
// makes the next start of either program finish the work.
const QString noRepuestos = QStringLiteral(
    "\nNo se han podido reponer todos los ficheros del programa: se volverá a intentar al abrir de nuevo el "
    "programa o el actualizador, antes de que se use ninguno de ellos.");

Resultado avisoDeFallos(const QList<modMigracion::Fallo>& fallos, bool repuesto)
{
    return aviso(Fin::ConFallos,
                 QStringLiteral("No se ha podido actualizar PlanoraBrenix porque no se han podido realizar los "
                                "siguientes cambios en la base de datos del programa:\n")
                     + lineasDeFallos(fallos)
                     + (repuesto ? QStringLiteral("\nNo se ha cambiado nada: ni la base de datos ni los ficheros "
                                                  "del programa.")
                                 : noRepuestos)
                     + QStringLiteral("\nPor favor, póngase en contacto con el Soporte Técnico del programa"));
}

// The database was made by a later version than this update's: the run stops before it changes
// anything.
struct BaseMasNueva
{
};

Resultado avisoBaseMasNueva()
{
    return aviso(Fin::BaseMasNueva,
                 QStringLiteral("La base de datos del programa es de una versión posterior a la de esta "
                                "actualización: instalarla dejaría el programa más antiguo que su base de datos. No "
                                "se ha modificado nada.\nUse la actualización de la versión con la que se creó la "
                                "base de datos, o una posterior."));
}

constexpr auto ejecutable
    = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// The name of the copies in "Logs" of an installed file, marked with the update's year.
modFicheros::NombreDeCopia nombreDeCopia(const QString& nombre)
{
    return modFicheros::nombreDeCopia(nombre, QStringLiteral("_2008"));
}

// Room left over the estimate of what a run writes.
constexpr qint64 margen = 1 << 20;

// One run of the update. paso is the step of the run under way, which the failure message names.
class Ejecucion
{
public:
    Ejecucion(const QString& carpetaInstalacion, const QString& carpetaActualizador, const MostrarProgreso& progreso,
              platform::files::StepHook pasoDePrueba)
        : m_instalacion(QDir::cleanPath(QFileInfo(en(carpetaInstalacion, {})).absoluteFilePath()))
        , m_actualizador(carpetaActualizador)
        , m_logs(en(m_instalacion, QStringLiteral("Logs")))
        , m_progreso(progreso)
        , m_pasoDePrueba(std::move(pasoDePrueba))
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
        const auto configuracion = platform::ini::readProfileFile(ini);
        using Problema = platform::ini::ProfileRead::Problem;
        if (configuracion.problem != Problema::None && configuracion.problem != Problema::Missing) {
            return aviso(Fin::SinIni,
                         QStringLiteral("El fichero '%1' de la instalación no se puede leer: %2. No se ha modificado "
                                        "nada.\nAbra el programa en este equipo, que lo aparta y pide de nuevo la "
                                        "carpeta de la base de datos, y vuelva a ejecutar la actualización.")
                             .arg(ini, configuracion.detail));
        }
        const QString carpeta = configuracion.snapshot.value(QStringLiteral("BD"), QStringLiteral("ruta"));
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

        m_sustitucion.emplace(m_instalacion, ficheroActualizador, m_pasoDePrueba);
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
        modRequisitos::exigirEspacio(m_sustitucion->workFolder(), copias);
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
        // A database a later version has brought further is left alone: this version's program
        // would not know what it holds.
        if (version > versionEsquema)
            throw BaseMasNueva {};
        if (version < versionEsquema)
            modMigracion::exigirBaseCerrada(baseDatos);

        paso = 140;
        planificar(baseDatos, version);
        m_sustitucion->begin();
        const QString copia = en(m_sustitucion->workFolder(), QStringLiteral("Usuarios.qst"));
        bd->backupTo(copia);
        renombrar(copia, m_copiaBase);
        m_sustitucion->reached(platform::files::ReplacementStep::Made, m_copiaBase);

        paso = 210;
        m_progreso(QStringLiteral("Cambiando tamaño de campos en la BD del programa..."));
        paso = 220;
        bd->inSavepoint([&] {
            // A database that is current already is left alone: a second run would set module M and
            // the reference costs back over what the practice has edited since.
            if (version < versionEsquema) {
                const auto fallos = modMigracion::migrar(*bd, m_progreso);
                paso = 1430;
                if (!fallos.isEmpty())
                    throw MigracionIncompleta {fallos};
                modMigracion::registrarVersion(*bd);
            }
            sustituirFicheros();
            paso = 1440;
        });
        // The database's commit decides the update: a run that ends from here on is finished at
        // the next start.
        m_sustitucion->commitmentReached(baseDatos);
        m_sustitucion->commit();
        bd.reset();
        podarCopias();
    }

    // Puts back every file the run replaced or added; false when some could not be.
    bool deshacer() { return !m_sustitucion || m_sustitucion->undo(); }
    // True once the database's commit has decided the update: it is finished, never undone.
    bool decidida() const { return m_sustitucion && m_sustitucion->decided(); }

    int paso = 10;

private:
    // The plan of the replacement, written to its journal before anything changes: the copy of
    // the database in "Logs", each file of the set with where the file it replaces is kept, and the
    // folders to create. When the database is to be migrated, its commit decides the update.
    void planificar(const QString& baseDatos, int version)
    {
        m_copiaBase = copiaEnLogs(QStringLiteral("Usuarios.qst"));
        m_sustitucion->addMadeFile(m_copiaBase);
        if (version < versionEsquema)
            m_sustitucion->setCommitment({QFileInfo(baseDatos).absoluteFilePath(), versionEsquema});
        QStringList carpetas;
        for (Preparado& preparado : m_ficheros) {
            const FicheroNuevo& fichero = preparado.fichero;
            const QString destino = en(en(m_instalacion, fichero.carpeta), fichero.nombre);
            if (fichero.colocacion == Colocacion::SoloSiFalta && QFileInfo::exists(destino))
                continue;
            const QString carpeta = en(m_instalacion, fichero.carpeta);
            if (!fichero.carpeta.isEmpty() && !QFileInfo(carpeta).isDir() && !carpetas.contains(carpeta)) {
                carpetas.append(carpeta);
                m_sustitucion->addFolder(carpeta);
            }
            const bool sustituye = fichero.colocacion == Colocacion::Sustituir && existeFichero(destino);
            // The new file is executable when the set's file or the one it replaces was.
            QFileDevice::Permissions permisos = preparado.permisos;
            if (sustituye)
                permisos |= QFileInfo(destino).permissions() & ejecutable;
            if (!QFile::setPermissions(preparado.copia, permisos))
                throw errorDeFichero(preparado.copia, QStringLiteral("no se han podido fijar sus permisos"));
            preparado.indice
                = m_sustitucion->addFile(destino, preparado.copia, sustituye ? copiaEnLogs(fichero.nombre) : QString());
            preparado.sustituye = sustituye;
        }
    }

    // Installs the checked copies of the update set's files, as planned.
    void sustituirFicheros()
    {
        for (const Preparado& preparado : std::as_const(m_ficheros)) {
            if (preparado.indice < 0)
                continue;
            const FicheroNuevo& fichero = preparado.fichero;
            paso = fichero.pasos.prueba;
            if (preparado.sustituye) {
                paso = fichero.pasos.copiaAnterior;
                m_progreso(QStringLiteral("Realizando copia seguridad %1...").arg(fichero.nombre));
            }
            paso = fichero.pasos.progreso;
            m_progreso(QStringLiteral("Actualizando %1...").arg(fichero.nombre));
            if (!fichero.carpeta.isEmpty())
                crearCarpetaSiFalta(fichero.carpeta);
            paso = fichero.pasos.copia;
            m_sustitucion->install(preparado.indice);
        }
    }

    // Keeps the copies of the program's own files that the last updates left in "Logs", the
    // newest copiasConservadas of each, and removes the older ones. The database's copies are kept.
    void podarCopias() const
    {
        for (const Preparado& preparado : std::as_const(m_ficheros)) {
            if (preparado.fichero.colocacion == Colocacion::Sustituir)
                modFicheros::podarCopias(m_logs, nombreDeCopia(preparado.fichero.nombre), copiasConservadas);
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
        QFile copia(en(m_sustitucion->workFolder(), nombre));
        if (!copia.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw errorDeFichero(copia.fileName(), copia.errorString());
        if (copia.write(contenido) != contenido.size())
            throw errorDeFichero(copia.fileName(), copia.errorString());
        ponerEnDisco(copia);
        return copia.fileName();
    }

    // Where the old version of an installed file is kept: in "Logs", its name marked with the
    // update's year ("Usuarios_2008.qst", "Planora_2008"), numbered after the copies already there.
    QString copiaEnLogs(const QString& nombre) const
    {
        return modFicheros::siguienteCopia(m_logs, nombreDeCopia(nombre));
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
        m_sustitucion->createFolder(carpeta);
    }

    QString m_instalacion;
    QString m_actualizador;
    QString m_logs;
    const MostrarProgreso& m_progreso;
    platform::files::StepHook m_pasoDePrueba;
    QStringList m_noIncluidos;
    // The replacement of the installation's files, with its journal and its private folder inside
    // the installation, which holds the checked copies of the set's files until they are installed
    // and the files they replace until the run ends. A run that ends early is finished or undone
    // from the journal at the next start of either program.
    std::optional<platform::files::Replacement> m_sustitucion;
    // Where the database is copied in "Logs".
    QString m_copiaBase;
    // A file of the set that the run installs, checked, with its copy in the private folder, the
    // permissions of the set's file and, once planned, its place in the replacement (-1: not
    // installed, as a document the installation has already) and whether it replaces a file.
    struct Preparado
    {
        FicheroNuevo fichero;
        QString copia;
        QFileDevice::Permissions permisos;
        int indice = -1;
        bool sustituye = false;
    };
    // In the order of the run.
    QList<Preparado> m_ficheros;
};

} // namespace

QString carpetaInstalacionPorDefecto()
{
    return QDir::homePath() + QStringLiteral("/Planora/");
}

platform::files::Recovery recuperar(const QString& carpetaInstalacion)
{
    return platform::update::recoverInterruptedUpdate(carpetaInstalacion, ficheroActualizador);
}

std::optional<Message> mensajeDeRecuperacion(const platform::files::Recovery& recuperacion)
{
    return platform::update::recoveryMessage(recuperacion, ficheroActualizador);
}

Resultado actualizar(const QString& carpetaInstalacion, const QString& carpetaActualizador,
                     const MostrarProgreso& progreso, const platform::files::StepHook& pasoDePrueba)
{
    // An earlier run that ended early is finished or undone before anything else. One that cannot
    // be is set aside into "Logs": this run installs its set whole over what it finds.
    auto recuperacion = recuperar(carpetaInstalacion);
    using Outcome = platform::files::Recovery::Outcome;
    if (recuperacion.outcome == Outcome::Failed) {
        const auto apartada
            = platform::update::setAsideInterruptedUpdate(carpetaInstalacion, ficheroActualizador, recuperacion.detail);
        if (apartada.outcome == Outcome::SetAside)
            recuperacion = apartada;
    }
    Ejecucion ejecucion(carpetaInstalacion, carpetaActualizador, progreso, pasoDePrueba);
    if (recuperacion.outcome == Outcome::Undecided && !QFileInfo::exists(recuperacion.commitmentFile)) {
        // The database that decides the earlier run is gone from where it was. When the
        // installation names another one now, that run can never be decided: it is set aside and
        // this run goes on with the database it finds.
        const auto baseDatos = ejecucion.buscarBaseDeDatos();
        if (const auto* otra = std::get_if<QString>(&baseDatos)) {
            const auto apartada = platform::update::setAsideInterruptedUpdate(
                carpetaInstalacion, ficheroActualizador,
                QStringLiteral("la base de datos que decide si llegó a terminar ('%1') ya no está, y la instalación "
                               "usa ahora '%2'")
                    .arg(recuperacion.commitmentFile, *otra));
            if (apartada.outcome == Outcome::SetAside)
                recuperacion = apartada;
        }
    }
    const auto mensajeRecuperacion = mensajeDeRecuperacion(recuperacion);
    // The run needs the database that decides the earlier one, and never runs beside another.
    if (recuperacion.outcome == Outcome::Failed || recuperacion.outcome == Outcome::Undecided
        || recuperacion.outcome == Outcome::InProgress)
        return {Fin::Interrumpida, *mensajeRecuperacion};
    const QString notaRecuperacion
        = mensajeRecuperacion ? QStringLiteral("\n\n") + mensajeRecuperacion->text : QString();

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
        const QString nota = notaNoIncluidos(ejecucion.noIncluidos()) + notaRecuperacion;
        return {Fin::Correcto,
                Message {QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008") + nota,
                         QStringLiteral("Información"), Buttons::Ok, Icon::Information}};
    } catch (const BaseMasNueva&) {
        ejecucion.deshacer();
        progreso(QStringLiteral("No actualizado: base de datos más nueva"));
        return avisoBaseMasNueva();
    } catch (const modMigracion::BaseAbierta& abierta) {
        ejecucion.deshacer();
        progreso(QStringLiteral("No actualizado: el programa está abierto"));
        return aviso(Fin::BaseAbierta, abierta.mensaje);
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
        if (ejecucion.decidida())
            texto += QStringLiteral("\nLa base de datos ya estaba actualizada y los ficheros del programa instalados: "
                                    "la actualización se dará por terminada al abrir de nuevo el programa o el "
                                    "actualizador.");
        else if (repuesto)
            texto += QStringLiteral("\nNo se ha cambiado nada: ni la base de datos ni los ficheros del programa.");
        else
            texto += noRepuestos;
        return {Fin::Error, Message {texto, QStringLiteral("Error"), Buttons::Ok, Icon::Critical}};
    }
}

} // namespace modActualizacion
