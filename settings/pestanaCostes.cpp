/*
 * Shows the reference costs in a sortable list and lets the user add, modify, delete and print
 * them. Rows come from the database through the session into ModeloCostes, which the tree view
 * displays directly, so a view row is also a model row. Modifying and deleting first ask
 * filaSeleccionada for the row; the dialog reports back through signals that add or replace a row
 * of the model. The constructor builds only the empty widgets, so CargarCostesDeReferencia has to
 * follow before there is anything to see.
 */
#include "settings/pestanaCostes.h"

#include "base/borradoSinPerdidas.h"
#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "informes/modInformes.h"
#include "platform/db/connection.h"
#include "platform/ui/twips.h"
#include "resources/imagenes.h"
#include "settings/datosCostes.h"
#include "settings/frmAddModCosteReferencia.h"
#include "settings/modeloCostes.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Form name handed over with each handler's own name; it is the settings window's, as this tab is
// only a part of it, and pestanaUsuarios.cpp uses the same text.
const QString Formulario = QStringLiteral("frmConfiguracion");
// Name under which abrirDialogoCoste looks for a dialog that is still open.
const QString Dialogo = QStringLiteral("frmAddModCosteReferencia");

// A coefficient as the table holds it: a number, or (written by another program) a text or Null.
CoeficienteCoste coeficiente(const QVariant& valor)
{
    const bool esNumero = !valor.isNull()
        && (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::LongLong
            || valor.typeId() == QMetaType::Int);
    return {esNumero ? std::optional<double>(valor.toDouble()) : std::nullopt, formatoNumeros::textoDeValor(valor)};
}

// A row of table Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) as the list holds it.
CosteListado costeListado(const platform::db::Row& fila)
{
    // Columns are taken by position, so the rows have to arrive in the order given above: 0 is
    // CODIGO and 4 is CC.
    return {formatoNumeros::textoDeValor(fila.value(0)), formatoNumeros::textoDeValor(fila.value(1)),
            formatoNumeros::textoDeValor(fila.value(2)), coeficiente(fila.value(3)), coeficiente(fila.value(4))};
}

} // namespace

