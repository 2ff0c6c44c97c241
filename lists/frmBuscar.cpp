#include "lists/frmBuscar.h"

#include "base/borradoSinPerdidas.h"
#include "base/gestorVentanas.h"
#include "base/preparacionVentanas.h"
#include "base/procedimiento.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "lists/aperturaVentanas.h"
#include "lists/barraEstadoLista.h"
#include "lists/borradoRegistros.h"
#include "lists/botoneraExportar.h"
#include "lists/controlesLista.h"
#include "lists/frmAyudaLista.h"
#include "lists/modeloLista.h"
#include "lists/salidasListados.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>

namespace {

using platform::ui::Button;
using platform::ui::Buttons;
using platform::ui::Icon;

const QString Nombre = QStringLiteral("frmBuscar");

template<typename Control> Control* nombrar(Control* control, const char* nombre)
{
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

} // namespace

frmBuscar* frmBuscar::abrir(GestorVentanas& gestor, const PeticionLista& peticion, const PartesListas& partes)
{
    // The list has no closing check: the open one always gives way.
    procedimiento::cerrarVentana(gestor.buscar(Nombre));
    auto ventana = std::make_unique<frmBuscar>(gestor.sesion(), partes);
    ventana->setObjectName(Nombre);
    ventana->TipoLista = peticion.tipoLista;
    ventana->TipoImpreso = peticion.tipoImpreso;
    ventana->setWindowTitle(peticion.titulo);
    ventana->Form_Load();
    frmBuscar* nueva = ventana.get();
    // A record or impreso stored in another window: the list searches again when next activated.
    connect(&gestor, &GestorVentanas::registroGuardado, nueva, [nueva] { nueva->Actualizar = true; });
    gestor.mostrar(std::move(ventana));
    return nueva;
}

frmBuscar::frmBuscar(Sesion& sesion, const PartesListas& partes, QWidget* parent)
    : VentanaLista(sesion, partes, Nombre, parent)
{
    construirVentana();
}

frmBuscar::~frmBuscar() = default;

void frmBuscar::construirVentana()
{
    fra_Botonera_Mantenimiento = marco(this, "fra_Botonera_Mantenimiento");
    cmd_Nuevo = nombrar(new QPushButton(QStringLiteral("&Nuevo"), fra_Botonera_Mantenimiento), "cmd_Nuevo");
    cmd_Modificar = nombrar(new QPushButton(QStringLiteral("&Editar"), fra_Botonera_Mantenimiento), "cmd_Modificar");
    cmd_Eliminar = nombrar(new QPushButton(QStringLiteral("&Eliminar"), fra_Botonera_Mantenimiento), "cmd_Eliminar");
    auto* filaMantenimiento = new QHBoxLayout(fra_Botonera_Mantenimiento);
    filaMantenimiento->setContentsMargins(0, 0, 0, 0);
    filaMantenimiento->addWidget(cmd_Nuevo);
    filaMantenimiento->addWidget(cmd_Modificar);
    filaMantenimiento->addWidget(cmd_Eliminar);

    fra_Botonera_Ayuda = marco(this, "fra_Botonera_Ayuda");
    cmd_Ayuda = nombrar(new QPushButton(QStringLiteral("&Ayuda"), fra_Botonera_Ayuda), "cmd_Ayuda");
    auto* filaAyuda = new QHBoxLayout(fra_Botonera_Ayuda);
    filaAyuda->setContentsMargins(0, 0, 0, 0);
    filaAyuda->addWidget(cmd_Ayuda);

    montar({fra_Botonera_Mantenimiento, fra_Botonera_Ayuda});

    connect(cmd_Nuevo, &QPushButton::clicked, this, &frmBuscar::cmd_Nuevo_Click);
    connect(cmd_Modificar, &QPushButton::clicked, this, &frmBuscar::cmd_Modificar_Click);
    connect(cmd_Eliminar, &QPushButton::clicked, this, &frmBuscar::cmd_Eliminar_Click);
    connect(cmd_Ayuda, &QPushButton::clicked, this, &frmBuscar::cmd_Ayuda_Click);
}

void frmBuscar::Form_Load()
{
    if (m_cargada)
        return;
    m_cargada = true;
    try {
        Actualizar = false;
        prepararLista(TipoImpreso);
    } catch (const platform::Error& error) {
        registrar(error, "Form_Load");
    }
}

void frmBuscar::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (m_activacionConectada)
        return;
    // The list becomes the active window when its frame becomes the client area's active child.
    for (QWidget* ancestro = parentWidget(); ancestro; ancestro = ancestro->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(ancestro)) {
            connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activa) {
                if (activa && GestorVentanas::ventanaDe(activa) == this)
                    Form_Activate();
            });
            m_activacionConectada = true;
            return;
        }
    }
}

