/*
 * Gives a list window its common body: search bar, result view over one model, export tool bar and
 * status bar, with the searching, sorting and row choice that go with them. The constructor
 * creates the widgets and montar lays them out; prepararLista then loads the definition for the
 * current list type and runs a first search. Searches pass through tlb_BotoneraBuscar_Click, which
 * fills the model by way of obtenerDatos and then calls trasBuscar or trasBusquedaFallida.
 * Cargando marks the searches made through buscarSinAviso, whose empty result is not announced.
 */
#include "lists/ventanaLista.h"

#include "base/fallosBaseDatosLectura.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "lists/barraEstadoLista.h"
#include "lists/controlesLista.h"
#include "lists/modeloLista.h"
#include "lists/salidasListados.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/twips.h"
#include "resources/imagenes.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

VentanaLista::VentanaLista(Sesion& sesion, const PartesListas& partes, const QString& nombre, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
    , m_partes(partes)
    , m_nombre(nombre)
    , m_modelo(new ModeloLista(this))
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    resize(platform::ui::TwipsScale().size(15800, 7600));

    lvw_Resultados = crearVistaResultados(this, m_modelo);
    fra_CamposBusqueda = new BarraBusqueda(this);
    // These members point to the bar's own controls, not to copies, so they are valid only as long
    // as the bar is.
    lbl_Titulo1 = fra_CamposBusqueda->lbl_Titulo1;
    cbo_CampoBusqueda = fra_CamposBusqueda->cbo_CampoBusqueda;
    lbl_Titulo2 = fra_CamposBusqueda->lbl_Titulo2;
    msk_ValorBusqueda = fra_CamposBusqueda->msk_ValorBusqueda;
    tlb_BotoneraBuscar = fra_CamposBusqueda->tlb_BotoneraBuscar;
    tlb_BotoneraExportar = crearBotoneraExportar(
        this, [this](salidasListados::BotonExportar boton) { tlb_BotoneraExportar_ButtonClick(boton); });
    sta_1 = new BarraEstadoLista(this);
    sta_1->setObjectName(QStringLiteral("sta_1"));
    sta_1->setSizeGripEnabled(false);

    connect(fra_CamposBusqueda, &BarraBusqueda::busquedaPedida, this, &VentanaLista::tlb_BotoneraBuscar_Click);
    connect(fra_CamposBusqueda, &BarraBusqueda::campoQuitado, this, &VentanaLista::cbo_CampoBusqueda_KeyDown);
    connect(lvw_Resultados->header(), &QHeaderView::sectionClicked, this, &VentanaLista::lvw_Resultados_ColumnClick);
    connect(lvw_Resultados, &QTreeView::doubleClicked, this, [this] { lvw_Resultados_DblClick(); });
}

VentanaLista::~VentanaLista() = default;

salidasListados::VentanaLista VentanaLista::salidas(const QString& formulario)
{
    // The result holds plain pointers into this window, so it must not outlive it. The caller
    // chooses the form name, which need not be m_nombre.
    return {this, formulario, sta_1, m_modelo, &m_sesion, &m_partes.rutinas};
}

void VentanaLista::montar(const QList<QWidget*>& botoneras)
{
    auto* inferior = new QHBoxLayout;
    // The stretch of 1 gives spare width to the search bar; the tool bars after it are added
    // without any.
    inferior->addWidget(fra_CamposBusqueda, 1);
    for (QWidget* botonera : botoneras)
        inferior->addWidget(botonera);
    inferior->addWidget(tlb_BotoneraExportar);
    // A widget takes only one layout, so montar is to be called once, after the constructor has
    // created the widgets it places.
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 0);
    principal->addWidget(lvw_Resultados, 1);
    principal->addLayout(inferior);
    principal->addWidget(sta_1);
}

