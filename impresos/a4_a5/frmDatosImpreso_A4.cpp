#include "impresos/a4_a5/frmDatosImpreso_A4.h"

#include "base/ayudaFecha.h"
#include "base/cajasTexto.h"
#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "impresos/a4_a5/impresionA4.h"
#include "impresos/common/disposicion.h"
#include "platform/ui/maskeddateedit.h"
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

namespace {

const QString ColumnaFechaVisado = u"FECHAVIS"_s;

} // namespace

frmDatosImpreso_A4::frmDatosImpreso_A4(QWidget* parent)
    : VentanaImpreso(Descripcion::de(u"A4"_s), parent)
{
    construir();
}

frmDatosImpreso_A4::~frmDatosImpreso_A4() = default;

// The project band above; the visa place and date and the footer below it; the date help under
// them while the visa date box has the focus; the print button at the bottom right.
void frmDatosImpreso_A4::construir()
{
    disposicion::letraFormulario(this);
    setFixedSize(twipsX(9225), twipsY(3840));

    fra_1 = crearMarcoProyecto(OrigenSeleccion::ImpresoA4Proyecto);

    fra_2 = marco(this, u"fra_2"_s, twipsRect(120, 960, 9015, 1215));
    etiqueta(fra_2, 1, u"Lugar de visado del proyecto"_s, twipsRect(240, 240, 2295, 255));
    txt_LugarVisado = cajasTexto::caja(fra_2, u"txt_LugarVisado"_s, 20);
    txt_LugarVisado->setGeometry(twipsRect(2520, 240, 2055, 285));
    etiqueta(fra_2, 2, u"Fecha de visado del proyecto"_s, twipsRect(4800, 240, 2295, 255));
    msk_FechaVisado = procedimiento::nuevo<platform::ui::MaskedDateEdit>(fra_2, u"msk_FechaVisado"_s);
    msk_FechaVisado->setGeometry(twipsRect(7200, 240, 1215, 285));
    etiqueta(fra_2, 3, u"Lugar"_s, twipsRect(240, 720, 615, 255));
    etiqueta(fra_2, 4, u"Fecha"_s, twipsRect(4680, 720, 495, 255));
    crearPie(fra_2, 50, 30);
    txt_Lugar->setGeometry(twipsRect(1200, 720, 3135, 285));
    txt_Fecha->setGeometry(twipsRect(5280, 720, 3615, 285));

    m_ayuda = new AyudaFecha(this, objectName());
    m_ayuda->vigilar(msk_FechaVisado);
    m_ayuda->move(twipsX(120), twipsY(2280));
    m_ayuda->resize(m_ayuda->sizeHint());

    crearBotoneraImprimir(this)->setGeometry(twipsRect(8520, 3000, 615, 570));
    setTabOrder(txt_LugarVisado, msk_FechaVisado);
    setTabOrder(msk_FechaVisado, txt_Lugar);
    setTabOrder(txt_Lugar, txt_Fecha);
    vinculos().texto(txt_LugarVisado, m_impreso.lugarVisado);
    vinculos().valor(msk_FechaVisado, m_impreso.fechaVisado, formatoFecha(),
                     {&m_impreso.guardados, ColumnaFechaVisado});
    vinculos().texto(txt_Lugar, m_impreso.lugar);
    vinculos().texto(txt_Fecha, m_impreso.fecha);
    terminarConstruccion();
}

ImpresoA4 frmDatosImpreso_A4::impreso() const
{
    ImpresoA4 datos = m_impreso;
    datos.codProyecto = codigoProyecto();
    datos.proyecto = tituloProyecto();
    return datos;
}

void frmDatosImpreso_A4::proyectoElegido(const seleccion::Proyecto& proyecto)
{
    VentanaImpreso::proyectoElegido(proyecto);
    if (proyecto.conFechas)
        mostrarFecha(msk_FechaVisado, proyecto.fechaVisado);
}

bool frmDatosImpreso_A4::cargarRegistro(platform::db::Connection& conexion)
{
    const std::optional<ImpresoA4> datos = datosA4A5::leerA4(conexion, Clave);
    if (!datos)
        return false;
    establecerProyecto(datos->codProyecto, datos->proyecto);
    m_impreso = *datos;
    vinculos().mostrar();
    return true;
}

bool frmDatosImpreso_A4::comprobarDatos()
{
    if (!comprobarProyecto())
        return false;
    if (!comprobarFecha(msk_FechaVisado, m_impreso.guardados, ColumnaFechaVisado)) {
        msk_FechaVisado->setFocus();
        return false;
    }
    return comprobarPie();
}

bool frmDatosImpreso_A4::guardarDatosHistorico(platform::db::Connection& conexion)
{
    return datosA4A5::guardarHistorico(conexion, impreso(), esAlta() ? std::nullopt : std::optional<qint32>(Clave));
}

void frmDatosImpreso_A4::guardarDatosTemporal(platform::db::Connection& conexion)
{
    impresionA4::escribirHojas(conexion, impreso(), avisos());
}