void frmBuscar::Form_Activate()
{
    try {
        if (!Actualizar)
            return;
        tlb_BotoneraBuscar_Click();
        Actualizar = false;
    } catch (const platform::Error& error) {
        registrar(error, "Form_Activate");
    }
}

void frmBuscar::trasBuscar(int filas)
{
    cmd_Modificar->setEnabled(filas > 0);
    cmd_Eliminar->setEnabled(filas > 0);
    // Once a search has found nothing, the listings stay off until the list is opened again.
    if (filas == 0)
        habilitarExportar(false);
}

void frmBuscar::trasBusquedaFallida(int filas)
{
    // The rows still shown can be opened and deleted; the listings read the database themselves.
    cmd_Modificar->setEnabled(filas > 0);
    cmd_Eliminar->setEnabled(filas > 0);
}

void frmBuscar::lvw_Resultados_DblClick()
{
    try {
        m_tag = Operacion::Modificar;
        realizarOperacion();
    } catch (const platform::Error& error) {
        registrar(error, "lvw_Resultados_DblClick");
    }
}

void frmBuscar::cmd_Nuevo_Click()
{
    try {
        const Operacion anterior = m_tag;
        m_tag = Operacion::Alta;
        realizarOperacion();
        m_tag = anterior;
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Nuevo_Click");
    }
}

void frmBuscar::cmd_Modificar_Click()
{
    try {
        m_tag = Operacion::Modificar;
        realizarOperacion();
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Modificar_Click");
    }
}

void frmBuscar::cmd_Eliminar_Click()
{
    try {
        m_tag = Operacion::Eliminar;
        m_borradoImpedido = false;
        realizarOperacion();
        // A deletion the database did not take leaves the list as it was: a search now would only
        // meet the same fault again.
        if (m_borradoImpedido)
            return;
        // Confirmed or not, the list is searched again: with every row after a deletion, with the
        // same field and value after a refusal.
        buscarSinAviso();
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Eliminar_Click");
    }
}

void frmBuscar::cmd_Ayuda_Click()
{
    try {
        frmAyudaBuscar::abrir(this, TipoLista);
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Ayuda_Click");
    }
}

void frmBuscar::tlb_BotoneraExportar_ButtonClick(salidasListados::BotonExportar boton)
{
    try {
        if (boton == salidasListados::BotonExportar::ImpresoEnBlanco) {
            if (const std::optional<qint16> codigo
                = sesion().registros().impresos.codigoEnBlanco(TipoLista, TipoImpreso))
                generarImpresoEnBlanco(*codigo);
            return;
        }
        // The maintenance list's listings cover every row of the kind.
        salidasListados::tlb_BotoneraExportar_ButtonClick(salidas(Nombre), OrigenFiltro::Buscar, boton, TipoLista, {});
    } catch (const platform::Error& error) {
        registrar(error, "tlb_BotoneraExportar_ButtonClick");
    }
}

void frmBuscar::generarImpresoEnBlanco(qint16 codigo)
{
    try {
        const impresosDeListas::ImpresionEnBlanco imprimir = sesion().registros().impresos.impresionEnBlanco(codigo);
        // An impreso whose layout is not part of the program yet prints nothing.
        if (!imprimir)
            return;
        sta_1->establecerTexto(QStringLiteral("Generando la vista preliminar..."));
        imprimir(sesion(), this);
    } catch (const platform::Error& error) {
        registrar(error, "generarImpresoEnBlanco");
    }
    sta_1->establecerTexto(sta_1->textoFilas(modelo().numeroFilas()));
}

