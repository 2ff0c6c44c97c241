#include "impresos/common/ventanaImpreso.h"

#include "base/cajasTexto.h"
#include "base/comprobaciones.h"
#include "base/fallosBaseDatos.h"
#include "base/gestorVentanas.h"
#include "base/guardadoConcurrente.h"
#include "base/inicioVisible.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "base/vinculos.h"
#include "datos/proyectos/tablasProyecto.h"
#include "impresos/common/bandaProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/disposicion.h"
#include "impresos/common/filaProyecto.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/pieImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "informes/registroImpresos.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Imprimir = u"tlb_BotoneraImprimir_ButtonClick"_s;
const QString GuardarHistorico = u"guardarDatosHistorico"_s;
const QString NoHallado = u"No se ha podido hallar el impreso seleccionado para su modificación"_s;

} // namespace

VentanaImpreso::VentanaImpreso(Descripcion descripcion, const RegistroImpresos& informes, QWidget* parent)
    : VentanaEdicion(descripcion.formulario, parent)
    , m_descripcion(std::move(descripcion))
    , m_informes(informes)
    , m_pie(new PieImpreso(this))
    , m_receptorProyecto(seleccion::Receptor::de(this, &VentanaImpreso::proyectoElegido))
{
    connect(m_pie, &PieImpreso::imprimirPedido, this, &VentanaImpreso::tlb_BotoneraImprimir_ButtonClick);
}

VentanaImpreso::~VentanaImpreso() = default;

std::function<void(const QString&)> VentanaImpreso::avisos()
{
    return [this](const QString& mensaje) {
        procedimiento::aviso(mensaje, this);
    };
}

void VentanaImpreso::avisarFilaProyecto(const filaProyecto::Resultado& resultado)
{
    if (!resultado.proyectoHallado)
        procedimiento::aviso(u"No se han podido cargar los datos del proyecto asociado al impreso"_s, this);
    if (!resultado.sociedadHallada)
        procedimiento::aviso(u"No se han podido cargar los datos de la sociedad"_s, this);
}

QFrame* VentanaImpreso::crearMarcoProyecto(OrigenSeleccion origen)
{
    using platform::ui::twipsRect;
    QFrame* marco = disposicion::marco(this, u"fra_1"_s, twipsRect(120, 120, 9015, 735));
    disposicion::etiqueta(marco, 0, u"Proyecto"_s, twipsRect(240, 240, 975, 255));
    crearBandaProyecto(marco, origen);
    m_banda->colocar(twipsRect(1200, 240, 6975, 285), twipsRect(8280, 240, 240, 240), twipsRect(8640, 240, 240, 240));
    return marco;
}

void VentanaImpreso::crearBandaProyecto(QWidget* padre, OrigenSeleccion origen)
{
    m_origenProyecto = origen;
    usarBandaProyecto(new BandaProyecto(padre));
    connect(m_banda, &BandaProyecto::buscarPedido, this, &VentanaImpreso::img_Buscar_Click);
    connect(m_banda, &BandaProyecto::borrarPedido, this, &VentanaImpreso::img_Borrar_Click);
    m_banda->vincular(vinculos());
}

void VentanaImpreso::usarBandaProyecto(BandaProyecto* banda)
{
    m_banda = banda;
    // A long title is cut by its box: its tooltip holds it whole.
    if (QLineEdit* titulo = banda->txt_Proyecto)
        disposicion::consejoConTextoEntero(titulo);
}

void VentanaImpreso::img_Buscar_Click()
{
    procedimiento::ejecutar(m_descripcion.formulario, u"img_Buscar_Click"_s, [this] {
        if (GestorVentanas* gestor = GestorVentanas::de(this))
            gestor->abrirSeleccion(
                this, {TipoLista::Proyectos, u"Buscar proyecto"_s, m_origenProyecto, 0, m_receptorProyecto});
    });
}

void VentanaImpreso::img_Borrar_Click()
{
    procedimiento::ejecutar(m_descripcion.formulario, u"img_Borrar_Click"_s,
                            [this] { m_banda->establecer(std::nullopt, QString()); });
}

Formato<std::optional<QDate>> VentanaImpreso::formatoFecha()
{
    return {
        [](const std::optional<QDate>& fecha) {
            return fecha ? fecha->toString(u"dd/MM/yyyy"_s) : platform::ui::MaskedDateEdit::Blank;
        },
        &datosImpreso::fechaDeCaja,
    };
}

