/*
 * Lets the user choose all projects or a date comparison, turns that choice into a FiltroProyectos
 * and passes it to a preview, spreadsheet or PDF routine. abrir fills the lists through Form_Load
 * when it makes a window, then sets Accion and Origen; the option buttons and the operator list
 * decide which boxes are enabled and how wide the window is. On acceptance the entries are
 * validated before condicion reads them, and the list window is looked up by name so that progress
 * reaches its status bar. Handlers catch platform errors and register them under this window's
 * name.
 */
#include "lists/frmFiltrarProyectos.h"

#include "base/comprobaciones.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "lists/modeloLista.h"
#include "lists/salidasListados.h"
#include "lists/ventanaLista.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace {

using platform::ui::MaskedDateEdit;
using salidasListados::TipoListado;

using consultasListados::Comparacion;
using consultasListados::FechaProyecto;

// One string serves as the window manager's key, the object name and the name errors are
// registered under, so changing it affects all three.
const QString Nombre = QStringLiteral("frmFiltrarProyectos");
constexpr int AltoVentana = 2400;

// The list windows are one of each kind in the main window, found by their names.
QString nombreLista(OrigenFiltro origen)
{
    // listaOrigen looks the window up by these exact strings, so they have to stay equal to the
    // names the list windows are opened under.
    switch (origen) {
    case OrigenFiltro::Buscar:
        return QStringLiteral("frmBuscar");
    case OrigenFiltro::BuscarSeleccionar:
        return QStringLiteral("frmBuscarSeleccionar");
    }
    return {};
}

// The choice a list carries in its current item's data; none while nothing is chosen.
template<typename Enum> std::optional<Enum> elegido(const QComboBox* lista)
{
    const QVariant dato = lista->currentData();
    // A combo box at index -1 has no current data, and Form_Load leaves both lists that way, so
    // "nothing chosen" arrives here as an invalid variant.
    if (!dato.isValid())
        return std::nullopt;
    return dato.value<Enum>();
}

