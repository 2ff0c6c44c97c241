/*
 * Shows the practice's settings in three tabs and stores them as the single row of table Config.
 * The boxes of two tabs are bound to m_configuracion, while the architects' codes stay with the
 * users tab and are written into a copy at the save. Loading also keeps the row as read and a
 * snapshot of the table, which datosConfiguracion::guardar needs to notice changes from another
 * workstation. Construction builds and binds the boxes before Form_Load fills them, and a failed
 * load leaves a window that closes without asking to save.
 */
#include "settings/frmConfiguracion.h"

#include "base/abandonoVentana.h"
#include "base/cargaVentana.h"
#include "base/comprobaciones.h"
#include "base/filtroDecimal.h"
#include "base/formatoNumeros.h"
#include "base/guardadoConcurrente.h"
#include "base/preguntaCierre.h"
#include "base/procedimiento.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "platform/db/connection.h"
#include "resources/imagenes.h"
#include "settings/carpetasPrograma.h"
#include "settings/datosConfiguracion.h"
#include "settings/modeloCostes.h"
#include "settings/pestanaCostes.h"
#include "settings/pestanaParametros.h"
#include "settings/pestanaUsuarios.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using procedimiento::aviso;
using procedimiento::informacion;

namespace {

// Also the form name given to the load and to each procedure run through procedimiento::ejecutar.
const QString Formulario = QStringLiteral("frmConfiguracion");
// 9435 x 6675 twips.
constexpr QSize Tamano(629, 445);

} // namespace