PestanaCostes::PestanaCostes(Sesion& sesion, const consultasListados::Listados& listados, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
    , m_listados(listados)
{
    construir();
}

PestanaCostes::~PestanaCostes() = default;

void PestanaCostes::construir()
{
    // A view does not own the model set with setModel; the tab, as parent, keeps this one alive
    // and deletes it.
    m_costes = new ModeloCostes(this);
    lvw_CostesDeReferencia = new QTreeView(this);
    lvw_CostesDeReferencia->setObjectName(QStringLiteral("lvw_CostesDeReferencia"));
    lvw_CostesDeReferencia->setModel(m_costes);
    lvw_CostesDeReferencia->setRootIsDecorated(false);
    lvw_CostesDeReferencia->setUniformRowHeights(true);
    // With whole rows and single selection, selectedRows returns one index at most, which
    // filaSeleccionada counts on.
    lvw_CostesDeReferencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvw_CostesDeReferencia->setSelectionMode(QAbstractItemView::SingleSelection);
    lvw_CostesDeReferencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw_CostesDeReferencia->setAllColumnsShowFocus(true);
    QHeaderView* cabecera = lvw_CostesDeReferencia->header();
    cabecera->setSectionsClickable(true);
    // Otherwise the header would stretch the Cc column over the remaining width, whatever width it
    // is given below.
    cabecera->setStretchLastSection(false);
    // One width per model column, in column order. The loop reads numeroColumnas entries, so a new
    // column needs a width here too. A twip is 1/1440 inch: 2400 twips are 1.67 inches, or 160
    // pixels at 96 per inch.
    const int anchos[] = {800, 2400, 3100, 650, 650}; // twips
    for (int i = 0; i < ModeloCostes::numeroColumnas; ++i)
        cabecera->resizeSection(i, platform::ui::twipsX(anchos[i]));
    // Comes after the loop, as resizeSection would undo any widening done before it.
    platform::ui::widenSectionsToCaptions(cabecera);
    connect(cabecera, &QHeaderView::sectionClicked, this, &PestanaCostes::lvw_CostesDeReferencia_ColumnClick);
    connect(lvw_CostesDeReferencia, &QTreeView::doubleClicked, this, &PestanaCostes::lvw_CostesDeReferencia_DblClick);

    tlb_BotoneraCostes = new QToolBar(this);
    tlb_BotoneraCostes->setObjectName(QStringLiteral("tlb_BotoneraCostes"));
    const std::tuple<BotonCostes, QStyle::StandardPixmap, const char*> botones[] = {
        {BotonCostes::Anadir, QStyle::SP_FileIcon, "Añadir"},
        {BotonCostes::Modificar, QStyle::SP_FileDialogDetailedView, "Modificar"},
        {BotonCostes::Eliminar, QStyle::SP_TrashIcon, "Eliminar"},
    };
    // Each lambda copies its boton, because the array is gone once construir returns. The object
    // names end in the enum's number: Anadir gives tlb_BotoneraCostes_1 and Eliminar
    // tlb_BotoneraCostes_3.
    for (const auto& [boton, icono, consejo] : botones) {
        QAction* accion = tlb_BotoneraCostes->addAction(style()->standardIcon(icono), QString::fromUtf8(consejo));
        accion->setObjectName(QStringLiteral("tlb_BotoneraCostes_%1").arg(int(boton)));
        accion->setToolTip(QString::fromUtf8(consejo));
        connect(accion, &QAction::triggered, this, [this, boton] { tlb_BotoneraCostes_ButtonClick(boton); });
    }
    tlb_BotoneraImprimir = new QToolBar(this);
    tlb_BotoneraImprimir->setObjectName(QStringLiteral("tlb_BotoneraImprimir"));
    const QString consejoImprimir = QStringLiteral("Vista previa e impresión del listado de costes de referencia");
    QAction* imprimir = tlb_BotoneraImprimir->addAction(QIcon(imagenes::imprimir16), consejoImprimir);
    imprimir->setObjectName(QStringLiteral("tlb_BotoneraImprimir_1"));
    imprimir->setToolTip(consejoImprimir);
    connect(imprimir, &QAction::triggered, this, &PestanaCostes::tlb_BotoneraImprimir_ButtonClick);

    auto* barras = new QHBoxLayout;
    barras->addWidget(tlb_BotoneraCostes);
    // The stretch between the toolbars pushes the print button to the right edge.
    barras->addStretch();
    barras->addWidget(tlb_BotoneraImprimir);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(barras);
    disposicion->addWidget(lvw_CostesDeReferencia, 1);
}

void PestanaCostes::CargarCostesDeReferencia()
{
    // The whole table is read before the first row is added, so a failed read leaves the list as
    // it was. Unlike the click handlers, this method does not run inside procedimiento::ejecutar,
    // so that the exception reaches its caller. Rows are added without clearing the model, which
    // has to be empty on entry.
    const platform::db::Rows filas = m_sesion.conConexion(datosCostes::leerTodos);
    for (const platform::db::Row& fila : filas)
        m_costes->anadir(costeListado(fila));
    platform::ui::widenColumns(lvw_CostesDeReferencia);
}

void PestanaCostes::lvw_CostesDeReferencia_ColumnClick(int columna)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("lvw_CostesDeReferencia_ColumnClick"), [this, columna] {
        // Every click reverses the direction, whichever column was sorted before.
        m_ordenCostes = m_ordenCostes == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        // The columns share one direction: a first click on the code sorts ascending, and a next
        // click on Ct sorts descending although Ct was not sorted before. The arrow is then set
        // explicitly, so that it shows the direction used here and not one the header worked out
        // by itself.
        m_costes->sort(columna, m_ordenCostes);
        lvw_CostesDeReferencia->header()->setSortIndicatorShown(true);
        lvw_CostesDeReferencia->header()->setSortIndicator(columna, m_ordenCostes);
    });
}

void PestanaCostes::tlb_BotoneraCostes_ButtonClick(BotonCostes boton)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("tlb_BotoneraCostes_ButtonClick"), [this, boton] {
        switch (boton) {
        case BotonCostes::Anadir:
            anadirCoste();
            break;
        case BotonCostes::Modificar:
            modificarCoste();
            break;
        case BotonCostes::Eliminar:
            eliminarCoste();
            break;
        }
    });
}

void PestanaCostes::lvw_CostesDeReferencia_DblClick()
{
    // The signal's index is dropped: the row to modify is the selected one, and the first press of
    // the double click has already selected it.
    procedimiento::ejecutar(Formulario, QStringLiteral("lvw_CostesDeReferencia_DblClick"),
                            [this] { modificarCoste(); });
}

