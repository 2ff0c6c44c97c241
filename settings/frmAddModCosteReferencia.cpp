/*
 * Edits one reference cost and stores it as a new row or over an existing one, according to the
 * mode received in iniciar. The boxes are bound to the texts of m_coste; validarDatos turns those
 * into a CosteReferencia, which guardar passes to the branch for the mode. The opener calls
 * iniciar before any save, and rellenar as well for a modification. After a store the result goes
 * out by signal or receiver, and a new snapshot makes the stored texts the base for the question
 * asked on closing.
 */
#include "settings/frmAddModCosteReferencia.h"

#include "base/activacionVentana.h"
#include "base/filtroDecimal.h"
#include "base/formatoNumeros.h"
#include "base/guardadoConcurrente.h"
#include "base/preguntaCierre.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/db/connection.h"
#include "platform/ui/textlimit.h"
#include "resources/imagenes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

using procedimiento::aviso;
using procedimiento::informacion;

namespace {

// Serves as the object name and as the form name given to procedimiento::ejecutar with each
// procedure.
const QString Formulario = QStringLiteral("frmAddModCosteReferencia");
// 4710 x 2880 twips.
constexpr QSize Tamano(314, 192);

} // namespace

// The boxes must exist before Form_Load, which limits their lengths and takes the first snapshot.
frmAddModCosteReferencia::frmAddModCosteReferencia(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(Formulario);
    construirVentana();
    Form_Load();
}

frmAddModCosteReferencia::~frmAddModCosteReferencia() = default;

void frmAddModCosteReferencia::construirVentana()
{
    auto* marco = new QGroupBox(this);
    auto* rejilla = new QGridLayout(marco);
    // Takes the member pointer by reference, so the box created here is the one the rest of the
    // class uses. Using rowCount() as the row puts each box below the one before, so the order of
    // the calls is the order on screen.
    const auto caja = [this, rejilla](QLineEdit*& miembro, const char* nombre, const char* etiqueta, int ancho) {
        miembro = new QLineEdit(this);
        miembro->setObjectName(QString::fromLatin1(nombre));
        const int fila = rejilla->rowCount();
        auto* texto = new QLabel(QString::fromUtf8(etiqueta), this);
        texto->setBuddy(miembro);
        rejilla->addWidget(texto, fila, 0);
        miembro->setFixedWidth(ancho);
        rejilla->addWidget(miembro, fila, 1, Qt::AlignLeft);
    };
    caja(txt_Codigo, "txt_Codigo", "Código", 53);
    caja(txt_Tipo, "txt_Tipo", "Tipo", 201);
    caja(txt_Descripcion, "txt_Descripcion", "Descripción", 201);
    caja(txt_Ct, "txt_Ct", "Coeficiente Ct", 53);
    caja(txt_Cc, "txt_Cc", "Coeficiente Cc", 53);

    cmd_Guardar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmd_Guardar->setObjectName(QStringLiteral("cmd_Guardar"));
    cmd_Cerrar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmd_Cerrar->setObjectName(QStringLiteral("cmd_Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_Guardar);
    botones->addWidget(cmd_Cerrar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(marco);
    principal->addLayout(botones);

    // Each box is tied to a text of m_coste, the coefficients included: a half-typed number stays
    // as text until validarDatos reads it.
    m_vinculos.texto(txt_Codigo, m_coste.codigo);
    m_vinculos.texto(txt_Tipo, m_coste.tipo);
    m_vinculos.texto(txt_Descripcion, m_coste.descripcion);
    // A long description is cut by its box: its tooltip holds it whole.
    connect(txt_Descripcion, &QLineEdit::textChanged, txt_Descripcion, &QLineEdit::setToolTip);
    m_vinculos.texto(txt_Ct, m_coste.ct);
    m_vinculos.texto(txt_Cc, m_coste.cc);
    FiltroDecimal::instalar(txt_Ct, true);
    FiltroDecimal::instalar(txt_Cc, true);
    connect(cmd_Guardar, &QPushButton::clicked, this, &frmAddModCosteReferencia::cmd_Guardar_Click);
    connect(cmd_Cerrar, &QPushButton::clicked, this, &frmAddModCosteReferencia::cmd_Cerrar_Click);
}

void frmAddModCosteReferencia::Form_Load()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Load"), [this] {
        setWindowIcon(QIcon(imagenes::iconoPrograma));
        // The size is in pixels, at 15 twips each: 4710 / 15 = 314 and 2880 / 15 = 192.
        procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar, Tamano);
        platform::ui::limitLength(txt_Codigo, 5);
        platform::ui::limitLength(txt_Tipo, 50);
        platform::ui::limitLength(txt_Descripcion, 100);
        platform::ui::limitLength(txt_Ct, 8);
        platform::ui::limitLength(txt_Cc, 8);
        // Snapshot of the empty boxes, the base for an added cost until Form_Activate takes
        // another.
        m_vinculos.tomarInstantanea();
    });
}

