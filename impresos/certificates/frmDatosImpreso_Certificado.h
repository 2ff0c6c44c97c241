#pragma once

#include "impresos/certificates/datosCertificado.h"
#include "impresos/common/formularioImpreso.h"

class QFrame;
class QLineEdit;
class CajaTextoLimitada;
class QToolButton;

// The free-text certificate: a text written by the user, issued by one architect of the
// practice's file, with the place and date of the footer. It belongs to no project. The pick list
// and the architect window hand the issuing architect back into the record, whose name txt_NomArq
// shows.
class frmDatosImpreso_Certificado : public FormularioImpreso<ImpresoCertificado>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_Certificado(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_Certificado() override;

    // The issuing architect's code the record keeps; nullopt while none is chosen.
    std::optional<qint32> codigoArquitecto() const { return m_registro.codArq; }

    void img_Buscar_Click();
    void img_Borrar_Click();

    QFrame* fra_1 = nullptr;
    QFrame* fra_2 = nullptr;
    QFrame* fra_Texto = nullptr;
    QLineEdit* txt_NomArq = nullptr;
    QToolButton* img_Buscar = nullptr;
    QToolButton* img_Borrar = nullptr;
    CajaTextoLimitada* txt_Texto = nullptr;

protected:
    void mostrarPropios(const ImpresoCertificado& leido) override;
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;
    // Whose it is, the issuing architect, and the footer date.
    informeImpreso::Identidad identidad(platform::db::Connection& conexion) const override;

private:
    // The architect chosen in the pick list or just created for this window.
    void arquitectoElegido(const seleccion::Persona& arquitecto);
    // The issuing architect of the record, its name shown in txt_NomArq.
    void establecerArquitecto(std::optional<qint32> codigo, const QString& nombre);
    void construir();
    void construirArquitecto();
    void construirPie();

    seleccion::Receptor m_receptorArquitecto
        = seleccion::Receptor::de(this, &frmDatosImpreso_Certificado::arquitectoElegido);
};
