/*
 * Edits a client and, for a company, its representative, on two tabs built from two
 * BloqueDatosPersona. The choice between person and company, held in sociedadElegida, opens the
 * second tab and decides which checks and writes apply. Loading fills the boxes and remembers the
 * representative's code, or the dangling reference when its row is gone; saving uses these to
 * update, insert or keep the reference. What the save wrote to REPRESENTANTES is noted in
 * m_representanteGuardado, which the propagation and the step after saving then read.
 */
#include "people/frmCliente.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "people/bloqueDatosPersona.h"
#include "people/devolucion.h"
#include "people/existenciaRegistros.h"
#include "platform/ui/textlimit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using procedimiento::nuevo;

// These follow the order of the addTab calls in construir and must change with it.
constexpr int PestanaCliente = 0;
constexpr int PestanaRepresentante = 1;

const QString SaltoLinea = QStringLiteral("\r\n");
const QString EscribaUnValor = QStringLiteral("Por favor, escriba un valor");

// The two halves of a tab: the frames on the left over each other, and those on the right.
QWidget* pestana(const QList<QWidget*>& izquierda, const QList<QWidget*>& derecha)
{
    // Created without a parent: the tab widget takes ownership of the page when it is added, and
    // the layouts reparent the frames to the page.
    auto* pagina = new QWidget;
    auto* columnas = new QHBoxLayout(pagina);
    for (const QList<QWidget*>& mitad : {izquierda, derecha}) {
        auto* columna = new QVBoxLayout;
        for (QWidget* marco : mitad)
            columna->addWidget(marco);
        // Takes up the spare height, so that the frames stay at the top when one half is shorter
        // than the other.
        columna->addStretch();
        columnas->addLayout(columna);
    }
    return pagina;
}

} // namespace

// Both copies are held by reference and must outlive the window.
frmCliente::frmCliente(const copiasEnProyectos::Copias& copiasProyectos, const copiasEnImpresos::Copias& copiasImpresos,
                       QWidget* parent)
    : VentanaPersona(
        {
            QStringLiteral("frmCliente"),
            QStringLiteral("Cliente dado de alta correctamente"),
            QStringLiteral("Datos del cliente modificados correctamente"),
            QStringLiteral("No se han podido cargar los datos del cliente seleccionado"),
            QStringLiteral("No se ha podido hallar el cliente seleccionado para su modificación"),
            &listasMenu::clientes(),
        },
        parent)
    , m_copiasProyectos(copiasProyectos)
    , m_copiasImpresos(copiasImpresos)
{
    construir();
}

frmCliente::~frmCliente() = default;

void frmCliente::construir()
{
    // The two blocks come first because the functions that build the tabs place the frames these
    // blocks own.
    m_cliente = new BloqueDatosPersona(*this, {QString(), QStringLiteral("cbo_Provincia_Cliente")});
    // sociedadElegida can also be unset, and then this is false, just as for a company. The lambda
    // reads it at each call, so it follows the user's choice.
    m_cliente->esPersonaFisica = [this] {
        return sociedadElegida == false;
    };
    // The representative's boxes take any key, and its NIF is always checked as a person's.
    m_representante = new BloqueDatosPersona(*this,
                                             {QStringLiteral("_Representante"),
                                              QStringLiteral("cbo_Provincia_Representante"),
                                              {13, 0, 15, 16, 14, 17, 18, 19, 20, 21, 22, 23},
                                              false});

    mst_1 = nuevo<QTabWidget>(contenido(), QStringLiteral("mst_1"));
    mst_1->addTab(construirPestanaCliente(), QStringLiteral("Cliente"));
    mst_1->addTab(construirPestanaRepresentante(), QStringLiteral("Representante"));
    // Closed until "Sociedad" is chosen.
    mst_1->setTabEnabled(PestanaRepresentante, false);
    auto* disposicion = new QVBoxLayout(contenido());
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(mst_1);

    // Built after both tabs, since the option buttons and txt_Representacion are created there and
    // would still be unset pointers earlier.
    QList<QWidget*> orden = {opt_Tipo_0, opt_Tipo_1};
    orden.append(m_cliente->ordenTabulacionPersonales());
    orden.append(m_cliente->ordenTabulacionContacto());
    orden.append({cmd_Guardar, cmd_Cerrar, txt_Representacion});
    orden.append(m_representante->ordenTabulacionPersonales());
    orden.append(m_representante->ordenTabulacionContacto());
    ordenarTabulacion(orden);

    // Every box the user can change is compared, the representative's capacity and the
    // person/company choice included.
    vinculos().incluir(m_cliente->vinculos());
    vinculos().incluir(m_representante->vinculos());
    vinculos().texto(txt_Representacion, m_representacion);
    terminarConstruccion();
}

