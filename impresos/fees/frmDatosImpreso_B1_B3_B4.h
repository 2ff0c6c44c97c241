#pragma once

#include "impresos/common/formularioImpreso.h"
#include "impresos/fees/datosB1B3B4.h"

#include <QPointer>

#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class frmAddModDetalleFacturaHonorarios;

// The fee invoice: project, issuing architect, invoice and client-register numbers, fee lines, the
// five amounts with VAT and withholding, the total paid in words and the footer. One stored invoice
// prints as the fee invoice (TipoImpreso "B1") or the withholding notice ("B3"), by the list it was
// opened from. The window keeps the invoice as a typed record: the project and the issuing
// architect handed back are set in the frame and the record (their hidden code boxes only show
// them), what the user types is taken into the record as it changes; the fee-line dialog hands
// lines into the lines model; the amounts and words are computed from the record and only shown.
class frmDatosImpreso_B1_B3_B4
    : public FormularioImpreso<datosB1B3B4::FacturaHonorarios, datosB1B3B4::ResultadoHistorico>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_B1_B3_B4(QWidget* parent = nullptr);
    ~frmDatosImpreso_B1_B3_B4() override;

    void img_Buscar_Click(int indice);
    void img_Borrar_Click(int indice);
    // The issuing architect of that code and name, or none: into the record and its boxes.
    void establecerEmisor(std::optional<qint32> codigo, const QString& nombre);
    void cmd_Anadir_Click();
    void cmd_Editar_Click();
    void cmd_Borrar_Click();
    void lvw_Concepto_DblClick();

    // The project's title and code are the frame's txt_Proyecto and txt_CodProyecto, placed here
    // in a row of the window's own beside the issuer's.
    QLineEdit* txt_Emisor = nullptr;
    QLineEdit* txt_CodEmisor = nullptr;
    std::array<QToolButton*, 2> img_Buscar {};
    std::array<QToolButton*, 2> img_Borrar {};
    QLineEdit* txt_NumFactura = nullptr;
    QLineEdit* txt_NumRegCliente = nullptr;
    QTreeView* lvw_Concepto = nullptr;
    QPushButton* cmd_Anadir = nullptr;
    QPushButton* cmd_Editar = nullptr;
    QPushButton* cmd_Borrar = nullptr;
    QLineEdit* txt_Importe = nullptr;
    QLineEdit* txt_TotalHonorarios = nullptr;
    QLineEdit* txt_Iva = nullptr;
    QLineEdit* txt_TotalFactura = nullptr;
    QLineEdit* txt_Irpf = nullptr;
    QLineEdit* txt_TotalAbonado = nullptr;
    QCheckBox* chk_Retencion = nullptr;
    QPlainTextEdit* txt_TotalAbonado_Texto = nullptr;

protected:
    bool prepararCarga(platform::db::Connection& conexion) override;
    // The lines are the list's.
    void completarRegistro(datosB1B3B4::FacturaHonorarios& factura) const override;
    void prepararMostrar(datosB1B3B4::FacturaHonorarios& leida) override;
    void mostrarPropios(const datosB1B3B4::FacturaHonorarios& leida) override;
    bool historicoGuardado(const datosB1B3B4::ResultadoHistorico& resultado) override;
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    void construir();
    QWidget* construirCabecera();
    QWidget* construirLineas();
    QWidget* construirImportes();
    QWidget* construirPieFactura();

    // The issuer chosen in the pick list or just created for this window.
    void emisorElegido(const seleccion::Persona& emisor);
    // Takes what a box shows into the record whenever its text changes.
    void vincular();
    void txt_Importe_Change(Importe importe);
    void chk_Retencion_Click();
    void txt_TotalAbonado_Change();
    // Writes the record's amounts into their boxes, in the order H, I, F, R, T.
    void mostrarImportes();

    // The selected line of the list, or -1.
    int filaElegida() const;
    // The fee total of the lines, and the amounts when it changed.
    void recalcularImporte();
    // False, after the warning, when the lines would give amounts past their boxes.
    bool cabenLineas(const QList<LineaFactura>& lineas);
    // A line the dialog accepted, written into the list unless it is refused.
    seleccion::Respuesta recibirLinea(ModoVentana tag, const LineaFactura& linea);
    frmAddModDetalleFacturaHonorarios* abrirDialogo(ModoVentana tag);
    void avisarAusencias(const datosB1B3B4::Ausencias& ausencias);

    ModeloLineasFactura* m_lineas = nullptr;
    QLabel* m_tituloIva = nullptr;
    QLabel* m_tituloIrpf = nullptr;
    double m_tipoIva = 0;
    double m_tipoIrpf = 0;
    QPointer<frmAddModDetalleFacturaHonorarios> m_dialogo;
    seleccion::Receptor m_receptorEmisor = seleccion::Receptor::de(this, &frmDatosImpreso_B1_B3_B4::emisorElegido);
};
