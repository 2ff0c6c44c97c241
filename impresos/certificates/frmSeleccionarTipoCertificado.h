#pragma once

#include "impresos/common/dialogoTipo.h"

// The variant chooser of the end-of-works certificate: which of the four layouts prints the print
// table FinObra (joint or architect only, certificate or legalisation). Opened by the certificate
// window after storing (Origen "FRMDATOSIMPRESO_CERTIFICADOFINOBRA", Tag "ALTA" for a new
// certificate, whose list it reopens after printing) and by the maintenance list for a blank
// certificate (Origen "FRMBUSCAR", which empties the print table first). Shown again while open, it
// keeps its option and its tag.
class frmSeleccionarTipoCertificado : public DialogoTipo
{
    Q_OBJECT
    Q_PROPERTY(QString Origen MEMBER Origen)
    Q_PROPERTY(QString Tag MEMBER Tag)

public:
    explicit frmSeleccionarTipoCertificado(QWidget* parent = nullptr);
    ~frmSeleccionarTipoCertificado() override;

    QString Origen;
    QString Tag;

    // Layout and preview caption of each option, by index.
    struct Variante
    {
        QString informe;
        QString titulo;
    };
    static const Variante& variante(int indice);

private:
    void cmd_Imprimir_Click(int indice);
};