frmConfiguracion::frmConfiguracion(Sesion& sesion, const consultasListados::Listados& listados, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
    , m_listados(listados)
{
    setObjectName(Formulario);
    construirVentana();
    Form_Load();
}

frmConfiguracion::~frmConfiguracion() = default;

void frmConfiguracion::construirVentana()
{
    setWindowTitle(QStringLiteral("Configuración"));
    // The tabs are created without a parent; addTab below gives them to the tab widget, which then
    // owns them.
    m_usuarios = new PestanaUsuarios(m_sesion, m_configuracion);
    m_parametros = new PestanaParametros(m_sesion);
    m_costes = new PestanaCostes(m_sesion, m_listados);
    mst_1 = new QTabWidget(this);
    mst_1->setObjectName(QStringLiteral("mst_1"));
    mst_1->addTab(m_usuarios, QStringLiteral("Usuarios"));
    mst_1->addTab(m_parametros, QStringLiteral("Parámetros"));
    mst_1->addTab(m_costes, QStringLiteral("Costes de referencia"));

    // The hint sits in the footer, outside the tabs, and starts hidden until the users tab asks
    // for it.
    img_Aviso = new QLabel(this);
    img_Aviso->setObjectName(QStringLiteral("img_Aviso"));
    img_Aviso->hide();
    lbl_Aviso = new QLabel(this);
    lbl_Aviso->setObjectName(QStringLiteral("lbl_Aviso"));
    lbl_Aviso->setStyleSheet(QStringLiteral("color: red"));
    lbl_Aviso->hide();
    cmd_Guardar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmd_Guardar->setObjectName(QStringLiteral("cmd_Guardar"));
    cmd_Cerrar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmd_Cerrar->setObjectName(QStringLiteral("cmd_Cerrar"));

    auto* pie = new QHBoxLayout;
    pie->addWidget(img_Aviso);
    pie->addWidget(lbl_Aviso);
    pie->addStretch(1);
    pie->addWidget(cmd_Guardar);
    pie->addWidget(cmd_Cerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(mst_1, 1);
    principal->addLayout(pie);

    // Needs the tabs already built, since campos() collects their boxes. The bindings made here
    // are what mostrar fills and what the snapshots compare.
    camposConfiguracion::vincular(m_vinculos, campos(), m_configuracion);

    connect(m_usuarios, &PestanaUsuarios::pistaNIF, this, &frmConfiguracion::mostrarPistaNIF);
    connect(cmd_Guardar, &QPushButton::clicked, this, &frmConfiguracion::cmd_Guardar_Click);
    connect(cmd_Cerrar, &QPushButton::clicked, this, &frmConfiguracion::cmd_Cerrar_Click);
}

// Joins the bound boxes of both tabs and checks in debug builds that no column was forgotten.
// Configuracion has 29 members besides guardados; five are codes and one is the web page, which
// leaves 23 boxes. A new column needs a box here or a change to that sum.
CamposConfiguracion frmConfiguracion::campos() const
{
    CamposConfiguracion lista = m_usuarios->campos();
    const CamposConfiguracion parametros = m_parametros->campos();
    lista.insert(lista.end(), parametros.begin(), parametros.end());
    // The codes are the tab's, not its boxes'; the web page is never shown: the record carries it
    // from the load to the save as it was read.
    Q_ASSERT(lista.size() + PestanaUsuarios::NumeroCodigos + 1 == datosConfiguracion::tabla().size());
    return lista;
}

// ---- loading ----

void frmConfiguracion::Form_Load()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Load"), [this] {
        setWindowIcon(QIcon(imagenes::iconoPrograma));
        // In pixels at 15 twips each: 9435 / 15 = 629 and 6675 / 15 = 445.
        procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, Tamano);
    });
    // A window whose costs or settings could not be read is given up: nothing it never showed can
    // be stored.
    const bool cargada = cargaVentana::cargar(
                             *this, Formulario, [this] { m_costes->CargarCostesDeReferencia(); },
                             QStringLiteral("CargarCostesDeReferencia"))
        && cargaVentana::cargar(*this, Formulario, [this] {
                             const std::optional<Configuracion> configuracion
                                 = m_sesion.conConexion([this](platform::db::Connection& conexion) {
                                       // The snapshot comes before the row on purpose: a change
                                       // made between the two reads leaves the snapshot older than
                                       // the table, so the save asks. In the other order that
                                       // change would be overwritten unnoticed.
                                       m_configuracionLeida = datosConfiguracion::instantanea(conexion);
                                       return datosConfiguracion::leer(conexion);
                                   });
                             // An empty table is not a failed load: the user is warned and the
                             // window stays usable with an empty record.
                             if (configuracion) {
                                 m_configuracion = *configuracion;
                                 // Kept as read while m_configuracion follows the boxes; the save
                                 // uses it to tell a name picked now from one that was already
                                 // there.
                                 m_configuracionCargada = *configuracion;
                                 m_vinculos.mostrar();
                                 // The codes have no box, so mostrar does not carry them; the tab
                                 // receives them separately.
                                 m_usuarios->tomarCodigos(m_configuracion);
                             } else
                                 aviso(QStringLiteral("No se han podido cargar los datos de la configuración"), this);
                         });
    if (!cargada)
        return;
    // The folders live in "inicio.ini", not in the settings row: they are shown even without one.
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Load"), [this] { m_parametros->carpetas().cargar(); });
    // Comes last, so that what the load put in the boxes does not count as a change by the user.
    cargarInformacionConfiguracion();
}

void frmConfiguracion::cargarInformacionConfiguracion()
{
    m_vinculos.tomarInstantanea();
}

// The hint of the NIF box, shown while it has the focus.
void frmConfiguracion::mostrarPistaNIF(bool visible)
{
    if (visible) {
        img_Aviso->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
        lbl_Aviso->setText(QStringLiteral("NIF del arquitecto 1 o CIF de la Sociedad (si se ha proporcionado)"));
    } else {
        img_Aviso->clear();
        lbl_Aviso->clear();
    }
    img_Aviso->setVisible(visible);
    lbl_Aviso->setVisible(visible);
}

// Lets an opener choose the tab to start on; it changes neither the data nor the snapshot.
void frmConfiguracion::mostrarPestana(PestanaConfiguracion pestana)
{
    switch (pestana) {
    case PestanaConfiguracion::Usuarios:
        mst_1->setCurrentWidget(m_usuarios);
        return;
    case PestanaConfiguracion::Parametros:
        mst_1->setCurrentWidget(m_parametros);
        return;
    case PestanaConfiguracion::CostesReferencia:
        mst_1->setCurrentWidget(m_costes);
        return;
    }
}

