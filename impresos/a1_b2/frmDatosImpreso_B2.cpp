/*
 * Builds the B2 window, which has just the project band and the footer, and ties both to the
 * record of the base class. The base class gets the functions that read and store a B2 row, and
 * printing passes the record on to the sheet writer of datosA1B2.
 */
#include "impresos/a1_b2/frmDatosImpreso_B2.h"

#include "base/procedimiento.h"
#include "impresos/common/disposicion.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using disposicion::etiqueta;
using disposicion::marco;
using platform::ui::twipsRect;
using platform::ui::twipsX;
using platform::ui::twipsY;

frmDatosImpreso_B2::frmDatosImpreso_B2(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"B2"_s), informes, {&datosA1B2::leerB2, &datosA1B2::guardarHistorico}, parent)
{
    construir();
}

frmDatosImpreso_B2::~frmDatosImpreso_B2() = default;

// Laid out like form A1: the project band above, the footer below it, the print button at the
// bottom right.
void frmDatosImpreso_B2::construir()
{
    disposicion::letraFormulario(this);
    setFixedSize(twipsX(9225), twipsY(2520));

    fra_1 = crearMarcoProyecto(OrigenSeleccion::ImpresoB2Proyecto);

    // This frame ends at 1080 + 735 = 1815, which leaves room for the button from 1860 to 2430
    // within the height of 2520.
    fra_2 = marco(this, u"fra_2"_s, twipsRect(120, 1080, 9015, 735));
    crearPieVinculado(fra_2, 1, 240);

    pieImpreso()->crearBotonera(this)->setGeometry(twipsRect(8520, 1860, 615, 570));
    setTabOrder(pieImpreso()->txt_Lugar, pieImpreso()->txt_Fecha);
    terminarConstruccion();
}

bool frmDatosImpreso_B2::comprobarDatos()
{
    return comprobarProyecto() && comprobarPie();
}

void frmDatosImpreso_B2::guardarDatosTemporal(platform::db::Connection& conexion)
{
    datosA1B2::escribirHojas(conexion, registro(), avisos());
}
