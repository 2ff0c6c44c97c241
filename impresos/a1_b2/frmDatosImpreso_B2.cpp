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

frmDatosImpreso_B2::frmDatosImpreso_B2(QWidget* parent)
    : VentanaImpreso(Descripcion::de(u"B2"_s), parent)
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

    fra_2 = marco(this, u"fra_2"_s, twipsRect(120, 1080, 9015, 735));
    etiqueta(fra_2, 1, u"Lugar"_s, twipsRect(240, 240, 615, 255));
    etiqueta(fra_2, 2, u"Fecha"_s, twipsRect(4680, 240, 495, 255));
    crearPie(fra_2, 50, 30);
    txt_Lugar->setGeometry(twipsRect(1200, 240, 3135, 285));
    txt_Fecha->setGeometry(twipsRect(5280, 240, 3615, 285));
    vinculos().texto(txt_Lugar, m_impreso.lugar);
    vinculos().texto(txt_Fecha, m_impreso.fecha);

    crearBotoneraImprimir(this)->setGeometry(twipsRect(8520, 1860, 615, 570));
    setTabOrder(txt_Lugar, txt_Fecha);
    terminarConstruccion();
}

ImpresoB2 frmDatosImpreso_B2::impreso() const
{
    ImpresoB2 datos = m_impreso;
    datos.codProyecto = codigoProyecto();
    datos.proyecto = tituloProyecto();
    return datos;
}

bool frmDatosImpreso_B2::cargarRegistro(platform::db::Connection& conexion)
{
    const std::optional<ImpresoB2> datos = datosA1B2::leerB2(conexion, Clave);
    if (!datos)
        return false;
    establecerProyecto(datos->codProyecto, datos->proyecto);
    m_impreso = *datos;
    vinculos().mostrar();
    return true;
}

bool frmDatosImpreso_B2::comprobarDatos()
{
    return comprobarProyecto() && comprobarPie();
}

bool frmDatosImpreso_B2::guardarDatosHistorico(platform::db::Connection& conexion)
{
    return datosA1B2::guardarHistorico(conexion, impreso(), esAlta() ? std::nullopt : std::optional<qint32>(Clave));
}

void frmDatosImpreso_B2::guardarDatosTemporal(platform::db::Connection& conexion)
{
    datosA1B2::escribirHojas(conexion, impreso(), avisos());
}
