#pragma once

#include "impresos/fees/ventanaCertificadoB4.h"

#include <array>

// The withholding certificate an architect of the practice (the payer) issues to a perceptor of
// one of four kinds (kept in the certificate, never shown): the two people, the year, the typed
// income, withholding and integral amount, the presentation date, the receipt and the footer.
// The perceptor is its kind and its code, set together from the person handed back (chosen in the
// pick list of the kind the perceptor-type dialog asked for, or created from it), so the window
// never holds the kind of one person beside the code of another. Its document is named by its
// perceptor.
class frmDatosImpreso_B4_Propio : public ventanaCertificadoB4
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_B4_Propio(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_B4_Propio() override;

    QLineEdit* txt_Rendimientos = nullptr;
    QLineEdit* txt_Retencion = nullptr;
    QLineEdit* txt_ImporteIntegro = nullptr;

    // Sets the perceptor: its kind, its code and its name, together.
    void establecerPerceptor(const ReferenciaPersona& perceptor, const QString& nombre);

protected:
    void completarEjercicio(QGridLayout* rejilla) override;
    void img_Buscar_Click(Ranura ranura) override;
    void img_Borrar_Click(Ranura ranura) override;
    void personaElegida(Ranura ranura, const seleccion::Persona& persona) override;
    bool comprobarImportes() override;
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

private:
    // An amount box with the certificate's field it edits and the history column that stores it.
    struct CajaImporte
    {
        QLineEdit* caja;
        std::optional<Importe> datosB4::CertificadoB4::*campo;
        QString columna;
    };
    std::array<CajaImporte, 3> cajasImporte() const;

    // The certificate's perceptor kind.
    void ponerTipoPerceptor(std::optional<TipoPersona> tipo);
    void mostrarPropios(const datosB4::CertificadoB4& leido) override;
    void importeLostFocus(QLineEdit* caja);
    void calcularImporteIntegro();
};