void VentanaImpreso::mostrarFecha(platform::ui::MaskedDateEdit* caja, const std::optional<QDate>& fecha)
{
    vinculos::ponerTexto(caja, formatoFecha().mostrar(fecha));
}

bool VentanaImpreso::comprobarFecha(platform::ui::MaskedDateEdit* caja, const ValoresGuardados& guardados,
                                    const QString& columna) const
{
    return conservaGuardado(guardados, columna) || modFunciones::validarFecha(caja);
}

bool VentanaImpreso::conservaGuardado(const ValoresGuardados& guardados, const QString& columna) const
{
    return m_proposito == Proposito::Guardar && guardados.contiene(columna);
}

void VentanaImpreso::mostrarRegistro()
{
    // The limits are lifted while the boxes are filled, so that each box takes its stored text
    // whole; set again, a limit widens to a longer stored text, so that the box shows what is
    // stored and printed, and typing at its end never cuts it.
    constexpr int SinLimite = 16000;
    std::vector<std::pair<QLineEdit*, int>> cajas;
    std::vector<std::pair<QPlainTextEdit*, int>> cajasVariasLineas;
    for (QLineEdit* caja : findChildren<QLineEdit*>()) {
        if (const int limite = platform::ui::lengthLimit(caja); limite > 0) {
            cajas.emplace_back(caja, limite);
            platform::ui::limitLength(caja, SinLimite);
        }
    }
    for (QPlainTextEdit* caja : findChildren<QPlainTextEdit*>()) {
        if (const int limite = platform::ui::lengthLimit(caja); limite > 0) {
            cajasVariasLineas.emplace_back(caja, limite);
            platform::ui::limitLength(caja, SinLimite);
        }
    }
    vinculos().mostrar();
    for (const auto& [caja, limite] : cajas)
        platform::ui::limitLength(caja, std::max<int>(limite, int(platform::ui::characterCount(caja->text()))));
    for (const auto& [caja, limite] : cajasVariasLineas) {
        const auto mostrado = platform::ui::characterCount(caja->toPlainText());
        platform::ui::limitLength(caja, std::max<int>(limite, int(mostrado)));
    }
}

void VentanaImpreso::proyectoElegido(const seleccion::Proyecto& proyecto)
{
    m_banda->establecer(proyecto.codigo, proyecto.titulo);
}

void VentanaImpreso::terminarConstruccion()
{
    // A window laid out by a layout opens large enough to hold it in the desktop's font. Every
    // impreso window keeps its size and has no maximise button.
    procedimiento::fijarMarco(*this, procedimiento::Marco::SinMaximizar,
                              layout() ? size().expandedTo(minimumSizeHint()) : size());
}

void VentanaImpreso::tomarContrato(const ContratoEditor& contrato)
{
    Clave = contrato.Clave.value_or(0);
}

bool VentanaImpreso::cargar(platform::db::Connection& conexion)
{
    // A new impreso may go on without what prepararCarga could not read; a stored one is given up,
    // never stored from fields that were not filled.
    if (!prepararCarga(conexion))
        return Modo == ModoVentana::Alta;
    if (Modo == ModoVentana::Alta) {
        m_pie->proponer(QDate::currentDate(), datosImpreso::municipioPractica(conexion));
        prepararAlta(conexion);
    } else if (Modo == ModoVentana::Modificar) {
        // Read before the fields: another workstation's change between the two reads is then asked
        // about at the store instead of being overwritten unseen.
        platform::db::RecordSnapshot leido = instantaneaRegistro(conexion);
        if (!cargarRegistro(conexion)) {
            // Empty fields must never be stored over the impreso: the window is given up.
            procedimiento::aviso(
                fallosBaseDatos::avisoNoHallado(u"No se han podido cargar los datos del impreso seleccionado"_s), this);
            return false;
        }
        m_registroLeido = std::move(leido);
    }
    inicioVisible::mostrarInicio(*this);
    return true;
}

