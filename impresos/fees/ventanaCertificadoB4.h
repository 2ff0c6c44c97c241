#pragma once

#include "impresos/common/formularioImpreso.h"
#include "impresos/fees/datosB4.h"

#include <array>

class AyudaFecha;
class QGridLayout;
class QToolButton;

namespace platform::ui {
class MaskedDateEdit;
}

// What the two withholding certificate windows share: the perceptor and payer rows with their
// pick and clear pictures, the year, the presentation date with its help, the receipt number, the
// footer, the shared checks, the stores of the certificate's kind with their warnings. The
// window keeps the certificate as a typed record: whatever reaches a box (typed, handed back or
// loaded) is taken into the record at once, and the checks and stores read the record. The
// people's codes live in the record only.
class ventanaCertificadoB4 : public FormularioImpreso<datosB4::CertificadoB4, datosB4::Resultado>
{
    Q_OBJECT

public:
    // The two people of a certificate, each a row with its pick and clear pictures.
    enum class Ranura { Perceptor, Pagador };

    ~ventanaCertificadoB4() override;

    QLineEdit* txt_Perceptor = nullptr;
    QLineEdit* txt_Pagador = nullptr;
    std::array<QToolButton*, 2> img_Buscar {};
    std::array<QToolButton*, 2> img_Borrar {};
    QLineEdit* txt_Ejercicio = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaPresentacion = nullptr;
    QLineEdit* txt_NumJustificante = nullptr;
    AyudaFecha* ayudaFecha = nullptr;

    // The person's row set to the person of that code and name, or emptied with no code: as a
    // hand-back, a load or the clear picture sets it.
    void establecerPersona(Ranura ranura, std::optional<qint32> codigo, const QString& nombre);
    // The certificate as it would be stored and printed now.
    datosB4::CertificadoB4 certificado() const { return registro(); }

protected:
    // The store of the certificate's kind (datosB4::guardarAjeno or guardarPropio), for its
    // history row and its print row.
    using Guardar = datosB4::Resultado (*)(platform::db::Connection& conexion,
                                           const datosB4::CertificadoB4& certificado, const datosB4::Destino& destino);
    // titular: the person whose certificate it is among the others of its kind, whom its
    // document's name names with the year.
    ventanaCertificadoB4(Descripcion descripcion, const RegistroImpresos& informes, Guardar guardar, Ranura titular,
                         QWidget* parent);

    // Builds the window: the people, then the year row (whose layout a window may add to), the
    // presentation date and receipt, the footer. Call from the subclass's constructor.
    void construir();
    // The frame holding the year, for the amounts of the own certificate.
    virtual void completarEjercicio(QGridLayout* rejilla);
    // After a stored certificate is shown: its people's rows.
    void mostrarPropios(const datosB4::CertificadoB4& leido) override;

    virtual void img_Buscar_Click(Ranura ranura) = 0;
    virtual void img_Borrar_Click(Ranura ranura);
    // A person chosen for a row in the pick list or just created for this window: its name and
    // code into the row.
    virtual void personaElegida(Ranura ranura, const seleccion::Persona& persona);
    // The receiver of a row, set when the window is built.
    const seleccion::Receptor& receptorPersona(Ranura ranura) const { return m_receptores.at(std::size_t(ranura)); }
    // Checks between the presentation date and the footer (the own certificate's amounts).
    virtual bool comprobarImportes() { return true; }

    bool comprobarDatos() override;
    bool historicoGuardado(const datosB4::Resultado& resultado) override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;
    // The titular's name, the year and the footer date.
    informeImpreso::Identidad identidad(platform::db::Connection& conexion) const override;

private:
    void avisarAusencias(const datosB4::Ausencias& ausencias);

    Guardar m_guardar;
    Ranura m_titular;
    std::array<seleccion::Receptor, 2> m_receptores;
};
