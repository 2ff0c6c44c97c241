#include "people/ventanaPersona.h"

#include "base/cajasTexto.h"
#include "base/fallosBaseDatos.h"
#include "base/gestorVentanas.h"
#include "base/guardadoConcurrente.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

VentanaPersona::VentanaPersona(Descripcion descripcion, QWidget* parent)
    : VentanaEdicion(descripcion.formulario, parent)
    , m_descripcion(std::move(descripcion))
{
    construir();
}

VentanaPersona::~VentanaPersona() = default;

void VentanaPersona::construir()
{
    m_contenido = new QWidget(this);
    cmd_Guardar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmd_Guardar->setObjectName(QStringLiteral("cmd_Guardar"));
    cmd_Cerrar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmd_Cerrar->setObjectName(QStringLiteral("cmd_Cerrar"));

    m_botones = new QHBoxLayout;
    m_botones->addStretch();
    m_botones->addWidget(cmd_Guardar);
    m_botones->addWidget(cmd_Cerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(m_contenido);
    principal->addLayout(m_botones);

    connect(cmd_Guardar, &QPushButton::clicked, this, &VentanaPersona::cmd_Guardar_Click);
    connect(cmd_Cerrar, &QPushButton::clicked, this, [this] {
        procedimiento::ejecutar(m_descripcion.formulario, QStringLiteral("cmd_Cerrar_Click"),
                                [this] { cmd_Cerrar_Click(); });
    });
}

void VentanaPersona::juntoABotones(QWidget* control)
{
    m_botones->insertWidget(0, control, 0, Qt::AlignBottom);
}

void VentanaPersona::terminarConstruccion()
{
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar);
}

VentanaPersona::OpcionesTipo VentanaPersona::crearOpcionesTipo(QWidget* padre,
                                                               const std::function<void(FormaPersona)>& alElegir,
                                                               Comparacion comparacion)
{
    OpcionesTipo opciones;
    opciones.marco = new QGroupBox(padre);
    opciones.marco->setObjectName(QStringLiteral("Frame2"));
    opciones.persona = new QRadioButton(QStringLiteral("Persona física"), opciones.marco);
    opciones.persona->setObjectName(QStringLiteral("opt_Tipo_0"));
    opciones.sociedad = new QRadioButton(QStringLiteral("Sociedad"), opciones.marco);
    opciones.sociedad->setObjectName(QStringLiteral("opt_Tipo_1"));
    auto* disposicion = new QHBoxLayout(opciones.marco);
    disposicion->addWidget(opciones.persona);
    disposicion->addWidget(opciones.sociedad);
    disposicion->addStretch();
    const auto elegida = [this, alElegir](FormaPersona forma) {
        return [this, alElegir, forma](bool elegido) {
            if (elegido)
                procedimiento::ejecutar(m_descripcion.formulario, QStringLiteral("opt_Tipo_Click"),
                                        [&alElegir, forma] { alElegir(forma); });
        };
    };
    connect(opciones.persona, &QRadioButton::toggled, this, elegida(FormaPersona::Fisica));
    connect(opciones.sociedad, &QRadioButton::toggled, this, elegida(FormaPersona::Sociedad));
    vinculos().opciones(opciones.sociedad, opciones.persona, sociedadElegida, comparacion);
    return opciones;
}

void VentanaPersona::ordenarTabulacion(const QList<QWidget*>& orden)
{
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
}

void VentanaPersona::tomarContrato(const ContratoEditor& contrato)
{
    Codigo = contrato.Codigo.value_or(0);
    Origen = contrato.Origen;
    m_receptor = contrato.receptor;
}

bool VentanaPersona::cargar(platform::db::Connection& conexion)
{
    cargarListas(conexion);
    if (Modo == ModoVentana::Alta) {
        prepararAlta();
    } else if (Modo == ModoVentana::Modificar) {
        if (!cargarRegistro(conexion)) {
            // Empty boxes must never be stored over the record: the window is given up.
            procedimiento::aviso(fallosBaseDatos::avisoNoHallado(m_descripcion.noCargado), this);
            return false;
        }
        m_registroLeido = instantaneaRegistro(conexion);
    }
    return true;
}

void VentanaPersona::cargarListas(platform::db::Connection&) { }

void VentanaPersona::prepararAlta() { }

void VentanaPersona::propagarCambios(platform::db::Connection&) { }

void VentanaPersona::devolverRegistro() { }

void VentanaPersona::registroGuardado() { }

