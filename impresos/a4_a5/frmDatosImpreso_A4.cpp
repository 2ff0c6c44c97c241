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

frmDatosImpreso_A4::frmDatosImpreso_A4(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"A4"_s), informes, {&datosA4A5::leerA4, &datosA4A5::guardarHistorico}, parent)
{
    construir();
}

frmDatosImpreso_A4::~frmDatosImpreso_A4() = default;

// The project band above; the visa place and date and the footer below it, each visa box under
// its caption and above the footer's box of the same kind, so that the two places and the two
// dates line up; under them the date help, while the visa date box has the focus, with the print
// button at its right.
void frmDatosImpreso_A4::construir()
{
    disposicion::letraFormulario(this);
    setFixedSize(twipsX(9225), twipsY(3375));

    fra_1 = crearMarcoProyecto(OrigenSeleccion::ImpresoA4Proyecto);

    fra_2 = marco(this, u"fra_2"_s, twipsRect(120, 960, 9015, 1455));
    etiqueta(fra_2, 1, u"Lugar de visado del proyecto"_s, twipsRect(1200, 240, 3135, 255));
    txt_LugarVisado = cajasTexto::caja(fra_2, u"txt_LugarVisado"_s, 20);
    txt_LugarVisado->setGeometry(twipsRect(1200, 495, 3135, 285));
    etiqueta(fra_2, 2, u"Fecha de visado del proyecto"_s, twipsRect(5280, 240, 2295, 255));
    msk_FechaVisado = procedimiento::nuevo<platform::ui::MaskedDateEdit>(fra_2, u"msk_FechaVisado"_s);
    msk_FechaVisado->setGeometry(twipsRect(5280, 495, 1215, 285));
    crearPieVinculado(fra_2, 3, 960);

    m_ayuda = new AyudaFecha(this, objectName());
    m_ayuda->vigilar(msk_FechaVisado);
    m_ayuda->move(twipsX(120), twipsY(2520));
    m_ayuda->resize(m_ayuda->sizeHint());

    pieImpreso()->crearBotonera(this)->setGeometry(twipsRect(8520, 2520, 615, 570));
    setTabOrder(txt_LugarVisado, msk_FechaVisado);
    setTabOrder(msk_FechaVisado, pieImpreso()->txt_Lugar);
    setTabOrder(pieImpreso()->txt_Lugar, pieImpreso()->txt_Fecha);
    vinculos().texto(txt_LugarVisado, m_registro.lugarVisado);
    vinculos().valor(msk_FechaVisado, m_registro.fechaVisado, formatoFecha(),
                     {&m_registro.guardados, ColumnaFechaVisado});
    terminarConstruccion();
}

void frmDatosImpreso_A4::proyectoElegido(const seleccion::Proyecto& proyecto)
{
    FormularioImpreso::proyectoElegido(proyecto);
    if (proyecto.conFechas)
        mostrarFecha(msk_FechaVisado, proyecto.fechaVisado);
}

bool frmDatosImpreso_A4::comprobarDatos()
{
    if (!comprobarProyecto())
        return false;
    if (!comprobarFecha(msk_FechaVisado, m_registro.guardados, ColumnaFechaVisado)) {
        msk_FechaVisado->setFocus();
        return false;
    }
    return comprobarPie();
}

void frmDatosImpreso_A4::guardarDatosTemporal(platform::db::Connection& conexion)
{
    impresionA4::escribirHojas(conexion, registro(), avisos());
}
