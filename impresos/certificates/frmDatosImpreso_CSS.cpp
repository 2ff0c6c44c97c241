/*
 * Builds the window that collects a project, its visa place and date and the footer texts, and
 * ties the boxes to the record that is stored and printed. The constructor hands the base form the
 * functions that read and store the history row; construir then creates the frames and binds their
 * boxes to m_registro. After that the overrides do the work: a chosen project can fill in the visa
 * date, comprobarDatos accepts or refuses the data, and guardarDatosTemporal writes the print row
 * from the record.
 */
#include "impresos/certificates/frmDatosImpreso_CSS.h"

#include "base/ayudaFecha.h"
#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "impresos/certificates/controlesImpreso.h"
#include "impresos/common/disposicion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using controlesImpreso::etiqueta;
using controlesImpreso::marco;

namespace {

const QString Formulario = u"frmDatosImpreso_CSS"_s;
// Key of the visa date within m_registro.guardados. The binding and comprobarDatos must use the
// same one, or the check would look for a kept stored value under another name.
const QString ColumnaFechaVisado = u"FECHAVIS"_s;

} // namespace

frmDatosImpreso_CSS::frmDatosImpreso_CSS(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"CSS"_s), informes, {&datosCSS::leer, &datosCSS::guardarHistorico}, parent)
{
    construir();
}

frmDatosImpreso_CSS::~frmDatosImpreso_CSS() = default;

// The two frame builders come first because the date help, the tab chain and the bindings take the
// boxes they create as pointers. terminarConstruccion stays last, once all the bindings exist.
void frmDatosImpreso_CSS::construir()
{
    disposicion::letraFormulario(this);

    auto* disposicion = new QVBoxLayout(this);
    construirProyecto();
    disposicion->addWidget(fra_1);
    construirDatos();
    disposicion->addWidget(fra_2);
    // The date help, hidden until the visa-date box has the focus, with the print button at its
    // right: the place it keeps is no empty band of its own.
    shp_Ayuda = new AyudaFecha(this, Formulario);
    shp_Ayuda->vigilar(msk_FechaVisado);
    auto* botonera = new QHBoxLayout;
    botonera->addWidget(shp_Ayuda);
    botonera->addStretch();
    botonera->addWidget(pieImpreso()->crearBotonera(this), 0, Qt::AlignBottom);
    disposicion->addLayout(botonera);

    setTabOrder(txt_LugarVisado, msk_FechaVisado);
    setTabOrder(msk_FechaVisado, pieImpreso()->txt_Lugar);
    setTabOrder(pieImpreso()->txt_Lugar, pieImpreso()->txt_Fecha);
    txt_LugarVisado->setFocus();
    vinculos().texto(txt_LugarVisado, m_registro.lugarVisado);
    vinculos().valor(msk_FechaVisado, m_registro.fechaVisado, formatoFecha(),
                     {&m_registro.guardados, ColumnaFechaVisado});
    vinculos().texto(pieImpreso()->txt_Lugar, m_registro.lugar);
    vinculos().texto(pieImpreso()->txt_Fecha, m_registro.fecha);
    // As wide as designed and no taller than its rows: no empty band between them.
    resize(std::max(620, minimumSizeHint().width()), minimumSizeHint().height());
    terminarConstruccion();
}

void frmDatosImpreso_CSS::construirProyecto()
{
    fra_1 = marco(this, u"fra_1"_s);
    crearBandaProyecto(fra_1, OrigenSeleccion::ImpresoCSSProyecto);
    controlesImpreso::colocarBandaProyecto(fra_1, bandaProyecto()->txt_Proyecto, bandaProyecto()->img_Buscar,
                                           bandaProyecto()->img_Borrar);
}

void frmDatosImpreso_CSS::construirDatos()
{
    fra_2 = marco(this, u"fra_2"_s);
    auto* rejilla = new QGridLayout(fra_2);
    txt_LugarVisado = procedimiento::nuevo<QLineEdit>(fra_2, u"txt_LugarVisado"_s);
    platform::ui::limitLength(txt_LugarVisado, 20);
    msk_FechaVisado = procedimiento::nuevo<platform::ui::MaskedDateEdit>(fra_2, u"msk_FechaVisado"_s);
    // Creates txt_Lugar and txt_Fecha, so it has to run before the grid places them.
    pieImpreso()->crear(fra_2, 50, 30);
    rejilla->addWidget(etiqueta(fra_2, 1, u"Lugar de visado del proyecto"_s), 0, 0);
    rejilla->addWidget(txt_LugarVisado, 0, 1);
    rejilla->addWidget(etiqueta(fra_2, 2, u"Fecha de visado del proyecto"_s), 0, 2);
    rejilla->addWidget(msk_FechaVisado, 0, 3);
    rejilla->addWidget(etiqueta(fra_2, 3, u"Lugar"_s), 1, 0);
    rejilla->addWidget(pieImpreso()->txt_Lugar, 1, 1);
    rejilla->addWidget(etiqueta(fra_2, 4, u"Fecha"_s), 1, 2);
    rejilla->addWidget(pieImpreso()->txt_Fecha, 1, 3);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
}

// With conFechas false the project was handed over without its dates and a visa date already typed
// stays. With it true the box follows the project, even to empty.
void frmDatosImpreso_CSS::proyectoElegido(const seleccion::Proyecto& proyecto)
{
    FormularioImpreso::proyectoElegido(proyecto);
    if (proyecto.conFechas)
        mostrarFecha(msk_FechaVisado, proyecto.fechaVisado);
}

// Project, visa date and footer are checked in that order and the first refusal ends the check, so
// the later ones do not run.
bool frmDatosImpreso_CSS::comprobarDatos()
{
    if (!comprobarProyecto())
        return false;
    if (!comprobarFecha(msk_FechaVisado, m_registro.guardados, ColumnaFechaVisado))
        return false;
    return comprobarPie();
}

void frmDatosImpreso_CSS::guardarDatosTemporal(platform::db::Connection& conexion)
{
    datosCSS::guardarImpresion(conexion, registro(), avisos());
}