platform::db::RecordSnapshot VentanaImpreso::instantaneaRegistro(platform::db::Connection& conexion) const
{
    platform::db::RecordSnapshot registro
        = platform::db::RecordSnapshot::take(conexion, m_descripcion.tablaHistorico, u"Clave"_s, Clave);
    for (const QString& tabla : m_descripcion.tablasPropias)
        registro.addOwnedRows(conexion, tabla, m_descripcion.claveTablasPropias);
    return registro;
}

bool VentanaImpreso::prepararCarga(platform::db::Connection&)
{
    return true;
}

void VentanaImpreso::prepararAlta(platform::db::Connection&) { }

void VentanaImpreso::terminarEdicion() { }

bool VentanaImpreso::estaVacia(const QLineEdit* caja)
{
    return datosImpreso::recortar(caja->text()).isEmpty();
}

bool VentanaImpreso::comprobarProyecto()
{
    if (!m_banda->codigo())
        return rechazar(u"Por favor, seleccione un proyecto"_s, m_banda->txt_Proyecto);
    return true;
}

bool VentanaImpreso::comprobarPie()
{
    switch (m_pie->falta()) {
    case PieImpreso::Falta::Lugar:
        return rechazar(u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s, m_pie->txt_Lugar);
    case PieImpreso::Falta::Fecha:
        return rechazar(u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s, m_pie->txt_Fecha);
    case PieImpreso::Falta::Ninguna:
        break;
    }
    return true;
}

bool VentanaImpreso::rechazar(const QString& mensaje, QWidget* foco)
{
    procedimiento::aviso(mensaje, this);
    foco->setFocus();
    return false;
}

bool VentanaImpreso::validarDatos(Proposito proposito)
{
    m_proposito = proposito;
    bool valido = false;
    if (!cajasTexto::sinCaracteresIncompletos(this))
        return false;
    procedimiento::ejecutar(m_descripcion.formulario, u"validarDatos"_s, [this, &valido] {
        terminarEdicion();
        const auto accion = m_proposito == Proposito::Imprimir ? guardadoConcurrente::Accion::Imprimir
                                                               : guardadoConcurrente::Accion::Guardar;
        valido = guardadoConcurrente::sinPerderDatos(
            this, u"validarDatos"_s, [this] { return comprobarDatos(); }, accion);
    });
    m_proposito = Proposito::Imprimir;
    return valido;
}

const declaracionImpresos::Impresion* VentanaImpreso::impresionElegida() const
{
    return m_descripcion.impresion(TipoImpreso);
}

void VentanaImpreso::tlb_BotoneraImprimir_ButtonClick()
{
    // A window whose load did not finish has nothing of the impreso to store.
    if (abandonada() || !validarDatos())
        return;
    const declaracionImpresos::Impresion* impresion = impresionElegida();
    if (!impresion) {
        // A window of several prints that was never told which one to make stores nothing.
        const QString tipo = tipoImpreso::texto(TipoImpreso);
        procedimiento::registrar(platform::Error(platform::errors::DatabaseCommand,
                                                 u"No se conoce el impreso que se debe imprimir ('%1')."_s.arg(tipo)),
                                 m_descripcion.formulario, Imprimir);
        return;
    }
    bool guardado = false;
    {
        procedimiento::CursorEspera espera;
        procedimiento::ejecutar(m_descripcion.formulario, Imprimir, [this, impresion, &guardado] {
            std::optional<Impresa> impresa;
            guardadoConcurrente::sinPerderDatos(
                this, Imprimir,
                [this, impresion, &impresa] {
                    platform::db::ConnectionGuard guarda(sesion().conexion(), sesion().cadenaConexion());
                    impresa = escribirImpresion(sesion().conexion(), *impresion);
                    return impresa.has_value();
                },
                guardadoConcurrente::Accion::Imprimir);
            if (!impresa)
                return;
            guardado = true;
            tomarInstantanea();
            avisarGuardado();
            mostrarInforme(*impresion, impresa->datos, impresa->identidad);
        });
    }
    // A new impreso is stored once: after its commit the window gives way to its list, whatever
    // became of the preview. One that was not stored stays open with what the user typed.
    if (guardado && esAlta()) {
        const QPointer<GestorVentanas> gestor = GestorVentanas::de(this);
        procedimiento::cerrarVentana(this);
        if (gestor)
            reabrirLista(*gestor, *impresion);
    }
}