QWidget* frmCliente::construirPestanaCliente()
{
    auto* fra_1 = nuevo<QGroupBox>(this, QStringLiteral("fra_1"));
    // Comparado makes the person/company choice count as a change to the record.
    const OpcionesTipo tipo = crearOpcionesTipo(
        fra_1, [this](FormaPersona forma) { opt_Tipo_Click(forma); }, Comparacion::Comparado);
    Frame2 = tipo.marco;
    opt_Tipo_0 = tipo.persona;
    opt_Tipo_1 = tipo.sociedad;
    auto* izquierda = new QVBoxLayout(fra_1);
    izquierda->addWidget(Frame2);
    izquierda->addWidget(m_cliente->marcoDatosPersonales);
    izquierda->addStretch();

    auto* fra_4 = nuevo<QGroupBox>(this, QStringLiteral("fra_4"));
    auto* derecha = new QVBoxLayout(fra_4);
    derecha->addWidget(m_cliente->marcoContacto);
    derecha->addWidget(m_cliente->marcoNotas);
    return pestana({fra_1}, {fra_4});
}

QWidget* frmCliente::construirPestanaRepresentante()
{
    auto* marcoRepresentacion = nuevo<QGroupBox>(this, QStringLiteral("fra_Representacion"));
    marcoRepresentacion->setTitle(QStringLiteral("Representación ostentada"));
    txt_Representacion = nuevo<QLineEdit>(marcoRepresentacion, QStringLiteral("txt_Representacion"));
    platform::ui::limitLength(txt_Representacion, 30);
    auto* representacion = new QHBoxLayout(marcoRepresentacion);
    representacion->addWidget(txt_Representacion);
    // Shown only while the stored representative is gone and kept as stored.
    lbl_RepresentanteAusente = nuevo<QLabel>(this, QStringLiteral("lbl_RepresentanteAusente"));
    lbl_RepresentanteAusente->hide();
    return pestana({lbl_RepresentanteAusente, marcoRepresentacion, m_representante->marcoDatosPersonales},
                   {m_representante->marcoContacto, m_representante->marcoNotas});
}

void frmCliente::opt_Tipo_Click(FormaPersona forma)
{
    const bool sociedad = forma == FormaPersona::Sociedad;
    m_cliente->aplicarTipo(sociedad);
    // Nothing is cleared: the representative's boxes keep their texts while the tab is closed.
    mst_1->setTabEnabled(PestanaRepresentante, sociedad);
}

// An unset choice gives false as well, so the representative is then neither checked nor saved.
bool frmCliente::representanteDisponible() const
{
    // The tab is open exactly while "Sociedad" is chosen.
    return sociedadElegida == true;
}

void frmCliente::cargarListas(platform::db::Connection& conexion)
{
    // One query serves both combo boxes.
    const QStringList provincias = datosProfesionales::provincias(conexion);
    m_cliente->cargarProvincias(provincias);
    m_representante->cargarProvincias(provincias);
}

void frmCliente::prepararAlta()
{
    sociedadElegida = false;
    vinculos().mostrar();
}

// Covers the client's row in CLIENTES alone; the representative's row is not part of it.
platform::db::RecordSnapshot frmCliente::instantaneaRegistro(platform::db::Connection& conexion) const
{
    return platform::db::RecordSnapshot::take(conexion, QStringLiteral("CLIENTES"), QStringLiteral("Codigo_Cli"),
                                              Codigo);
}