QString VentanaPersona::mensajeNoHallado() const
{
    return m_descripcion.noHallado;
}

platform::db::RecordSnapshot VentanaPersona::instantaneaRegistro(platform::db::Connection&) const
{
    return {};
}

bool VentanaPersona::guardarAlCerrar()
{
    // A record deleted meanwhile that the user chose to give up lets the closing go on.
    return guardar() || std::exchange(m_cerrarSinGuardar, false);
}

void VentanaPersona::cmd_Guardar_Click()
{
    if (guardar() || !std::exchange(m_cerrarSinGuardar, false))
        return;
    // What was typed is given up: the window closes without asking about it again.
    tomarInstantanea();
    procedimiento::cerrarVentana(this);
}

void VentanaPersona::cmd_Cerrar_Click()
{
    procedimiento::cerrarVentana(this);
}

bool VentanaPersona::guardar()
{
    m_cancelarCierre = 0;
    // A window whose load did not finish has nothing of the record to store.
    if (abandonada())
        return false;
    if (!cajasTexto::sinCaracteresIncompletos(this)) {
        m_cancelarCierre = 1;
        return false;
    }
    bool valido = false;
    // A failure inside the checks counts as a refusal; a fault of the database is said plainly.
    procedimiento::ejecutar(m_descripcion.formulario, QStringLiteral("validarDatos"), [this, &valido] {
        valido = guardadoConcurrente::sinPerderDatos(this, QStringLiteral("validarDatos"),
                                                     [this] { return validarDatos(); });
    });
    if (!valido || !escribirEnTransaccion()) {
        // Whatever was typed stays in the window, and a close that asked for this save is refused.
        m_cancelarCierre = 1;
        return false;
    }
    terminarGuardado();
    return true;
}

bool VentanaPersona::escribirEnTransaccion()
{
    // Every box of the save waits until its transaction has ended, so that no other workstation
    // waits on the lock while somebody reads it.
    platform::ui::DeferredMessages mensajes;
    bool hallado = true;
    bool guardado = false;
    try {
        const procedimiento::CursorEspera espera;
        // A fault of the database, opening the connection included, stores nothing and is said plainly.
        guardado = guardadoConcurrente::sinPerderDatos(this, QStringLiteral("cmd_Guardar_Click"), [&] {
            auto& conexion = sesion().conexion();
            const platform::db::ConnectionGuard guardia(conexion, sesion().cadenaConexion());
            // A record another workstation changed since the load is overwritten only when the user says so.
            return guardadoConcurrente::guardar(conexion, m_registroLeido, this, [&] {
                hallado = guardarRegistro(conexion);
                if (hallado && !esAlta())
                    propagarCambios(conexion);
                return hallado;
            });
        });
    } catch (const PasoFallido&) {
        return false;
    } catch (const platform::Error& error) {
        // Reported once the transaction has been rolled back and the connection closed.
        procedimiento::registrar(error, m_descripcion.formulario, QStringLiteral("cmd_Guardar_Click"));
        return false;
    }
    if (!hallado) {
        // Nothing can be rewritten: the user may keep the window, to copy what it holds, or close it.
        m_cerrarSinGuardar = procedimiento::pregunta(
            mensajeNoHallado()
                + QStringLiteral(": otro equipo lo ha eliminado mientras usted lo modificaba. No se ha guardado "
                                 "nada.\n\n¿Desea cerrar esta ventana? Lo escrito en ella se perderá. Si responde "
                                 "No, la ventana seguirá abierta con sus datos."),
            this);
    }
    return guardado;
}

// Everything the user sees of a save comes after its commit, so no message waits on an open
// transaction and nothing is handed back or listed that the database does not hold.
void VentanaPersona::terminarGuardado()
{
    tomarInstantanea();
    registroGuardado();
    if (!esAlta()) {
        avisarGuardado();
        procedimiento::informacion(m_descripcion.modificacion, this);
        return;
    }
    if (Origen) {
        procedimiento::ejecutar(m_descripcion.formulario, QStringLiteral("cmd_Guardar_Click"),
                                [this] { devolverRegistro(); });
    }
    procedimiento::informacion(m_descripcion.alta, this);
    const QPointer<GestorVentanas> gestor = GestorVentanas::de(this);
    // A save asked for by the closing is that closing's last step.
    if (!cerrando())
        procedimiento::cerrarVentana(this);
    if (!Origen && gestor && m_descripcion.abrirLista)
        procedimiento::abrirLista(*gestor, *m_descripcion.abrirLista);
}
