/*
 * Builds the end-of-works certificate window, checks its data and passes printing on to a separate
 * variant chooser. The constructor gives the base form the functions that read and store the
 * history row, and construir creates the frames and binds each box to m_registro. On printing,
 * comprobarDatos validates the boxes, guardarDatosTemporal fills the print table, and
 * mostrarInforme opens the chooser instead of showing a report. Both dates share
 * m_registro.guardados, told apart by their column names.
 */
#include "impresos/certificates/frmDatosImpreso_CertificadoFinObra.h"

#include "base/ayudaFecha.h"
#include "base/comprobaciones.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "impresos/certificates/controlesImpreso.h"
#include "impresos/common/disposicion.h"
#include "impresos/common/selectorCertificado.h"
#include "lists/frmBuscarSeleccionar.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using controlesImpreso::etiqueta;
using controlesImpreso::marco;

namespace {

const QString Formulario = u"frmDatosImpreso_CertificadoFinObra"_s;
// Keys of the two dates in m_registro.guardados. Each must be the same in its binding and in
// comprobarDatos, and they must differ from each other, or one date's kept value would be taken
// for the other's.
const QString ColumnaFechaFinObra = u"FFIN"_s;
const QString ColumnaFechaLicencia = u"FECHALICENCIA"_s;

QLineEdit* caja(QWidget* padre, const QString& nombre, int limite)
{
    auto* texto = procedimiento::nuevo<QLineEdit>(padre, nombre);
    platform::ui::limitLength(texto, limite);
    return texto;
}

} // namespace

frmDatosImpreso_CertificadoFinObra::frmDatosImpreso_CertificadoFinObra(const RegistroImpresos& informes,
                                                                       QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"CFO"_s), informes, {&datosFinObra::leer, &datosFinObra::guardarHistorico},
                        parent)
{
    construir();
}

frmDatosImpreso_CertificadoFinObra::~frmDatosImpreso_CertificadoFinObra() = default;

// The builders run before the date help, the tab chain and the bindings, which all need the boxes
// they create. terminarConstruccion closes the method, after the last binding.
void frmDatosImpreso_CertificadoFinObra::construir()
{
    disposicion::letraFormulario(this);
    resize(640, 300);

    auto* disposicion = new QVBoxLayout(this);
    construirProyecto();
    disposicion->addWidget(fra_1);
    construirProfesionales();
    auto* centro = new QHBoxLayout;
    centro->addWidget(fra_2);
    centro->addWidget(fra_3);
    disposicion->addLayout(centro);
    construirFechas();
    disposicion->addWidget(fra_4);
    // The date help, hidden until a date box has the focus, beside the print buttons: its place
    // kept while hidden takes no band of its own.
    shp_Ayuda = new AyudaFecha(this, Formulario);
    shp_Ayuda->vigilar(msk_FechaLicenciaObras);
    shp_Ayuda->vigilar(msk_FechaFinObra);
    auto* botonera = new QHBoxLayout;
    botonera->addWidget(shp_Ayuda, 0, Qt::AlignBottom);
    botonera->addStretch();
    botonera->addWidget(pieImpreso()->crearBotonera(this), 0, Qt::AlignBottom);
    disposicion->addLayout(botonera);

    // Chains the boxes in pairs: the first pass links txt_Apa_Demarcacion to
    // txt_Apa_LugarExpedicion, the second links that one to txt_Arq_Demarcacion, and so on down to
    // the footer date. A new box goes into the list at the position where Tab should reach it.
    QWidget* anterior = txt_Apa_Demarcacion;
    for (QWidget* control :
         std::initializer_list<QWidget*> {txt_Apa_LugarExpedicion, txt_Arq_Demarcacion, txt_Arq_LugarExpedicion,
                                          msk_FechaLicenciaObras, msk_FechaFinObra, pieImpreso()->txt_Fecha}) {
        setTabOrder(anterior, control);
        anterior = control;
    }
    txt_Apa_Demarcacion->setFocus();
    vinculos().texto(txt_Apa_Demarcacion, m_registro.apaDemarcacion);
    vinculos().texto(txt_Apa_LugarExpedicion, m_registro.apaLugarExpedicion);
    vinculos().texto(txt_Arq_Demarcacion, m_registro.arqDemarcacion);
    vinculos().texto(txt_Arq_LugarExpedicion, m_registro.arqLugarExpedicion);
    vinculos().valor(msk_FechaFinObra, m_registro.fechaFinObra, formatoFecha(),
                     {&m_registro.guardados, ColumnaFechaFinObra});
    vinculos().valor(msk_FechaLicenciaObras, m_registro.fechaLicencia, formatoFecha(),
                     {&m_registro.guardados, ColumnaFechaLicencia});
    vinculos().texto(pieImpreso()->txt_Fecha, m_registro.fecha);
    terminarConstruccion();
}

void frmDatosImpreso_CertificadoFinObra::construirProyecto()
{
    fra_1 = marco(this, u"fra_1"_s);
    crearBandaProyecto(fra_1, OrigenSeleccion::ImpresoFinObraProyecto);
    controlesImpreso::colocarBandaProyecto(fra_1, bandaProyecto()->txt_Proyecto, bandaProyecto()->img_Buscar,
                                           bandaProyecto()->img_Borrar);
}

