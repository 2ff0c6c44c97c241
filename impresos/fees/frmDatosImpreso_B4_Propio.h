#pragma once

#include "impresos/fees/ventanaCertificadoB4.h"

// The withholding certificate an architect of the practice (the payer) issues to a perceptor of
// one of four kinds, held in the hidden txt_TipoPerceptor: the two people, the year, the typed
// income, withholding and integral amount, the presentation date, the receipt and the footer.
// The perceptor's kind comes from the perceptor-type dialog and is taken only when a person of
// it is handed back, so the kind always belongs to the perceptor the window shows.
class frmDatosImpreso_B4_Propio : public ventanaCertificadoB4
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_B4_Propio(QWidget* parent = nullptr);
    ~frmDatosImpreso_B4_Propio() override;

    QLineEdit* txt_TipoPerceptor = nullptr;
    QLineEdit* txt_Rendimientos = nullptr;
    QLineEdit* txt_Retencion = nullptr;
    QLineEdit* txt_ImporteIntegro = nullptr;

protected:
    void completarEjercicio(QGridLayout* rejilla) override;
    QStringList camposComprobados() const override;
    void img_Buscar_Click(int indice) override;
    void img_Borrar_Click(int indice) override;
    bool comprobarImportes() override;
    void cargarPropios(const datosB4::CertificadoGuardado& guardado) override;
    bool guardarDatosHistorico(platform::db::Connection& conexion) override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

private:
    datosB4::CertificadoB4 certificadoPropio() const;
    void importeLostFocus(QLineEdit* caja);
    void calcularImporteIntegro();
    // A person handed back while a kind waits: the kind becomes the perceptor's.
    void tomarTipoPendiente();

    QString m_tipoPendiente;
};
