#pragma once

#include "impresos/a1_b2/datosA1B2.h"
#include "impresos/common/formularioImpreso.h"

class QFrame;

// Form B2, "Compromiso de aportar licencia municipal de obras": the architects of a project commit
// themselves to hand in the municipal works licence. The window holds the project and the place
// and date of the footer; a print writes one sheet per three of the project's architects. The pick
// list and the project window hand a project back into the project band.
class frmDatosImpreso_B2 : public FormularioImpreso<ImpresoB2>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_B2(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_B2() override;

    QFrame* fra_1 = nullptr;
    QFrame* fra_2 = nullptr;

protected:
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    void construir();
};
