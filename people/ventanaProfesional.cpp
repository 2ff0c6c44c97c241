/*
 * Edits one professional of a given category, whose rules decide whether the number and college
 * boxes exist; the pointers to boxes left out stay null and are tested before use. VentanaPersona
 * drives the steps: provinces first, then prepararAlta or cargarRegistro, and at a save
 * validarDatos before guardarRegistro, which runs inside the transaction. A loaded record goes
 * into m_profesional, sociedadElegida and the block m_datos, and profesional() gathers it from
 * there again for storing.
 */
#include "people/ventanaProfesional.h"

#include "base/comprobaciones.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "people/bloqueDatosPersona.h"
#include "platform/db/connection.h"
#include "platform/ui/textlimit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

using procedimiento::nuevo;

const QString SaltoLinea = QStringLiteral("\r\n");
const QString EscribaUnValor = QStringLiteral("Por favor, escriba un valor");
const QString ReviseElNumero = QStringLiteral("Por favor, revise el número proporcionado");

} // namespace

VentanaProfesional::VentanaProfesional(Descripcion descripcion, Categoria categoria, QWidget* parent)
    : VentanaPersona(std::move(descripcion), parent)
    , m_categoria(std::move(categoria))
{
    // The base constructor has already run its own construir, so the content area and both buttons
    // exist by now.
    construir();
}

VentanaProfesional::~VentanaProfesional() = default;

void VentanaProfesional::construir()
{
    QWidget* area = contenido();
    m_datos = new BloqueDatosPersona(*this);
    // The choice has three states: an empty optional equals neither false nor true, so with no
    // option chosen the record is neither a person nor a company.
    m_datos->esPersonaFisica = [this] {
        return sociedadElegida == false;
    };

    // The choice of person or company alone is no change to ask about, except where the window
    // says so.
    const OpcionesTipo tipo = crearOpcionesTipo(
        area, [this](FormaPersona forma) { opt_Tipo_Click(forma); },
        m_categoria.tipoComparado ? Comparacion::Comparado : Comparacion::NoComparado);
    Frame2 = tipo.marco;
    opt_Tipo_0 = tipo.persona;
    opt_Tipo_1 = tipo.sociedad;
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(Frame2);

    QList<QWidget*> orden = {opt_Tipo_0, opt_Tipo_1};
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(cabecera);
    const QString& categoria = m_categoria.categoria;
    if (datosProfesionales::tieneNumero(categoria)) {
        auto* marcoNumero = nuevo<QGroupBox>(area, QStringLiteral("fra_2"));
        lbl_Titulo_0 = nuevo<QLabel>(marcoNumero, QStringLiteral("lbl_Titulo_0"));
        lbl_Titulo_0->setText(QStringLiteral("Nº Colegiado"));
        txt_NumColegiado = nuevo<QLineEdit>(marcoNumero, QStringLiteral("txt_NumColegiado"));
        // Five characters hold at most 99999, well inside the range of an int.
        platform::ui::limitLength(txt_NumColegiado, 5);
        txt_NumColegiado->setAlignment(Qt::AlignCenter);
        QFont negrita = txt_NumColegiado->font();
        negrita.setBold(true);
        txt_NumColegiado->setFont(negrita);
        modFunciones::admitirNumeros(txt_NumColegiado, false, false);
        auto* numero = new QHBoxLayout(marcoNumero);
        numero->addWidget(lbl_Titulo_0);
        numero->addWidget(txt_NumColegiado);
        cabecera->addWidget(marcoNumero);
        orden.append(txt_NumColegiado);
    }
    if (datosProfesionales::tieneColegio(categoria)) {
        auto* marcoColegio = nuevo<QGroupBox>(area, QStringLiteral("fra_Colegio"));
        marcoColegio->setTitle(QStringLiteral("Perteneciente al Colegio de"));
        txt_Colegio = nuevo<QLineEdit>(marcoColegio, QStringLiteral("txt_Colegio"));
        platform::ui::limitLength(txt_Colegio, 50);
        (new QVBoxLayout(marcoColegio))->addWidget(txt_Colegio);
        izquierda->addWidget(marcoColegio);
        orden.append(txt_Colegio);
    }
    izquierda->addWidget(m_datos->marcoDatosPersonales);
    izquierda->addStretch();

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(m_datos->marcoContacto);
    derecha->addWidget(m_datos->marcoNotas);
    auto* columnas = new QHBoxLayout(area);
    // The outer layout already has its own margins; more here would indent the frames against the
    // buttons.
    columnas->setContentsMargins(0, 0, 0, 0);
    columnas->addLayout(izquierda);
    columnas->addLayout(derecha);

    orden.append(m_datos->ordenTabulacionPersonales());
    orden.append(m_datos->ordenTabulacionContacto());
    // The buttons come last, so Tab passes through all the data first.
    orden.append({cmd_Guardar, cmd_Cerrar});
    ordenarTabulacion(orden);

    if (txt_NumColegiado)
        vinculos().texto(txt_NumColegiado, m_profesional.numColegiado);
    vinculos().incluir(m_datos->vinculos());
    if (txt_Colegio)
        vinculos().texto(txt_Colegio, m_profesional.colegio);
    terminarConstruccion();
}

