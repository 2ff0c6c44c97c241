/*
 * Builds the certificate form, ties its boxes to the record m_registro, checks the record and
 * stores it. A subclass gives the constructor a store function and the titular, then calls
 * construir, which creates the boxes that the other methods rely on. A chosen person arrives
 * through a receiver, passes through personaElegida and ends in establecerPersona, which loading
 * and clearing also use. One store function serves both the history row and the print row; the
 * Destino it is given tells them apart.
 */
#include "impresos/fees/ventanaCertificadoB4.h"

#include "base/ayudaFecha.h"
#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "base/vinculos.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/disposicion.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"
#include "resources/imagenes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using procedimiento::nuevo;

namespace {

// The date's link and its check both look in m_registro.guardados under this name, so they must
// keep using the same one.
const QString ColumnaFechaPresentacion = u"FechaPresentacion"_s;

} // namespace

// The lambda captures the parameter guardar and not m_guardar, because the base class is
// constructed before this class's members are initialised.
ventanaCertificadoB4::ventanaCertificadoB4(Descripcion descripcion, const RegistroImpresos& informes, Guardar guardar,
                                           Ranura titular, QWidget* parent)
    : FormularioImpreso(std::move(descripcion), informes,
                        {&datosB4::leer,
                         [guardar](platform::db::Connection& conexion, const datosB4::CertificadoB4& certificado,
                                   std::optional<qint32> clave) {
                             // A key means the certificate already has its history row: 7 gives
                             // guardado(7), while no key gives nuevo().
                             return guardar(conexion, certificado,
                                            clave ? datosB4::Destino::guardado(*clave) : datosB4::Destino::nuevo());
                         }},
                        parent)
    , m_guardar(guardar)
    , m_titular(titular)
{ }

ventanaCertificadoB4::~ventanaCertificadoB4() = default;

// Reached only through the row's receiver, so an override can add work for a person just chosen;
// loading and clearing go straight to establecerPersona and do not run it.
void ventanaCertificadoB4::personaElegida(Ranura ranura, const seleccion::Persona& persona)
{
    establecerPersona(ranura, persona.codigo(), persona.nombre);
}

void ventanaCertificadoB4::establecerPersona(Ranura ranura, std::optional<qint32> codigo, const QString& nombre)
{
    // The code is written to the record directly because it has no box, while the name gets there
    // through its box's link. The code goes first, so whatever reacts to the text change already
    // finds the matching code. The boxes must exist, so construir has to have run.
    if (ranura == Ranura::Perceptor) {
        m_registro.codPerceptor = codigo;
        txt_Perceptor->setText(nombre);
    } else {
        m_registro.codPagador = codigo;
        txt_Pagador->setText(nombre);
    }
}

