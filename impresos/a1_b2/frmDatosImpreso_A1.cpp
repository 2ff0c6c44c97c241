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

QRadioButton* opcion(QWidget* padre, const QString& nombre, const QString& texto, int left)
{
    auto* opt = procedimiento::nuevo<QRadioButton>(padre, nombre, texto);
    opt->setGeometry(twipsRect(left, 180, 495, 255));
    return opt;
}

} // namespace

frmDatosImpreso_A1::frmDatosImpreso_A1(QWidget* parent)
    : VentanaImpreso(Descripcion::de(u"A1"_s), parent)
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
    crearBotoneraImprimir(this)->setGeometry(twipsRect(8520, 3840, 615, 570));
    setTabOrder(opt_Si_GestionCobro, opt_No_GestionCobro);
    setTabOrder(opt_No_GestionCobro, opt_Si_AutorizaEntrega);
    setTabOrder(opt_Si_AutorizaEntrega, opt_No_AutorizaEntrega);
    setTabOrder(opt_No_AutorizaEntrega, txt_Condiciones);
    setTabOrder(txt_Condiciones, txt_Lugar);
    setTabOrder(txt_Lugar, txt_Fecha);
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
    fra_3 = marco(fra_2, u"fra_3"_s, twipsRect(5280, 240, 1335, 495));
    fra_3->setFrameShape(QFrame::NoFrame);
    opt_Si_GestionCobro = opcion(fra_3, u"opt_Si_GestionCobro"_s, u"Sí"_s, 120);
    opt_No_GestionCobro = opcion(fra_3, u"opt_No_GestionCobro"_s, u"No"_s, 720);
    vinculos().opciones(opt_Si_GestionCobro, opt_No_GestionCobro, m_impreso.siGestionCobro);

    etiqueta(fra_2, 2, u"¿Se autoriza al Colegio para entregar el trabajo visado al cliente?"_s,
             twipsRect(240, 840, 4815, 255));
    fra_4 = marco(fra_2, u"fra_4"_s, twipsRect(5280, 720, 1335, 495));
    fra_4->setFrameShape(QFrame::NoFrame);
    opt_Si_AutorizaEntrega = opcion(fra_4, u"opt_Si_AutorizaEntrega"_s, u"Sí"_s, 120);
    opt_No_AutorizaEntrega = opcion(fra_4, u"opt_No_AutorizaEntrega"_s, u"No"_s, 720);
    vinculos().opciones(opt_Si_AutorizaEntrega, opt_No_AutorizaEntrega, m_impreso.siAutorizaEntrega);

    etiqueta(fra_2, 5, u"Condiciones"_s, twipsRect(240, 1320, 975, 255));
    txt_Condiciones = cajasTexto::cajaVariasLineas(fra_2, u"txt_Condiciones"_s, LimiteCondiciones);
    txt_Condiciones->setGeometry(twipsRect(1200, 1320, 7695, 645));
    vinculos().texto(txt_Condiciones, m_impreso.condiciones);

    etiqueta(fra_2, 3, u"Lugar"_s, twipsRect(240, 2160, 615, 255));
    etiqueta(fra_2, 4, u"Fecha"_s, twipsRect(4680, 2160, 495, 255));
    crearPie(fra_2, 50, 30);
    txt_Lugar->setGeometry(twipsRect(1200, 2160, 3135, 285));
    txt_Fecha->setGeometry(twipsRect(5280, 2160, 3615, 285));
    vinculos().texto(txt_Lugar, m_impreso.lugar);
    vinculos().texto(txt_Fecha, m_impreso.fecha);
}

void frmDatosImpreso_A1::prepararAlta(platform::db::Connection&)
{
    m_impreso.siGestionCobro = true;
    m_impreso.siAutorizaEntrega = true;
    vinculos().mostrar();
}

ImpresoA1 frmDatosImpreso_A1::impreso() const
{
    ImpresoA1 datos = m_impreso;
    datos.codProyecto = codigoProyecto();
    datos.proyecto = tituloProyecto();
    return datos;
}

bool frmDatosImpreso_A1::cargarRegistro(platform::db::Connection& conexion)
{
    const std::optional<ImpresoA1> datos = datosA1B2::leerA1(conexion, Clave);
    if (!datos)
        return false;
    establecerProyecto(datos->codProyecto, datos->proyecto);
    m_impreso = *datos;
    vinculos().mostrar();
    return true;
}

bool frmDatosImpreso_A1::comprobarDatos()
{
    return comprobarProyecto() && comprobarPie();
}

bool frmDatosImpreso_A1::guardarDatosHistorico(platform::db::Connection& conexion)
{
    return datosA1B2::guardarHistorico(conexion, impreso(), esAlta() ? std::nullopt : std::optional<qint32>(Clave));
}

void frmDatosImpreso_A1::guardarDatosTemporal(platform::db::Connection& conexion)
{
    datosA1B2::escribirHojas(conexion, impreso(), avisos());
}
