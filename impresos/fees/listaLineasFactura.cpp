/*
 * Shows the fee lines of an invoice and lets the user add, edit and delete them. The model owns
 * the lines, and the widget reads them back from it. Adding and editing go through the fee-line
 * dialog, which hands its line to recibirLinea, while deleting asks first. These changes all pass
 * through aplicar, which totals the lines as they would become, asks m_admite, changes the model
 * and announces the new total. establecer replaces the lines directly, with neither that question
 * nor the signal.
 */
#include "impresos/fees/listaLineasFactura.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "impresos/fees/frmAddModDetalleFacturaHonorarios.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using procedimiento::aviso;

namespace {

// The procedures are the invoice window's, and logged under its name.
const QString Formulario = u"frmDatosImpreso_B1_B3_B4"_s;

} // namespace

// The fee lines as the list shows them: the concept, and the amount "#,##0.00" right-aligned.
class ModeloLineasFactura : public QAbstractTableModel
{
public:
    // These are the model's column numbers, so they must stay in step with the 2 that columnCount
    // gives.
    enum Columna { ColumnaConcepto, ColumnaImporte };

    using QAbstractTableModel::QAbstractTableModel;

    const LineasFactura& lineas() const { return m_lineas; }

    // A reset makes the view forget its current row and selection, so filaElegida gives -1 until a
    // row is chosen again.
    void establecer(const LineasFactura& lineas)
    {
        beginResetModel();
        m_lineas = lineas;
        endResetModel();
    }

    // One row changed at a time, so that the list keeps its selection.
    void anadir(const LineaFactura& linea)
    {
        const int fila = m_lineas.cuenta();
        // The view must be told before the list grows. First and last row are inclusive: with 3
        // lines the new one is row 3, so both are 3.
        beginInsertRows({}, fila, fila);
        m_lineas.anadir(linea);
        endInsertRows();
    }

    void modificar(int fila, const LineaFactura& linea)
    {
        // The view is told only when a line was really replaced; both cells of the row are
        // refreshed.
        if (m_lineas.modificar(fila, linea))
            emit dataChanged(index(fila, ColumnaConcepto), index(fila, ColumnaImporte));
    }

    void quitar(int fila)
    {
        // Checked before beginRemoveRows, because an announced removal must take place;
        // m_lineas.quitar would silently ignore a bad row and leave the view out of step.
        if (!m_lineas.contiene(fila))
            return;
        beginRemoveRows({}, fila, fila);
        m_lineas.quitar(fila);
        endRemoveRows();
    }

    // A valid parent is a line, and lines have no children; that keeps the tree view a flat list.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : m_lineas.cuenta(); }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        if (!indice.isValid() || !m_lineas.contiene(indice.row()))
            return {};
        const LineaFactura& linea = m_lineas.linea(indice.row());
        if (rol == Qt::DisplayRole) {
            if (indice.column() == ColumnaConcepto)
                return linea.concepto;
            return linea.textoImporte();
        }
        if (rol == Qt::TextAlignmentRole && indice.column() == ColumnaImporte)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        if (orientacion != Qt::Horizontal)
            return {};
        if (rol == Qt::DisplayRole)
            return seccion == ColumnaConcepto ? u"Concepto"_s : u"Importe"_s;
        if (rol == Qt::TextAlignmentRole && seccion == ColumnaImporte)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

private:
    LineasFactura m_lineas;
};

ListaLineasFactura::ListaLineasFactura(QWidget* padre, Admision admite)
    : QGroupBox(u"Detalle de la factura"_s, padre)
    , m_admite(std::move(admite))
{
    setObjectName(u"fra_2"_s);
    auto* columna = new QVBoxLayout(this);
    lvw_Concepto = procedimiento::nuevo<QTreeView>(this, u"lvw_Concepto"_s);
    // The widget is the model's parent, so Qt deletes the model along with it.
    m_modelo = new ModeloLineasFactura(this);
    lvw_Concepto->setModel(m_modelo);
    lvw_Concepto->setRootIsDecorated(false);
    lvw_Concepto->setItemsExpandable(false);
    lvw_Concepto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to come after setModel, since the header has no sections to configure until the model
    // supplies its columns. The concept takes the spare width, which is why stretching the last
    // section is turned off.
    lvw_Concepto->header()->setSectionResizeMode(ModeloLineasFactura::ColumnaConcepto, QHeaderView::Stretch);
    lvw_Concepto->header()->setStretchLastSection(false);
    lvw_Concepto->setToolTip(u"Doble clic para editar la línea de detalle"_s);
    columna->addWidget(lvw_Concepto);
    auto* botones = new QHBoxLayout;
    const auto boton = [this, botones](const QString& nombre, const QString& texto, const QString& consejo) {
        auto* cmd = procedimiento::nuevo<QPushButton>(this, nombre, texto);
        cmd->setToolTip(consejo);
        botones->addWidget(cmd);
        return cmd;
    };
    cmd_Anadir = boton(u"cmd_Anadir"_s, u"Añadir"_s, u"Añadir un nuevo concepto a la factura"_s);
    cmd_Editar = boton(u"cmd_Editar"_s, u"Editar"_s, u"Editar un concepto de la factura"_s);
    cmd_Borrar = boton(u"cmd_Borrar"_s, u"Borrar"_s, u"Eliminar un concepto de la factura"_s);
    botones->addStretch();
    columna->addLayout(botones);
    connect(cmd_Anadir, &QPushButton::clicked, this, &ListaLineasFactura::cmd_Anadir_Click);
    connect(cmd_Editar, &QPushButton::clicked, this, &ListaLineasFactura::cmd_Editar_Click);
    connect(cmd_Borrar, &QPushButton::clicked, this, &ListaLineasFactura::cmd_Borrar_Click);
    connect(lvw_Concepto, &QTreeView::doubleClicked, this, &ListaLineasFactura::lvw_Concepto_DblClick);
}

