#pragma once

#include "impresos/certificates/datosFinObra.h"
#include "impresos/common/formularioImpreso.h"

class AyudaFecha;
class QFrame;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace platform::ui {
class MaskedDateEdit;
}

// The end-of-works certificate: the project, the demarcation and place of issue of the technical
// architect and of the architect, the licence and end-of-works dates and the footer date (it has
// no footer place). Its print stores the certificate and rebuilds the print table, then hands over
// to the variant chooser, which prints and, after a new certificate, reopens the list. The first
// end-of-works date stored for a project becomes the project's own.
class frmDatosImpreso_CertificadoFinObra : public FormularioImpreso<ImpresoFinObra>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_CertificadoFinObra(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_CertificadoFinObra() override;

    QFrame* fra_1 = nullptr;
    QGroupBox* fra_2 = nullptr;
    QGroupBox* fra_3 = nullptr;
    QFrame* fra_4 = nullptr;
    QLineEdit* txt_Apa_Demarcacion = nullptr;
    QLineEdit* txt_Apa_LugarExpedicion = nullptr;
    QLineEdit* txt_Arq_Demarcacion = nullptr;
    QLineEdit* txt_Arq_LugarExpedicion = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaLicenciaObras = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaFinObra = nullptr;
    AyudaFecha* shp_Ayuda = nullptr;

protected:
    // A project from the pick list brings its end-of-works date; one without it leaves the box.
    void proyectoElegido(const seleccion::Proyecto& proyecto) override;
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;
    // The variant chooser prints: told that a new certificate was stored, it reopens the list.
    const declaracionImpresos::Impresion* impresionElegida() const override;
    void mostrarInforme(const declaracionImpresos::Impresion& impresion, const modInformes::DatosImpreso& datos,
                        const informeImpreso::Identidad& identidad) override;
    void reabrirLista(GestorVentanas& gestor, const declaracionImpresos::Impresion& impresion) override;

private:
    void construir();
    void construirProyecto();
    void construirProfesionales();
    void construirFechas();
};
