#pragma once

#include "impresos/certificates/datosCSS.h"
#include "impresos/common/formularioImpreso.h"

class AyudaFecha;
class QFrame;
class QLineEdit;
class QToolButton;

namespace platform::ui {
class MaskedDateEdit;
}

// Form CSS, the notice of appointment of a project's health-and-safety coordinator: the project,
// the place and date of its visado and the footer. Everything else the notice prints (coordinator,
// architects three to a sheet, client, representative, company) is read from the project when it
// is printed. A visa date given here completes the project's own while it has none. The pick list
// and the project window hand a project back into the project band.
class frmDatosImpreso_CSS : public FormularioImpreso<ImpresoCSS>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_CSS(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_CSS() override;

    QFrame* fra_1 = nullptr;
    QFrame* fra_2 = nullptr;
    QLineEdit* txt_LugarVisado = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaVisado = nullptr;
    AyudaFecha* shp_Ayuda = nullptr;

protected:
    // A project from the pick list brings its visa date; one without it empties the box.
    void proyectoElegido(const seleccion::Proyecto& proyecto) override;
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    void construir();
    void construirProyecto();
    void construirDatos();
};
