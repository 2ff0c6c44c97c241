#pragma once

#include "impresos/common/formularioImpreso.h"
#include "impresos/fees/datosB1B3B4.h"

#include <array>
#include <initializer_list>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class ListaLineasFactura;

// The fee invoice: project, issuing architect, invoice and client-register numbers, fee lines, the
// five amounts with VAT and withholding, the total paid in words and the footer. One stored invoice
// prints as the fee invoice (TipoImpreso "B1") or the withholding notice ("B3"), by the list it was
// opened from. The window keeps the invoice as a typed record: the project and the issuing
// architect handed back are set in the frame and the record, what the user types is taken into the
// record as it changes; the fee lines are the frame fra_2's, which tells each new fee total; the
// amounts are computed from the record and only shown; the words are computed when the total paid changes, and a stored
// invoice shows the words it was stored with.
class frmDatosImpreso_B1_B3_B4
    : public FormularioImpreso<datosB1B3B4::FacturaHonorarios, datosB1B3B4::ResultadoHistorico>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_B1_B3_B4(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_B1_B3_B4() override;

    // The two rows of pick and clear images, img_Buscar_<n> and img_Borrar_<n>.
    enum class Fila { Proyecto, Emisor };
    void img_Buscar_Click(Fila fila);
    void img_Borrar_Click(Fila fila);
    // The issuing architect of that code and name, or none: into the record and its box.
    void establecerEmisor(std::optional<qint32> codigo, const QString& nombre);

    // The project's title is the band's txt_Proyecto, placed here in a row of the window's own
    // beside the issuer's.
    QLineEdit* txt_Emisor = nullptr;
    std::array<QToolButton*, 2> img_Buscar {};
    std::array<QToolButton*, 2> img_Borrar {};
    QLineEdit* txt_NumFactura = nullptr;
    QLineEdit* txt_NumRegCliente = nullptr;
    // The fee lines: lvw_Concepto, cmd_Anadir, cmd_Editar and cmd_Borrar.
    ListaLineasFactura* fra_2 = nullptr;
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
    // The amounts' checks, the print's and the closing save's alike: the first amount, in a line or
    // a box, that cannot be read and cannot be kept as stored is refused, its line or box selected.
    bool comprobarImportes();
    void guardarDatosTemporal(platform::db::Connection& conexion) override;
    // The invoice number (the project's file number when it has none), the project's title and
    // the footer date.
    informeImpreso::Identidad identidad(platform::db::Connection& conexion) const override;

private:
    void construir();
    QWidget* construirCabecera();
    QWidget* construirImportes();
    QWidget* construirPieFactura();

    // The issuer chosen in the pick list or just created for this window.
    void emisorElegido(const seleccion::Persona& emisor);
    // Takes what a box shows into the record whenever its text changes.
    void vincular();
    void txt_Importe_Change(Importe importe);
    void chk_Retencion_Click();
    void txt_TotalAbonado_Change();
    // An amount's box, its field and its column of the history row.
    struct CajaImporte
    {
        QLineEdit* caja;
        std::optional<Importe> importesFactura::Cifras::*campo;
        QString columna;
        // The caption a refusal names it by.
        QString titulo;
    };
    // The five, in the order H, I, F, R, T.
    std::array<CajaImporte, 5> cajasImporte() const;
    // Writes the record's amounts into their boxes, in the order H, I, F, R, T: a stored amount
    // that is no amount as stored.
    void mostrarImportes();
    // Computed amounts replace the stored values kept for them.
    void soltarGuardados(std::initializer_list<std::optional<Importe> importesFactura::Cifras::*> campos);

    // The amounts of a new fee total; the same total sets nothing off.
    void recalcularImporte(Importe total);
    // False, after the warning, when a fee total would give amounts past their boxes.
    bool cabeTotal(std::optional<Importe> total);
    void avisarAusencias(const datosB1B3B4::Ausencias& ausencias);

    QLabel* m_tituloIva = nullptr;
    QLabel* m_tituloIrpf = nullptr;
    double m_tipoIva = 0;
    double m_tipoIrpf = 0;
    // While a stored invoice is being shown: its words are the stored ones, not recomputed.
    bool m_mostrandoGuardada = false;
    // The amounts were worked out from the fee lines since the invoice was loaded: a line whose
    // stored amount cannot be read was left out of them.
    bool m_importesDeLineas = false;
    seleccion::Receptor m_receptorEmisor = seleccion::Receptor::de(this, &frmDatosImpreso_B1_B3_B4::emisorElegido);
};