// Fills the client first and the representative second. False means that the client itself is
// gone; a missing representative still counts as a successful load, with a warning.
bool frmCliente::cargarRegistro(platform::db::Connection& conexion)
{
    const auto cliente = datosClientes::leer(conexion, Codigo);
    if (!cliente)
        return false;
    // The kind is not read as a field of its own: a client is a company exactly when it names a
    // representative.
    sociedadElegida = cliente->representante.has_value();
    m_cliente->mostrar(cliente->datos);
    vinculos().mostrar();
    if (!cliente->representante)
        return true;
    const auto representante = datosClientes::leerRepresentante(conexion, *cliente->representante);
    if (!representante) {
        // The tab stays empty and the stored reference is kept as it is until the user types a new
        // representative, which the next save then stores.
        procedimiento::aviso(QStringLiteral("No se han podido cargar los datos del representante seleccionado"), this);
        // Keeps the dangling code together with the block's data as they stand now.
        // representanteConservado compares against these later to tell whether the user has typed
        // anything.
        m_representanteAusente = cliente->representante;
        m_representanteCargado = m_representante->datos();
        const RegistroNombrado registro {RegistroNombrado::Tipo::Representante, *cliente->representante};
        lbl_RepresentanteAusente->setText(
            registrosNombrados::ausente(registro, existenciaRegistros::estado(conexion, registro), {}));
        lbl_RepresentanteAusente->show();
        return true;
    }
    m_representante->mostrar(representante->datos);
    m_representacion = representante->representacion;
    vinculos().mostrar();
    // Having this code makes the next save update that row; without it a company's save would
    // insert a new representative.
    m_codigoRepresentante = representante->codigo;
    return true;
}

// Gives false in every case, so that validarDatos can warn, move to the box and refuse in one
// return. The tab is changed before the focus, because a box on a hidden page cannot show it.
bool frmCliente::rechazar(int pestana, QWidget* caja, const QString& mensaje)
{
    if (!mensaje.isEmpty())
        procedimiento::aviso(mensaje, this);
    mst_1->setCurrentIndex(pestana);
    caja->setFocus();
    return false;
}

// Checks in order and stops at the first failure, so the user gets one message at a time: the
// client's name, NIF and mail, then the representative's name and surnames.
bool frmCliente::validarDatos()
{
    const datosProfesionales::DatosPersona cliente = m_cliente->datos();
    if (cliente.nombre.isEmpty()) {
        QString mensaje;
        // With neither option chosen (a load that found nothing) the focus moves without a message.
        if (sociedadElegida == false)
            mensaje = QStringLiteral("El nombre del cliente es obligatorio.") + SaltoLinea + EscribaUnValor;
        else if (sociedadElegida == true)
            mensaje = QStringLiteral("El nombre de la sociedad es obligatorio.") + SaltoLinea + EscribaUnValor;
        return rechazar(PestanaCliente, m_cliente->txt_Nombre, mensaje);
    }
    if (cliente.nif.isEmpty())
        return rechazar(PestanaCliente, m_cliente->txt_NIF,
                        QStringLiteral("El NIF del cliente es obligatorio.") + SaltoLinea + EscribaUnValor);
    if (!m_cliente->validarCorreo())
        return rechazar(PestanaCliente, m_cliente->txt_Correo, QString());
    // A person has no representative to check, and a kept reference has empty boxes that would
    // fail the checks below and block any edit of the client.
    if (!representanteDisponible() || representanteConservado())
        return true;
    const datosProfesionales::DatosPersona representante = m_representante->datos();
    if (representante.nombre.isEmpty())
        return rechazar(PestanaRepresentante, m_representante->txt_Nombre,
                        QStringLiteral("El nombre del representante es obligatorio.") + SaltoLinea + EscribaUnValor);
    if (representante.apellidos.isEmpty())
        return rechazar(PestanaRepresentante, m_representante->txt_Apellidos,
                        QStringLiteral("Los apellidos del representante son obligatorios.") + SaltoLinea
                            + EscribaUnValor);
    return true;
}

// Takes the texts from the boxes as they are now; the code comes from the caller, since it may not
// be known yet.
datosClientes::Representante frmCliente::representante(qint32 codigo) const
{
    return {codigo, m_representante->datos(), m_representacion.trimmed()};
}

