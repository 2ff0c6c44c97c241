#pragma once

#include "impresos/fees/ventanaCertificadoB4.h"

// The withholding certificate a client (the payer) issues to an architect of the practice (the
// perceptor): the two people, the year, the presentation date, the receipt and the footer; its
// amounts are summed from the stored fee invoices each time it is stored. Its document is named by
// its payer.
class frmDatosImpreso_B4 : public ventanaCertificadoB4
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_B4(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_B4() override;

protected:
    void img_Buscar_Click(Ranura ranura) override;
};