QFrame* VentanaLista::marco(QWidget* padre, const char* nombre)
{
    auto* frame = new QFrame(padre);
    frame->setObjectName(QString::fromLatin1(nombre));
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

void VentanaLista::registrar(const platform::Error& error, const char* nombre) const
{
    procedimiento::registrar(error, m_nombre, QString::fromLatin1(nombre));
}

void VentanaLista::prepararLista(TipoImpreso tipoImpreso)
{
    // TipoLista is here the member with the window's list type, not the enum, and must be set
    // before this call.
    fra_CamposBusqueda->establecerTipoLista(TipoLista);
    // People and projects have listings; the other lists the blank-impreso button.
    const bool registros = tipoLista::esDeRegistros(TipoLista);
    habilitarExportar(registros);
    botonExportar(salidasListados::BotonExportar::ImpresoEnBlanco)->setEnabled(!registros);
    // The definition has to be in place before the steps below, as the search fields, the headings
    // and the search itself read it.
    m_definicion = m_partes.definiciones.definicion(TipoLista, tipoImpreso);
    cargarCamposBusqueda();
    crearEncabezadosLista();
    // A read the user gives up on keeps the rows on show, so without this the rows of the former
    // list type could remain under the new headings.
    m_modelo->vaciar();
    buscarSinAviso();
}

void VentanaLista::cargarCamposBusqueda()
{
    try {
        fra_CamposBusqueda->cargarCampos(m_definicion ? m_definicion->campos : QList<consultaListas::CampoBusqueda>());
    } catch (const platform::Error& error) {
        registrar(error, "cargarCamposBusqueda");
    }
}

void VentanaLista::crearEncabezadosLista()
{
    try {
        const QList<Columna> columnas = m_definicion ? m_definicion->encabezados : QList<Columna>();
        // The columns go into the model first, because the header has sections to resize only once
        // the model reports them.
        m_modelo->establecerColumnas(columnas);
        for (int i = 0; i < columnas.size(); ++i)
            lvw_Resultados->header()->resizeSection(i, platform::ui::twipsX(columnas.at(i).anchoTwips));
        // Comes after the stored widths; setting those later would undo the widening.
        platform::ui::widenSectionsToCaptions(lvw_Resultados->header());
    } catch (const platform::Error& error) {
        registrar(error, "crearEncabezadosLista");
    }
}

// Runs on the bar's campoQuitado signal and receives no key event, despite its name; the list is
// simply searched again.
void VentanaLista::cbo_CampoBusqueda_KeyDown()
{
    try {
        buscarSinAviso();
    } catch (const platform::Error& error) {
        registrar(error, "cbo_CampoBusqueda_KeyDown");
    }
}

void VentanaLista::buscarSinAviso()
{
    // obtenerDatos reads the flag before the call below returns, so it can be cleared straight
    // afterwards. The click handler catches platform::Error itself, so such an error does not skip
    // the reset. Only the notice of an empty result is held back; a missing value is still asked
    // for.
    Cargando = true;
    tlb_BotoneraBuscar_Click();
    Cargando = false;
}

void VentanaLista::tlb_BotoneraBuscar_Click()
{
    try {
        if (fra_CamposBusqueda->faltaValor()) {
            procedimiento::aviso(QStringLiteral("Por favor, inserte el valor a buscar"));
            msk_ValorBusqueda->setFocus();
            return;
        }
        // Created after the value check, so the notice above is answered with the normal pointer.
        procedimiento::CursorEspera espera;
        sta_1->establecerTexto(QStringLiteral("Realizando búsqueda de datos..."));
        const bool realizada = obtenerDatos();
        // Counted from the model rather than from the read: if the last search left 40 rows and
        // this one cannot read the database, the count stays 40.
        const int filas = m_modelo->numeroFilas();
        sta_1->establecerBusquedaRealizada(realizada);
        sta_1->establecerTexto(sta_1->textoFilas(filas));
        if (!realizada) {
            trasBusquedaFallida(filas);
            return;
        }
        // The first row is made current before trasBuscar, so filaActual already gives a row of
        // the new search there.
        elegirPrimeraFila();
        trasBuscar(filas);
    } catch (const platform::Error& error) {
        registrar(error, "tlb_BotoneraBuscar_Click");
    }
}

// False means only that the user gave up on an unreadable database. True also covers a window
// without a definition, a search that found nothing and a logged error, all of which leave the
// model empty.
bool VentanaLista::obtenerDatos()
{
    procedimiento::CursorEspera espera;
    try {
        if (!m_definicion) {
            m_modelo->vaciar();
            return true;
        }
        // Declared outside the lambda so that the rows outlive it; each retry assigns them afresh,
        // and the model is not touched until a read has succeeded.
        FilasLista filas;
        // The rows are read before the list is emptied: a search that cannot read the database
        // (another workstation holds it, the file is damaged) leaves the rows of the one before
        // and says so, instead of an empty list that would read as "nothing found".
        const bool leidas = fallosBaseDatos::leerConReintento(this, m_nombre, QStringLiteral("obtenerDatos"), [&] {
            // A search made inside a person record's save reads through its open transaction and
            // leaves the connection open for it: the guard closes no connection inside a transaction.
            platform::db::ConnectionGuard guarda(m_sesion.conexion(), m_sesion.cadenaConexion());
            filas = consultaListas::leer(m_sesion.conexion(), *m_definicion, fra_CamposBusqueda->campoElegido(),
                                         fra_CamposBusqueda->valor());
        });
        if (!leidas)
            return false;
        m_modelo->vaciar();
        if (filas.vacia()) {
            if (!Cargando)
                procedimiento::aviso(QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
            return true;
        }
        ponerDatosEnLista(std::move(filas));
    } catch (const platform::Error& error) {
        // Any other failure: the list stays empty and the count says 0, after the logged error.
        m_modelo->vaciar();
        registrar(error, "obtenerDatos");
    }
    return true;
}

void VentanaLista::elegirPrimeraFila()
{
    // An empty model has no index (0, 0) to select.
    if (m_modelo->numeroFilas() == 0)
        return;
    // Whole rows are selected because selectedRows(), which filaActual uses, reports only rows
    // selected in all their columns.
    lvw_Resultados->selectionModel()->setCurrentIndex(m_modelo->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvw_Resultados->scrollToTop();
}

std::optional<FilaLista> VentanaLista::filaActual() const
{
    if (m_modelo->numeroFilas() == 0)
        return std::nullopt;
    // A selected row takes precedence over the current index, which is consulted only when nothing
    // is selected.
    const QModelIndexList seleccionadas = lvw_Resultados->selectionModel()->selectedRows();
    if (!seleccionadas.isEmpty())
        return m_modelo->fila(seleccionadas.first().row());
    // A row the user unselected (Ctrl and a click) is still the current one, and a list with rows
    // always has one: the first when nothing else was ever made current.
    const QModelIndex actual = lvw_Resultados->currentIndex();
    return m_modelo->fila(actual.isValid() ? actual.row() : 0);
}

void VentanaLista::ponerDatosEnLista(FilasLista filas)
{
    try {
        m_modelo->agregarFilas(std::move(filas));
        // Done once the rows are in the model, so that their texts can count towards the widths.
        platform::ui::widenColumns(lvw_Resultados);
    } catch (const platform::Error& error) {
        registrar(error, "ponerDatosEnLista");
    }
}

void VentanaLista::lvw_Resultados_ColumnClick(int columna)
{
    try {
        m_modelo->ordenarPorClic(columna);
        lvw_Resultados->header()->setSortIndicatorShown(true);
        // ordenarPorClic settles the direction, so the arrow is set from the model afterwards; set
        // earlier, it could show the previous order.
        lvw_Resultados->header()->setSortIndicator(columna, m_modelo->direccion());
    } catch (const platform::Error& error) {
        registrar(error, "lvw_Resultados_ColumnClick");
    }
}

void VentanaLista::habilitarExportar(bool habilitados)
{
    using salidasListados::BotonExportar;
    // ImpresoEnBlanco is left out because prepararLista gives it the opposite state.
    for (const BotonExportar boton :
         {BotonExportar::VerListado, BotonExportar::ExportarExcel, BotonExportar::ExportarPdf})
        botonExportar(boton)->setEnabled(habilitados);
}

QAction* VentanaLista::botonExportar(salidasListados::BotonExportar boton) const
{
    // The buttons are numbered from 1 and the actions from 0: ExportarPdf, 3, is action 2. This
    // holds only while the tool bar's actions follow the enum's order with nothing between them,
    // not even a separator, which would count as an action.
    return tlb_BotoneraExportar->actions().at(int(boton) - 1);
}

bool VentanaLista::cerrar()
{
    return procedimiento::cerrarVentana(this);
}
