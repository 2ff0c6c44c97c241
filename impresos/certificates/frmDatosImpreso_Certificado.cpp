/*
 * Builds the window for a free-text certificate issued by one architect, and checks, stores and
 * prints what it holds. The architect lives in two places, the code in m_registro.codArq and the
 * name in txt_NomArq, and establecerArquitecto sets both whether they come from a stored
 * certificate, the pick list or the clear button. The base form receives the functions that read
 * and store the history row, and calls back into the overrides to validate the data, write the
 * print row and name the person the print belongs to.
 */
#include "impresos/certificates/frmDatosImpreso_Certificado.h"

#include "base/procedimiento.h"
#include "impresos/certificates/controlesImpreso.h"
#include "impresos/common/cajaTextoLimitada.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/disposicion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "resources/imagenes.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using controlesImpreso::etiqueta;
using controlesImpreso::marco;

namespace {

const QString Formulario = u"frmDatosImpreso_Certificado"_s;

} // namespace

frmDatosImpreso_Certificado::frmDatosImpreso_Certificado(const RegistroImpresos& informes, QWidget* parent)
    : FormularioImpreso(Descripcion::de(u"CERTIFICADO"_s), informes,
                        {&datosCertificado::leer, &datosCertificado::guardarHistorico}, parent)
{
    construir();
}

frmDatosImpreso_Certificado::~frmDatosImpreso_Certificado() = default;

void frmDatosImpreso_Certificado::construir()
{
    disposicion::letraFormulario(this);
    resize(640, 480);

    auto* disposicion = new QVBoxLayout(this);
    construirArquitecto();
    disposicion->addWidget(fra_1);

    fra_Texto = marco(this, u"fra_Texto"_s);
    auto* texto = new QVBoxLayout(fra_Texto);
    txt_Texto = procedimiento::nuevo<CajaTextoLimitada>(fra_Texto, u"txt_Texto"_s);
    txt_Texto->establecerLimite(datosCertificado::LimiteTexto, datosCertificado::avisoLimiteTexto());
    txt_Texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the footer instead of typing a tab character into the text; the tab order
    // set below depends on it.
    txt_Texto->setTabChangesFocus(true);
    texto->addWidget(txt_Texto);
    disposicion->addWidget(fra_Texto, 1);

    construirPie();
    disposicion->addWidget(fra_2);
    auto* botonera = new QHBoxLayout;
    botonera->addStretch();
    botonera->addWidget(pieImpreso()->crearBotonera(this));
    disposicion->addLayout(botonera);

    setTabOrder(txt_Texto, pieImpreso()->txt_Lugar);
    setTabOrder(pieImpreso()->txt_Lugar, pieImpreso()->txt_Fecha);
    txt_Texto->setFocus();
    // The code has no box, so it is registered by itself; the name and the text are bound through
    // the boxes that show them.
    vinculos().propio(m_registro.codArq);
    vinculos().texto(txt_NomArq, m_registro.nomArq);
    vinculos().texto(txt_Texto, m_registro.texto);
    vincularPie();
    terminarConstruccion();
}

void frmDatosImpreso_Certificado::construirArquitecto()
{
    fra_1 = marco(this, u"fra_1"_s);
    auto* fila = new QHBoxLayout(fra_1);
    fila->addWidget(etiqueta(fra_1, 0, u"Arquitecto"_s));
    txt_NomArq = controlesImpreso::cajaBloqueada(fra_1, u"txt_NomArq"_s);
    fila->addWidget(txt_NomArq, 1);
    img_Buscar = controlesImpreso::imagen(fra_1, u"img_Buscar"_s, imagenes::buscar, u"Seleccionar arquitecto"_s);
    img_Borrar = controlesImpreso::imagen(fra_1, u"img_Borrar"_s, imagenes::borrar, u"Limpiar datos arquitecto"_s);
    fila->addWidget(img_Buscar);
    fila->addWidget(img_Borrar);
    connect(img_Buscar, &QToolButton::clicked, this, &frmDatosImpreso_Certificado::img_Buscar_Click);
    connect(img_Borrar, &QToolButton::clicked, this, &frmDatosImpreso_Certificado::img_Borrar_Click);
}

void frmDatosImpreso_Certificado::construirPie()
{
    fra_2 = marco(this, u"fra_2"_s);
    pieImpreso()->crear(fra_2, 50, 30);
    auto* pie = new QHBoxLayout(fra_2);
    pie->addWidget(etiqueta(fra_2, 1, u"Lugar"_s));
    pie->addWidget(pieImpreso()->txt_Lugar, 1);
    pie->addWidget(etiqueta(fra_2, 2, u"Fecha"_s));
    pie->addWidget(pieImpreso()->txt_Fecha, 1);
}

// Uses the same setter as the pick list, so a certificate read back leaves code and name in step.
void frmDatosImpreso_Certificado::mostrarPropios(const ImpresoCertificado& leido)
{
    establecerArquitecto(leido.codArq, leido.nomArq);
}

// Stops at the first refusal, handing rechazar the box concerned. The architect test asks whether
// a code is present, not what it is: a code of 0 would pass, and a name in the box without a code
// would not.
bool frmDatosImpreso_Certificado::comprobarDatos()
{
    if (!m_registro.codArq)
        return rechazar(u"Por favor, seleccione un arquitecto"_s, txt_NomArq);
    if (txt_Texto->superaLimite())
        return rechazar(datosCertificado::avisoLimiteTexto(), txt_Texto);
    return comprobarPie();
}

// A false result only shows the notice: the method still returns normally, so it does not stop the
// print by itself.
void frmDatosImpreso_Certificado::guardarDatosTemporal(platform::db::Connection& conexion)
{
    if (!datosCertificado::guardarImpresion(conexion, registro()))
        procedimiento::aviso(u"No se han podido cargar los datos del arquitecto emisor del certificado"_s, this);
}

// Keeps what the base fills in and replaces just the person, taken from the name on show in the
// box.
informeImpreso::Identidad frmDatosImpreso_Certificado::identidad(platform::db::Connection& conexion) const
{
    informeImpreso::Identidad identidad = FormularioImpreso::identidad(conexion);
    identidad.persona = txt_NomArq->text();
    return identidad;
}

// Only opens the list. The choice comes back later through m_receptorArquitecto, which calls
// arquitectoElegido, so nothing in the record changes if no architect is handed back.
void frmDatosImpreso_Certificado::img_Buscar_Click()
{
    procedimiento::ejecutar(Formulario, u"img_Buscar_Click"_s, [this] {
        frmBuscarSeleccionar::abrir(this,
                                    {TipoLista::Arquitectos, u"Buscar arquitecto"_s,
                                     OrigenSeleccion::ImpresoCertificadoArquitecto, 0, m_receptorArquitecto});
    });
}

void frmDatosImpreso_Certificado::arquitectoElegido(const seleccion::Persona& arquitecto)
{
    establecerArquitecto(arquitecto.codigo(), arquitecto.nombre);
}

// Code and name must change together: comprobarDatos looks at the code, while the print's identity
// takes the name from the box. Clearing passes nullopt and an empty name, after which the
// certificate is refused until another architect is chosen.
void frmDatosImpreso_Certificado::establecerArquitecto(std::optional<qint32> codigo, const QString& nombre)
{
    m_registro.codArq = codigo;
    txt_NomArq->setText(nombre);
}

void frmDatosImpreso_Certificado::img_Borrar_Click()
{
    establecerArquitecto(std::nullopt, QString());
}