// Runs whenever an option becomes checked, by the user or by seleccionarTipo, which is how a load
// also brings the block and the label into line with the form.
void VentanaProfesional::opt_Tipo_Click(FormaPersona forma)
{
    const bool sociedad = forma == FormaPersona::Sociedad;
    m_datos->aplicarTipo(sociedad);
    if (lbl_Titulo_0)
        lbl_Titulo_0->setText(sociedad ? QStringLiteral("Nº Registro") : QStringLiteral("Nº Colegiado"));
}

void VentanaProfesional::seleccionarTipo(std::optional<FormaPersona> forma)
{
    if (forma) {
        (forma == FormaPersona::Fisica ? opt_Tipo_0 : opt_Tipo_1)->setChecked(true);
        return;
    }
    // Exclusive buttons cannot be cleared one by one.
    for (QRadioButton* opcion : {opt_Tipo_0, opt_Tipo_1}) {
        opcion->setAutoExclusive(false);
        // Only a change to checked runs opt_Tipo_Click, so clearing both options leaves the label
        // and the block in their last form.
        opcion->setChecked(false);
        opcion->setAutoExclusive(true);
    }
}

void VentanaProfesional::fijarForma(FormaPersona forma)
{
    seleccionarTipo(forma);
    // Disabling the frame disables the options inside it for the user, while setChecked from code
    // still works.
    Frame2->setEnabled(false);
}

bool VentanaProfesional::esSociedad() const
{
    return sociedadElegida == true;
}

datosProfesionales::Profesional VentanaProfesional::profesional() const
{
    datosProfesionales::Profesional p;
    // For a new record this is not yet a real code; guardarRegistro sets Codigo from the
    // insertion.
    p.codigo = Codigo;
    p.categoria = m_categoria.categoria;
    // Neither option chosen (a load that found nothing) keeps what is stored.
    p.esSociedad = sociedadElegida;
    p.numColegiado = numeroColegiado();
    p.numeroGuardado = m_profesional.numeroGuardado;
    p.colegio = m_profesional.colegio.trimmed();
    p.datos = m_datos->datos();
    return p;
}

QString VentanaProfesional::numeroColegiado() const
{
    // A number kept as stored goes back exactly as it was read; otherwise " 123 " becomes "123".
    return m_profesional.conservaNumeroGuardado() ? m_profesional.numColegiado : m_profesional.numColegiado.trimmed();
}

seleccion::Persona VentanaProfesional::personaDevuelta(TipoPersona tipo, const QString& numero) const
{
    // For a new record, call this only after guardarRegistro, since Codigo has no code to hand
    // over before.
    return devolucion::persona(tipo, Codigo, numero, m_datos->datos());
}

void VentanaProfesional::cargarListas(platform::db::Connection& conexion)
{
    // cargar runs this before the record is read, so the provinces are already listed when its
    // data are shown.
    m_datos->cargarProvincias(datosProfesionales::provincias(conexion));
}

void VentanaProfesional::prepararAlta()
{
    // A new record starts as a person; checking the option also runs opt_Tipo_Click.
    seleccionarTipo(FormaPersona::Fisica);
}

platform::db::RecordSnapshot VentanaProfesional::instantaneaRegistro(platform::db::Connection& conexion) const
{
    // Read right after a successful load and given to the save, which compares it to notice a
    // change made by another workstation. It covers the row of OTROS with this code.
    return platform::db::RecordSnapshot::take(conexion, QStringLiteral("OTROS"), QStringLiteral("Codigo_Cli"), Codigo);
}

