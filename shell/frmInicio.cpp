#include "shell/frmInicio.h"

#include "base/carpetas.h"
#include "base/conversiones.h"
#include "base/fallosBaseDatos.h"
#include "base/finPrograma.h"
#include "base/registroErrores.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "datos/configuracion/tablaConfiguracion.h"
#include "platform/db/exclusive.h"
#include "platform/db/fileformat.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/singleinstance.h"
#include "shell/actualizacionInterrumpida.h"
#include "shell/configuracionDanada.h"
#include "shell/copiaSeguridad.h"
#include "shell/frmAyudaSeleccionBD.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <memory>

using namespace modFunciones;
using platform::ui::Button;
using platform::ui::Buttons;
using platform::ui::Icon;

namespace {

const QString formulario = QStringLiteral("frmInicio");
const QString aviso = QStringLiteral("Aviso");

// The lock lives as long as the program, not as long as the start-up window, so that a copy
// started later is still refused.
bool otraCopiaDelPrograma()
{
    static std::unique_ptr<platform::ui::SingleInstance> bloqueo;
    static bool otraCopia = false;
    if (!bloqueo) {
        bloqueo = std::make_unique<platform::ui::SingleInstance>(nombrePrograma);
        otraCopia = !bloqueo->tryLock();
        qAddPostRoutine([] { bloqueo.reset(); });
    }
    return otraCopia;
}

QString mensajeSinBaseDatos()
{
    return QStringLiteral("No se ha podido encontrar el fichero que contiene la base de datos del programa. "
                          "Puede que haya sido borrado o cambiado de su ubicación.\n\n"
                          "A continuación el programa se cerrará. Cuando lo vuelva a ejecutar se le solicitará que "
                          "indique la ubicación de la base de datos.");
}

// A database file of the earlier Windows program is left untouched: this program cannot read it.
QString mensajeBaseDeWindows()
{
    return QStringLiteral("El fichero 'Usuarios.qst' de la carpeta de la base de datos es una base de datos de "
                          "la versión para Windows del programa, que esta versión no puede leer. No se ha "
                          "modificado nada.\n\nA continuación el programa se cerrará.");
}

QString mensajeTiposPorDefecto(bool faltaIva, bool faltaIrpf)
{
    if (faltaIva && faltaIrpf)
        return QStringLiteral("No se han establecido valores para el IVA ni el IRPF.\n"
                              "Se han asignado los siguientes valores por defecto: \n\n"
                              "    - IVA: 16%\n"
                              "    - IRPF: 15%\n\n"
                              "¿Desea cambiar estos valores asignados por defecto?");
    if (faltaIva)
        return QStringLiteral("No se han establecido valores para el IVA.\n"
                              "Se ha asignado el siguiente valor por defecto: \n\n"
                              "    - IVA: 16%\n\n"
                              "¿Desea cambiar este valor asignado por defecto?");
    return QStringLiteral("No se han establecido valores para el IRPF.\n"
                          "Se han asignado el siguiente valor por defecto: \n\n"
                          "    - IRPF: 15%\n\n"
                          "¿Desea cambiar este valor asignado por defecto?");
}

QString mensajeBDOcupada()
{
    return QStringLiteral("No se ha podido abrir la base de datos porque otro equipo la está usando en exclusiva "
                          "(por ejemplo, mientras la compacta al iniciar el programa).\n\n"
                          "A continuación el programa se cerrará. Vuelva a ejecutarlo dentro de unos minutos.");
}

QString mensajeEsperandoBD()
{
    return QStringLiteral("Otro equipo está usando la base de datos en exclusiva (por ejemplo, mientras la compacta "
                          "al iniciar el programa). Esperando a que quede libre...");
}

// The database could not be prepared for use because of fallo (never a busy one: that is waited for).
QString mensajeBDSinEscritura(fallosBaseDatos::Fallo fallo)
{
    return QStringLiteral("No se ha podido preparar la base de datos para empezar: %1. No se ha modificado nada.\n\n"
                          "%2\n\nA continuación el programa se cerrará.")
        .arg(fallosBaseDatos::queOcurre(fallo), fallosBaseDatos::queHacer(fallo));
}

// A sentence of fallosBaseDatos::queOcurre() as the start of a message.
QString comoComienzo(const QString& frase)
{
    return frase.left(1).toUpper() + frase.mid(1);
}

// The database is older than the program: nothing opens it until the updater has brought it up to date.
QString mensajeBDAnterior()
{
    return QStringLiteral("La base de datos del programa es de una versión anterior y hay que actualizarla antes de "
                          "usarla con esta versión. No se ha modificado nada.\n\n%1\n\n"
                          "A continuación el programa se cerrará.")
        .arg(fallosBaseDatos::queHacer(fallosBaseDatos::Fallo::VersionAnterior));
}

// The database is newer than the program: another workstation has been updated and this one has not.
// A save refused for that reason says it in the same words (fallosBaseDatos).
QString mensajeBDPosterior()
{
    using fallosBaseDatos::Fallo;
    return QStringLiteral("%1. No se ha modificado nada.\n\n%2\n\nA continuación el programa se cerrará.")
        .arg(comoComienzo(fallosBaseDatos::queOcurre(Fallo::VersionPosterior)),
             fallosBaseDatos::queHacer(Fallo::VersionPosterior));
}

// Something that is neither a file nor a folder stands where the database should be.
QString mensajeNoEsFichero()
{
    return QStringLiteral("En la carpeta de la base de datos, 'Usuarios.qst' no es un fichero sino un dispositivo, "
                          "una tubería con nombre (FIFO) o un socket, así que el programa no puede usarlo como base "
                          "de datos. No se ha leído ni modificado nada.\n\n"
                          "Ponga en su lugar el fichero de la base de datos (o restaure una copia de seguridad) y "
                          "vuelva a abrir el programa.\n\n"
                          "A continuación el programa se cerrará.");
}

// The workstation's settings file is missing and the copy of a backup lies beside it.
QString mensajeSinConfiguracion(const QString& ini, const QString& copia)
{
    return QStringLiteral("No se ha encontrado el fichero de configuración de este equipo (%1), pero a su lado está "
                          "la copia que guardó una copia de seguridad (%2).\n\n"
                          "El programa empieza como la primera vez: le pedirá la carpeta de la base de datos. Si "
                          "prefiere recuperar la configuración de esa copia, cierre esa ventana, copie %2 como %1 y "
                          "vuelva a abrir el programa.")
        .arg(ini, copia);
}

// How often a busy database is tried again while the splash waits.
constexpr std::chrono::milliseconds pausaEspera {250};

// A database found damaged: what is wrong with it (when known), what was done, and the offer to
// restore a backup now. legible: the program can still read it and opens if the user declines.
QString mensajeBDDanada(bool legible, const QString& motivo)
{
    const QString restaurar = QStringLiteral("¿Desea restaurar ahora una copia de seguridad de la base de datos?");
    if (legible)
        return QStringLiteral("La base de datos del programa está dañada. No se ha compactado, para no perder los "
                              "datos que todavía contiene.\n\n")
            + restaurar
            + QStringLiteral(" Si no la restaura, el programa se abrirá, pero debe restaurar cuanto antes la última "
                             "copia de seguridad (Copia de seguridad, Restaurar copia).");
    return QStringLiteral("La base de datos del programa está dañada%1, así que el programa no puede abrirla. No se "
                          "ha modificado.\n\n")
               .arg(motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo)
        + restaurar + QStringLiteral(" Si no la restaura, el programa se cerrará.");
}

} // namespace