// Parses day first, so 05/03/2024 is 5 March. Text that does not fit the pattern gives an invalid
// QDate, which is why validarDatos checks each box before comparing the dates.
QDate fechaDe(const MaskedDateEdit* caja)
{
    return QDate::fromString(caja->maskedText(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

frmFiltrarProyectos* frmFiltrarProyectos::abrir(const salidasListados::VentanaLista& lista, AccionFiltro accion,
                                                OrigenFiltro origen)
{
    GestorVentanas* gestor = GestorVentanas::de(lista.ventana);
    // The window keeps a reference to the routines, so it cannot be made for a list that has none.
    if (!gestor || !lista.rutinas)
        return nullptr;
    const salidasListados::Rutinas* rutinas = lista.rutinas;
    // Form_Load runs inside the factory, for a newly made window only. Running it on a filter that
    // is already open would add the entries of both lists a second time and discard the user's
    // choice.
    auto* filtro = qobject_cast<frmFiltrarProyectos*>(gestor->abrirOActivar(Nombre, [gestor, rutinas] {
        auto nuevo = std::make_unique<frmFiltrarProyectos>(gestor->sesion(), *rutinas);
        nuevo->Form_Load();
        return nuevo;
    }));
    // Set outside the factory so that a filter that was already open also takes the new action and
    // list.
    if (filtro) {
        filtro->Accion = accion;
        filtro->Origen = origen;
    }
    return filtro;
}

// Both arguments are kept as references, so the session and the routines must outlive the window.
frmFiltrarProyectos::frmFiltrarProyectos(Sesion& sesion, const salidasListados::Rutinas& rutinas, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
    , m_rutinas(rutinas)
{
    setObjectName(Nombre);
    construirVentana();
}

frmFiltrarProyectos::~frmFiltrarProyectos() = default;

void frmFiltrarProyectos::construirVentana()
{
    // Laid out in twips as the window was drawn: the narrow width leaves the second date beyond
    // the frame's edge, out of sight.
    const platform::ui::TwipsScale t;
    setWindowTitle(QString());
    fra_1 = new QGroupBox(QStringLiteral("Seleccione qué proyectos desea mostrar"), this);
    fra_1->setObjectName(QStringLiteral("fra_1"));
    fra_1->setGeometry(t.rect(120, 120, 5295, 1575));
    opt_Opcion_0 = new QRadioButton(QStringLiteral("Todos los existentes"), fra_1);
    opt_Opcion_0->setObjectName(QStringLiteral("opt_Opcion_0"));
    opt_Opcion_0->move(t.point(240, 360));
    opt_Opcion_0->adjustSize();
    opt_Opcion_1 = new QRadioButton(QStringLiteral("Por fecha"), fra_1);
    opt_Opcion_1->setObjectName(QStringLiteral("opt_Opcion_1"));
    opt_Opcion_1->move(t.point(240, 720));
    opt_Opcion_1->adjustSize();
    cbo_Fecha = new QComboBox(fra_1);
    cbo_Fecha->setObjectName(QStringLiteral("cbo_Fecha"));
    cbo_Fecha->setGeometry(t.rect(480, 1080, 2415, 315));
    cbo_Operador = new QComboBox(fra_1);
    cbo_Operador->setObjectName(QStringLiteral("cbo_Operador"));
    cbo_Operador->setGeometry(t.rect(3000, 1080, 855, 315));
    msk_Fecha_1 = new MaskedDateEdit(fra_1);
    msk_Fecha_1->setObjectName(QStringLiteral("msk_Fecha_1"));
    msk_Fecha_1->setGeometry(t.rect(3960, 1080, 1215, 315));
    lbl_Y = new QLabel(QStringLiteral("y"), fra_1);
    lbl_Y->setObjectName(QStringLiteral("lbl_Y"));
    lbl_Y->setGeometry(t.rect(5360, 1110, 200, 255));
    msk_Fecha_2 = new MaskedDateEdit(fra_1);
    msk_Fecha_2->setObjectName(QStringLiteral("msk_Fecha_2"));
    msk_Fecha_2->setGeometry(t.rect(5640, 1080, 1215, 315));
    cmd_Ver = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmd_Ver->setObjectName(QStringLiteral("cmd_Ver"));
    cmd_Ver->setGeometry(t.rect(2880, 1800, 1215, 375));
    cmd_Cerrar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmd_Cerrar->setObjectName(QStringLiteral("cmd_Cerrar"));
    cmd_Cerrar->setGeometry(t.rect(4200, 1800, 1215, 375));
    // Starts at the narrow size, the same one ajustarAnchura(false) sets.
    procedimiento::fijarMarco(*this, procedimiento::Marco::Herramienta, t.size(5595, AltoVentana));

    // clicked is emitted for the user's clicks but not for setChecked, so code that changes the
    // option must call opt_Opcion_Click itself, as Form_Load does.
    connect(opt_Opcion_0, &QRadioButton::clicked, this, [this] { opt_Opcion_Click(0); });
    connect(opt_Opcion_1, &QRadioButton::clicked, this, [this] { opt_Opcion_Click(1); });
    connect(cbo_Operador, &QComboBox::currentIndexChanged, this, &frmFiltrarProyectos::cbo_Operador_Click);
    connect(cmd_Ver, &QPushButton::clicked, this, &frmFiltrarProyectos::cmd_Ver_Click);
    connect(cmd_Cerrar, &QPushButton::clicked, this, &frmFiltrarProyectos::cmd_Cerrar_Click);
    msk_Fecha_1->installEventFilter(this);
    msk_Fecha_2->installEventFilter(this);
}

void frmFiltrarProyectos::registrar(const platform::Error& error, const char* nombre) const
{
    procedimiento::registrar(error, Nombre, QString::fromLatin1(nombre));
}

void frmFiltrarProyectos::Form_Load()
{
    try {
        // Adding the first item to an empty combo box selects it and emits currentIndexChanged.
        // The blockers keep cbo_Operador_Click from running while the lists are half filled.
        const QSignalBlocker bloqueoFecha(cbo_Fecha);
        const QSignalBlocker bloqueoOperador(cbo_Operador);
        cbo_Fecha->addItem(QStringLiteral("Fecha de visado"), QVariant::fromValue(FechaProyecto::Visado));
        cbo_Fecha->addItem(QStringLiteral("Fecha fin de obra"), QVariant::fromValue(FechaProyecto::FinObra));
        const std::pair<const char*, Comparacion> operadores[] = {
            {"=", Comparacion::Igual},        {">", Comparacion::Mayor},        {"<", Comparacion::Menor},
            {">=", Comparacion::MayorOIgual}, {"<=", Comparacion::MenorOIgual}, {"Entre", Comparacion::Entre},
        };
        // The enum travels as item data and the later code compares that data, so the visible text
        // and the order of the entries carry no meaning.
        for (const auto& [texto, comparacion] : operadores)
            cbo_Operador->addItem(QString::fromLatin1(texto), QVariant::fromValue(comparacion));
        // Undoes the automatic selection of the first item, so that the user has to choose a field
        // and an operator before validarDatos accepts a date filter.
        cbo_Fecha->setCurrentIndex(-1);
        cbo_Operador->setCurrentIndex(-1);
        opt_Opcion_0->setChecked(true);
        opt_Opcion_Click(0);
    } catch (const platform::Error& error) {
        registrar(error, "Form_Load");
    }
}

bool frmFiltrarProyectos::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == msk_Fecha_1 || objeto == msk_Fecha_2) && evento->type() == QEvent::FocusIn) {
        // The caret goes to the start once the box has placed it where the focus came from.
        auto* caja = static_cast<MaskedDateEdit*>(objeto);
        // The box is the timer's context object, so the call is dropped if the box is destroyed
        // before the event loop reaches it. The event itself still goes on to the base class.
        QTimer::singleShot(0, caja, [caja] { caja->setCursorPosition(0); });
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmFiltrarProyectos::opt_Opcion_Click(int indice)
{
    try {
        const bool porFecha = indice == 1;
        cbo_Fecha->setEnabled(porFecha);
        cbo_Operador->setEnabled(porFecha);
        msk_Fecha_1->setEnabled(porFecha);
        const bool entre = porFecha && operadorEntre();
        lbl_Y->setEnabled(entre);
        msk_Fecha_2->setEnabled(entre);
        ajustarAnchura(porFecha);
    } catch (const platform::Error& error) {
        registrar(error, "opt_Opcion_Click");
    }
}

void frmFiltrarProyectos::cbo_Operador_Click()
{
    try {
        const bool entre = operadorEntre();
        // Leaving "Entre" empties the second date, so an earlier value does not reappear when
        // "Entre" is chosen again.
        if (!entre)
            msk_Fecha_2->clear();
        lbl_Y->setEnabled(entre);
        msk_Fecha_2->setEnabled(entre);
    } catch (const platform::Error& error) {
        registrar(error, "cbo_Operador_Click");
    }
}

bool frmFiltrarProyectos::operadorEntre() const
{
    // An empty optional never equals a value, so this is false while no operator is chosen.
    return elegido<Comparacion>(cbo_Operador) == Comparacion::Entre;
}

// Every wide position is 1680 twips more than its narrow one: the frame goes from 5295 to 6975,
// the buttons from 2880 to 4560 and from 4200 to 5880, the window from 5595 to 7275. The second
// date box ends at 5640 + 1215 = 6855, inside the wide frame only. Change these numbers together.
void frmFiltrarProyectos::ajustarAnchura(bool ancha)
{
    const platform::ui::TwipsScale t;
    fra_1->resize(t.x(ancha ? 6975 : 5295), fra_1->height());
    cmd_Ver->move(t.x(ancha ? 4560 : 2880), cmd_Ver->y());
    cmd_Cerrar->move(t.x(ancha ? 5880 : 4200), cmd_Cerrar->y());
    setFixedSize(t.size(ancha ? 7275 : 5595, AltoVentana));
    // The surrounding subwindow has to be resized separately, by the new size plus its own
    // margins, and then centred again. Form_Load gets here before the manager has received the
    // window, so there may be no frame yet.
    if (QMdiSubWindow* marco = GestorVentanas::marcoDe(this)) {
        marco->resize(size().grownBy(marco->contentsMargins()));
        if (GestorVentanas* gestor = GestorVentanas::de(this))
            gestor->centrar(this);
    }
}

// Checks run in the order field, operator, first date, second date, order of dates, and stop at
// the first failure. A platform error also counts as a refusal, so no output starts from entries
// that could not be checked.
bool frmFiltrarProyectos::validarDatos()
{
    try {
        // With all projects chosen, whatever remains in the disabled date controls is ignored.
        if (opt_Opcion_0->isChecked())
            return true;
        if (cbo_Fecha->currentText().trimmed().isEmpty()) {
            procedimiento::aviso(QStringLiteral("Por favor, seleccione el tipo de fecha por la que filtrar"));
            cbo_Fecha->setFocus();
            return false;
        }
        if (cbo_Operador->currentText().trimmed().isEmpty()) {
            procedimiento::aviso(QStringLiteral("Por favor, seleccione un operador de la lista"));
            cbo_Operador->setFocus();
            return false;
        }
        if (msk_Fecha_1->maskedText().trimmed() == MaskedDateEdit::Blank) {
            procedimiento::aviso(QStringLiteral("Por favor, proporcione el valor de la primera fecha"));
            msk_Fecha_1->setFocus();
            return false;
        }
        if (!modFunciones::validarFecha(msk_Fecha_1))
            return false;
        // The other operators compare with one date, so the second box is not examined for them.
        if (!operadorEntre())
            return true;
        if (msk_Fecha_2->maskedText().trimmed() == MaskedDateEdit::Blank) {
            procedimiento::aviso(QStringLiteral("Por favor, proporcione el valor de la segunda fecha"));
            msk_Fecha_2->setFocus();
            return false;
        }
        if (!modFunciones::validarFecha(msk_Fecha_2))
            return false;
        // Only a second date earlier than the first is refused: 10/05/2024 with 09/05/2024 fails,
        // while the same day in both boxes passes. Both texts have passed validarFecha by this
        // point.
        if (fechaDe(msk_Fecha_2) < fechaDe(msk_Fecha_1)) {
            procedimiento::aviso(QStringLiteral("La primera fecha ha de ser menor que la segunda.\n"
                                                "Por favor, cambie el valor proporcionado"));
            msk_Fecha_1->setFocus();
            return false;
        }
        return true;
    } catch (const platform::Error& error) {
        registrar(error, "validarDatos");
        return false;
    }
}

consultasListados::FiltroProyectos frmFiltrarProyectos::condicion() const
{
    consultasListados::FiltroProyectos resultado;
    // For all projects the structure goes back with its defaults, without reading the date
    // controls.
    if (!opt_Opcion_1->isChecked())
        return resultado;
    resultado.porFecha = true;
    // The fallbacks do not come into play after validarDatos, which refuses a list with nothing
    // chosen; they only keep the function defined when it is called without that check.
    resultado.fecha = elegido<FechaProyecto>(cbo_Fecha).value_or(FechaProyecto::Visado);
    resultado.comparacion = elegido<Comparacion>(cbo_Operador).value_or(Comparacion::Igual);
    resultado.fecha1 = fechaDe(msk_Fecha_1);
    if (resultado.comparacion == Comparacion::Entre)
        resultado.fecha2 = fechaDe(msk_Fecha_2);
    return resultado;
}

std::optional<consultasListados::FiltroProyectos> frmFiltrarProyectos::filtro()
{
    if (!validarDatos())
        return std::nullopt;
    return condicion();
}

salidasListados::VentanaLista frmFiltrarProyectos::listaOrigen() const
{
    GestorVentanas* gestor = GestorVentanas::de(this);
    // The lookup is repeated on each call instead of keeping a pointer, so a list window closed in
    // the meantime gives an entry with a null window and not a dangling one.
    auto* lista = gestor && Origen ? qobject_cast<VentanaLista*>(gestor->buscar(nombreLista(*Origen))) : nullptr;
    if (!lista)
        return {nullptr, Nombre};
    return lista->salidas(Nombre);
}

void frmFiltrarProyectos::cmd_Ver_Click()
{
    try {
        const std::optional<consultasListados::FiltroProyectos> elegido = filtro();
        if (!elegido)
            return;
        // The export folder is checked before any work starts or the status bar changes. Returning
        // here leaves the filter open, so the user can try again with the same entries.
        if (Accion == AccionFiltro::ExportarExcel && m_sesion.ini().leer(modFunciones::claveIni::rutaExcel).isEmpty()) {
            salidasListados::rechazarCarpetaVacia(this, QStringLiteral("Excel"));
            return;
        }
        if (Accion == AccionFiltro::ExportarPdf && m_sesion.ini().leer(modFunciones::claveIni::rutaPdf).isEmpty()) {
            salidasListados::rechazarCarpetaVacia(this, QStringLiteral("PDF"));
            return;
        }
        // Held in an optional so that each branch can end the wait cursor before a window or
        // question appears; on an early return or an exception its destructor ends it.
        std::optional<procedimiento::CursorEspera> espera(std::in_place);
        const salidasListados::VentanaLista lista = listaOrigen();
        const salidasListados::DatosListado datos = salidasListados::datosListado(TipoListado::Proyectos);
        salidasListados::FiltroListado filtroListado;
        filtroListado.proyectos = *elegido;
        switch (Accion) {
        case AccionFiltro::VerListado:
            salidasListados::escribirEstado(lista, QStringLiteral("Generando vista preliminar..."));
            espera.reset();
            // No preview (a database that could not be read, given up): the filter stays open
            // with its choices, as after a PDF that could not be made.
            if (m_rutinas.verListado
                && !m_rutinas.verListado(m_sesion, TipoListado::Proyectos, filtroListado, datos.titulo)) {
                // Puts the row count back over the progress text, since this path returns before
                // the common ending below.
                salidasListados::escribirCuenta(lista);
                return;
            }
            break;
        case AccionFiltro::ExportarExcel: {
            espera.reset();
            // Only now, with the filter confirmed, is the earlier export replaced, once the new one is whole.
            const QString ruta = salidasListados::rutaExportacion(
                m_sesion.ini().leer(modFunciones::claveIni::rutaExcel), datos.ficheroExcel);
            salidasListados::escribirEstado(lista, QStringLiteral("Generando el fichero Excel..."));
            if (m_rutinas.escribirExcel)
                m_rutinas.escribirExcel(m_sesion, ruta, TipoLista::Proyectos, *elegido, this);
            break;
        }
        case AccionFiltro::ExportarPdf: {
            salidasListados::escribirEstado(lista, QStringLiteral("Generando el fichero PDF..."));
            const QString ruta = salidasListados::rutaExportacion(m_sesion.ini().leer(modFunciones::claveIni::rutaPdf),
                                                                  datos.ficheroPdf);
            // Given up on a database that cannot be read, the filter stays open with its choices.
            if (m_rutinas.exportarPdf
                && !salidasListados::exportarSinOcultarFallos(this, Nombre, QStringLiteral("cmd_Ver_Click"), [&] {
                       m_rutinas.exportarPdf(m_sesion, TipoListado::Proyectos, filtroListado, datos.titulo, ruta);
                   })) {
                salidasListados::escribirCuenta(lista);
                return;
            }
            // The wait cursor covers the export itself and ends before the user is asked about
            // opening the PDF.
            espera.reset();
            // A PDF the desktop could not open leaves the filter open with its choices.
            if (!salidasListados::preguntarAbrirPdf(lista, this, ruta, Nombre, QStringLiteral("cmd_Ver_Click")))
                return;
            break;
        }
        default:
            return;
        }
        // Branches that break out of the switch end here: the count replaces the progress text,
        // then the filter closes.
        salidasListados::escribirCuenta(lista);
        cerrar();
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Ver_Click");
    }
}

void frmFiltrarProyectos::cmd_Cerrar_Click()
{
    try {
        // Clearing the origin makes listaOrigen return an entry without a window from here on.
        Origen.reset();
        cerrar();
    } catch (const platform::Error& error) {
        registrar(error, "cmd_Cerrar_Click");
    }
}

void frmFiltrarProyectos::cerrar()
{
    procedimiento::cerrarVentana(this);
}