void ventanaCertificadoB4::construir()
{
    auto* principal = new QVBoxLayout(this);
    auto* fra_1 = nuevo<QGroupBox>(this, u"fra_1"_s);
    auto* personas = new QGridLayout(fra_1);
    // Builds one person's row. The enum's value is the grid row, the array slot and the number in
    // the object names: Pagador is 1 and gives img_Buscar_1. A third person would therefore need
    // larger arrays. nombre is a reference to the member pointer, which is how txt_Perceptor and
    // txt_Pagador get set.
    const auto fila = [this, fra_1, personas](Ranura ranura, const QString& titulo, QLineEdit*& nombre,
                                              const QString& sufijo) {
        const int indice = int(ranura);
        personas->addWidget(disposicion::etiqueta(fra_1, indice, titulo), indice, 0);
        nombre = disposicion::cajaBloqueada(fra_1, u"txt_"_s + sufijo);
        // A long name is cut by its box: its tooltip holds it whole.
        disposicion::consejoConTextoEntero(nombre);
        personas->addWidget(nombre, indice, 1);
        const auto i = std::size_t(indice);
        // The nested handlers capture ranura by value because they outlive this call. The virtual
        // methods are looked up when the handler runs, so the subclass's versions are used.
        m_receptores.at(i) = seleccion::Receptor::con<seleccion::Persona>(
            this, [this, ranura](const seleccion::Persona& persona) { personaElegida(ranura, persona); });
        img_Buscar.at(i) = disposicion::imagen(fra_1, u"img_Buscar_%1"_s.arg(indice), imagenes::buscar,
                                               u"Seleccionar "_s + sufijo.toLower());
        img_Borrar.at(i) = disposicion::imagen(fra_1, u"img_Borrar_%1"_s.arg(indice), imagenes::borrar,
                                               u"Limpiar datos "_s + sufijo.toLower());
        personas->addWidget(img_Buscar.at(i), indice, 2);
        personas->addWidget(img_Borrar.at(i), indice, 3);
        connect(img_Buscar.at(i), &QToolButton::clicked, this, [this, ranura] {
            procedimiento::ejecutar(objectName(), u"img_Buscar_Click"_s, [this, ranura] { img_Buscar_Click(ranura); });
        });
        connect(img_Borrar.at(i), &QToolButton::clicked, this, [this, ranura] {
            procedimiento::ejecutar(objectName(), u"img_Borrar_Click"_s, [this, ranura] { img_Borrar_Click(ranura); });
        });
    };
    fila(Ranura::Perceptor, u"Perceptor"_s, txt_Perceptor, u"Perceptor"_s);
    fila(Ranura::Pagador, u"Pagador"_s, txt_Pagador, u"Pagador"_s);
    principal->addWidget(fra_1);

    auto* fra_Ejercicio = nuevo<QGroupBox>(this, u"fra_Ejercicio"_s);
    auto* ejercicio = new QGridLayout(fra_Ejercicio);
    ejercicio->addWidget(nuevo<QLabel>(fra_Ejercicio, u"lbl_Titulo_2"_s, u"Ejercicio"_s), 0, 0);
    txt_Ejercicio = nuevo<QLineEdit>(fra_Ejercicio, u"txt_Ejercicio"_s);
    // Length and digits are restricted while typing, which leaves comprobarDatos to check only
    // that a year is present.
    platform::ui::limitLength(txt_Ejercicio, 4);
    txt_Ejercicio->setFixedWidth(60);
    modFunciones::admitirNumeros(txt_Ejercicio, false, false);
    ejercicio->addWidget(txt_Ejercicio, 0, 1);
    // This virtual call reaches the subclass's version because construir runs from the subclass's
    // constructor; called from this class's own constructor, it would run the default. Columns 0
    // and 1 of the grid are already taken.
    completarEjercicio(ejercicio);
    principal->addWidget(fra_Ejercicio);

    auto* fra_Correo = nuevo<QGroupBox>(this, u"fra_Correo"_s);
    auto* correo = new QGridLayout(fra_Correo);
    correo->addWidget(nuevo<QLabel>(fra_Correo, u"lbl_Titulo_3"_s, u"Fecha de presentación del Modelo 190"_s), 0, 0);
    msk_FechaPresentacion = nuevo<platform::ui::MaskedDateEdit>(fra_Correo, u"msk_FechaPresentacion"_s);
    correo->addWidget(msk_FechaPresentacion, 0, 1);
    correo->addWidget(nuevo<QLabel>(fra_Correo, u"lbl_Titulo_4"_s, u"Nº de justificante"_s), 0, 2);
    txt_NumJustificante = nuevo<QLineEdit>(fra_Correo, u"txt_NumJustificante"_s);
    platform::ui::limitLength(txt_NumJustificante, 20);
    correo->addWidget(txt_NumJustificante, 0, 3);
    principal->addWidget(fra_Correo);

    auto* fra_2 = nuevo<QGroupBox>(this, u"fra_2"_s);
    auto* pie = new QHBoxLayout(fra_2);
    // Comes before the rows below, which place the footer's txt_Lugar and txt_Fecha in this frame.
    pieImpreso()->crear(fra_2, 50, 30);
    pie->addWidget(nuevo<QLabel>(fra_2, u"lbl_Titulo_5"_s, u"Lugar"_s));
    pie->addWidget(pieImpreso()->txt_Lugar);
    pie->addWidget(nuevo<QLabel>(fra_2, u"lbl_Titulo_6"_s, u"Fecha"_s));
    pie->addWidget(pieImpreso()->txt_Fecha);
    principal->addWidget(fra_2);
    // The date help keeps its room while hidden: in the print button's row below the frames, so
    // that the date's frame is as tall as its one row.
    auto* filaImprimir = new QHBoxLayout;
    ayudaFecha = new AyudaFecha(this, objectName());
    ayudaFecha->vigilar(msk_FechaPresentacion);
    filaImprimir->addWidget(ayudaFecha);
    filaImprimir->addStretch();
    filaImprimir->addWidget(pieImpreso()->crearBotonera(this), 0, Qt::AlignBottom);
    principal->addLayout(filaImprimir);
    // As tall as its frames need: no frame is stretched around boxes that do not fill it.
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, QSize(720, sizeHint().height()));

    // The links come after all the boxes are created, as each needs its box. The two codes have
    // none, so they are registered on their own.
    vinculos().propio(m_registro.codPerceptor);
    vinculos().texto(txt_Perceptor, m_registro.perceptor);
    vinculos().propio(m_registro.codPagador);
    vinculos().texto(txt_Pagador, m_registro.pagador);
    vinculos().texto(txt_Ejercicio, m_registro.ejercicio);
    vinculos().valor(msk_FechaPresentacion, m_registro.fechaPresentacion, formatoFecha(),
                     {&m_registro.guardados, ColumnaFechaPresentacion});
    vinculos().texto(txt_NumJustificante, m_registro.numJustificante);
    vincularPie();
    terminarConstruccion();
}