bool VentanaProfesional::cargarRegistro(platform::db::Connection& conexion)
{
    if (m_categoria.tipoFijoAlModificar)
        Frame2->setEnabled(false);
    const auto p = datosProfesionales::leer(conexion, Codigo);
    // Nothing has been put in the boxes yet; cargar tells the user and gives the window up.
    if (!p)
        return false;
    // A Null choice shows as a person.
    sociedadElegida = p->esSociedad.value_or(false);
    m_profesional = *p;
    m_datos->mostrar(p->datos);
    // The links fill the boxes from sociedadElegida and m_profesional, so both must be set before
    // this call.
    vinculos().mostrar();
    return true;
}

bool VentanaProfesional::validarDatos()
{
    const bool persona = sociedadElegida == false;
    const bool sociedad = sociedadElegida == true;
    // The checks go number, name, mail and stop at the first refusal, so later ones are not
    // reported until the earlier ones pass.
    if (txt_NumColegiado && !validarNumero())
        return false;
    if (m_datos->datos().nombre.isEmpty()) {
        // With neither option chosen the focus moves without a message.
        if (persona || sociedad)
            procedimiento::aviso(
                (persona ? m_categoria.nombreObligatorio : QStringLiteral("El nombre de la sociedad es obligatorio."))
                    + SaltoLinea + EscribaUnValor,
                this);
        m_datos->txt_Nombre->setFocus();
        return false;
    }
    return m_datos->validarCorreo();
}

bool VentanaProfesional::validarNumero()
{
    const bool persona = sociedadElegida == false;
    const bool sociedad = sociedadElegida == true;
    // Returns false so that each check can return its result directly. The wording follows the
    // chosen form; with none chosen only the focus moves.
    const auto rechazar
        = [this, persona, sociedad](const QString& colegiado, const QString& registro, const QString& segundaLinea) {
              if (persona || sociedad)
                  procedimiento::aviso((persona ? colegiado : registro) + SaltoLinea + segundaLinea, this);
              txt_NumColegiado->setFocus();
              return false;
          };
    // A stored number that is no whole number, untouched, is kept as stored.
    if (m_profesional.conservaNumeroGuardado())
        return true;
    const QString numero = numeroColegiado();
    if (numero.isEmpty())
        return rechazar(QStringLiteral("El número de colegiado es obligatorio."),
                        QStringLiteral("El número de registro es obligatorio."), EscribaUnValor);
    // Only a pasted text can hold anything but digits; it is refused here, not by the database.
    static const QRegularExpression cifras(QStringLiteral("^[0-9]+$"));
    bool entero = false;
    numero.toInt(&entero);
    // Both tests are needed: "-12" converts to an int but fails the pattern, while "9999999999"
    // fits the pattern but overflows the int.
    if (!cifras.match(numero).hasMatch() || !entero)
        return rechazar(QStringLiteral("El número de colegiado ha de ser un número entero."),
                        QStringLiteral("El número de registro ha de ser un número entero."), ReviseElNumero);
    // Repeated numbers are looked for only in a new record with a form chosen; otherwise a whole
    // number is enough.
    if (!esAlta() || (!persona && !sociedad))
        return true;
    auto& conexion = sesion().conexion();
    // Validation comes before the save opens its connection, so this search needs a guard of its
    // own.
    const platform::db::ConnectionGuard guardia(conexion, sesion().cadenaConexion());
    if (datosProfesionales::existeNumero(conexion, m_categoria.categoria, numero.toInt(), sociedad))
        return rechazar(m_categoria.numeroRepetido,
                        QStringLiteral("Ya existe una sociedad con ese número de registro."), ReviseElNumero);
    return true;
}

bool VentanaProfesional::guardarRegistro(platform::db::Connection& conexion)
{
    const datosProfesionales::Profesional p = profesional();
    if (esAlta()) {
        // The code is kept in Codigo because devolverRegistro runs later, after the commit, and
        // may need it.
        Codigo = datosProfesionales::insertar(conexion, p);
        return true;
    }
    // False means that the record no longer exists; VentanaPersona then asks whether to close the
    // window.
    return datosProfesionales::actualizar(conexion, p);
}