void frmBuscar::realizarOperacion()
{
    try {
        if (m_tag == Operacion::Alta) {
            abrirVentana(nullptr);
            sesion().cerrarConexionLibre();
            return;
        }
        const std::optional<FilaLista> elegida = filaActual();
        if (!elegida) {
            procedimiento::aviso(QStringLiteral("No hay ningún registro en la lista"));
            return;
        }
        if (m_tag == Operacion::Modificar)
            abrirVentana(&*elegida);
        else if (m_tag == Operacion::Eliminar)
            eliminar(*elegida);
    } catch (const platform::Error& error) {
        registrar(error, "realizarOperacion");
    }
    // The exit of the list's operations: the shared connection is left closed, unless a record
    // window's save still works in it.
    sesion().cerrarConexionLibre();
}

void frmBuscar::abrirVentana(const FilaLista* fila)
{
    const std::optional<aperturaVentanas::VentanaDeLista> ventana
        = aperturaVentanas::ventanaDeLista(sesion().registros().impresos, TipoLista, TipoImpreso);
    if (!ventana)
        return;
    ContratoEditor contrato;
    contrato.Modo = fila ? ModoVentana::Modificar : ModoVentana::Alta;
    if (fila)
        (ventana->esImpreso ? contrato.Clave : contrato.Codigo) = codigoDeRegistro(*fila);
    std::function<void(QWidget&)> preparar;
    if (ventana->recibeTipoImpreso) {
        preparar = [tipoImpreso = TipoImpreso](QWidget& abierta) {
            if (auto* impresiones = dynamic_cast<VentanaVariasImpresiones*>(&abierta))
                impresiones->elegirImpresion(tipoImpreso);
        };
    }
    const QWidget* abierta = aperturaVentanas::abrir(this, ventana->nombre, contrato,
                                                     fila ? ventana->tituloModificar : ventana->tituloAlta, preparar);
    // A new record is listed again by the menu procedure its window calls after the first save.
    if (abierta && !fila)
        cerrar();
}

bool frmBuscar::sinBorrarNada(const std::function<void()>& paso)
{
    if (fallosBaseDatos::sinBorrarNada(nullptr, Nombre, QStringLiteral("realizarOperacion"), paso))
        return true;
    m_borradoImpedido = true;
    return false;
}

void frmBuscar::eliminar(const FilaLista& fila)
{
    const qint32 codigo = codigoDeRegistro(fila);
    platform::db::Connection& conexion = sesion().conexion();
    // A record that others name is not offered for deletion; the deletion checks again, since
    // another workstation may name it before the answer.
    QStringList usos;
    if (!sinBorrarNada([&] {
            platform::db::ConnectionGuard guarda(conexion, sesion().cadenaConexion());
            usos = borradoRegistros::usos(sesion().registros().propietarios, conexion, TipoLista, codigo);
        }))
        return;
    if (!usos.isEmpty()) {
        procedimiento::aviso(borradoRegistros::avisoEnUso(TipoLista, usos));
        return;
    }
    if (platform::ui::message(borradoRegistros::pregunta(sesion().registros().propietarios, TipoLista,
                                                         m_definicion ? m_definicion->columnas : QStringList(), fila),
                              Buttons::YesNo, Icon::Question, QStringLiteral("Pregunta"), Button::No)
        != Button::Yes)
        return;
    borradoRegistros::Resultado resultado;
    if (!sinBorrarNada([&] {
            platform::db::ConnectionGuard guarda(conexion, sesion().cadenaConexion());
            resultado = borradoRegistros::eliminar(sesion().registros().propietarios, conexion, TipoLista, codigo);
        }))
        return;
    switch (resultado.estado) {
    case borradoRegistros::Resultado::Estado::EnUso:
        procedimiento::aviso(borradoRegistros::avisoEnUso(TipoLista, resultado.usos));
        return;
    case borradoRegistros::Resultado::Estado::NoExiste:
        // Deleted meanwhile, from another workstation: the search that follows shows the list as it is.
        procedimiento::aviso(
            QStringLiteral("El registro seleccionado ya no existe: ha podido ser eliminado desde otro equipo."));
        return;
    case borradoRegistros::Resultado::Estado::Borrado:
        break;
    }
    fra_CamposBusqueda->limpiar();
    modelo().vaciar();
    sta_1->establecerTexto(QString());
    procedimiento::informacion(QStringLiteral("Operación de borrado realizada correctamente"));
}
