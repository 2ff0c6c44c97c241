/*
 * Shows a searchable list from which another window takes a row, or several ticked ones, and hands
 * the choice to the receiver that came with the request. The request's values are stored first,
 * then Form_Load settles the check boxes and prepares the list, and only then is the window shown.
 * Double click, Select and New all go through realizarOperacion, which either delivers the choice
 * and closes the list or opens a window for a new record. That window gets its own receiver, so a
 * person just created can reach the asking window, or this list, without a second choice.
 */
#include "lists/frmBuscarSeleccionar.h"

#include "base/gestorVentanas.h"
#include "base/preparacionVentanas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "lists/aperturaVentanas.h"
#include "lists/botoneraExportar.h"
#include "lists/devolucionSeleccion.h"
#include "lists/frmAyudaLista.h"
#include "lists/modeloLista.h"
#include "lists/salidasListados.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>

namespace {

// Also the object name given in abrir, by which abierta finds the open window again; the two must
// stay the same.
const QString Nombre = QStringLiteral("frmBuscarSeleccionar");

// Returns the control with its own type, so that creating, naming and storing it fit in one
// expression.
template<typename Control> Control* nombrar(Control* control, const char* nombre)
{
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

} // namespace

// Has no partes to build the list with, so it asks the window manager to open it and then looks
// the window up by name. Null when solicitante has no manager or the manager does not open the
// list.
frmBuscarSeleccionar* frmBuscarSeleccionar::abrir(QWidget* solicitante, const PeticionSeleccion& peticion)
{
    const GestorVentanas* gestor = GestorVentanas::de(solicitante);
    if (!gestor || !gestor->abrirSeleccion(solicitante, peticion))
        return nullptr;
    return abierta(solicitante);
}

frmBuscarSeleccionar* frmBuscarSeleccionar::abrir(QWidget* solicitante, const PeticionSeleccion& peticion,
                                                  const PartesListas& partes)
{
    GestorVentanas* gestor = GestorVentanas::de(solicitante);
    if (!gestor)
        return nullptr;
    // The earlier list goes before the new one takes the same object name, so that a search by
    // name cannot meet two.
    if (frmBuscarSeleccionar* anterior = abierta(solicitante))
        procedimiento::cerrarVentana(anterior);
    auto ventana = std::make_unique<frmBuscarSeleccionar>(gestor->sesion(), partes);
    ventana->setObjectName(Nombre);
    // These values must be in place before Form_Load, which reads TipoLista and Origen to decide
    // on the check boxes.
    ventana->TipoLista = peticion.tipoLista;
    ventana->Origen = peticion.origen;
    ventana->Indice = peticion.indice;
    ventana->m_receptor = peticion.receptor;
    ventana->setWindowTitle(peticion.titulo);
    ventana->Form_Load();
    // Taken before the move, which leaves ventana empty and the manager as owner.
    frmBuscarSeleccionar* nueva = ventana.get();
    gestor->mostrar(std::move(ventana));
    return nueva;
}

frmBuscarSeleccionar* frmBuscarSeleccionar::abierta(const QWidget* ventana)
{
    GestorVentanas* gestor = GestorVentanas::de(ventana);
    // Null also when a window of that name is of another class.
    return gestor ? qobject_cast<frmBuscarSeleccionar*>(gestor->buscar(Nombre)) : nullptr;
}

// Only builds and connects the controls: TipoLista and Origen are not set yet, so the list itself
// waits for Form_Load.
frmBuscarSeleccionar::frmBuscarSeleccionar(Sesion& sesion, const PartesListas& partes, QWidget* parent)
    : VentanaLista(sesion, partes, Nombre, parent)
{
    fra_Botonera_Seleccion = marco(this, "fra_Botonera_Seleccion");
    cmd_Seleccionar
        = nombrar(new QPushButton(QStringLiteral("&Seleccionar"), fra_Botonera_Seleccion), "cmd_Seleccionar");
    cmd_Nuevo = nombrar(new QPushButton(QStringLiteral("&Nuevo"), fra_Botonera_Seleccion), "cmd_Nuevo");
    auto* filaSeleccion = new QHBoxLayout(fra_Botonera_Seleccion);
    filaSeleccion->setContentsMargins(0, 0, 0, 0);
    filaSeleccion->addWidget(cmd_Seleccionar);
    filaSeleccion->addWidget(cmd_Nuevo);

    fra_Botonera_Ayuda = marco(this, "fra_Botonera_Ayuda");
    cmd_Ayuda = nombrar(new QPushButton(QStringLiteral("&Ayuda"), fra_Botonera_Ayuda), "cmd_Ayuda");
    auto* filaAyuda = new QHBoxLayout(fra_Botonera_Ayuda);
    filaAyuda->setContentsMargins(0, 0, 0, 0);
    filaAyuda->addWidget(cmd_Ayuda);

    montar({fra_Botonera_Seleccion, fra_Botonera_Ayuda});
    connect(cmd_Seleccionar, &QPushButton::clicked, this, &frmBuscarSeleccionar::cmd_Seleccionar_Click);
    connect(cmd_Nuevo, &QPushButton::clicked, this, &frmBuscarSeleccionar::cmd_Nuevo_Click);
    connect(cmd_Ayuda, &QPushButton::clicked, this, &frmBuscarSeleccionar::cmd_Ayuda_Click);
}

frmBuscarSeleccionar::~frmBuscarSeleccionar() = default;

void frmBuscarSeleccionar::showEvent(QShowEvent* evento)
{
    // Covers a window shown without abrir, which has already loaded its own by this point.
    if (!m_cargada)
        Form_Load();
    QWidget::showEvent(evento);
}

void frmBuscarSeleccionar::Form_Load()
{
    if (m_cargada)
        return;
    // Set before the work, so a load that fails is not tried again each time the window is shown.
    m_cargada = true;
    try {
        // The authors' list ticks whoever asks for it.
        m_casillas = TipoLista == TipoLista::ArquitectosAutores || (Origen && origenSeleccion::marcaVarias(*Origen));
        // The model learns about the check boxes before prepararLista works on the list. Without
        // an Origen, only the authors' list has them.
        modelo().establecerCasillas(m_casillas);
        prepararLista();
    } catch (const platform::Error& error) {
        registrar(error, "Form_Load");
    }
}

void frmBuscarSeleccionar::trasBuscar(int filas)
{
    // With 0 rows both Select and the exports go off; with 5 rows Select goes on, but the exports
    // only if the list type is one of records.
    cmd_Seleccionar->setEnabled(filas > 0);
    // A later search that finds rows makes the exports available again.
    habilitarExportar(filas > 0 && tipoLista::esDeRegistros(TipoLista));
}

void frmBuscarSeleccionar::trasBusquedaFallida(int filas)
{
    // Select follows the rows still shown; the exports stay as the last successful search left
    // them.
    cmd_Seleccionar->setEnabled(filas > 0);
}

void frmBuscarSeleccionar::lvw_Resultados_DblClick()
{
    try {
        // The lists with check boxes hand back their ticked rows through the Select button only.
        if (m_casillas)
            return;
        realizarOperacion(Operacion::Seleccionar);
    } catch (const platform::Error& error) {
        registrar(error, "lvw_Resultados_DblClick");
    }
}

void frmBuscarSeleccionar::cmd_Seleccionar_Click()
{
    try {
        realizarOperacion(Operacion::Seleccionar);
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Seleccionar_Click");
    }
}

void frmBuscarSeleccionar::cmd_Nuevo_Click()
{
    try {
        realizarOperacion(Operacion::Alta);
        // The authors' list stays open: the saved architect is added to it, ticked.
        if (!recibeAltasEnLaLista())
            cerrar();
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Nuevo_Click");
    }
}

void frmBuscarSeleccionar::cmd_Ayuda_Click()
{
    try {
        frmAyudaBuscarSeleccionar::abrir(this, TipoLista);
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Ayuda_Click");
    }
}

void frmBuscarSeleccionar::tlb_BotoneraExportar_ButtonClick(salidasListados::BotonExportar boton)
{
    try {
        // The pick list is never opened on stored impresos: the blank impreso has nothing to print.
        if (boton == salidasListados::BotonExportar::ImpresoEnBlanco)
            return;
        salidasListados::tlb_BotoneraExportar_ButtonClick(salidas(Nombre), OrigenFiltro::BuscarSeleccionar, boton,
                                                          TipoLista, salidasListados::filtroArquitectos(TipoLista));
    } catch (const platform::Error& error) {
        registrar(error, "tlb_BotoneraExportar_ButtonClick");
    }
}

// A choice needs a current row, a receiver and an accepted delivery, in that order; if one is
// missing the list stays open for another try. A current row is required even where the ticked
// rows are what is chosen.
void frmBuscarSeleccionar::realizarOperacion(Operacion operacion)
{
    using devolucionSeleccion::Resultado;
    // The exit section: the shared connection is left closed, whatever the operation read.
    const auto cerrarConexion = [this] {
        sesion().cerrarConexionLibre();
    };
    try {
        if (operacion == Operacion::Alta) {
            abrirVentanaAlta();
            cerrarConexion();
            return;
        }
        const std::optional<FilaLista> elegida = filaActual();
        if (!elegida) {
            procedimiento::aviso(QStringLiteral("No hay ningún registro en la lista"));
            return;
        }
        // Opened by no window that takes a choice: nothing to hand back, and the list stays open.
        if (!m_receptor.indicado())
            return;
        // Without check boxes the list of ticked rows is empty and elegida alone carries the
        // choice.
        const devolucionSeleccion::Seleccion seleccion {
            TipoLista, columnas(), elegida, m_casillas ? modelo().filasMarcadas() : QList<FilaLista>(), devolucion()};
        if (devolucionSeleccion::entregar(m_receptor, seleccion) == Resultado::Rechazada)
            return;
        // Done before cerrar, while the session can still be reached through this window.
        cerrarConexion();
        cerrar();
    } catch (const platform::Error& error) {
        registrar(error, "realizarOperacion");
        cerrarConexion();
    }
}

// A list type with no window for new records opens nothing.
void frmBuscarSeleccionar::abrirVentanaAlta()
{
    const std::optional<devolucionSeleccion::VentanaAlta> alta = devolucionSeleccion::ventanaAlta(TipoLista);
    if (!alta)
        return;
    // A list of one kind of architect opens the window in that kind's form.
    const auto fijarForma = [&alta](QWidget& ventana) {
        // Not every window has forms to fix: the cast gives null for those, and they open as they
        // are. The lambda holds alta by reference, so it must run before this method returns.
        auto* fijable = dynamic_cast<VentanaFormaFijable*>(&ventana);
        if (alta->tipoArquitecto && fijable)
            fijable->fijarForma(*alta->tipoArquitecto);
    };
    aperturaVentanas::abrir(this, alta->nombre, {ModoVentana::Alta, {}, {}, Origen, receptorDeAlta()}, alta->titulo,
                            fijarForma);
}

// Decides both whether New leaves the list open and whether the new person is sent here; the two
// must agree, or the person would be sent to a closed list.
bool frmBuscarSeleccionar::recibeAltasEnLaLista() const
{
    return Origen && origenSeleccion::recibeAltasEnLaLista(*Origen);
}

// Chooses who gets the new record: this list, nobody if the asking window takes no new records, or
// the asking window.
seleccion::Receptor frmBuscarSeleccionar::receptorDeAlta()
{
    using seleccion::Persona;
    if (recibeAltasEnLaLista())
        return seleccion::Receptor::de(this, &frmBuscarSeleccionar::agregarMarcada);
    if (!m_receptor.recibeAltas())
        return {};
    // A window that takes the ticked people takes the new person as the only one.
    if (m_receptor.espera<QList<Persona>>()) {
        // Wraps the person P as the list {P}. It captures a copy of the receiver, not this,
        // because cmd_Nuevo_Click closes the list while the record window is still open.
        return seleccion::Receptor::con<Persona>(m_receptor.ventana(), [receptor = m_receptor](const Persona& persona) {
            return receptor.entregar(QList<Persona> {persona});
        });
    }
    return m_receptor;
}

void frmBuscarSeleccionar::agregarMarcada(const seleccion::Persona& persona)
{
    // Built with the list's own devolucion and columns, the same ones realizarOperacion sends with
    // the choice, so the added row can be handed back like the others.
    FilaLista fila = devolucionSeleccion::filaDePersona(devolucion(), columnas(), persona);
    // Ticked before it is added, so that it counts among the marked rows when Select is pressed.
    fila.marcada = true;
    modelo().agregarFila(fila);
}

consultaListas::DevolucionFila frmBuscarSeleccionar::devolucion() const
{
    // An empty value when the list has no definition, as in columnas, so callers need no check of
    // their own.
    return m_definicion ? m_definicion->devolucion : consultaListas::DevolucionFila();
}

QStringList frmBuscarSeleccionar::columnas() const
{
    return m_definicion ? m_definicion->columnas : QStringList();
}