// Keeps only the address of the session, which must outlive the dialog. Without a mode, guardar
// runs neither branch and stores nothing.
void frmAddModCosteReferencia::iniciar(Sesion& sesion, const ContratoEditor& contrato)
{
    m_sesion = &sesion;
    m_tag = contrato.Modo;
    Origen = contrato.Origen;
    m_receptor = contrato.receptor;
}

// Fills m_coste first and then shows it through the bindings. No snapshot is taken here; the one
// in Form_Activate makes the filled row count as unchanged.
void frmAddModCosteReferencia::rellenar(const CosteListado& fila)
{
    m_coste = {fila.codigo, fila.tipo, fila.descripcion, fila.ct.texto, fila.cc.texto};
    m_vinculos.mostrar();
    // The code names the row and cannot change.
    txt_Codigo->setEnabled(false);
    // Gives the locked box the colour of a button and, below, no frame, so that it reads as a
    // label.
    QPalette paleta = txt_Codigo->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    txt_Codigo->setPalette(paleta);
    txt_Codigo->setFrame(false);
}

bool frmAddModCosteReferencia::event(QEvent* evento)
{
    // Handled before the base class sees the event, which still receives it in every case.
    activacionVentana::alActivarse(*this, *evento, [this] { Form_Activate(); });
    return QWidget::event(evento);
}

void frmAddModCosteReferencia::Form_Activate()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Activate"),
                            [this] { cargarInformacionCosteReferencia(); });
}

void frmAddModCosteReferencia::cargarInformacionCosteReferencia()
{
    m_vinculos.tomarInstantanea();
}

// All the conditions are worked out before the loop, but only the first that fails is told, and
// its box takes the focus. With both coefficients empty, the user hears about Ct alone.
std::optional<CosteReferencia> frmAddModCosteReferencia::validarDatos()
{
    // Read once here and used both for the checks and for the result.
    const std::optional<double> ct = formatoNumeros::leer(m_coste.ct.trimmed());
    const std::optional<double> cc = formatoNumeros::leer(m_coste.cc.trimmed());
    const QString escriba = QStringLiteral("\nPor favor, escriba un valor");
    const QString noNumerico = QStringLiteral("Formato numérico no válido.\nPor favor, revise el valor proporcionado");
    const struct
    {
        QLineEdit* caja;
        bool falla;
        QString mensaje;
    } comprobaciones[] = {
        {txt_Codigo, m_coste.codigo.trimmed().isEmpty(),
         QStringLiteral("El código del coste de referencia es obligatorio.") + escriba},
        {txt_Descripcion, m_coste.descripcion.trimmed().isEmpty(),
         QStringLiteral("La descripción del coste de referencia es obligatoria.") + escriba},
        {txt_Tipo, m_coste.tipo.trimmed().isEmpty(),
         QStringLiteral("El tipo del coste de referencia es obligatorio.") + escriba},
        {txt_Ct, m_coste.ct.trimmed().isEmpty(), QStringLiteral("El coeficiente Ct es obligatorio.") + escriba},
        {txt_Ct, !ct, noNumerico},
        {txt_Cc, m_coste.cc.trimmed().isEmpty(), QStringLiteral("El coeficiente Cc es obligatorio.") + escriba},
        {txt_Cc, !cc, noNumerico},
    };
    // The emptiness check of a coefficient comes before its number check, so an empty box is
    // called missing rather than badly written. Once the loop ends both numbers are present, which
    // the dereferences in the return rely on.
    for (const auto& comprobacion : comprobaciones) {
        if (comprobacion.falla) {
            aviso(comprobacion.mensaje, this);
            comprobacion.caja->setFocus();
            return std::nullopt;
        }
    }
    return CosteReferencia {m_coste.codigo.trimmed(), m_coste.tipo.trimmed(), m_coste.descripcion.trimmed(), *ct, *cc};
}

// Pairs each number with the text it was read from, so the list can show a coefficient as typed:
// "0,50" stays "0,50" beside the number 0.5. It reads m_coste, so it belongs right after
// validarDatos.
CosteListado frmAddModCosteReferencia::filaEscrita(const CosteReferencia& coste) const
{
    return {coste.codigo,
            coste.tipo,
            coste.descripcion,
            {coste.ct, m_coste.ct.trimmed()},
            {coste.cc, m_coste.cc.trimmed()}};
}

