/*
 * Builds the A1 window and ties its controls to the record that the base class holds. The
 * constructor gives the base class the functions that read and store a history row; construir then
 * creates the project band, the questions, the footer, the print button and the tab order.
 * Controls are bound to fields of m_registro as they are created, so printing takes its data from
 * the record and not from the widgets.
 */
#include "impresos/a1_b2/frmDatosImpreso_A1.h"

#include "base/cajasTexto.h"
#include "base/procedimiento.h"
#include "impresos/common/disposicion.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using disposicion::etiqueta;
using disposicion::marco;
using platform::ui::twipsRect;
using platform::ui::twipsX;
using platform::ui::twipsY;

namespace {

constexpr int LimiteCondiciones = 200;

// left is measured from the frame that holds the pair: "Sí" at 120 with a width of 495 ends at
// 615, clear of "No" at 720.
QRadioButton* opcion(QWidget* padre, const QString& nombre, const QString& texto, int left)
{
    auto* opt = procedimiento::nuevo<QRadioButton>(padre, nombre, texto);
    opt->setGeometry(twipsRect(left, 180, 495, 255));
    return opt;
}

} // namespace

// guardarHistorico is overloaded; the record type of the base class selects the overload that
// takes an ImpresoA1.
frmDatosImpreso_A1::frmDatosImpreso_A1(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"A1"_s), informes, {&datosA1B2::leerA1, &datosA1B2::guardarHistorico}, parent)
{
    construir();
}

frmDatosImpreso_A1::~frmDatosImpreso_A1() = default;

void frmDatosImpreso_A1::construir()
{
    disposicion::letraFormulario(this);
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, QSize(twipsX(9225), twipsY(4500)));
    construirProyecto();
    construirFormulario();
    pieImpreso()->crearBotonera(this)->setGeometry(twipsRect(8520, 3840, 615, 570));
    // Each call links one pair and starts where the last one ended, so the calls must keep this
    // order and follow the creation of the controls.
    setTabOrder(opt_Si_GestionCobro, opt_No_GestionCobro);
    setTabOrder(opt_No_GestionCobro, opt_Si_AutorizaEntrega);
    setTabOrder(opt_Si_AutorizaEntrega, opt_No_AutorizaEntrega);
    setTabOrder(opt_No_AutorizaEntrega, txt_Condiciones);
    setTabOrder(txt_Condiciones, pieImpreso()->txt_Lugar);
    setTabOrder(pieImpreso()->txt_Lugar, pieImpreso()->txt_Fecha);
    terminarConstruccion();
}

void frmDatosImpreso_A1::construirProyecto()
{
    fra_1 = crearMarcoProyecto(OrigenSeleccion::ImpresoA1Proyecto);
}

void frmDatosImpreso_A1::construirFormulario()
{
    fra_2 = marco(this, u"fra_2"_s, twipsRect(120, 1080, 9015, 2655));
    etiqueta(fra_2, 1, u"¿Se encomienda la gestión del cobro de honorarios al Colegio?"_s,
             twipsRect(240, 360, 4815, 255));
    // Each question has a frame of its own because radio buttons exclude one another among the
    // children of one parent. In a common frame, answering the second question would clear the
    // first.
    fra_3 = marco(fra_2, u"fra_3"_s, twipsRect(5280, 240, 1335, 495));
    fra_3->setFrameShape(QFrame::NoFrame);
    opt_Si_GestionCobro = opcion(fra_3, u"opt_Si_GestionCobro"_s, u"Sí"_s, 120);
    opt_No_GestionCobro = opcion(fra_3, u"opt_No_GestionCobro"_s, u"No"_s, 720);
    vinculos().opciones(opt_Si_GestionCobro, opt_No_GestionCobro, m_registro.siGestionCobro);

    etiqueta(fra_2, 2, u"¿Se autoriza al Colegio para entregar el trabajo visado al cliente?"_s,
             twipsRect(240, 840, 4815, 255));
    fra_4 = marco(fra_2, u"fra_4"_s, twipsRect(5280, 720, 1335, 495));
    fra_4->setFrameShape(QFrame::NoFrame);
    opt_Si_AutorizaEntrega = opcion(fra_4, u"opt_Si_AutorizaEntrega"_s, u"Sí"_s, 120);
    opt_No_AutorizaEntrega = opcion(fra_4, u"opt_No_AutorizaEntrega"_s, u"No"_s, 720);
    vinculos().opciones(opt_Si_AutorizaEntrega, opt_No_AutorizaEntrega, m_registro.siAutorizaEntrega);

    etiqueta(fra_2, 5, u"Condiciones"_s, twipsRect(240, 1320, 975, 255));
    txt_Condiciones = cajasTexto::cajaVariasLineas(fra_2, u"txt_Condiciones"_s, LimiteCondiciones);
    txt_Condiciones->setGeometry(twipsRect(1200, 1320, 7695, 645));
    vinculos().texto(txt_Condiciones, m_registro.condiciones);

    crearPieVinculado(fra_2, 3, 2160);
}

void frmDatosImpreso_A1::prepararAlta(platform::db::Connection&)
{
    // A new impreso starts with both answers on "Sí", although the record's defaults are false.
    // mostrarRegistro has to come afterwards to carry the values to the buttons.
    m_registro.siGestionCobro = true;
    m_registro.siAutorizaEntrega = true;
    mostrarRegistro();
}

bool frmDatosImpreso_A1::comprobarDatos()
{
    // The footer is checked only once the project has passed.
    return comprobarProyecto() && comprobarPie();
}

void frmDatosImpreso_A1::guardarDatosTemporal(platform::db::Connection& conexion)
{
    datosA1B2::escribirHojas(conexion, registro(), avisos());
}
