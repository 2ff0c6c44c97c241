#pragma once

#include "impresos/a1_b2/datosA1B2.h"
#include "impresos/common/formularioImpreso.h"

class QFrame;
class QPlainTextEdit;
class QRadioButton;

// Form A1, "Comunicación de encargo profesional": the practice tells the professional association
// that it has been commissioned for a project, whether the association collects the fees and may
// hand the stamped work to the client, under which conditions, with the place and date of the
// footer. A print writes one sheet per three of the project's architects. The pick list and the
// project window hand a project back into the project band.
class frmDatosImpreso_A1 : public FormularioImpreso<ImpresoA1>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_A1(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_A1() override;

    QFrame* fra_1 = nullptr;
    QFrame* fra_2 = nullptr;
    QFrame* fra_3 = nullptr;
    QFrame* fra_4 = nullptr;
    QRadioButton* opt_Si_GestionCobro = nullptr;
    QRadioButton* opt_No_GestionCobro = nullptr;
    QRadioButton* opt_Si_AutorizaEntrega = nullptr;
    QRadioButton* opt_No_AutorizaEntrega = nullptr;
    QPlainTextEdit* txt_Condiciones = nullptr;

protected:
    void prepararAlta(platform::db::Connection& conexion) override;
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    void construir();
    void construirProyecto();
    void construirFormulario();
};