void ventanaCertificadoB4::completarEjercicio(QGridLayout* rejilla)
{
    // The empty third column takes the spare width, keeping the label and the year box together on
    // the left.
    rejilla->setColumnStretch(2, 1);
}

void ventanaCertificadoB4::img_Borrar_Click(Ranura ranura)
{
    // With the code gone, comprobarDatos refuses the certificate until another person is chosen
    // for this row.
    establecerPersona(ranura, std::nullopt, QString());
}

// The absences are independent, so one store can show up to three messages in turn. They only
// inform: the store has already returned by then.
void ventanaCertificadoB4::avisarAusencias(const datosB4::Ausencias& ausencias)
{
    if (ausencias.perceptor)
        procedimiento::aviso(u"No se han podido cargar los datos del perceptor"_s, this);
    if (ausencias.pagador)
        procedimiento::aviso(u"No se han podido cargar los datos del pagador"_s, this);
    if (ausencias.agenciaTributaria)
        procedimiento::aviso(u"No se ha podido cargar la ubicación de la Agencia Tributaria"_s, this);
}

void ventanaCertificadoB4::mostrarPropios(const datosB4::CertificadoB4& leido)
{
    establecerPersona(Ranura::Perceptor, leido.codPerceptor, leido.perceptor);
    establecerPersona(Ranura::Pagador, leido.codPagador, leido.pagador);
}

// Stops at the first failure, going down the window: with no payer and a blank year, only the
// payer is asked for. People are judged by their code and not by the name in the box, and any code
// counts, even 0, because only its presence is tested.
bool ventanaCertificadoB4::comprobarDatos()
{
    if (!m_registro.codPerceptor)
        return rechazar(u"Por favor, seleccione un perceptor"_s, txt_Perceptor);
    if (!m_registro.codPagador)
        return rechazar(u"Por favor, seleccione un pagador"_s, txt_Pagador);
    if (m_registro.ejercicio.trimmed().isEmpty())
        return rechazar(u"Por favor, proporcione el año del ejercicio"_s, txt_Ejercicio);
    if (!comprobarFecha(msk_FechaPresentacion, m_registro.guardados, ColumnaFechaPresentacion)) {
        msk_FechaPresentacion->setFocus();
        return false;
    }
    // A subclass's amounts are checked here, after the shared fields and before the footer; the
    // default accepts.
    if (!comprobarImportes())
        return false;
    return comprobarPie();
}

bool ventanaCertificadoB4::historicoGuardado(const datosB4::Resultado& resultado)
{
    // The absences are read only when the row was found. Missing people or a missing tax office do
    // not make the result false.
    if (resultado.hallado)
        avisarAusencias(resultado.ausencias);
    return resultado.hallado;
}

void ventanaCertificadoB4::guardarDatosTemporal(platform::db::Connection& conexion)
{
    // Absences bring warnings but do not stop the print data from being stored.
    avisarAusencias(m_guardar(conexion, registro(), datosB4::Destino::impresion()).ausencias);
}

informeImpreso::Identidad ventanaCertificadoB4::identidad(platform::db::Connection&) const
{
    // With Pagador as titular and 2023 as the year, the identity carries the payer's name and
    // 2023. The texts come from the boxes as they stand now, and the connection is not needed.
    const QLineEdit* titular = m_titular == Ranura::Perceptor ? txt_Perceptor : txt_Pagador;
    informeImpreso::Identidad identidad;
    identidad.persona = titular->text();
    identidad.ejercicio = txt_Ejercicio->text();
    identidad.fecha = pieImpreso()->txt_Fecha->text();
    return identidad;
}
