#include "base/ventanaEdicion.h"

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
    if (!m_sesion)
        qFatal("%s works on no session: it was never started", qUtf8Printable(m_formulario));
    return *m_sesion;
}

void VentanaEdicion::Form_Load()
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    procedimiento::ejecutar(m_formulario, QStringLiteral("Form_Load"), [this] {
        platform::db::Connection& conexion = sesion().conexion();
        const platform::db::ConnectionGuard guarda(conexion, sesion().cadenaConexion());
        if (cargar(conexion))
            tomarInstantanea();
    });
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
    return m_vinculos.hayCambios();
}

void VentanaEdicion::paso(const QString& procedimiento, const std::function<void()>& trabajo) const
{
    try {
        trabajo();
    } catch (const platform::Error& error) {
        // A fault of the database goes on to the save, which says it plainly once all is rolled back.
        if (fallosBaseDatos::falloDe(error))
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
