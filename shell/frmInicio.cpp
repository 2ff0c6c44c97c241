#include "frmInicio.h"

#include "frmAyudaSeleccionBD.h"
#include "modFunciones.h"
#include "platform/db/exclusive.h"
#include "platform/db/fileformat.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/singleinstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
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

QString mensajeBDDanada()
{
    return QStringLiteral("La base de datos del programa está dañada. No se ha compactado, para no perder los datos "
                          "que todavía contiene.\n\n"
                          "El programa se abrirá, pero debe restaurar cuanto antes la última copia de seguridad "
                          "(Copia de seguridad, Restaurar copia).");
}

constexpr int ivaPorDefecto = 16;
constexpr int irpfPorDefecto = 15;

} // namespace

frmInicio::frmInicio(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , otraCopiaEnEjecucion(otraCopiaDelPrograma)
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
        img_Fondo->setPixmap(QPixmap(QStringLiteral(":/imagenes/inicio.png")));
        if (const QScreen* pantalla = screen())
            move(pantalla->availableGeometry().center() - rect().center());
        show();
        m_cambiarValores = false;
        establecerProgreso(15);
        if (!comprobarBD())
            return;
        establecerProgreso(45);
        if (!QFileInfo(rutaBD + nombreBaseDatos).isFile()) {
            platform::ui::message(mensajeSinBaseDatos(), Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
            escribirIni(claveIni::inicio, QStringLiteral("0"));
            terminarPrograma();
            return;
        }
        if (platform::db::fileFormatOf(rutaBD + nombreBaseDatos) == platform::db::FileFormat::Jet) {
            platform::ui::message(mensajeBaseDeWindows(), Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
            terminarPrograma();
            return;
        }
        cadenaConexion = platform::db::connectionStringFor(rutaBD + nombreBaseDatos);
        comprobarTiposImpositivosAlQuedarLibre();
        establecerProgreso(55);
        tmr_1->start();
    } catch (const platform::Error& error) {
        if (error.number() == platform::errors::DatabaseBusy) {
            // Nothing is wrong with the database: the user gets a plain explanation, the log the details.
            registrarError(error, nombrePrograma, formulario, QStringLiteral("Form_Load"), int(error.where().line()),
                           false);
            platform::ui::message(mensajeBDOcupada(), Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
            terminarPrograma();
            return;
        }
        registrarError(error, nombrePrograma, formulario, QStringLiteral("Form_Load"), int(error.where().line()), true);
        // The window has no title bar and nothing follows it: leaving it on screen would strand
        // the user.
        terminarPrograma();
    }
}

bool frmInicio::comprobarBD()
{
    try {
        const qint16 inicio = aEntero16(leerIni(claveIni::inicio));
        establecerProgreso(25);
        if (inicio == 0) {
            frmAyudaSeleccionBD ayuda;
            if (ayuda.exec() != QDialog::Accepted)
                return false;
        } else {
            rutaBD = leerIni(claveIni::ruta);
        }
        establecerProgreso(35);
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, formulario, QStringLiteral("comprobarBD"), int(error.where().line()),
                       true);
    }
    return true;
}

// Gives table Config its row and the default rates where they are missing; the question comes
// first and the rates are stored whatever the answer.
void frmInicio::comprobarTiposImpositivos()
{
    platform::db::Connection& bd = conexion();
    const platform::db::ConnectionGuard unidad(bd, cadenaConexion);
    const platform::db::Rows filas = bd.query(QStringLiteral("SELECT IVA, IRPF FROM Config"));
    const bool sinFila = filas.isEmpty();
    const bool faltaIva = sinFila || filas.first().isNull(QStringLiteral("IVA"));
    const bool faltaIrpf = sinFila || filas.first().isNull(QStringLiteral("IRPF"));
    if (!faltaIva && !faltaIrpf)
        return;

    const Button respuesta = platform::ui::message(mensajeTiposPorDefecto(faltaIva, faltaIrpf), Buttons::YesNo,
                                                   Icon::Question, aviso, Button::No, this);
    if (respuesta == Button::Yes)
        m_cambiarValores = true;

    platform::db::Transaction transaccion(bd);
    if (sinFila) {
        bd.execute(QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (:IVA, :IRPF)"),
                   {{QStringLiteral(":IVA"), ivaPorDefecto}, {QStringLiteral(":IRPF"), irpfPorDefecto}});
    } else {
        if (faltaIva)
            bd.execute(QStringLiteral("UPDATE Config SET IVA = :IVA WHERE IVA IS NULL"),
                       {{QStringLiteral(":IVA"), ivaPorDefecto}});
        if (faltaIrpf)
            bd.execute(QStringLiteral("UPDATE Config SET IRPF = :IRPF WHERE IRPF IS NULL"),
                       {{QStringLiteral(":IRPF"), irpfPorDefecto}});
    }
    transaccion.commit();
}

void frmInicio::comprobarTiposImpositivosAlQuedarLibre()
{
    const QDeadlineTimer limite(esperaBDOcupada);
    for (;;) {
        try {
            comprobarTiposImpositivos();
            return;
        } catch (const platform::Error& error) {
            if (error.number() != platform::errors::DatabaseBusy || limite.hasExpired())
                throw;
        }
        // Each attempt already waits for the connection's busy timeout; the pause only keeps a
        // refusal that comes at once from turning into a busy loop.
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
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
    try {
        if (conexion().isOpen())
            conexion().close();
        platform::db::ExclusiveAccess acceso(rutaBD + nombreBaseDatos);
        establecerProgreso(65);
        acceso.compact();
        establecerProgreso(75);
        establecerProgreso(85);
        establecerProgreso(95);
    } catch (const platform::Error& error) {
        if (error.number() == platform::errors::DatabaseDamaged) {
            registrarError(error, nombrePrograma, formulario, QStringLiteral("compactarBD"), int(error.where().line()),
                           false);
            platform::ui::message(mensajeBDDanada(), Buttons::Ok, Icon::Exclamation, aviso, Button::None, this);
        } else if (error.number() == platform::errors::DatabaseBusy)
            registrarError(error,
                           nombrePrograma
                               + QStringLiteral(" - [No se ha podido realizar la compactación al estar la base de "
                                                "datos abierta por otro usuario]"),
                           formulario, QStringLiteral("compactarBD"), int(error.where().line()), false);
        else
            registrarError(error, nombrePrograma, formulario, QStringLiteral("compactarBD"), int(error.where().line()),
                           true);
    }
}
