#pragma once

#include "impresos/a4_a5/datosA4A5.h"
#include "impresos/common/formularioImpreso.h"

#include <array>

class AyudaFecha;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QTabWidget;

namespace platform::ui {
class MaskedDateEdit;
}

// Form A5, "Hoja resumen de características urbanísticas": the urban-planning conditions of a
// project against those of the planning. Page "Datos generales" holds the project, the planning of
// the municipality and of the plot with their approval dates, the observations and the footer;
// page "Características urbanísticas" the six conditions according to the planning and to the
// project. One date help serves both date boxes.
class frmDatosImpreso_A5 : public FormularioImpreso<ImpresoA5>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_A5(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_A5() override;

    QTabWidget* mst_1 = nullptr;
    QLineEdit* txt_PlaneamientoMunicipio = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaAprobacionMunicipio = nullptr;
    QLineEdit* txt_PlaneamientoParcela = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaAprobacionParcela = nullptr;
    QPlainTextEdit* txt_Observaciones = nullptr;
    // The condition boxes, from "Parcelaciones" to "Situación de las edificaciones":
    // txt_Par_Pla … txt_Sit_Pla and txt_Par_Pro … txt_Sit_Pro.
    std::array<QPlainTextEdit*, ImpresoA5::NumCondiciones> enPlaneamiento {};
    std::array<QPlainTextEdit*, ImpresoA5::NumCondiciones> enProyecto {};

protected:
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    void construir();
    QWidget* construirDatosGenerales();
    QWidget* construirCaracteristicas();

    void vincular();

    AyudaFecha* m_ayuda = nullptr;
};
