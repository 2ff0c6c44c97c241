#include "base/ventanaEdicion.h"

#include "base/abandonoVentana.h"
#include "base/cargaVentana.h"
#include "base/fallosBaseDatos.h"
#include "base/gestorVentanas.h"
#include "base/preguntaCierre.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/db/connection.h"
#include "resources/imagenes.h"

#include <QCloseEvent>
#include <QIcon>

VentanaEdicion::VentanaEdicion(QString formulario, QWidget* parent)
    : QWidget(parent)
    , m_formulario(std::move(formulario))
{
    setObjectName(m_formulario);
}

VentanaEdicion::~VentanaEdicion() = default;

void VentanaEdicion::iniciar(Sesion& sesion, const ContratoEditor& contrato)
{
    if (m_cargada)
        return;
    m_cargada = true;
    m_sesion = &sesion;
    Modo = contrato.Modo;
    m_tag = contrato.Modo;
    tomarContrato(contrato);
    Form_Load();
}

Sesion& VentanaEdicion::sesion() const
{
    // A window never started has no record to work on: the procedure that asked fails, logged and
    // said, and the program goes on.
    if (!m_sesion)
        throw platform::Error(
            platform::errors::ObjectClosed,
            QStringLiteral("La ventana %1 no se ha abierto sobre la base de datos.").arg(m_formulario));
    return *m_sesion;
}

void VentanaEdicion::Form_Load()
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    bool completa = false;
    cargaVentana::cargar(*this, m_formulario, [this, &completa] {
        platform::db::Connection& conexion = sesion().conexion();
        const platform::db::ConnectionGuard guarda(conexion, sesion().cadenaConexion());
        completa = cargar(conexion);
    });
    // A load that did not finish leaves boxes that were never filled: nothing of them may be stored.
    if (!completa) {
        abandonoVentana::abandonar(*this);
        return;
    }
    tomarInstantanea();
}

bool VentanaEdicion::abandonada() const
{
    return abandonoVentana::abandonada(this);
}

void VentanaEdicion::tomarInstantanea()
{
    m_vinculos.tomarInstantanea();
}

void VentanaEdicion::avisarGuardado() const
{
    if (GestorVentanas* gestor = GestorVentanas::de(this))
        gestor->avisarRegistroGuardado();
}

bool VentanaEdicion::PreguntarGuardarCambios() const
{
    return !abandonada() && m_vinculos.hayCambios();
}

void VentanaEdicion::paso(const QString& procedimiento, const std::function<void()>& trabajo) const
{
    try {
        trabajo();
    } catch (const platform::Error& error) {
        // A fault of the database, or a damaged file, goes on to the save, which says it plainly
        // once all is rolled back.
        if (fallosBaseDatos::avisoGuardado(error))
            throw;
        procedimiento::registrar(error, m_formulario, procedimiento);
        throw PasoFallido {};
    }
}

void VentanaEdicion::closeEvent(QCloseEvent* evento)
{
    // A closing already under way (its question on screen, its store running) is not started
    // again.
    if (m_cerrando) {
        evento->ignore();
        return;
    }
    m_cerrando = true;
    bool cerrar = true;
    // A failing closing check lets the window close.
    procedimiento::ejecutar(m_formulario, QStringLiteral("Form_Unload"), [this, &cerrar] {
        cerrar = permitirCierre(this, PreguntarGuardarCambios(), [this] { return guardarAlCerrar(); });
    });
    m_cerrando = false;
    // The closing ends the window's work on the shared connection, unless a transaction of
    // another procedure is still open on it. A window never started has not worked on it.
    if (m_sesion)
        m_sesion->cerrarConexionLibre();
    evento->setAccepted(cerrar);
}
