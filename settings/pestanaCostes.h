#pragma once

#include "base/ventanaEditor.h"

#include <QWidget>

class ModeloCostes;
struct CosteListado;
class QToolBar;
class QTreeView;
class Sesion;
namespace consultasListados {
class Listados;
}

// Tab "Costes de referencia" of the settings window: the list of table Costes, sorted by a click on
// a column header, the dialog that adds or modifies a cost, deletion and the printed listing. Each
// change is stored at once, apart from the window's save.
class PestanaCostes : public QWidget
{
    Q_OBJECT

public:
    // sesion: the program's session, whose database holds the reference costs.
    // listados: the session's listings, whose reference costs' one the tab prints.
    PestanaCostes(Sesion& sesion, const consultasListados::Listados& listados, QWidget* parent = nullptr);
    ~PestanaCostes() override;

    // Fills the list with the stored costes. Part of the settings window's load: a failure throws
    // platform::Error, for that load to give the window up.
    void CargarCostesDeReferencia();

private:
    // The buttons of the costs' toolbar, numbered as their controls tlb_BotoneraCostes_<n>.
    enum class BotonCostes { Anadir = 1, Modificar, Eliminar };

    void construir();
    void lvw_CostesDeReferencia_ColumnClick(int columna);
    void tlb_BotoneraCostes_ButtonClick(BotonCostes boton);
    void lvw_CostesDeReferencia_DblClick();
    void modificarCoste();
    void eliminarCoste();
    void anadirCoste();
    void tlb_BotoneraImprimir_ButtonClick();
    // The selected row of the list, or -1 after the messages for an empty list or no selection.
    int filaSeleccionada(const QString& sinSeleccion);
    // Opens the reference-cost dialog afresh, filled from fila when given; false when an open one
    // refused to close.
    bool abrirDialogoCoste(ModoVentana tag, const QString& titulo, const CosteListado* fila);

    QTreeView* lvw_CostesDeReferencia = nullptr;
    QToolBar* tlb_BotoneraCostes = nullptr;
    QToolBar* tlb_BotoneraImprimir = nullptr;
    Sesion& m_sesion;
    const consultasListados::Listados& m_listados;
    ModeloCostes* m_costes = nullptr;
    // The list starts descending, so that the first click on a header sorts ascending.
    Qt::SortOrder m_ordenCostes = Qt::DescendingOrder;
};
