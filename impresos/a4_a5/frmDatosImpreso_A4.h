#pragma once

#include "impresos/a4_a5/datosA4A5.h"
#include "impresos/common/formularioImpreso.h"

class QFrame;
class AyudaFecha;

namespace platform::ui {
class MaskedDateEdit;
}

// Form A4, "Comunicación de nombramiento de dirección de obra": who directs the works of a project,
// with the place and date of the project's visa and of the footer. A print writes one sheet per
// three of the project's architects with the project's authors; storing the impreso gives a
// project without a visa date this one. The pick list hands back the project with its visa date,
// the project window the project alone.
class frmDatosImpreso_A4 : public FormularioImpreso<ImpresoA4>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_A4(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_A4() override;

    QFrame* fra_1 = nullptr;
    QFrame* fra_2 = nullptr;
    QLineEdit* txt_LugarVisado = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaVisado = nullptr;

protected:
    // A project from the pick list brings its visa date; one without it empties the box.
    void proyectoElegido(const seleccion::Proyecto& proyecto) override;
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    void construir();

    AyudaFecha* m_ayuda = nullptr;
};