int PestanaCostes::filaSeleccionada(const QString& sinSeleccion)
{
    // The empty list is handled before the selection, so that nobody is asked to select a row
    // where there is none.
    if (m_costes->rowCount() == 0) {
        procedimiento::informacion(QStringLiteral("No hay costes de referencia en la lista"), this);
        return -1;
    }
    const QModelIndexList seleccion = lvw_CostesDeReferencia->selectionModel()->selectedRows();
    if (seleccion.isEmpty()) {
        procedimiento::aviso(sinSeleccion, this);
        return -1;
    }
    // No proxy model sits in between and sorting moves the model's own rows, so this number fits
    // m_costes->fila and eliminar after a sort too.
    return seleccion.first().row();
}

void PestanaCostes::anadirCoste()
{
    abrirDialogoCoste(ModoVentana::Alta, QStringLiteral("Nuevo coste"), nullptr);
}

void PestanaCostes::modificarCoste()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("modificarCoste"), [this] {
        const int fila
            = filaSeleccionada(QStringLiteral("Por favor, seleccione un coste de referencia para modificar"));
        if (fila >= 0)
            abrirDialogoCoste(ModoVentana::Modificar, QStringLiteral("Modificar coste"), &m_costes->fila(fila));
    });
}

bool PestanaCostes::abrirDialogoCoste(ModoVentana tag, const QString& titulo, const CosteListado* fila)
{
    // The dialog starts afresh; one the user keeps open (Cancel to its question) stays as it is.
    if (!procedimiento::cerrarVentana(procedimiento::buscarVentana(this, Dialogo)))
        return false;
    // The unique_ptr holds the dialog until mostrarVentanaHija takes it over and is empty
    // afterwards, so the mode, the title, the row's data and both connections have to be in place
    // before that call.
    auto dialogo = std::make_unique<frmAddModCosteReferencia>();
    dialogo->iniciar(m_sesion, {tag, {}, {}, {}});
    dialogo->setWindowTitle(titulo);
    if (fila)
        dialogo->rellenar(*fila);
    // With the tab as context object, Qt drops these connections when the tab is destroyed. On a
    // list already sorted, anadir puts the new row in its place by the current order.
    connect(dialogo.get(), &frmAddModCosteReferencia::costeAnadido, this,
            [this](const CosteListado& nueva) { m_costes->anadir(nueva); });
    connect(dialogo.get(), &frmAddModCosteReferencia::costeModificado, this, [this](const CosteListado& nueva) {
        // The code cannot change in a modification, so it names the row the dialog was opened from.
        m_costes->reemplazar(m_costes->buscar(nueva.codigo), nueva);
    });
    procedimiento::mostrarVentanaHija(this, std::move(dialogo));
    return true;
}

void PestanaCostes::eliminarCoste()
{
    const int fila = filaSeleccionada(QStringLiteral("Por favor, seleccione un coste de referencia para eliminar"));
    if (fila < 0)
        return;
    // A copy, so that the code shown in the question is also the one deleted, whatever becomes of
    // the model's row meanwhile.
    const QString codigo = m_costes->fila(fila).codigo;
    if (!procedimiento::pregunta(
            QStringLiteral("¿Realmente desea eliminar de la lista el coste de referencia con código ") + codigo
                + QStringLiteral("?"),
            this))
        return;
    // A database that cannot be written now deletes nothing and keeps the row, said plainly. A row
    // another workstation deleted meanwhile leaves the list as this one would have.
    if (!fallosBaseDatos::sinBorrarNada(this, Formulario, QStringLiteral("tlb_BotoneraCostes_ButtonClick"), [&] {
            // The table is told the code and not the row number, which depends on how the list is
            // sorted.
            m_sesion.conConexion([&](platform::db::Connection& conexion) { datosCostes::eliminar(conexion, codigo); });
        }))
        return;
    m_costes->eliminar(fila);
}

// The listing shows the table as stored, not the list: neither its order nor its selection.
void PestanaCostes::tlb_BotoneraImprimir_ButtonClick()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("tlb_BotoneraImprimir_ButtonClick"), [this] {
        modInformes::mostrarInforme(
            m_sesion, QStringLiteral("crListadoCostesDeReferencia"), QStringLiteral("Listado de Costes de referencia"),
            [this](Sesion& sesion) { modInformes::iniciarInforme_CostesReferencia(sesion, m_listados); });
    });
}