// Callers test only for Guardado: Rechazado and Fallido both leave the dialog open with its texts.
frmAddModCosteReferencia::Resultado frmAddModCosteReferencia::guardar()
{
    const std::optional<CosteReferencia> coste = validarDatos();
    if (!coste)
        return Resultado::Rechazado;
    Resultado resultado = Resultado::Fallido;
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Guardar_Click"), [this, &coste, &resultado] {
        const CosteListado fila = filaEscrita(*coste);
        // A fault of the database stores nothing, is said plainly and keeps what was typed.
        resultado = Resultado::Rechazado;
        // The answer tells sinPerderDatos whether the cost was stored; a duplicate code or a
        // vanished row counts as not stored.
        guardadoConcurrente::sinPerderDatos(this, QStringLiteral("cmd_Guardar_Click"), [&] {
            if (m_tag == ModoVentana::Alta)
                resultado = guardarAlta(*coste, fila);
            else if (m_tag == ModoVentana::Modificar)
                resultado = guardarModificacion(*coste, fila);
            return resultado == Resultado::Guardado;
        });
    });
    return resultado;
}

frmAddModCosteReferencia::Resultado frmAddModCosteReferencia::guardarAlta(const CosteReferencia& coste,
                                                                          const CosteListado& fila)
{
    {
        procedimiento::CursorEspera espera;
        // The comparison ignores case, so adding "a1" is refused when "A1" is there. The insert
        // below does not repeat the check.
        const bool existe = m_sesion->conConexion(
            [&](platform::db::Connection& conexion) { return datosCostes::existe(conexion, coste.codigo); });
        if (existe) {
            aviso(QStringLiteral("Ya existe un coste de referencia con código ") + coste.codigo
                      + QStringLiteral(".\nPor favor, cambie el código e inténtelo de nuevo"),
                  this);
            return Resultado::Rechazado;
        }
        m_sesion->conConexion([&](platform::db::Connection& conexion) { datosCostes::insertar(conexion, coste); });
    }
    // With an Origen the request came from another window's field, and the settings list is not
    // told.
    if (!Origen)
        emit costeAnadido(fila);
    informacion(QStringLiteral("Coste de referencia dado de alta correctamente"), this);
    // A use row of form A3 takes the new cost's description and nothing else: it computes nothing.
    m_receptor.entregar(seleccion::Coste {coste.descripcion, false, std::nullopt, std::nullopt});
    // The stored texts become the new base, so the close that follows in cmd_Guardar_Click finds
    // no changes to ask about.
    cargarInformacionCosteReferencia();
    return Resultado::Guardado;
}

frmAddModCosteReferencia::Resultado frmAddModCosteReferencia::guardarModificacion(const CosteReferencia& coste,
                                                                                  const CosteListado& fila)
{
    bool hallado = false;
    {
        // The inner block ends the wait cursor before any message is shown.
        procedimiento::CursorEspera espera;
        hallado = m_sesion->conConexion(
            [&](platform::db::Connection& conexion) { return datosCostes::modificar(conexion, coste); });
    }
    // No row holds the code any more, for instance because it was deleted while the dialog was
    // open. Nothing is emitted, so the list keeps its row as it was.
    if (!hallado) {
        aviso(QStringLiteral("No se ha podido hallar el coste de referencia seleccionado para su modificación"), this);
        return Resultado::Rechazado;
    }
    emit costeModificado(fila);
    informacion(QStringLiteral("Datos del coste de referencia modificados correctamente"), this);
    cargarInformacionCosteReferencia();
    return Resultado::Guardado;
}

void frmAddModCosteReferencia::cmd_Guardar_Click()
{
    // An added cost closes the dialog; a modified one leaves it open for the next change.
    if (guardar() == Resultado::Guardado && m_tag == ModoVentana::Alta)
        procedimiento::cerrarVentana(this);
}

void frmAddModCosteReferencia::cmd_Cerrar_Click()
{
    procedimiento::cerrarVentana(this);
}

// Every way of closing passes through here, the Cancel button included. cancelar starts false, so
// the window closes unless Form_Unload sets it.
void frmAddModCosteReferencia::closeEvent(QCloseEvent* evento)
{
    bool cancelar = false;
    Form_Unload(cancelar);
    evento->setAccepted(!cancelar);
}

void frmAddModCosteReferencia::Form_Unload(bool& cancelar)
{
    procedimiento::ejecutar(Formulario, QStringLiteral("Form_Unload"), [this, &cancelar] {
        // The save offered on closing is the same guardar as the button's; if it does not end in
        // Guardado, permitirCierre is told that the save failed.
        cancelar = !permitirCierre(this, m_vinculos.hayCambios(), [this] { return guardar() == Resultado::Guardado; });
    });
}
