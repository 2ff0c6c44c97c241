#pragma once

#include "impresos/common/dialogoTipo.h"
#include "impresos/common/selectorCertificado.h"

// The variant chooser of the end-of-works certificate: which of the four layouts prints the print
// table FinObra (joint or architect only, certificate or legalisation). Opened by the certificate
// window after storing (a new certificate also has it reopen the certificates' list after printing)
// and by the maintenance list for a blank certificate (which empties the print table first). Shown
// again while open, it keeps its option and its list flag; each opener tells it who it is.
class RegistroImpresos;
class Sesion;

class frmSeleccionarTipoCertificado : public DialogoTipo, public SelectorCertificado
{
    Q_OBJECT

public:
    // sesion: the program's session, whose print table and database the chooser prints from;
    // informes: what the session's report of each impreso code reads.
    frmSeleccionarTipoCertificado(Sesion& sesion, const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmSeleccionarTipoCertificado() override;

    void abiertoDesde(OrigenSelectorCertificado origen) override;
    void reabrirListaAlImprimir() override;
    void identificar(const informeImpreso::Identidad& identidad) override;
    OrigenSelectorCertificado origen() const { return m_origen; }
    bool reabreLaLista() const { return m_reabrirLista; }

    // Layout and preview caption of each option, by index.
    struct Variante
    {
        QString informe;
        QString titulo;
    };
    static const Variante& variante(int indice);

private:
    void cmd_Imprimir_Click(int indice);

    Sesion& m_sesion;
    const RegistroImpresos& m_informes;
    OrigenSelectorCertificado m_origen = OrigenSelectorCertificado::Certificado;
    bool m_reabrirLista = false;
    informeImpreso::Identidad m_identidad;
};
