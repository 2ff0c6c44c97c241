// The list of reference costs on tab "Costes de referencia": loading, sorting, the dialog that
// adds or modifies a cost, deletion and the printed listing.

#include "base/formatoNumeros.h"
#include "base/procedimiento.h"
#include "informes/modInformes.h"
#include "platform/ui/twips.h"
#include "settings/datosCostes.h"
#include "settings/frmAddModCosteReferencia.h"
#include "settings/frmConfiguracion.h"
#include "settings/modeloCostes.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

namespace {

// Keeps the list of reference costs on screen in step with its table. The load copies the stored
// rows into the model m_costes, and from then on each change reaches the list on its own, without
// reading the table again. Adding and modifying go through a separate dialog that reports its
// result by signal, while deletion goes straight to the table and then to the list. The toolbar
// and the double click share the same methods, and those that need a chosen cost get its row from
// filaSeleccionada.
const QString Formulario = QStringLiteral("frmConfiguracion");
const QString Dialogo = QStringLiteral("frmAddModCosteReferencia");

} // namespace

// Appends the stored costs to whatever the list already holds, so it has to run on an empty list:
// a second run would show each cost twice. Values are taken by position, so leerTodos must deliver
// code, type, description, Ct and Cc in the model's column order.
void frmConfiguracion::CargarCostesDeReferencia()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("CargarCostesDeReferencia"), [this] {
        const platform::db::Rows filas = datosCostes::leerTodos();
        for (const platform::db::Row& fila : filas) {
            QStringList textos;
            for (int columna = 0; columna < ModeloCostes::numeroColumnas; ++columna)
                textos.append(formatoNumeros::textoDeValor(fila.value(columna)));
            m_costes->anadir(textos);
        }
        platform::ui::widenColumns(lvw_CostesDeReferencia);
    });
}

void frmConfiguracion::lvw_CostesDeReferencia_ColumnClick(int columna)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("lvw_CostesDeReferencia_ColumnClick"), [this, columna] {
        // Every click reverses the direction, whichever column was sorted before.
        m_ordenCostes = m_ordenCostes == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_costes->sort(columna, m_ordenCostes);
        // The model is sorted directly and not through the view, so the header's arrow has to be
        // set by hand to agree with the order just applied.
        lvw_CostesDeReferencia->header()->setSortIndicatorShown(true);
        lvw_CostesDeReferencia->header()->setSortIndicator(columna, m_ordenCostes);
    });
}

// The index is the button's position counted from 1: add, modify, delete. Another index does
// nothing.
void frmConfiguracion::tlb_BotoneraCostes_ButtonClick(int indice)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("tlb_BotoneraCostes_ButtonClick"), [this, indice] {
        switch (indice) {
        case 1:
            anadirCoste();
            break;
        case 2:
            modificarCoste();
            break;
        case 3:
            eliminarCoste();
            break;
        default:
            break;
        }
    });
}

void frmConfiguracion::lvw_CostesDeReferencia_DblClick()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("lvw_CostesDeReferencia_DblClick"),
                            [this] { modificarCoste(); });
}

// Returns the row of the selected cost, or -1 once the user has been told why there is none. An
// empty list has its own message; sinSeleccion is the caller's text for a list with rows but no
// selection. Callers only have to test for a negative row.
int frmConfiguracion::filaSeleccionada(const QString& sinSeleccion)
{
    if (m_costes->rowCount() == 0) {
        procedimiento::informacion(QStringLiteral("No hay costes de referencia en la lista"), this);
        return -1;
    }
    const QModelIndexList seleccion = lvw_CostesDeReferencia->selectionModel()->selectedRows();
    if (seleccion.isEmpty()) {
        procedimiento::aviso(sinSeleccion, this);
        return -1;
    }
    // The view's row serves as the model's row, which holds while the view shows the model without
    // a sorting proxy in between.
    return seleccion.first().row();
}

void frmConfiguracion::anadirCoste()
{
    abrirDialogoCoste(QStringLiteral("ALTA"), QStringLiteral("Nuevo coste"), {});
}

void frmConfiguracion::modificarCoste()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("modificarCoste"), [this] {
        const int fila
            = filaSeleccionada(QStringLiteral("Por favor, seleccione un coste de referencia para modificar"));
        if (fila >= 0)
            abrirDialogoCoste(QStringLiteral("MODIFICAR"), QStringLiteral("Modificar coste"), m_costes->fila(fila));
    });
}

// Opens the dialog for a new cost when fila is empty, and otherwise filled with the five texts of
// that row. Returns false only when an earlier dialog stays open, in which case nothing new is
// created.
bool frmConfiguracion::abrirDialogoCoste(const QString& tag, const QString& titulo, const QStringList& fila)
{
    // The dialog starts afresh; one the user keeps open (Cancel to its question) stays as it is.
    if (!procedimiento::cerrarVentana(procedimiento::buscarVentana(this, Dialogo)))
        return false;
    auto dialogo = std::make_unique<frmAddModCosteReferencia>();
    dialogo->iniciar({tag, {}, {}, {}});
    dialogo->setWindowTitle(titulo);
    if (!fila.isEmpty())
        dialogo->rellenar(fila);
    // Both connections are made before the dialog is handed over, because dialogo is null after
    // the move. With this window as context they also end when the window is destroyed, so a late
    // signal cannot reach a deleted list.
    connect(dialogo.get(), &frmAddModCosteReferencia::costeAnadido, this,
            [this](const QStringList& nueva) { m_costes->anadir(nueva); });
    connect(dialogo.get(), &frmAddModCosteReferencia::costeModificado, this, [this](const QStringList& nueva) {
        // The code cannot change in a modification, so it names the row the dialog was opened from.
        m_costes->reemplazar(m_costes->buscar(nueva.value(0)), nueva);
    });
    procedimiento::mostrarVentanaHija(this, std::move(dialogo));
    return true;
}

void frmConfiguracion::eliminarCoste()
{
    const int fila = filaSeleccionada(QStringLiteral("Por favor, seleccione un coste de referencia para eliminar"));
    if (fila < 0)
        return;
    const QString codigo = m_costes->fila(fila).at(0);
    if (!procedimiento::pregunta(
            QStringLiteral("¿Realmente desea eliminar de la lista el coste de referencia con código ") + codigo
                + QStringLiteral("?"),
            this))
        return;
    // The table goes first: if the deletion throws, the row is still in the list, which keeps
    // matching what is stored.
    datosCostes::eliminar(codigo);
    m_costes->eliminar(fila);
}

// The listing shows the table as stored, not the list: neither its order nor its selection.
void frmConfiguracion::tlb_BotoneraImprimir_ButtonClick()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("tlb_BotoneraImprimir_ButtonClick"), [] {
        modInformes::mostrarInforme(QStringLiteral("crListadoCostesDeReferencia"),
                                    QStringLiteral("Listado de Costes de referencia"),
                                    modInformes::iniciarInforme_CostesReferencia);
    });
}