// True while the missing representative's reference should be written back: a reference was left
// dangling, no representative has been stored since, the client is still a company and the boxes
// are as they were after loading. Typing a single letter in the capacity box is enough to make it
// false.
bool frmCliente::representanteConservado() const
{
    return m_representanteAusente && !m_codigoRepresentante && representanteDisponible()
        && m_representante->datos() == m_representanteCargado && m_representacion.trimmed().isEmpty();
}

// The representative is written before the client, because the client's row needs its code.
// Suppose the client names representative 7, whose row is gone: untouched boxes write 7 back,
// while a typed name inserts a row, say 12, and the client then names 12. False means that a row
// to be changed was not found, and mensajeNoHallado says which.
bool frmCliente::guardarRegistro(platform::db::Connection& conexion)
{
    // Both are results of this save alone; values left from an earlier attempt would mislead
    // mensajeNoHallado, propagarCambios and registroGuardado.
    m_representanteGuardado.reset();
    m_representanteNoHallado = false;
    // Tested before anything is written, so that no representative is inserted for a client that
    // is gone.
    if (!esAlta() && !datosClientes::existe(conexion, Codigo))
        return false;
    datosClientes::Cliente cliente {Codigo, m_cliente->datos(), std::nullopt};
    // A person keeps esR -1 and leaves a former representative's row alone.
    if (representanteConservado()) {
        cliente.representante = m_representanteAusente;
    } else if (representanteDisponible()) {
        // The 0 is a placeholder that is never stored as the client's reference: without a known
        // code the insertion below supplies the real one.
        datosClientes::Representante r = representante(m_codigoRepresentante.value_or(0));
        if (!m_codigoRepresentante) {
            r.codigo = datosClientes::insertarRepresentante(conexion, r);
        } else if (!datosClientes::actualizarRepresentante(conexion, r)) {
            m_representanteNoHallado = true;
            return false;
        }
        cliente.representante = r.codigo;
        // Set only when a row was inserted or updated here, not when a dangling reference is kept.
        m_representanteGuardado = r.codigo;
    }
    if (esAlta()) {
        // From here on Codigo names the new row, which the propagation and the hand-back use.
        Codigo = datosClientes::insertar(conexion, cliente);
        return true;
    }
    return datosClientes::actualizar(conexion, cliente);
}

// The flag tells apart the two ways guardarRegistro gives false: the representative's row is
// missing, or the client's.
QString frmCliente::mensajeNoHallado() const
{
    if (m_representanteNoHallado)
        return QStringLiteral("No se ha podido hallar el reprentante del cliente seleccionado para su modificación");
    return VentanaPersona::mensajeNoHallado();
}

void frmCliente::propagarCambios(platform::db::Connection& conexion)
{
    const datosProfesionales::DatosPersona datos = m_cliente->datos();
    // Stays empty for a person and for a kept reference, as no representative was written in
    // either case.
    std::optional<datosClientes::Representante> representanteGuardado;
    if (m_representanteGuardado)
        representanteGuardado = representante(*m_representanteGuardado);
    paso(QStringLiteral("ActualizarDatosCliente_DatosB4"),
         [&] { copiasEnImpresos::ActualizarDatosCliente_DatosB4(m_copiasImpresos, conexion, Codigo, datos); });
    paso(QStringLiteral("ActualizarDatosCliente_Proyecto"), [&] {
        copiasEnProyectos::ActualizarDatosCliente_Proyecto(m_copiasProyectos, conexion, Codigo, datos,
                                                           representanteGuardado);
    });
}

// The code is adopted here and not in guardarRegistro, so a save that fails after inserting the
// representative does not leave the window holding the code of a row that was undone. After this,
// a second save updates the same representative instead of adding another.
void frmCliente::registroGuardado()
{
    if (m_representanteGuardado) {
        m_codigoRepresentante = m_representanteGuardado;
        // A new representative took the place of the one gone.
        m_representanteAusente.reset();
        lbl_RepresentanteAusente->hide();
    }
}

// Clients have no registration number, hence the empty text, which persona ignores for this kind.
void frmCliente::devolverRegistro()
{
    // The asking window reads the stored representative of the client itself.
    receptor().entregar(devolucion::persona(TipoPersona::Cliente, Codigo, QString(), m_cliente->datos()));
}