std::optional<VentanaImpreso::Impresa>
VentanaImpreso::escribirImpresion(platform::db::Connection& conexion, const declaracionImpresos::Impresion& impresion)
{
    // Every box of the print waits until its transaction has ended, so that no other workstation
    // waits on the lock while somebody reads it.
    platform::ui::DeferredMessages mensajes;
    std::optional<Impresa> impresa;
    bool fallida = false;
    try {
        // No to the question about another workstation's change stores nothing and leaves datos empty.
        guardadoConcurrente::guardar(
            conexion, m_registroLeido, this,
            [&] {
                paso(GuardarHistorico, [this, &conexion] {
                    if (!guardarDatosHistorico(conexion))
                        procedimiento::aviso(NoHallado, this);
                });
                datosImpreso::vaciarTablas(conexion, m_descripcion.tablasImpresion);
                paso(u"guardarDatosTemporal"_s, [this, &conexion] { guardarDatosTemporal(conexion); });
                // The rows this print wrote, read before any other workstation can replace them.
                impresa = Impresa {modInformes::leerImpreso(m_informes, conexion, impresion.codigoInforme),
                                   identidad(conexion)};
                return true;
            },
            guardadoConcurrente::Accion::Imprimir);
    } catch (const PasoFallido&) {
        fallida = true;
    } catch (const platform::Error& error) {
        procedimiento::registrar(error, m_descripcion.formulario, Imprimir);
        fallida = true;
    }
    if (!fallida)
        return impresa;
    impresos::avisoOperacionFallida(this);
    return std::nullopt;
}

void VentanaImpreso::mostrarInforme(const declaracionImpresos::Impresion& impresion,
                                    const modInformes::DatosImpreso& datos, const informeImpreso::Identidad& identidad)
{
    if (informeImpreso::mostrar(sesion(), impresion.informe, datos, impresion.tituloVista))
        informeImpreso::nombrarVista(sesion(), informeImpreso::nombreDocumento(impresion.tituloVista, identidad));
}

void VentanaImpreso::reabrirLista(GestorVentanas& gestor, const declaracionImpresos::Impresion& impresion)
{
    procedimiento::abrirLista(gestor, declaracionImpresos::entradaDeLista(impresion.lista));
}

informeImpreso::Identidad VentanaImpreso::identidad(platform::db::Connection& conexion) const
{
    informeImpreso::Identidad identidad;
    if (m_banda) {
        identidad.numero = numeroExpediente(conexion);
        identidad.titulo = m_banda->titulo();
    }
    if (m_pie && m_pie->txt_Fecha)
        identidad.fecha = m_pie->txt_Fecha->text();
    return identidad;
}

QString VentanaImpreso::numeroExpediente(platform::db::Connection& conexion) const
{
    if (!m_banda || !m_banda->codigo())
        return {};
    const std::optional<platform::db::Row> proyecto = tablasProyecto::proyecto(conexion, *m_banda->codigo());
    return proyecto ? proyecto->text(u"EXPNUM"_s) : QString();
}

bool VentanaImpreso::guardarAlCerrar()
{
    if (abandonada() || !validarDatos(Proposito::Guardar))
        return false;
    procedimiento::CursorEspera espera;
    platform::ui::DeferredMessages mensajes;
    bool hallado = true;
    bool guardado = false;
    try {
        guardado = guardadoConcurrente::sinPerderDatos(this, GuardarHistorico, [&] {
            platform::db::Connection& conexion = sesion().conexion();
            platform::db::ConnectionGuard guarda(conexion, sesion().cadenaConexion());
            // The history row, the rows it owns and what it writes back into the project: all or none.
            return guardadoConcurrente::guardar(conexion, m_registroLeido, this, [&] {
                paso(GuardarHistorico, [&] { hallado = guardarDatosHistorico(conexion); });
                return hallado;
            });
        });
    } catch (const PasoFallido&) {
        impresos::avisoOperacionFallida(this);
        return false;
    } catch (const platform::Error& error) {
        procedimiento::registrar(error, m_descripcion.formulario, GuardarHistorico);
        impresos::avisoOperacionFallida(this);
        return false;
    }
    // A row deleted meanwhile stores nothing: the window stays open with what the user typed, to
    // be printed (which stores it anew) or closed without saving. So does a refusal to overwrite
    // another workstation's changes.
    if (!hallado)
        procedimiento::aviso(NoHallado, this);
    return guardado;
}