// ---- validation, save and closing ----

bool frmConfiguracion::validarDatos()
{
    bool valida = false;
    procedimiento::ejecutar(Formulario, QStringLiteral("validarDatos"), [this, &valida] {
        if (!m_usuarios->validar()) {
            mst_1->setCurrentWidget(m_usuarios);
            return;
        }
        if (QLineEdit* caja = m_parametros->cajaRechazada(m_configuracion)) {
            // The tab is raised first, so that the box is on screen when it takes the focus.
            mst_1->setCurrentWidget(m_parametros);
            caja->setFocus();
            return;
        }
        valida = true;
    });
    return valida;
}

// Stores the row first and the database path afterwards, so a refused save leaves the path alone.
// Fallido remains the result if the procedure ends before reaching a decision.
frmConfiguracion::Resultado frmConfiguracion::guardar()
{
    if (!validarDatos())
        return Resultado::Rechazado;
    Resultado resultado = Resultado::Fallido;
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Guardar_Click"), [this, &resultado] {
        // The codes go into a copy, so a refused save leaves m_configuracion as the boxes hold it.
        Configuracion configuracion = m_configuracion;
        m_usuarios->escribirCodigos(configuracion);
        {
            procedimiento::CursorEspera espera;
            // Another workstation's changes are overwritten only when the user says so; otherwise
            // the window stays as typed, unsaved.
            const auto sobrescribir = [this] {
                return guardadoConcurrente::sobrescribirCambiosAjenos(this);
            };
            const bool guardada = guardadoConcurrente::sinPerderDatos(this, QStringLiteral("cmd_Guardar_Click"), [&] {
                return m_sesion.conConexion([&](platform::db::Connection& conexion) {
                    // Calls sobrescribir only when the table no longer matches
                    // m_configuracionLeida. After a store that snapshot holds the table as stored,
                    // so a second save from this window does not mistake its own row for someone
                    // else's change.
                    return datosConfiguracion::guardar(conexion, configuracion, m_configuracionCargada,
                                                       m_configuracionLeida, sobrescribir);
                });
            });
            // Also reached when the user declines to overwrite: the path is not written and no new
            // snapshot is taken, so the texts still count as unsaved.
            if (!guardada) {
                resultado = Resultado::Rechazado;
                return;
            }
        }
        m_parametros->carpetas().guardarRutaBaseDatos();
        // Taken before the window is closed, so that Form_Unload finds nothing pending and does
        // not ask.
        cargarInformacionConfiguracion();
        informacion(QStringLiteral("La configuración se ha guardado correctamente"), this);
        resultado = Resultado::Guardado;
    });
    return resultado;
}

void frmConfiguracion::cmd_Guardar_Click()
{
    // A stored save ends the work with the window; a refused or failed one keeps what was typed.
    if (guardar() == Resultado::Guardado)
        procedimiento::cerrarVentana(this);
}

void frmConfiguracion::cmd_Cerrar_Click()
{
    procedimiento::cerrarVentana(this);
}

// cancelar stays false for an abandoned window, which therefore closes at once.
void frmConfiguracion::closeEvent(QCloseEvent* evento)
{
    bool cancelar = false;
    // A window given up at its load has nothing to save.
    if (!abandonoVentana::abandonada(this))
        Form_Unload(cancelar);
    evento->setAccepted(!cancelar);
}

// hayCambios compares the bound boxes with the last snapshot. If the user chooses to save and
// guardar refuses, the callback returns false to permitirCierre, whose answer decides whether the
// window stays open.
void frmConfiguracion::Form_Unload(bool& cancelar)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Unload"), [this, &cancelar] {
        cancelar = !permitirCierre(this, m_vinculos.hayCambios(), [this] { return guardar() == Resultado::Guardado; });
    });
}