ListaLineasFactura::~ListaLineasFactura()
{
    // The fee-line dialog never outlives its invoice, nor asks about it.
    if (m_dialogo)
        m_dialogo->cerrarSinPreguntar();
}

const LineasFactura& ListaLineasFactura::lineas() const
{
    // This refers to the model's own lines and follows later changes; a caller that needs them as
    // they were must take a copy.
    return m_modelo->lineas();
}

void ListaLineasFactura::establecer(const LineasFactura& lineas)
{
    m_modelo->establecer(lineas);
}

void ListaLineasFactura::elegirFila(int fila)
{
    lvw_Concepto->setCurrentIndex(m_modelo->index(fila, ModeloLineasFactura::ColumnaConcepto));
}

// In Qt a row can be current without being selected, so both are required. The result is -1 when
// no row qualifies, and callers test for it before using the row.
int ListaLineasFactura::filaElegida() const
{
    const QModelIndex actual = lvw_Concepto->currentIndex();
    return actual.isValid() && lvw_Concepto->selectionModel()->isRowSelected(actual.row()) ? actual.row() : -1;
}

// nuevas serves only to work out the total, and cambiar makes the change in the model, so both
// must describe the same change. m_admite also receives an empty total and must refuse it, because
// the total is dereferenced once it has agreed.
bool ListaLineasFactura::aplicar(const LineasFactura& nuevas, const std::function<void()>& cambiar)
{
    const std::optional<Importe> total = nuevas.total();
    if (!m_admite(total))
        return false;
    cambiar();
    // Emitted after the change, so a slot that reads lineas() finds the lines the total belongs
    // to.
    emit totalCambiado(*total);
    return true;
}

// Gives null when there is no window manager or it provides no dialog, and callers that use the
// result must allow for that.
frmAddModDetalleFacturaHonorarios* ListaLineasFactura::abrirDialogo(ModoVentana tag)
{
    GestorVentanas* gestor = GestorVentanas::de(this);
    auto* dialogo = gestor
        ? gestor->abrirOActivar<frmAddModDetalleFacturaHonorarios>(u"frmAddModDetalleFacturaHonorarios"_s)
        : nullptr;
    if (!dialogo)
        return nullptr;
    // The dialog may be the one already open. The receiver is set only when the dialog is new to
    // this list, whereas the tag is set each time because the same dialog serves adding and
    // editing.
    if (m_dialogo != dialogo) {
        m_dialogo = dialogo;
        dialogo->establecerReceptor(
            this, [this](ModoVentana modo, const LineaFactura& linea) { return recibirLinea(modo, linea); });
    }
    dialogo->establecerTag(tag);
    return dialogo;
}

void ListaLineasFactura::cmd_Anadir_Click()
{
    procedimiento::ejecutar(Formulario, u"cmd_Anadir_Click"_s, [this] { abrirDialogo(ModoVentana::Alta); });
}

void ListaLineasFactura::cmd_Editar_Click()
{
    // The button shares the checks of the double click, and is run under that procedure's name.
    lvw_Concepto_DblClick();
}

void ListaLineasFactura::lvw_Concepto_DblClick()
{
    procedimiento::ejecutar(Formulario, u"lvw_Concepto_DblClick"_s, [this] {
        if (lineas().vacia()) {
            procedimiento::informacion(u"No hay líneas de detalle en la lista"_s, this);
            return;
        }
        const int fila = filaElegida();
        if (fila < 0) {
            aviso(u"Por favor, seleccione una línea de detalle para modificar"_s, this);
            return;
        }
        // rellenar comes after abrirDialogo has set the tag, so the dialog is already in edit mode
        // when it gets the line.
        if (frmAddModDetalleFacturaHonorarios* dialogo = abrirDialogo(ModoVentana::Modificar))
            dialogo->rellenar(lineas().linea(fila));
    });
}

void ListaLineasFactura::cmd_Borrar_Click()
{
    procedimiento::ejecutar(Formulario, u"cmd_Borrar_Click"_s, [this] {
        if (lineas().vacia()) {
            aviso(u"La lista de detalles de la factura está vacía"_s, this);
            return;
        }
        // The window may be closed, and deleted, while its question waits (the program closing).
        const QPointer<ListaLineasFactura> sigueAbierta(this);
        if (!procedimiento::pregunta(u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s, this)
            || !sigueAbierta)
            return;
        // Read after the question has been answered, so it is the row selected at that moment;
        // with none selected nothing is deleted.
        const int fila = filaElegida();
        if (fila >= 0)
            aplicar(lineas().sinFila(fila), [this, fila] { m_modelo->quitar(fila); });
    });
}

// Takes the line the dialog hands back and tells it whether the line was written. A new line goes
// to the end; an edited one replaces the row selected when it arrives. Rechazada covers both a
// total that was not admitted and an edit with no row selected.
seleccion::Respuesta ListaLineasFactura::recibirLinea(ModoVentana tag, const LineaFactura& linea)
{
    bool escrita = false;
    if (tag == ModoVentana::Alta) {
        // linea can be captured by reference because aplicar runs the change before it returns and
        // does not keep it.
        escrita = aplicar(lineas().conAnadida(linea), [this, &linea] { m_modelo->anadir(linea); });
    } else if (const int fila = filaElegida(); fila >= 0) {
        escrita
            = aplicar(lineas().conModificada(fila, linea), [this, fila, &linea] { m_modelo->modificar(fila, linea); });
    } else {
        aviso(u"Por favor, seleccione una línea de detalle para modificar"_s, this);
    }
    return escrita ? seleccion::Respuesta::Aceptada : seleccion::Respuesta::Rechazada;
}
