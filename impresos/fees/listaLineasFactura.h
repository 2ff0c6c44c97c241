#pragma once

#include "base/receptorSeleccion.h"
#include "base/ventanaEditor.h"
#include "impresos/fees/lineasFactura.h"

#include <QGroupBox>
#include <QPointer>

#include <functional>

class QPushButton;
class QTreeView;
class frmAddModDetalleFacturaHonorarios;
class ModeloLineasFactura;

// The fee invoice's frame "Detalle de la factura": the list lvw_Concepto of its fee lines (the
// concept, and the amount "#,##0.00" right-aligned) and the buttons that add, edit and delete
// them. Adding and editing go through the fee-line dialog, which hands its line back here. The
// lines live here while the invoice is open; the list only shows them. A change is made only when
// its fee total is admitted (the invoice says why not), and then told by totalCambiado.
class ListaLineasFactura : public QGroupBox
{
    Q_OBJECT

public:
    // True when the invoice takes lines of that fee total; nullopt is a total past every amount.
    using Admision = std::function<bool(std::optional<Importe> total)>;

    ListaLineasFactura(QWidget* padre, Admision admite);
    ~ListaLineasFactura() override;

    const LineasFactura& lineas() const;
    // The lines of a loaded invoice: shown, with nothing told.
    void establecer(const LineasFactura& lineas);
    // Selects the row fila and makes it the current one.
    void elegirFila(int fila);

    void cmd_Anadir_Click();
    void cmd_Editar_Click();
    void cmd_Borrar_Click();
    void lvw_Concepto_DblClick();

    QTreeView* lvw_Concepto = nullptr;
    QPushButton* cmd_Anadir = nullptr;
    QPushButton* cmd_Editar = nullptr;
    QPushButton* cmd_Borrar = nullptr;

signals:
    // After a line added, edited or deleted: the new fee total.
    void totalCambiado(Importe total);

private:
    // The selected row of the list, or -1.
    int filaElegida() const;
    // Makes the change that gives those lines when their total is admitted; false when refused.
    bool aplicar(const LineasFactura& nuevas, const std::function<void()>& cambiar);
    // A line the dialog accepted, written into the list unless it is refused.
    seleccion::Respuesta recibirLinea(ModoVentana tag, const LineaFactura& linea);
    frmAddModDetalleFacturaHonorarios* abrirDialogo(ModoVentana tag);

    ModeloLineasFactura* m_modelo = nullptr;
    Admision m_admite;
    QPointer<frmAddModDetalleFacturaHonorarios> m_dialogo;
};