frmInicio::frmInicio(Sesion& sesion, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , otraCopiaEnEjecucion(otraCopiaDelPrograma)
    , m_sesion(sesion)
{
    construirVentana();
}

frmInicio::~frmInicio() = default;

void frmInicio::construirVentana()
{
    setObjectName(QStringLiteral("frmInicio"));
    setFixedSize(601, 421);

    img_Fondo = new QLabel(this);
    img_Fondo->setObjectName(QStringLiteral("img_Fondo"));
    img_Fondo->setGeometry(rect());
    img_Fondo->setScaledContents(true);

    pb_Barra = new QProgressBar(this);
    pb_Barra->setObjectName(QStringLiteral("pb_Barra"));
    pb_Barra->setRange(0, 100);
    pb_Barra->setValue(0);
    pb_Barra->setTextVisible(false);
    pb_Barra->setGeometry(20, height() - 26, width() - 40, 10);

    lbl_Espera = new QLabel(mensajeEsperandoBD(), this);
    lbl_Espera->setObjectName(QStringLiteral("lbl_Espera"));
    lbl_Espera->setWordWrap(true);
    lbl_Espera->setAutoFillBackground(true);
    lbl_Espera->setMargin(6);
    lbl_Espera->setGeometry(20, height() - 84, width() - 150, 50);
    lbl_Espera->hide();

    cmd_Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmd_Cancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    cmd_Cancelar->setGeometry(width() - 120, height() - 72, 100, 28);
    cmd_Cancelar->hide();
    connect(cmd_Cancelar, &QPushButton::clicked, this, [this] { m_esperaCancelada = true; });

    tmr_1 = new QTimer(this);
    tmr_1->setObjectName(QStringLiteral("tmr_1"));
    tmr_1->setInterval(1000);
    tmr_1->setSingleShot(true);
    connect(tmr_1, &QTimer::timeout, this, &frmInicio::tmr_1_Timer);
}

void frmInicio::establecerProgreso(int valor)
{
    m_progreso = valor;
    m_progresos.append(valor);
    pb_Barra->setValue(valor);
    repaint();
}

void frmInicio::Form_Load()
{
    try {
        establecerProgreso(5);
        if (otraCopiaEnEjecucion && otraCopiaEnEjecucion()) {
            if (entregarAOtraCopia)
                entregarAOtraCopia();
            terminarPrograma();
            return;
        }
        if (!actualizacionInterrumpida::terminar(carpetaPrograma(), this)
            || !configuracionDanada::atender(m_sesion.ini(), carpetaPrograma() + QStringLiteral("Logs"), this)) {
            terminarPrograma();
            return;
        }
        img_Fondo->setPixmap(QPixmap(QStringLiteral(":/imagenes/inicio.png")));
        if (const QScreen* pantalla = screen())
            move(pantalla->availableGeometry().center() - rect().center());
        show();
        m_cambiarValores = false;
        establecerProgreso(15);
        if (!comprobarBD())
            return;
        establecerProgreso(45);
        // A folder of that name is no missing database but a damaged one: the check below offers a restore.
        if (!QFileInfo::exists(m_sesion.ficheroBaseDatos())) {
            platform::ui::message(mensajeSinBaseDatos(), Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
            m_sesion.ini().escribir(claveIni::inicio, QStringLiteral("0"));
            terminarPrograma();
            return;
        }
        if (!esFicheroOCarpeta())
            return;
        if (platform::db::fileFormatOf(m_sesion.ficheroBaseDatos()) == platform::db::FileFormat::Jet) {
            platform::ui::message(mensajeBaseDeWindows(), Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
            terminarPrograma();
            return;
        }
        m_sesion.establecerCadenaConexion(platform::db::connectionStringFor(m_sesion.ficheroBaseDatos()));
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, formulario, QStringLiteral("Form_Load"), int(error.where().line()), true);
        // The window has no title bar and nothing follows it: leaving it on screen would strand
        // the user.
        terminarPrograma();
        return;
    }
    comprobarDatosDeLaBD();
}

bool frmInicio::esFicheroOCarpeta()
{
    // A named pipe would hold the start for ever at its first read, a device would be read as if it
    // were the database: neither is opened. A folder is left to the damage checks, which offer a
    // restore.
    const QFileInfo fichero(m_sesion.ficheroBaseDatos());
    if (fichero.isFile() || fichero.isDir())
        return true;
    modFunciones::registrarNota(
        formulario, QStringLiteral("Form_Load"),
        QStringLiteral("'%1' no es un fichero ni una carpeta: no se abre.").arg(m_sesion.ficheroBaseDatos()));
    platform::ui::message(mensajeNoEsFichero(), Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
    terminarPrograma();
    return false;
}

void frmInicio::comprobarDatosDeLaBD()
{
    for (;;) {
        try {
            if (!comprobarTiposImpositivosAlQuedarLibre()) {
                // The user gave up waiting: nothing has been written.
                terminarPrograma();
                return;
            }
            if (m_bdAnterior || m_bdPosterior) {
                platform::ui::message(m_bdAnterior ? mensajeBDAnterior() : mensajeBDPosterior(), Buttons::Ok,
                                      Icon::Exclamation, aviso, Button::None, this);
                terminarPrograma();
                return;
            }
            if (m_faltaEnEsquema) {
                // An empty file, or one without the program's tables, is told as the damage checks
                // tell it; a missing column, by the column.
                const QString motivo = platform::db::damageOf(m_sesion.ficheroBaseDatos(), database::tablas())
                                           .value_or(*m_faltaEnEsquema);
                const platform::Error error(
                    platform::errors::DatabaseDamaged,
                    QStringLiteral("La base de datos '%1' no tiene el esquema del programa: %2.")
                        .arg(m_sesion.ficheroBaseDatos(), *m_faltaEnEsquema));
                // No longer readable as the program's: a backup restored or the end of the program.
                if (atenderBDDanada(error, QStringLiteral("Form_Load"), false, motivo) == TrasDano::Restaurada)
                    continue;
                terminarPrograma();
                return;
            }
            establecerProgreso(55);
            m_sesion.marcarPresencia();
            tmr_1->start();
            return;
        } catch (const platform::Error& error) {
            if (error.number() == platform::errors::DatabaseBusy) {
                // Nothing is wrong with the database: the user gets a plain explanation, the log the details.
                registrarError(error, nombrePrograma, formulario, QStringLiteral("Form_Load"),
                               int(error.where().line()), false);
                platform::ui::message(mensajeBDOcupada(), Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
                terminarPrograma();
                return;
            }
            if (const auto fallo = fallosBaseDatos::falloDe(error)) {
                // A full or read-only disk, or a database gone: said plainly, the details in the log.
                registrarError(error, nombrePrograma, formulario, QStringLiteral("Form_Load"),
                               int(error.where().line()), false);
                platform::ui::message(mensajeBDSinEscritura(*fallo), Buttons::Ok, Icon::Exclamation, aviso,
                                      Button::None, this);
                terminarPrograma();
                return;
            }
            // Damage found while reading leaves a file the program can still read; a file that
            // cannot be opened, is empty or is not the program's is damaged beyond that.
            const bool legible = error.number() == platform::errors::DatabaseDamaged;
            const auto dano = legible ? std::optional<QString>()
                                      : platform::db::damageOf(m_sesion.ficheroBaseDatos(), database::tablas());
            if (!legible && !dano) {
                registrarError(error, nombrePrograma, formulario, QStringLiteral("Form_Load"),
                               int(error.where().line()), true);
                terminarPrograma();
                return;
            }
            switch (atenderBDDanada(error, QStringLiteral("Form_Load"), legible, dano.value_or(QString()))) {
            case TrasDano::Restaurada:
                // The start goes on with the restored database.
                continue;
            case TrasDano::Abrir:
                m_sesion.marcarPresencia();
                tmr_1->start();
                return;
            case TrasDano::Terminar:
                terminarPrograma();
                return;
            }
        }
    }
}

bool frmInicio::comprobarBD()
{
    try {
        // No settings file, but the copy a backup left beside it: said plainly (the raw block of a
        // failed conversion tells the user nothing), and the start goes on as the first time.
        const bool sinConfiguracion = configuracionSoloEnCopia();
        const qint16 inicio = sinConfiguracion ? 0 : aEntero16(m_sesion.ini().leer(claveIni::inicio));
        establecerProgreso(25);
        if (inicio == 0) {
            frmAyudaSeleccionBD ayuda(m_sesion);
            if (ayuda.exec() != QDialog::Accepted)
                return false;
        } else {
            m_sesion.establecerRutaBD(m_sesion.ini().leer(claveIni::ruta));
        }
        establecerProgreso(35);
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, formulario, QStringLiteral("comprobarBD"), int(error.where().line()),
                       true);
    }
    return true;
}

bool frmInicio::configuracionSoloEnCopia()
{
    const QString copia = carpetaPrograma() + copiaSeguridad::NombreCopiaIni;
    const QFileInfo ini(m_sesion.ini().ruta());
    if (ini.exists() || ini.isSymLink() || !QFileInfo::exists(copia))
        return false;
    platform::ui::message(mensajeSinConfiguracion(m_sesion.ini().ruta(), copia), Buttons::Ok, Icon::Exclamation, aviso,
                          Button::None, this);
    return true;
}

// Gives the settings their row and the default rates where they are missing; the question comes
// first and the rates are stored whatever the answer. A database of an earlier or a later version,
// or one that lacks part of the schema, is only noted (m_bdAnterior, m_bdPosterior,
// m_faltaEnEsquema): the program reads nothing more from it.
void frmInicio::comprobarTiposImpositivos()
{
    platform::db::Connection& bd = m_sesion.conexion();
    const platform::db::ConnectionGuard unidad(bd, m_sesion.cadenaConexion());
    // An older database lacks tables and columns the program reads, a newer one may hold what this
    // program would spoil, and one that lacks a table or a column of this version cannot be read:
    // nothing is written to any of them.
    const database::VersionDeLaBase version = database::versionDeLaBase(bd);
    m_bdAnterior = version == database::VersionDeLaBase::Anterior;
    m_bdPosterior = version == database::VersionDeLaBase::Posterior;
    m_faltaEnEsquema.reset();
    if (m_bdAnterior || m_bdPosterior)
        return;
    if (version == database::VersionDeLaBase::SinNumero) {
        // Its shape says what its number would: the number is written back, and the log says so.
        database::registrarVersion(bd);
        modFunciones::registrarNota(formulario, QStringLiteral("Form_Load"),
                                    database::notaVersionRegistrada(m_sesion.ficheroBaseDatos()));
    } else {
        m_faltaEnEsquema = database::faltaEnEsquema(bd);
        if (m_faltaEnEsquema)
            return;
    }
    const tablaConfiguracion::TiposFaltantes faltan = tablaConfiguracion::tiposFaltantes(bd);
    if (!faltan.alguno())
        return;

    const Button respuesta = platform::ui::message(mensajeTiposPorDefecto(faltan.iva, faltan.irpf), Buttons::YesNo,
                                                   Icon::Question, aviso, Button::No, this);
    if (respuesta == Button::Yes)
        m_cambiarValores = true;
    tablaConfiguracion::completarTipos(bd, faltan);
}

bool frmInicio::comprobarTiposImpositivosAlQuedarLibre()
{
    const QDeadlineTimer limite(esperaBDOcupada);
    const QString fichero = m_sesion.ficheroBaseDatos();
    const auto ocultar = qScopeGuard([this] { mostrarEspera(false); });
    for (;;) {
        // Asking whether the file is held answers at once, where a read would wait for the
        // connection's busy timeout with the splash silent.
        if (platform::db::isHeldByAnother(fichero)) {
            if (limite.hasExpired())
                throw platform::Error(
                    platform::errors::DatabaseBusy,
                    QStringLiteral("La base de datos '%1' sigue en uso exclusivo por otro equipo "
                                   "tras esperar %2 segundos.")
                        .arg(fichero)
                        .arg(std::chrono::duration_cast<std::chrono::seconds>(esperaBDOcupada).count()));
        } else {
            try {
                comprobarTiposImpositivos();
                return true;
            } catch (const platform::Error& error) {
                if (error.number() != platform::errors::DatabaseBusy || limite.hasExpired())
                    throw;
            }
        }
        mostrarEspera(true);
        if (!esperar(pausaEspera))
            return false;
    }
}

void frmInicio::mostrarEspera(bool visible)
{
    if (lbl_Espera->isVisible() == visible)
        return;
    lbl_Espera->setVisible(visible);
    cmd_Cancelar->setVisible(visible);
    if (visible)
        cmd_Cancelar->setFocus();
}

bool frmInicio::esperar(std::chrono::milliseconds pausa)
{
    if (!m_esperaCancelada) {
        QEventLoop bucle;
        QTimer::singleShot(pausa, &bucle, &QEventLoop::quit);
        const QMetaObject::Connection cancelar
            = connect(cmd_Cancelar, &QPushButton::clicked, &bucle, &QEventLoop::quit);
        bucle.exec();
        disconnect(cancelar);
    }
    return !m_esperaCancelada;
}

void frmInicio::tmr_1_Timer()
{
    try {
        compactarBD();
        tmr_1->stop();
        establecerProgreso(100);
        const bool abrirParametros = m_cambiarValores;
        // The main window appears before the start-up window goes, so that the program never
        // passes through a moment without any window.
        if (mostrarMenu)
            mostrarMenu();
        close();
        if (abrirParametros && mostrarParametros)
            mostrarParametros();
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, formulario, QStringLiteral("tmr_1_Timer"), int(error.where().line()),
                       true);
    }
}

// VACUUM under exclusive access rebuilds the file in place and atomically, so no temporary copy
// is left behind whatever happens. A damaged file is not rebuilt: the user is told once and the
// program goes on reading what it can.
void frmInicio::compactarBD()
{
    if (m_bdDanada)
        return;
    try {
        if (m_sesion.conexion().isOpen())
            m_sesion.conexion().close();
        platform::db::ExclusiveAccess acceso(m_sesion.ficheroBaseDatos());
        establecerProgreso(65);
        acceso.compact();
        establecerProgreso(75);
        establecerProgreso(85);
        establecerProgreso(95);
    } catch (const platform::Error& error) {
        if (error.number() == platform::errors::DatabaseDamaged)
            atenderBDDanada(error, QStringLiteral("compactarBD"), true, QString());
        else if (error.number() == platform::errors::DatabaseBusy)
            // Another workstation at work is the usual case, not a failure: one line in the log.
            modFunciones::registrarNota(formulario, QStringLiteral("compactarBD"),
                                        QStringLiteral("No se ha compactado la base de datos porque otro equipo la "
                                                       "tiene abierta."));
        else if (const auto fallo = fallosBaseDatos::falloDe(error))
            // Compaction is housekeeping: a disk that takes no writes now does not keep the program closed.
            registrarError(error,
                           nombrePrograma + QStringLiteral(" - [No se ha realizado la compactación: ")
                               + fallosBaseDatos::queOcurre(*fallo) + u']',
                           formulario, QStringLiteral("compactarBD"), int(error.where().line()), false);
        else
            registrarError(error, nombrePrograma, formulario, QStringLiteral("compactarBD"), int(error.where().line()),
                           true);
    }
}

frmInicio::TrasDano frmInicio::atenderBDDanada(const platform::Error& error, const QString& procedimiento, bool legible,
                                               const QString& motivo)
{
    m_bdDanada = true;
    registrarError(error, nombrePrograma, formulario, procedimiento, int(error.where().line()), false);
    for (;;) {
        const Button respuesta = platform::ui::message(mensajeBDDanada(legible, motivo), Buttons::YesNo,
                                                       Icon::Exclamation, aviso, Button::Yes, this);
        if (respuesta != Button::Yes)
            return legible ? TrasDano::Abrir : TrasDano::Terminar;
        if (restaurarCopia()) {
            m_bdDanada = false;
            return TrasDano::Restaurada;
        }
    }
}

bool frmInicio::restaurarCopia()
{
    const QString copia = platform::ui::dialogs().openFileName(
        this, QStringLiteral("Seleccione la copia de seguridad que desee restaurar"),
        m_sesion.ini().leer(copiaSeguridad::claveCarpetaCopias), QStringLiteral("Copia de seguridad (*.mee)"));
    if (copia.isEmpty())
        return false;
    const QString baseDatos = m_sesion.ficheroBaseDatos();
    QString sustituida;
    try {
        // The restore's own checks: an intact database of the program, and not the damaged file itself.
        if (const auto problema = copiaSeguridad::comprobarCopia(copia, copiaSeguridad::Elementos::SoloBD, baseDatos)) {
            platform::ui::message(*problema, Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
            return false;
        }
        if (m_sesion.conexion().isOpen())
            m_sesion.conexion().close();
        sustituida = copiaSeguridad::restaurarCopia(copia, copiaSeguridad::Elementos::SoloBD, baseDatos,
                                                    m_sesion.ini().ruta());
    } catch (const platform::Error& error) {
        copiaSeguridad::informarFallo(error, formulario, QStringLiteral("restaurarCopia"),
                                      copiaSeguridad::AvisoRestauracionOcupada, this);
        return false;
    }
    platform::ui::message(QStringLiteral("Copia de seguridad restaurada correctamente")
                              + copiaSeguridad::avisoSustituida(sustituida),
                          Buttons::Ok, Icon::Information, QStringLiteral("Información"), Button::None, this);
    return true;
}