void frmDatosImpreso_CertificadoFinObra::construirProfesionales()
{
    // Builds one professional's group and returns it with its two boxes. The label number given is
    // that of the first label and the second takes the next one: 1 yields labels 1 and 2 for the
    // technical architect, 3 yields 3 and 4 for the architect. The date row therefore uses 5, 6
    // and 7.
    const auto profesional = [this](const QString& nombre, const QString& titulo, int etiquetaDemarcacion,
                                    const QString& demarcacion, const QString& lugar) {
        auto* grupo = procedimiento::nuevo<QGroupBox>(this, nombre, titulo);
        auto* rejilla = new QGridLayout(grupo);
        QLineEdit* cajaDemarcacion = caja(grupo, demarcacion, 20);
        QLineEdit* cajaLugar = caja(grupo, lugar, 50);
        rejilla->addWidget(etiqueta(grupo, etiquetaDemarcacion, u"Demarcación"_s), 0, 0);
        rejilla->addWidget(cajaDemarcacion, 0, 1);
        rejilla->addWidget(etiqueta(grupo, etiquetaDemarcacion + 1, u"Lugar de expedición del certificado"_s), 1, 0);
        rejilla->addWidget(cajaLugar, 1, 1);
        return std::tuple {grupo, cajaDemarcacion, cajaLugar};
    };
    // std::tie assigns the returned tuple to the members by position, so the order here must match
    // the lambda's return: group, demarcation, place.
    std::tie(fra_2, txt_Apa_Demarcacion, txt_Apa_LugarExpedicion)
        = profesional(u"fra_2"_s, u"Arquitecto técnico"_s, 1, u"txt_Apa_Demarcacion"_s, u"txt_Apa_LugarExpedicion"_s);
    std::tie(fra_3, txt_Arq_Demarcacion, txt_Arq_LugarExpedicion)
        = profesional(u"fra_3"_s, u"Arquitecto"_s, 3, u"txt_Arq_Demarcacion"_s, u"txt_Arq_LugarExpedicion"_s);
}

void frmDatosImpreso_CertificadoFinObra::construirFechas()
{
    fra_4 = marco(this, u"fra_4"_s);
    auto* fila = new QHBoxLayout(fra_4);
    msk_FechaLicenciaObras = procedimiento::nuevo<platform::ui::MaskedDateEdit>(fra_4, u"msk_FechaLicenciaObras"_s);
    msk_FechaFinObra = procedimiento::nuevo<platform::ui::MaskedDateEdit>(fra_4, u"msk_FechaFinObra"_s);
    // A footer with a date and no place: each professional has a place of issue of its own.
    pieImpreso()->crearFecha(fra_4, 30);
    fila->addWidget(etiqueta(fra_4, 7, u"F. licencia de obras"_s));
    fila->addWidget(msk_FechaLicenciaObras);
    fila->addWidget(etiqueta(fra_4, 5, u"F. fin de obra"_s));
    fila->addWidget(msk_FechaFinObra);
    fila->addWidget(etiqueta(fra_4, 6, u"Fecha"_s));
    fila->addWidget(pieImpreso()->txt_Fecha, 1);
}

// The date is replaced only when the project was handed over with its dates and has an
// end-of-works date; otherwise one already typed survives the change of project.
void frmDatosImpreso_CertificadoFinObra::proyectoElegido(const seleccion::Proyecto& proyecto)
{
    FormularioImpreso::proyectoElegido(proyecto);
    if (proyecto.conFechas && proyecto.fechaFinObra)
        mostrarFecha(msk_FechaFinObra, proyecto.fechaFinObra);
}

// The first refusal ends the check. Each date goes with its own column name, the one it was bound
// under.
bool frmDatosImpreso_CertificadoFinObra::comprobarDatos()
{
    if (!comprobarProyecto())
        return false;
    if (!comprobarFecha(msk_FechaFinObra, m_registro.guardados, ColumnaFechaFinObra))
        return false;
    // A half-typed licence date would be stored and printed as typed: it is checked like the other.
    if (!comprobarFecha(msk_FechaLicenciaObras, m_registro.guardados, ColumnaFechaLicencia))
        return false;
    return comprobarPie();
}

// Adds the print row without emptying the table, which has to be empty by then. A warning about a
// project that is gone reaches the user through avisos().
void frmDatosImpreso_CertificadoFinObra::guardarDatosTemporal(platform::db::Connection& conexion)
{
    datosFinObra::guardarImpresion(conexion, registro(), avisos());
}

// The emptiness test has to come first, since constFirst needs at least one element. The pointer
// refers to an entry of the form's own description, so it is valid only while that list stays
// unchanged; nullptr means no print is declared.
const declaracionImpresos::Impresion* frmDatosImpreso_CertificadoFinObra::impresionElegida() const
{
    // The print stores the certificate and fills the print table every variant reads; the chooser
    // picks the variant afterwards.
    return descripcion().impresiones.isEmpty() ? nullptr : &descripcion().impresiones.constFirst();
}

// Leaves the declared print and its data unused, as the chooser decides what is printed. Without a
// window manager or a chooser it returns quietly, with no report shown. The identity is passed on
// at each print, so a chooser already open takes that of the latest certificate; only a new
// certificate asks it to reopen the list.
void frmDatosImpreso_CertificadoFinObra::mostrarInforme(const declaracionImpresos::Impresion&,
                                                        const modInformes::DatosImpreso&,
                                                        const informeImpreso::Identidad& identidad)
{
    GestorVentanas* gestor = GestorVentanas::de(this);
    if (!gestor)
        return;
    // An open chooser is shown again with the option it has; a stored certificate leaves its list
    // flag as it was.
    SelectorCertificado* selector = selectorCertificado::abrir(*gestor, OrigenSelectorCertificado::Certificado);
    if (!selector)
        return;
    selector->identificar(identidad);
    if (esAlta())
        selector->reabrirListaAlImprimir();
}

// Deliberately does nothing: the chooser reopens the list once it prints, so doing it here as well
// would reopen it too early.
void frmDatosImpreso_CertificadoFinObra::reabrirLista(GestorVentanas&, const declaracionImpresos::Impresion&) { }
